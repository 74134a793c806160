/*
 * Keeps the last ticket report and runs CheckTickets again only when the key of game, tickets,
 * span, drawing count or history fingerprint differs.
 */
#include "tickets/TicketReportCache.h"

#include "history/HistoryFingerprint.h"

namespace zemplor {

const TicketReport& TicketReportCache::For(const History& history, const std::vector<Ticket>& tickets, DrawSpan span)
{
    Key key {history.game().id, tickets, span.first, span.last, history.DrawCount(), HistoryFingerprint(history)};
    if (m_key != key) {
        m_report = CheckTickets(history, tickets, span);
        m_key = std::move(key);
    }
    return m_report;
}

} // namespace zemplor
