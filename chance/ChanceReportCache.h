#pragma once

#include "chance/ChanceReport.h"
#include "history/KeptReport.h"

#include <utility>

namespace zemplor {

// The latest report, made afresh only when the kind, the period or the history (any drawing of
// it) has changed.
class ChanceReportCache {
public:
    [[nodiscard]] const ChanceReport& For(const History& history, ChanceKind kind, int period)
    {
        return m_kept.For(history, {kind, period}, [&] { return MakeChanceReport(history, kind, period); });
    }

private:
    KeptReport<std::pair<ChanceKind, int>, ChanceReport> m_kept;
};

} // namespace zemplor
