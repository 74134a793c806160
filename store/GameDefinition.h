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
//       "prizes": [ ... ]                 optional: its prize tables (history/PrizeTableJson.h)
//       "source": "https://..."           optional: where `zemplor-data update` downloads its results
//     }
//
// A game of another shape says so in four more fields, each optional (the example's values are
// the ones a definition without them has):
//
//       "regular_count": 5,               the regular numbers of a drawing, 5..7
//       "bonus_count": 1,                 the bonus numbers of a drawing, 0..3 (0: no bonus_max,
//                                         and bonus_name may be left out)
//       "bonus_min": 1,                   the lowest bonus number, 0 or 1 (a digit 0..9: 0)
//       "bonus_same_drum": false          true: the bonus numbers are drawn after the regular
//                                         ones from the same drum, never one of them; bonus_max
//                                         is then regular_max and may be left out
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
