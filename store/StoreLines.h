#pragma once

#include "history/DateIndexer.h"
#include "history/DrawRecord.h"
#include "history/History.h"
#include "store/StoredLine.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zemplor {

// Text without the UTF-8 byte-order mark some editors and spreadsheets put at its start.
[[nodiscard]] std::string_view WithoutByteOrderMark(std::string_view text);

// A good drawing line of the store as read, in a few bytes: a store of tens of thousands of
// lines is nearly all such lines, read at every start. Its text is line `number` of the file.
struct StoredDraw {
    std::int32_t index = 0;  // the drawing's index, from its date
    std::int32_t number = 0; // line number in the file, 1-based
    std::int16_t year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    DrawRecord record;

    [[nodiscard]] CivilDate Date() const { return {year, month, day}; }
};
static_assert(sizeof(StoredDraw) <= 24, "a good line is kept in a few bytes");

// The lines of a store as read: the good drawings compact, every other line (notes, refused
// lines) a full StoredLine; each list in the order of the file.
struct StoreLines {
    std::vector<StoredDraw> draws;
    std::vector<StoredLine> others;
};

// Splits text into lines (LF or CRLF; the last line may lack its end; a byte-order mark at the
// start is skipped; a line of blanks, tabs and carriage returns is skipped) and reads each for
// the game of `history`. Of lines that give one date, the last is used, and an earlier one with
// other numbers is refused, so that it is told and kept as a note rather than dropped at the next
// save. Reasons quote the line's fields cut short and escaped.
[[nodiscard]] StoreLines ReadStoreLines(std::string_view text, const History& history);
// The lines as one list in the order of the file, the good drawings without text.
[[nodiscard]] std::vector<StoredLine> AllStoredLines(StoreLines lines);

struct ApplyReport {
    int applied = 0;
    int refused = 0;
};

// The first line ApplyStoreLines refused (by its number in the file), and why.
struct FirstRefusedLine {
    int number = 0; // 0: none refused
    std::string reason;
};

// What ApplyStoredLines does with the same lines in one list: the drawings stored in date order
// (the last line of a date wins), a drawing that would leave a gap refused, refused lines
// counted, notes skipped. `first`, when given, is set to the first line refused.
ApplyReport ApplyStoreLines(History& history, const StoreLines& lines, FirstRefusedLine* first = nullptr);

// ReadStoreLines and ApplyStoreLines at once, for the start: a store in date order, as the
// program writes it, goes straight into the history, without a list of its drawings; one in any
// other order is read and replayed as those do. `first_text` is the first refused line as the
// text has it.
struct StoreReplay {
    ApplyReport report;
    FirstRefusedLine first;
    std::string first_text;
};
StoreReplay ReplayStoreText(History& history, std::string_view text);

// The replay of ReplayStoreText for a text given piece by piece as it is read (its byte-order
// mark taken off), each piece whole lines, the last perhaps without its line end: the text
// need not be held whole. Feed is false once the drawings are not in strictly rising order;
// Undo then leaves the history as it came, for ReplayStoreText to replay the whole text.
class StoreReplayer {
public:
    // `text_size`: about how long the whole text is, to make room for its drawings at once.
    StoreReplayer(History& history, std::size_t text_size);
    [[nodiscard]] bool Feed(std::string_view lines);
    [[nodiscard]] StoreReplay Finish();
    void Undo();

private:
    History& m_history;
    const History m_before; // dates are read against it
    DateIndexer m_indexer;
    std::vector<StoredLine> m_others; // notes and refused lines, in the order of the file
    StoreReplay m_out;
    int m_lines = 0;      // lines read
    int m_last_index = -1;
    int m_first_gap = 0;  // the line of the first drawing refused for a gap
    std::string m_first_gap_text;
    bool m_rising = true;
};

// Why a drawing after the end of `history` and a gap is refused.
[[nodiscard]] std::string GapReason(const History& history);

} // namespace zemplor
