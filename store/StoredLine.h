#pragma once

#include "history/DrawLineFormat.h"
#include "history/Game.h"

#include <string>

namespace zemplor {

// One line of the store of committed entries, as read or as to be written.
struct StoredLine {
    enum class Kind {
        Drawing,    // a good line: `draw` holds it
        // Refused by the file alone: garbage, a bad date, a number out of range, a repeated
        // regular number..., or an earlier line of a date that a later line gives again with
        // other numbers (the later one is used).
        Unreadable,
        // Written well, but the game's ranges or draw days refuse it (its definition may have
        // changed since): kept in the store as it is, so that it is read again once the game
        // fits it. `draw.date` is its date; `draw.index` is -1.
        Unfit,
        Note,       // '#' ...
    };
    Kind kind = Kind::Note;
    int number = 0;     // line number in the file, 1-based; 0 for a line made in memory
    // The line as it was in the file, without its line end ("\n" or "\r\n": a line that ends in
    // more carriage returns keeps all but the last); empty for a good drawing read from
    // a file (reading tens of thousands of them at start, a line allocates nothing): its text is
    // line `number` of the file's bytes.
    std::string text;
    ParsedDraw draw;    // Kind::Drawing
    // Why the line is refused: for Unreadable and Unfit the parser's reason; for a Drawing set by
    // ApplyStoredLines when it does not fit the history. Empty for a line in use.
    std::string reason;

    [[nodiscard]] bool Refused() const { return !reason.empty(); }
    [[nodiscard]] static StoredLine MakeDrawing(const ParsedDraw& draw, const Game& game = DefaultGame());
};

} // namespace zemplor
