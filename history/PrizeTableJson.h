#pragma once

#include "history/PrizeTable.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zemplor {

struct Game;

// Reads a JSON list of prize tables, each
//   {"from": "2015-10-07" or "2013-09", "until": ..., "price": 2, "currency": "USD",
//    "selections": 1, "multiplier": [{"times": 2, "one_in": 2.13}, ...],
//    "tiers": [{"match": "5+1", "name": "Jackpot", "kind": "jackpot"},
//              {"match": "5+0", "name": "Match 5 + 0", "kind": "fixed", "prize": 1000000}, ...]}
// checked against the game's shape. `field` names the list in faults. A month as a date means
// from its first day (so from the month's first drawing) or to its last.
[[nodiscard]] PrizeTablesResult ReadPrizeTables(std::string_view json_text, const Game& game, const std::string& field);

// The tables of one game format in the file that ships them, oldest first.
struct FormatPrizeTables {
    std::string game;
    std::vector<PrizeTable> tables;
};
using PrizeFileResult = std::variant<std::vector<FormatPrizeTables>, PrizeFault>;

// Reads the file of the prize tables that ship with the program (data/prizes.json):
//   {"about": "...", "tables": [{"game": ID, "sources": [URL, ...], ...one table as above}, ...]}
// Each table is checked against the shape of its game in `shapes`; a game not among them, whose
// tables wait for a definition to name it, against any shape (the rest of the checks still hold).
// Formats come in the order of their first table; faults name fields as "tables[3].tiers[2].match".
[[nodiscard]] PrizeFileResult ReadPrizeFile(std::string_view json_text, std::span<const Game> shapes);

} // namespace zemplor
