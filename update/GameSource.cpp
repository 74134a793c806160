#include "update/GameSource.h"

namespace zemplor {

std::string SourceOf(const CatalogGame& game)
{
    if (!game.source.empty())
        return game.source;
    if (!game.builtin)
        return {};
    if (game.game.id == "powerball-2015")
        return std::string(PowerballSource);
    if (game.game.id == "megamillions-2025")
        return std::string(MegaMillionsSource);
    return {}; // the formats no longer played publish nothing new
}

} // namespace zemplor
