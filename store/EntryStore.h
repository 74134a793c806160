#pragma once

#include "history/DrawLineFormat.h"
#include "history/History.h"
#include "store/StoreLines.h"
#include "store/StoreLock.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zemplor {

// The store of committed entries: a text file, one drawing a line in the layout of the built-in
// data ("YYYY-MM-DD r1 r2 r3 r4 r5 pb"), at most one line per drawing, in date order. Lines
// starting with '#' are notes; blank lines are ignored. At start its drawings are replayed over
// the built-in table; a line that cannot be used is refused but never thrown away.

inline constexpr std::string_view StoreFileName = "draws.txt";
[[nodiscard]] std::filesystem::path StoreFilePath(const std::filesystem::path& data_dir);

// The latest drawing index the store holds: its line reader (ParseDrawLine) refuses a date
// beyond it as too far in the future, so no writer may store one. A history has at most
// MaxStoredDrawIndex + 1 drawings.
inline constexpr int MaxStoredDrawIndex = LastDrawIndex; // the reader's limit too

// Far more than every drawing there can be (32000 lines of some 30 bytes): a larger file is not
// a store, nor a history to import.
inline constexpr std::size_t MaxStoreFileBytes = 16 * 1024 * 1024;

struct StoreFile {
    bool exists = false;
    std::string error;  // not empty: the file is there but could not be read; `lines` is empty
    std::string bytes;  // the file exactly as read
    std::vector<StoredLine> lines;
};

// Reads a store file's bytes (`lines` stays empty). A missing file (or a missing directory) is an
// empty store; a file that is not a regular file, too large, or fails to read gives `error`.
[[nodiscard]] StoreFile ReadStoreBytes(const std::filesystem::path& file);
// Reads and parses a store file of the game of `history`, whose dates give the lines' indices.
[[nodiscard]] StoreFile ReadStoreFile(const std::filesystem::path& file, const History& history);
// Splits text into lines (LF or CRLF; the last line may lack its end; a byte-order mark at the
// start is skipped; a line of blanks, tabs and carriage returns is skipped) and parses each for
// the game of `history`. Reasons quote the line's fields cut short and escaped.
// The same as one list in the order of the file (ReadStoreLines keeps the good drawings compact).
[[nodiscard]] std::vector<StoredLine> ParseStoreText(std::string_view text, const History& history);

// The form the store is written in: notes first (unreadable lines become notes that keep their
// text: "# refused (reason): text"), then the drawings and the unfit lines in date order, the
// last drawing of a date replacing earlier ones, each unfit line as it is.
[[nodiscard]] std::vector<StoredLine> NormalizedStore(std::vector<StoredLine> lines);
// One line per element, each ended by '\n' ("\r\n" after a text that ends in a carriage return,
// so that it reads back the same): drawings formatted afresh, the rest as they are.
[[nodiscard]] std::string FormatStoreText(const std::vector<StoredLine>& lines, const Game& game = DefaultGame());
// Whether rewriting the file would change it other than by the new entry: it holds refused,
// repeated, unsorted or differently written lines. Such a file is kept as a backup before it is
// replaced.
[[nodiscard]] bool NeedsBackup(const StoreFile& file, const Game& game = DefaultGame());

// What rewriting the store would do to its lines besides taking in the entry of drawing
// `entry` (-1: none): a refused line made a note, a drawing written anew in the store's own
// layout, a repeated line dropped. Empty when every line stays as it is (moved at most).
struct LineRewrite {
    enum class Kind { BecomesNote, Rewritten, Dropped };
    Kind kind = Kind::Rewritten;
    int number = 0;     // the line's number in the file
    std::string before; // the line as the file has it
    std::string after;  // as it is written (empty when dropped)
};
[[nodiscard]] std::vector<LineRewrite> RewrittenLines(const StoreFile& file, int entry = -1);
// A sentence of what RewrittenLines found: the first change shown, the others counted. Empty
// when there is none.
[[nodiscard]] std::string RewriteText(const std::vector<LineRewrite>& rewrites);

enum class WriteStage {
    TempWritten, // the temporary file holds the new text and is synced; the store is untouched
    BackupKept,  // the previous file is kept under its backup name
    Replaced,    // the temporary file has been renamed over the store
};

struct WriteOptions {
    bool keep_backup = false;
    // Whether a missing directory is made (the store's is; a file a user names is not).
    bool create_directory = true;
    // Called after each stage; returning false stops the write right there and leaves
    // everything as a process killed at that moment would (for tests of the order of steps).
    std::function<bool(WriteStage)> on_stage;
};

struct WriteResult {
    bool ok = false;
    bool stopped = false;               // on_stage returned false
    std::string error;                  // not ok: what failed, with the system's reason
    std::filesystem::path backup;       // the backup made, if any
};

// Replaces the file with text atomically: a temporary file in the same directory is written
// and synced, then renamed over the file, then the directory is synced. A file that is a
// symbolic link (dangling or not) is written at the link's target, and the link stays. The
// directory is created when missing (unless told not to). With keep_backup an existing file is first kept as
// "<name>.bak-YYYYMMDD-HHMMSS" (a hard link to it where possible, else a copy); if that fails
// nothing is replaced.
WriteResult WriteStoreFile(const std::filesystem::path& file, std::string_view text, const WriteOptions& options = {});
WriteResult WriteStoreFile(const std::filesystem::path& file, const std::vector<StoredLine>& lines,
                           const WriteOptions& options = {}, const Game& game = DefaultGame());

// Stores the drawings of the lines in date order (the last line of a date wins). A new drawing
// must follow the latest one without a gap; a line that would leave one is refused (its
// `reason` set). Unreadable lines count as refused; notes are skipped. `applied` counts
// drawings: two lines of one date are one.
ApplyReport ApplyStoredLines(History& history, std::vector<StoredLine>& lines);

struct LoadReport {
    std::filesystem::path file; // empty when entries are not stored
    int applied = 0;
    int refused = 0;
    // Empty when everything was read; else the text of the one message shown at start, naming
    // the file and the first refused line.
    std::string message;
};

// Replays the store of program.DataDir over program.history. Leaves the file as it is.
LoadReport LoadStoredEntries(History& history, const std::filesystem::path& data_dir);

struct SaveResult {
    enum class Status {
        Saved,
        NotValid, // the entry is incomplete: nothing happens
        // Saving would change or drop lines of the store besides taking in the entry: `question`
        // asks whether to; nothing is written until a save is made with that question agreed.
        NeedsConsent,
        Failed,   // the store could not be written: `error` is the text to show
    };
    Status status = Status::Failed;
    std::string error;
    std::filesystem::path backup; // a backup of an irregular store, kept before it was replaced
    // Saved, and the store held more than the entry (drawings that waited for it, or written by
    // zemplor-data while the program ran), which the history now holds too: the text that says
    // so. Empty otherwise.
    std::string notice;
    std::string question; // NeedsConsent

    [[nodiscard]] bool ok() const { return status == Status::Saved; }
};

// Commits drawing `index` (0..DrawCount; DrawCount adds a new latest drawing): under the store's
// lock, reads the store afresh and replays it over the history as it came (History::AsItCame),
// checks the entry against that, merges the entry into it and writes it, and only then changes
// the history, to everything the store now holds; a failed write leaves the history as it
// was. Nothing is written when
// - the store now holds another drawing of the entry's date than the one the history showed
//   (written by zemplor-data or another copy of the program meanwhile),
// - the entry would not follow the store's drawings without a gap (the store lost drawings
//   meanwhile: the next start would refuse it),
// - the rewrite would change or drop other lines and `agreed` is not the question that says
//   so (NeedsConsent),
// - the lock is not had within lock_wait, or the drawing is beyond MaxStoredDrawIndex.
// With an empty data_dir the entry is kept for the run only.
SaveResult CommitEntry(History& history, const std::filesystem::path& data_dir, int index, const DrawRecord& record,
                       std::chrono::milliseconds lock_wait = StoreLock::DefaultWait, std::string_view agreed = {});

} // namespace zemplor
