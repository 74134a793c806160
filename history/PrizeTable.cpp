/*
 * Finds the prize table for a date and supplies the checks and figures used with such tables.
 * ReadDateOrMonth turns text into a CivilDate, the form PrizeTableOn compares with each table's
 * span. MatchShapeFault tells whether a line can reach a tier at all.
 */
#include "history/PrizeTable.h"

#include "history/DrawLineFormat.h"
#include "history/Game.h"

#include <algorithm>
#include <cstdio>

namespace zemplor {

std::string_view PrizeKindName(PrizeKind kind)
{
    switch (kind) {
    case PrizeKind::Jackpot:
        return "jackpot";
    case PrizeKind::Fixed:
        return "fixed";
    case PrizeKind::PariMutuel:
        return "pari-mutuel";
    case PrizeKind::FreePlay:
        return "free-play";
    case PrizeKind::Annuity:
        return "annuity";
    }
    return "";
}

double PrizeTable::MeanMultiplier() const
{
    if (multipliers.empty())
        return 1;
    // Each multiplier weighs 1 / one_in, so one_in must not be 0. Times 2 at 1 in 2 and times 3 at
    // 1 in 4 give 1.75 / 0.75, about 2.33.
    double weight = 0, sum = 0;
    for (const auto& m : multipliers) {
        weight += 1 / m.one_in;
        sum += m.times / m.one_in;
    }
    return sum / weight;
}

std::string MatchShapeFault(const PrizeTier& tier, const Game& game)
{
    const int r = tier.regular, b = tier.bonus;
    if (r < 0 || r > game.regular_count)
        return "'" + tier.match + "': a line matches 0 to " + std::to_string(game.regular_count) + " regular numbers";
    // From the same drum, only the line's unmatched numbers can hit a bonus: with 7 regular and 3
    // bonus numbers, 5 matched leave at most 2.
    const int bonus_most = game.bonus_same_drum ? std::min(game.bonus_count, game.regular_count - r) : game.bonus_count;
    if (b < 0 || b > bonus_most)
        return "'" + tier.match + "': with " + std::to_string(r) + " regular numbers a line matches at most "
            + std::to_string(bonus_most) + " bonus numbers";
    return {};
}

std::optional<CivilDate> ReadDateOrMonth(const std::string& s, bool last)
{
    CivilDate d;
    char tail = 0;
    // The %c catches leftover text: "2015-4x" reads three fields and is refused.
    if (s.size() == 7 && std::sscanf(s.c_str(), "%4d-%2d%c", &d.year, &d.month, &tail) == 2 && s[4] == '-' && d.month >= 1
        && d.month <= 12) {
        d.day = last ? DaysInMonthOf(d.year, d.month) : 1;
        return d;
    }
    if (s.size() == 10 && std::sscanf(s.c_str(), "%4d-%2d-%2d%c", &d.year, &d.month, &d.day, &tail) == 3 && s[4] == '-'
        && s[7] == '-' && IsValidDate(d))
        return d;
    return std::nullopt;
}

const PrizeTable* PrizeTableOn(const std::vector<PrizeTable>& tables, const CivilDate& d)
{
    // The first table that covers d wins, and the result points into the caller's vector.
    for (const PrizeTable& t : tables)
        if (t.Covers(d))
            return &t;
    return nullptr;
}

} // namespace zemplor
