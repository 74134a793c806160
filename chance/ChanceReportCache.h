#pragma once

#include "chance/ChanceReport.h"

#include <cstdint>
#include <optional>

namespace zemplor {

// The latest report, kept so that repainting a screen does not walk the whole history again: it
// is made afresh only when the kind, the period or the history (any drawing of it) has changed.
class ChanceReportCache {
public:
    [[nodiscard]] const ChanceReport& For(const History& history, ChanceKind kind, int period);

private:
    struct Key {
        std::string game;
        ChanceKind kind = ChanceKind::RegularNumbers;
        int period = 0;
        int draws = 0;
        std::uint64_t fingerprint = 0;
        bool operator==(const Key&) const = default;
    };
    std::optional<Key> m_key;
    ChanceReport m_report;
};

} // namespace zemplor
