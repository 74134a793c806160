#pragma once

#include "history/DrawLineFormat.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zemplor {

// A history file in one of the layouts people keep them in: with or without a header line;
// cells separated by commas, semicolons, tabs or blanks; the six numbers in one cell or one per
// column; dates as YYYY-MM-DD, MM/DD/YYYY, DD.MM.YYYY or DD-Mon-YYYY; in any order. Each line
// is only turned into the store's own layout here; whether it is a good drawing is decided by
// ParseDrawLine, as for the built-in data and the store.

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
// or nullopt when the text has none of the forms.
[[nodiscard]] std::optional<CivilDate> ReadForeignDate(std::string_view text);

// One line in the store's layout ("YYYY-MM-DD r1 r2 r3 r4 r5 pb"), or the reason it has none.
struct StoreLayoutLine {
    std::string line;      // empty when `error` is set
    std::string date_text; // the date as the file writes it
    std::string error;
};
// `dropped` are cell positions to leave out (columns the header names as not drawn numbers).
[[nodiscard]] StoreLayoutLine ToStoreLayout(std::string_view line, const std::vector<std::size_t>& dropped = {});

// Reads every line. A later line for a drawing already given with other numbers is refused;
// an identical repeat is a good line.
[[nodiscard]] std::vector<HistoryLine> ParseHistoryText(std::string_view text);
[[nodiscard]] HistoryFile ReadHistoryFile(const std::filesystem::path& file);

// Text safe to print in a one-line message: control and non-ASCII bytes as '?', long text cut.
[[nodiscard]] std::string PrintableText(std::string_view text, std::size_t max_shown = 60);

} // namespace zemplor
