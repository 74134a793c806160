#include "chance/ChanceReportCache.h"

namespace zemplor {

std::uint64_t HistoryFingerprint(const History& history)
{
    std::uint64_t h = 14695981039346656037ull;
    const ArchiveTable& archive = history.Archive();
    for (int k = 0; k < archive.DrawCount(); ++k)
        for (std::uint8_t byte : archive[k].n) {
            h ^= byte;
            h *= 1099511628211ull;
        }
    return h;
}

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
