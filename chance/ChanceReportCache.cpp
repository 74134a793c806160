/*
 * Keeps the last report and makes a new one only when the game, kind, period, drawing count or
 * history fingerprint differs.
 */
#include "chance/ChanceReportCache.h"

#include "history/HistoryFingerprint.h"

namespace zemplor {

const ChanceReport& ChanceReportCache::For(const History& history, ChanceKind kind, int period)
{
    Key key {history.game().id, kind, period, history.DrawCount(), HistoryFingerprint(history)};
    if (m_key != key) {
        m_report = MakeChanceReport(history, kind, period);
        m_key = std::move(key);
    }
    return m_report;
}

} // namespace zemplor
