#pragma once

#include "history/DrawLineFormat.h"
#include "history/Game.h"
#include "history/History.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zemplor {

// A history file in one of the layouts people keep them in: with or without a header line;
// cells separated by commas, semicolons, tabs or blanks; the six numbers in one cell or one per
// column; dates as YYYY-MM-DD, MM/DD/YYYY or DD/MM/YYYY, DD.MM.YYYY or DD-Mon-YYYY; in any
// order. Each line is only turned into the store's own layout here; whether it is a good drawing
// is decided by ParseDrawLine, as for the built-in data and the store.
//
// Dates written with slashes are read month first or day first, the same way for the whole
// file: the way its dates that are a drawing day only one way read (29/10/1997 is day first,
// 10/29/1997 and 01/04/1997 month first). A file whose dates read one way here and the other
// way there mixes both orders and is refused; a file whose every such date is a drawing day both
// ways (11/01/1997) is refused until --date-format says which.

enum class SlashDates {
    FromFile,   // decided by the file's dates, as above
    MonthFirst, // MM/DD/YYYY
    DayFirst,   // DD/MM/YYYY
};

struct HistoryReadOptions {
    SlashDates slash_dates = SlashDates::FromFile;
    // The history the lines are read for: its game's draw days and ranges check them and decide
    // the order of slash dates, and its dates give their indices. Null: the default game.
    const History* history = nullptr;
    // Lines dated before it are skipped rather than read: a file that goes back further than the
    // drawings wanted (a published file of every format a game has had). None: every line is read.
    std::optional<CivilDate> from = std::nullopt;
};

struct HistoryLine {
    enum class Kind {
        Drawing, // a good drawing: `draw` holds it
        Refused, // `reason` says why
        Skipped, // blank, a '#' note or the header
    };
    Kind kind = Kind::Skipped;
    int number = 0;   // line number in the file, 1-based
    std::string text; // the line as it was, without its line end
    ParsedDraw draw;
    std::string reason;
};

struct HistoryFile {
    std::string error; // not empty: the file could not be read at all
    std::vector<HistoryLine> lines;

    [[nodiscard]] int Drawings() const;
    [[nodiscard]] int Refused() const;
};

// The foreign date forms, as written: the date they name (not yet checked to be a real day),
// or nullopt when the text has none of the forms. A slash date is read in the order given
// (FromFile reads month first).
[[nodiscard]] std::optional<CivilDate> ReadForeignDate(std::string_view text, SlashDates order = SlashDates::MonthFirst);

// One line in the store's layout ("YYYY-MM-DD r1 r2 r3 r4 r5 pb"), or the reason it has none.
struct StoreLayoutLine {
    std::string line;      // empty when `error` is set
    std::string date_text; // the date as the file writes it
    std::string error;
};
// `dropped` are cell positions to leave out (columns the header names as not drawn numbers);
// `bonus` are cell positions the header names as bonus numbers, which go after the regular ones
// wherever the file has them. The line has the game's k + m numbers.
[[nodiscard]] StoreLayoutLine ToStoreLayout(std::string_view line, const std::vector<std::size_t>& dropped = {},
                                            SlashDates order = SlashDates::MonthFirst, const Game& game = DefaultGame(),
                                            const std::vector<std::size_t>& bonus = {});

// Reads every line (a byte-order mark at the start is skipped). A later line for a drawing
// already given with other numbers is refused; an identical repeat is a good line. Reasons
// quote the fields of the line cut short and escaped.
[[nodiscard]] std::vector<HistoryLine> ParseHistoryText(std::string_view text, const HistoryReadOptions& options = {});
// A file, with the limits and checks of the store's reader.
[[nodiscard]] HistoryFile ReadHistoryFile(const std::filesystem::path& file, const HistoryReadOptions& options = {});
// A stream to its end (standard input), with the same size limit.
[[nodiscard]] HistoryFile ReadHistoryStream(std::istream& in, const HistoryReadOptions& options = {});

} // namespace zemplor
