/*
 * Checks tickets against a span of past drawings and tallies what each line hit, cost and won,
 * beside what it could expect. CheckTickets finds the prize table of each drawing, merges the
 * tiers of those tables into report rows, and prepares odds, tier lookups and number masks before
 * the main walk. The walk turns the match counts of a ticket into a tier of that day's table and
 * then into a row. The span functions choose the drawings, BestTier holds the rule the lookups are
 * filled from, and TierProbabilities splits the odds by that same rule.
 */
#include "tickets/TicketCheck.h"

#include "history/DrawNumbers.h"
#include "tickets/MatchOdds.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

namespace zemplor {

namespace {

constexpr int LatestKept = 3;
// A game without prize tables shows its match classes, the rarest first, as many as a table has.
constexpr int MostClassRows = 12;

// In a same-drum game only the line's numbers that missed the regular draw can meet a bonus
// number: a line of six with five matched has one left, so at most one bonus match.
int MostBonus(const Game& game, int regular)
{
    return game.bonus_same_drum ? std::min(game.bonus_count, game.regular_count - regular) : game.bonus_count;
}

std::vector<PrizeTier> MatchClasses(const Game& game)
{
    std::vector<PrizeTier> classes;
    for (int r = game.regular_count; r >= 0; --r)
        for (int b = MostBonus(game, r); b >= 0; --b) {
            // Matching nothing gets no row. Five regular numbers and one bonus number make 6 * 2 =
            // 12 classes, hence 11 rows, from 5+1 down to 0+1.
            if ((r == 0 && b == 0) || int(classes.size()) == MostClassRows)
                continue;
            PrizeTier t;
            t.regular = r;
            t.bonus = b;
            t.match = std::to_string(r) + "+" + std::to_string(b);
            t.name = "Match " + std::to_string(r) + " + " + std::to_string(b);
            // The first class, with everything matched, stands in as the jackpot; no prize is set
            // on any of them.
            t.kind = classes.empty() ? PrizeKind::Jackpot : PrizeKind::Fixed;
            classes.push_back(t);
        }
    return classes;
}

// A set of numbers 0..127 as one flag a number, so that a match is a few loads and adds, without a
// branch: a screen checks every kept ticket against every drawing at each repaint.
struct NumberMask {
    std::array<std::uint8_t, 128> on {};
    // The mask keeps the index inside the array, but a number above 127 would fold onto another:
    // 130 would count as 2.
    void Add(int v) { on[std::size_t(v & 127)] = 1; }
    // How many of `numbers` the set holds.
    [[nodiscard]] int CountOf(const NumberList& numbers) const
    {
        int n = 0;
        for (int v : numbers)
            n += on[std::size_t(v & 127)];
        return n;
    }
};

template <typename Numbers>
NumberMask MaskOf(const Numbers& numbers)
{
    NumberMask m;
    for (int v : numbers)
        m.Add(v);
    return m;
}

// The best tier of every match a line of the game can make, by regular and bonus numbers matched.
struct TierLookup {
    // Eleven entries cover 0 to 10 matches, and -1 marks a match that wins nothing. At does no
    // range check, and cells beyond the game's counts stay 0, which reads as the first tier, so it
    // is to be asked only about counts the game can make.
    std::array<std::array<std::int8_t, 11>, 11> best {};
    TierLookup(const std::vector<PrizeTier>& tiers, const Game& game)
    {
        for (int r = 0; r <= std::min(game.regular_count, 10); ++r)
            for (int b = 0; b <= std::min(game.bonus_count, 10); ++b)
                best[std::size_t(r)][std::size_t(b)] = std::int8_t(BestTier(tiers, LineMatch {r, b}));
    }
    [[nodiscard]] int At(int r, int b) const { return best[std::size_t(r)][std::size_t(b)]; }
};

} // namespace

// Periods 1 to 5 take that period's number of drawings from the end of the archive: with 1000
// drawings and a period of 100, the span is 900 to 999. Any other value takes the whole archive,
// and an empty archive gives {0, -1}, a span without drawings.
DrawSpan SpanOfPeriod(const History& history, int period)
{
    const int count = history.DrawCount();
    if (period >= 1 && period <= 5)
        return {count - history.TwoYear().PeriodDraws(period), count - 1};
    return {0, count - 1};
}

// Both dates are inclusive, and a missing one leaves its end open. The ends walk inwards and stop
// at the first drawing that fits, which needs an archive in date order; when none fits, first ends
// up one past last.
DrawSpan SpanOfDates(const History& history, std::optional<CivilDate> from, std::optional<CivilDate> to)
{
    DrawSpan span {0, history.DrawCount() - 1};
    while (from && span.first <= span.last && history.DateOf(span.first) < *from)
        ++span.first;
    while (to && span.last >= span.first && history.DateOf(span.last) > *to)
        --span.last;
    return span;
}

LineMatch MatchLine(const Ticket& ticket, const DrawRecord& draw, const Game& game)
{
    LineMatch m;
    const NumberList regular = RegularNumbers(draw, game);
    const NumberList bonus = BonusNumbers(draw, game);
    auto on_line = [](const std::vector<int>& line, int v) { return std::find(line.begin(), line.end(), v) != line.end(); };
    for (int v : regular)
        m.regular += on_line(ticket.regular, v);
    // A same-drum game's bonus numbers meet the line's other numbers, never a matched regular one.
    const std::vector<int>& against = game.bonus_same_drum ? ticket.regular : ticket.bonus;
    for (int v : bonus)
        m.bonus += on_line(against, v);
    return m;
}

// The regular count must be equal, while the bonus count is a minimum, and the tier asking for the
// most bonus numbers wins. With tiers 5+1 and 5+0, a match of 5 and 1 gives index 0, 5 and 0 gives
// 1, and 4 and 1 gives -1. Of two equal tiers the earlier one stays.
int BestTier(const std::vector<PrizeTier>& tiers, LineMatch match)
{
    int best = -1;
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        const PrizeTier& t = tiers[i];
        if (t.regular == match.regular && match.bonus >= t.bonus && (best < 0 || t.bonus > tiers[std::size_t(best)].bonus))
            best = int(i);
    }
    return best;
}

std::vector<double> TierProbabilities(const Game& game, const std::vector<PrizeTier>& tiers)
{
    return TierProbabilities(MatchOddsTable(game), tiers);
}

std::vector<double> TierProbabilities(const MatchOddsTable& odds, const std::vector<PrizeTier>& tiers)
{
    std::vector<double> p;
    for (const PrizeTier& t : tiers) {
        // An upper limit beyond any bonus count, for a tier with none above it. With tiers 3+0 and
        // 3+1, the first stops below 1 and the second stays open, so no match is counted in both,
        // just as BestTier picks one.
        int below = 1000;
        for (const PrizeTier& other : tiers)
            if (other.regular == t.regular && other.bonus > t.bonus)
                below = std::min(below, other.bonus);
        p.push_back(odds.Band(t.regular, t.bonus, below));
    }
    return p;
}

LineExpectation ExpectedPerLine(const Game& game, const PrizeTable& table) { return ExpectedPerLine(MatchOddsTable(game), table); }

LineExpectation ExpectedPerLine(const MatchOddsTable& odds, const PrizeTable& table)
{
    LineExpectation e;
    const std::vector<double> p = TierProbabilities(odds, table.tiers);
    const double mean = table.MeanMultiplier();
    for (std::size_t i = 0; i < table.tiers.size(); ++i) {
        const PrizeTier& t = table.tiers[i];
        // A free play is worth the price of a line, and a jackpot counts as 0, so the expectation
        // leaves jackpots out.
        const double value = t.kind == PrizeKind::Fixed ? t.prize : t.kind == PrizeKind::FreePlay ? table.price : 0;
        e.base += p[i] * value;
        // A tier with chance 0.01, prize 10 and a mean multiplier of 2 adds 0.1 to the base and
        // 0.2 here; a tier that is not multiplied adds the same to both.
        e.multiplied += p[i] * value * (t.multiplied ? mean : 1);
    }
    return e;
}

int TierRow::TotalHits() const
{
    int n = 0;
    for (int h : hits)
        n += h;
    return n;
}

// Takes the first row with a hit, so the row order set up in CheckTickets decides what counts as
// best. The argument is an index into the report's tickets; -1 means no hit at all.
int TicketReport::BestRow(int ticket) const
{
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (rows[r].hits[std::size_t(ticket)] > 0)
            return int(r);
    return -1;
}

TicketReport CheckTickets(const History& history, const std::vector<Ticket>& tickets, DrawSpan span)
{
    const Game& game = history.game();
    TicketReport report;
    report.tickets = tickets;
    // The span is clamped to the archive before it is stored, so the report shows the drawings
    // really checked, and table_of can be indexed by k - span.first.
    span.first = std::max(span.first, 0);
    span.last = std::min(span.last, history.DrawCount() - 1);
    report.span = span;

    // The table of every drawing, and the rows: the tiers of the tables in force, the latest
    // table's first.
    std::vector<const PrizeTable*> table_of(std::size_t(std::max(span.Draws(), 0)), nullptr);
    // Filled from the oldest drawing on, so back() is the table that came into use last; the row
    // order, the currency and the mean multiplier below rely on this.
    std::vector<const PrizeTable*> in_force;
    for (int k = span.first; k <= span.last; ++k) {
        const PrizeTable* t = PrizeTableOn(game.prizes, history.DateOf(k));
        table_of[std::size_t(k - span.first)] = t;
        if (!t)
            ++report.unpriced_draws;
        else if (std::find(in_force.begin(), in_force.end(), t) == in_force.end())
            in_force.push_back(t);
    }
    // Tiers with the same regular and bonus counts share one row, which keeps the details of the
    // latest table having them.
    std::vector<PrizeTier> row_tiers;
    for (auto it = in_force.rbegin(); it != in_force.rend(); ++it)
        for (const PrizeTier& tier : (*it)->tiers)
            if (std::none_of(row_tiers.begin(), row_tiers.end(),
                             [&](const PrizeTier& r) { return r.regular == tier.regular && r.bonus == tier.bonus; }))
                row_tiers.push_back(tier);
    // No drawing to check: the tiers of the rules in force now, for their odds.
    if (row_tiers.empty() && span.Draws() == 0 && !game.prizes.empty())
        row_tiers = game.prizes.back().tiers;
    // Still empty here means that no prize table supplied a tier, so the rows become plain match
    // classes.
    const bool classes = row_tiers.empty();
    if (classes)
        row_tiers = MatchClasses(game);
    if (!in_force.empty()) {
        report.currency = in_force.back()->currency;
        for (const PrizeTable* t : in_force)
            if (!t->multipliers.empty()) {
                report.multiplier = true;
                report.mean_multiplier = t->MeanMultiplier();
            }
    }
    const MatchOddsTable odds(game);
    const std::vector<double> probability = TierProbabilities(odds, row_tiers);
    // Rows keep the order of row_tiers, because row_lookup returns an index that is used on both.
    for (std::size_t r = 0; r < row_tiers.size(); ++r)
        report.rows.push_back(TierRow {row_tiers[r], !classes, probability[r], std::vector<int>(tickets.size(), 0),
                                       std::vector<std::vector<int>>(tickets.size())});
    report.per_ticket.assign(tickets.size(), TicketTotals {});

    std::map<const PrizeTable*, LineExpectation> expectation;
    std::map<const PrizeTable*, TierLookup> lookup;
    for (const PrizeTable* t : in_force) {
        expectation[t] = ExpectedPerLine(odds, *t);
        // emplace, since TierLookup has no default constructor for operator[] to call.
        lookup.emplace(t, TierLookup(t->tiers, game));
    }
    const TierLookup row_lookup(row_tiers, game);

    struct TicketMasks {
        NumberMask regular;
        NumberMask bonus; // what the drawn bonus numbers meet: the line's bonus numbers, or all its numbers
    };
    std::vector<TicketMasks> masks;
    for (const Ticket& t : tickets)
        masks.push_back({MaskOf(t.regular), game.bonus_same_drum ? MaskOf(t.regular) : MaskOf(t.bonus)});

    // What every line pays and is promised alike: the drawings a table covers, their prices and
    // their fair returns.
    TicketTotals alike;
    // A drawing without a table counts as a play but adds no cost and no expectation, just as it
    // adds no winnings below, so spent and won cover the same drawings.
    for (int k = span.first; k <= span.last; ++k) {
        ++alike.plays;
        if (const PrizeTable* table = table_of[std::size_t(k - span.first)]) {
            ++alike.priced_plays;
            alike.spent += table->LinePrice();
            alike.expected += expectation[table].base;
            alike.expected_multiplied += expectation[table].multiplied;
        }
    }
    // This overwrites the whole record, so it must come before any winnings are added.
    for (TicketTotals& totals : report.per_ticket)
        totals = alike;

    // Newest first, so that the latest hits of a row are the first ones found.
    for (int k = span.last; k >= span.first; --k) {
        const DrawRecord& draw = history.Archive()[k];
        const NumberList drawn = RegularNumbers(draw, game);
        const NumberList drawn_bonus = BonusNumbers(draw, game);
        const PrizeTable* table = table_of[std::size_t(k - span.first)];
        const TierLookup* tiers = table ? &lookup.at(table) : nullptr;
        for (std::size_t i = 0; i < tickets.size(); ++i) {
            const int regular = masks[i].regular.CountOf(drawn);
            const int bonus = masks[i].bonus.CountOf(drawn_bonus);
            int row = -1;
            if (tiers) {
                const int tier = tiers->At(regular, bonus);
                if (tier < 0)
                    continue;
                TicketTotals& totals = report.per_ticket[i];
                const PrizeTier& t = table->tiers[std::size_t(tier)];
                // Hits are paid by the table of their own day, at the base prize without a
                // multiplier. A jackpot has no fixed amount: it goes into unpriced_hits and is
                // counted once more as a jackpot.
                if (t.kind == PrizeKind::Fixed)
                    totals.won += t.prize;
                else if (t.kind == PrizeKind::FreePlay)
                    totals.won += table->price;
                else
                    ++totals.unpriced_hits;
                if (t.kind == PrizeKind::Jackpot)
                    ++totals.jackpots;
                // The row is looked up by the tier's own counts, not by the match. If this day's
                // table has only 3+0 and a later one added 3+1, a match of 3 and 1 was paid as 3+0
                // and must land in that row.
                row = row_lookup.At(t.regular, t.bonus);
            } else {
                // Without a table the match itself picks the row, so the hit shows in the report
                // but wins nothing.
                row = row_lookup.At(regular, bonus);
            }
            if (row < 0)
                continue;
            TierRow& tr = report.rows[std::size_t(row)];
            ++tr.hits[i];
            if (tr.latest[i].size() < LatestKept)
                tr.latest[i].push_back(k);
        }
    }
    // The total adds up all tickets, so 10 tickets over 100 drawings make 1000 plays.
    for (const TicketTotals& t : report.per_ticket) {
        report.total.plays += t.plays;
        report.total.priced_plays += t.priced_plays;
        report.total.spent += t.spent;
        report.total.won += t.won;
        report.total.jackpots += t.jackpots;
        report.total.unpriced_hits += t.unpriced_hits;
        report.total.expected += t.expected;
        report.total.expected_multiplied += t.expected_multiplied;
    }
    return report;
}

} // namespace zemplor
