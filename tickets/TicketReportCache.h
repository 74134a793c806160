#pragma once

#include "tickets/TicketCheck.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zemplor {

// The latest check of the kept tickets, so that repainting Check My Numbers does not walk every
// drawing again: made afresh only when the tickets, the drawings checked or the history changed.
class TicketReportCache {
public:
    [[nodiscard]] const TicketReport& For(const History& history, const std::vector<Ticket>& tickets, DrawSpan span);

private:
    struct Key {
        std::string game;
        std::vector<Ticket> tickets;
        int first = 0;
        int last = -1;
        int draws = 0;
        std::uint64_t fingerprint = 0;
        bool operator==(const Key&) const = default;
    };
    std::optional<Key> m_key;
    TicketReport m_report;
};

} // namespace zemplor
