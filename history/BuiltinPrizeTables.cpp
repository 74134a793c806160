/*
 * Turns the generated prize data of one game into PrizeTable objects, kept in their generated
 * order; a game with no data gets an empty list. Views are copied into strings where a tier is
 * made.
 */
#include "history/Game.h"
#include "history/GeneratedPrizeTables.h"
#include "history/PrizeTable.h"

#include <stdexcept>

namespace zemplor {

std::vector<PrizeTable> BuiltinPrizeTables(const Game& game)
{
    std::vector<PrizeTable> tables;
    for (const GeneratedPrizeTable& g : GeneratedPrizeTables()) {
        if (g.game != game.id)
            continue;
        PrizeTable& t = tables.emplace_back();
        t.from = g.from;
        if (g.has_until)
            t.until = g.until;
        t.price = g.price;
        t.currency = g.currency;
        t.selections = g.selections;
        t.multipliers.assign(g.multipliers.begin(), g.multipliers.end());
        for (const GeneratedPrizeTier& gt : g.tiers) {
            PrizeTier tier {std::string(gt.match), gt.regular, gt.bonus, std::string(gt.name), gt.kind, gt.prize, gt.multiplied};
            // Each tier is checked against the game's shape before it is stored, so one bad tier
            // throws and no tables are returned.
            if (std::string fault = MatchShapeFault(tier, game); !fault.empty())
                throw std::logic_error("the built-in prizes of " + game.id + ": " + fault);
            t.tiers.push_back(std::move(tier));
        }
    }
    return tables;
}

} // namespace zemplor
