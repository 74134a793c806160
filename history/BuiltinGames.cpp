/*
 * Joins each game format with its prize tables and its drawings, once, on the first call; later
 * calls and FindBuiltinGame() read the same list. A mismatch between formats and histories throws
 * instead of pairing a game with another's drawings.
 */
#include "history/BuiltinGames.h"

#include "history/BuiltinDraws.h"
#include "history/BuiltinGameTable.h"
#include "history/PrizeTable.h"

#include <stdexcept>
#include <vector>

namespace zemplor {

std::span<const BuiltinGame> BuiltinGames()
{
    static const std::vector<BuiltinGame> games = [] {
        // Must be static: the entries of the list keep pointers into it after this lambda returns.
        std::vector<BuiltinGame> out;
        // Each format with the prize tables that ship for its id.
        static const std::vector<Game> formats = [] {
            std::vector<Game> with_prizes(BuiltinGameFormats().begin(), BuiltinGameFormats().end());
            for (Game& g : with_prizes)
                g.prizes = BuiltinPrizeTables(g);
            return with_prizes;
        }();
        auto histories = GeneratedGameHistories();
        // The generator writes one history per later format, in the table's order.
        if (histories.size() + 1 != formats.size())
            throw std::logic_error("the generated game histories do not match the table of games");
        out.push_back({&formats[0], BuiltinDraws(), {}});
        // Histories leave out the default game, so they lag by one: formats[1] goes with
        // histories[0].
        for (std::size_t i = 1; i < formats.size(); ++i) {
            if (histories[i - 1].id != formats[i].id)
                throw std::logic_error("no generated history for game " + formats[i].id);
            out.push_back({&formats[i], histories[i - 1].draws, histories[i - 1].dates});
        }
        return out;
    }();
    return games;
}

const BuiltinGame* FindBuiltinGame(std::string_view id)
{
    for (const auto& g : BuiltinGames())
        if (g.game->id == id)
            return &g;
    return nullptr;
}

} // namespace zemplor
