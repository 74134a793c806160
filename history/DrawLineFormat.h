#pragma once

#include "history/DrawCalendar.h"
#include "history/DrawRecord.h"
#include "history/Game.h"

#include <string>
#include <string_view>
#include <functional>
#include <optional>
#include <variant>

namespace zemplor {

// The one line layout of the built-in data files and of the store of entries:
//     YYYY-MM-DD r1 r2 r3 r4 r5 pb
// for the default game, and for any game its k regular numbers, then its m bonus numbers:
//     YYYY-MM-DD r1 .. rk b1 .. bm
struct ParsedDraw {
    int index = 0; // the drawing's index, from its date
    CivilDate date;
    DrawRecord record;
};

struct DrawLineError {
    explicit DrawLineError(std::string why, bool game_only = false, CivilDate on = {})
        : reason(std::move(why)), by_game(game_only), date(on)
    {
    }
    std::string reason; // for example "number 46 outside 1..45"
    // The line is written well, with a real date, and only the game's ranges or draw days
    // refuse it: a game whose definition changes may fit it again. `date` is its date then.
    bool by_game = false;
    CivilDate date;
};

using DrawLineResult = std::variant<ParsedDraw, DrawLineError>;

// The highest drawing index a line may give: a date further on is refused.
inline constexpr int LastDrawIndex = 32000;

// Checks everything a single line can tell: the date is real and a drawing day on or after Day
// One, six numbers in 1..45, the five regular ones pairwise different.
[[nodiscard]] DrawLineResult ParseDrawLine(std::string_view line);
// The same for any game: its draw days from its first drawing on, its ranges; the index is the
// one `index_of_date` gives the date (History::IndexOfDate for a history of the game).
using IndexOfDateFn = std::function<std::optional<int>(const CivilDate&)>;
[[nodiscard]] DrawLineResult ParseDrawLine(std::string_view line, const Game& game, const IndexOfDateFn& index_of_date);
// A line exactly as the program writes it: the date, then the game's k + m numbers of one or two
// digits, each after one blank, nothing before or after, of a real date from the game's first
// drawing on (for a game that keeps its dates, one of its draw days), every number in range and
// none repeated. False for any other line, which ParseDrawLine reads the general way, to the same
// drawing or to its refusal. The store is read at every start, tens of thousands of lines of it,
// and this is nearly all of them: it allocates nothing. The date's index is left to the caller.
[[nodiscard]] bool ReadWrittenDrawLine(std::string_view line, const Game& game, CivilDate& date, DrawRecord& record);
// Checks numbers of a record: empty string when good, else the reason.
[[nodiscard]] std::string CheckDrawNumbers(const DrawRecord& record);
[[nodiscard]] std::string CheckDrawNumbers(const DrawRecord& record, const Game& game);
[[nodiscard]] std::string FormatDrawLine(int index, const DrawRecord& record);
[[nodiscard]] std::string FormatDrawLine(const CivilDate& date, const DrawRecord& record);
// The line of a drawing of any game: the date, its k regular numbers, its m bonus numbers.
[[nodiscard]] std::string FormatDrawLine(const CivilDate& date, const DrawRecord& record, const Game& game);
[[nodiscard]] std::string FormatIsoDate(const CivilDate& d);

} // namespace zemplor
