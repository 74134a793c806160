#pragma once

#include "history/Game.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace zemplor {

// A user's own game, defined in a JSON file of $XDG_CONFIG_HOME/zemplor/games/:
//
//     {
//       "id": "lotto-america",            lower-case letters, digits and '-', at most 40
//       "name": "Lotto America",          the game's name, 1 to 30 characters
//       "bonus_name": "Star Ball",        the bonus number's name, 1 to 20 characters
//       "regular_max": 52,                five different regular numbers of 1..regular_max (5..70)
//       "bonus_max": 10,                  one bonus number of 1..bonus_max (1..regular_max)
//       "first_draw": "2017-11-15",       the date of the first drawing, a draw day
//       "schedule": ["Mon", "Wed", "Sat"],
//       "history": "lotto-america.txt",   optional: the drawings so far, beside the definition
//       "prizes": [ ... ]                 optional: its prize tables (history/PrizeTable.h)
//       "source": "https://..."           optional: where `zemplor-data update` downloads its results
//     }
//
// "schedule" is the draw days from the first drawing on, or, for a game whose days changed, a
// list of steps [{"from": "2017-11-15", "weekdays": ["Wed", "Sat"]}, {"from": ..., ...}], the
// first one's "from" being the first drawing (it may be left out), each later one's after the
// one before. Weekdays are English names, short or long, in any case. Any other field is a fault.
struct GameDefinition {
    Game game;
    std::filesystem::path file;    // the definition
    std::filesystem::path history; // the history file, made absolute against the definition's folder; empty for none
    std::string source;            // the address of its published results; empty for none
};

struct GameDefinitionError {
    std::filesystem::path file;
    std::string field; // empty when the fault is the file as a whole (unreadable, not JSON, not an object)
    std::string reason;
    // One line naming the file and the field: "FILE: field 'regular_max': ...".
    [[nodiscard]] std::string Message() const;
};

using GameDefinitionResult = std::variant<GameDefinition, GameDefinitionError>;

// Reads a definition's text; `file` names it in messages and anchors its history path.
[[nodiscard]] GameDefinitionResult ParseGameDefinition(std::string_view json_text, const std::filesystem::path& file);
[[nodiscard]] GameDefinitionResult ReadGameDefinition(const std::filesystem::path& file);

} // namespace zemplor
