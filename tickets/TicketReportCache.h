#pragma once

#include "history/KeptReport.h"
#include "tickets/TicketCheck.h"

#include <vector>

namespace zemplor {

// The latest check of the kept tickets, so that repainting Check My Numbers does not walk every
// drawing again: made afresh only when the tickets, the drawings checked or the history changed.
class TicketReportCache {
public:
    [[nodiscard]] const TicketReport& For(const History& history, const std::vector<Ticket>& tickets, DrawSpan span)
    {
        return m_kept.For(history, {tickets, span.first, span.last}, [&] { return CheckTickets(history, tickets, span); });
    }

private:
    struct Inputs {
        std::vector<Ticket> tickets;
        int first = 0;
        int last = -1;
        bool operator==(const Inputs&) const = default;
    };
    KeptReport<Inputs, TicketReport> m_kept;
};

} // namespace zemplor
