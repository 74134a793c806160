#pragma once

#include "history/DrawCalendar.h"
#include "history/History.h"
#include "history/PrizeTable.h"
#include "tickets/MatchOdds.h"
#include "tickets/Ticket.h"

#include <optional>
#include <string>
#include <vector>

namespace zemplor {

// The drawings to check: archive indices first..last (none when last < first).
struct DrawSpan {
    int first = 0;
    int last = -1;
    [[nodiscard]] int Draws() const { return last >= first ? last - first + 1 : 0; }
};

// TimePeriod 1..5: its latest drawings (as on the other screens); 6: the whole history.
[[nodiscard]] DrawSpan SpanOfPeriod(const History& history, int period);
// The drawings dated from..to (either end open).
[[nodiscard]] DrawSpan SpanOfDates(const History& history, std::optional<CivilDate> from, std::optional<CivilDate> to);

// How many numbers of a line one drawing matched.
struct LineMatch {
    int regular = 0;
    int bonus = 0;
};
[[nodiscard]] LineMatch MatchLine(const Ticket& ticket, const DrawRecord& draw, const Game& game);

// The tier a match meets best among `tiers` (as many regular numbers, the highest bonus condition
// it meets), or -1 for none.
[[nodiscard]] int BestTier(const std::vector<PrizeTier>& tiers, LineMatch match);

// The chance of each tier being a line's best one in a fair drawing.
[[nodiscard]] std::vector<double> TierProbabilities(const Game& game, const std::vector<PrizeTier>& tiers);
[[nodiscard]] std::vector<double> TierProbabilities(const MatchOddsTable& odds, const std::vector<PrizeTier>& tiers);

// What a fair drawing gives back on average for one line, in set prizes (a free play at the
// price of a play; jackpot, pari-mutuel and annuity tiers count nothing), at base prizes; and
// the same with every multiplied prize times the table's mean multiplier.
struct LineExpectation {
    double base = 0;
    double multiplied = 0;
};
[[nodiscard]] LineExpectation ExpectedPerLine(const Game& game, const PrizeTable& table);
[[nodiscard]] LineExpectation ExpectedPerLine(const MatchOddsTable& odds, const PrizeTable& table);

// One row of the results: a tier of the prize tables in force (for a game without any, a match
// class), with the hits of every ticket.
struct TierRow {
    PrizeTier tier;             // of the latest table that has this match; a class: kind Jackpot for the top, else Fixed 0
    bool has_table = true;      // false: a match class of drawings that no table covers
    double probability = 0;     // per line and drawing, exact
    std::vector<int> hits;      // per ticket
    std::vector<std::vector<int>> latest; // per ticket: the latest drawings (indices, newest first, at most 3) it hit this row
    [[nodiscard]] int TotalHits() const;
};

// What the tickets cost and won, one ticket or all.
struct TicketTotals {
    int plays = 0;           // lines checked against drawings
    int priced_plays = 0;    // of those, against drawings a prize table covers
    double spent = 0;
    double won = 0;          // set prizes (free plays at the price of a play), at base prizes
    int jackpots = 0;
    int unpriced_hits = 0;   // hits of jackpot, pari-mutuel and annuity tiers: no set amount
    double expected = 0;     // what a fair drawing gives back on average for the same lines
    double expected_multiplied = 0; // the same with the mean multiplier
};

struct TicketReport {
    std::vector<Ticket> tickets;
    DrawSpan span;
    int unpriced_draws = 0;   // drawings of the span that no prize table covers
    std::string currency;     // of the tables in force; empty without any
    bool multiplier = false;  // a table in force multiplies its set prizes
    double mean_multiplier = 1;
    std::vector<TierRow> rows;
    std::vector<TicketTotals> per_ticket;
    TicketTotals total;

    // The row of each ticket's best hit (the highest row it hit), -1 when it hit none.
    [[nodiscard]] int BestRow(int ticket) const;
};

// Every ticket (each one of the game's) against every drawing of the span: each line counts once
// per drawing, in the best tier it meets of the table that covers the drawing.
[[nodiscard]] TicketReport CheckTickets(const History& history, const std::vector<Ticket>& tickets, DrawSpan span);

} // namespace zemplor
