#pragma once

// The ticket that plays a drawing's own numbers, sorted as a ticket line reads (of a game whose
// bonus comes from the regular drum, the regular numbers only).
#include "history/DrawNumbers.h"
#include "tickets/Ticket.h"

#include <algorithm>

namespace zemplor::testing {

inline Ticket DrawnTicket(const DrawRecord& d, const Game& g)
{
    Ticket t;
    for (int v : RegularNumbers(d, g))
        t.regular.push_back(v);
    if (!g.bonus_same_drum)
        for (int v : BonusNumbers(d, g))
            t.bonus.push_back(v);
    std::sort(t.regular.begin(), t.regular.end());
    std::sort(t.bonus.begin(), t.bonus.end());
    return t;
}

} // namespace zemplor::testing
