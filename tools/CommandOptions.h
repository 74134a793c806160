#pragma once

#include "history/DrawCalendar.h"
#include "store/EntryStore.h"

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zemplor {

// What the subcommands of zemplor-data read and tell alike.

// The value of the option `name` that args[i] begins: "--name=VALUE", or "--name VALUE" (then i
// moves onto the value). Empty when there is one, else what is wrong.
std::string OptionValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name, std::string& into);

// The word args[i] as an option: "--name=VALUE" is split in two, and a name for which
// `takes_value` holds takes the next word (then i moves onto it). Empty unless a value is missing.
struct OptionWord {
    std::string name;
    std::string value;
    bool has_value = false;
};
std::string ReadOptionWord(const std::vector<std::string>& args, std::size_t& i, bool (*takes_value)(const std::string&),
                           OptionWord& word);

// A date written YYYY-MM-DD, digits only; nullopt for anything else.
std::optional<CivilDate> ReadIsoDate(const std::string& s);

// Empty when `dir` can be the directory of the stored entries (it need not exist yet), else why not.
std::string DataDirProblem(const std::string& dir);

// --data-dir DIR and --game ID, read alike by the subcommands: whether args[i] is one of them,
// taken into data_dir or game (i then moves past its value); `why` tells what is wrong with it.
bool TakeDataDirOrGame(const std::vector<std::string>& args, std::size_t& i, std::optional<std::filesystem::path>& data_dir,
                       std::string& game, std::string& why);

// Every message zemplor-data writes to standard error begins with its name, once, as GNU tools'
// messages do: "zemplor-data: draws.txt:3: stored entry not used: ...". The texts told after it
// (the store's errors, an update's result) never carry the name themselves.
inline constexpr std::string_view MessageStart = "zemplor-data: ";

// Begins a message on `err` and gives `err` for the rest of it.
std::ostream& Tell(std::ostream& err);
// Begins a message about `about` (a file's name as shown, "(standard input)", an address):
// "zemplor-data: ABOUT: ".
std::ostream& Tell(std::ostream& err, std::string_view about);

// Tells of what the program leaves out of the store `file` as read, as it would at start: each
// refused line of `lines` ("FILE:LINE: stored entry not used: ..."), or, when the store could not
// be read, that and `instead` (what is used in its place).
void TellStoreLeftOut(const std::filesystem::path& file, const StoreFile& store, const std::vector<StoredLine>& lines,
                      std::string_view instead, std::ostream& err);

// Replays the stored entries of `store_dir` (empty: none) over `history`, as the program does at
// start, and tells of what it leaves out.
void ReplayStoredEntries(History& history, const std::filesystem::path& store_dir, std::string_view instead, std::ostream& err);

// Tells what is wrong with the command line, then `usage_line`; gives the exit code of wrong usage.
int WrongUsage(const std::string& why, const char* usage_line, std::ostream& err);

// Tells that the catalog has no game `id`.
void TellNoGame(const std::string& id, std::ostream& err);

// Tells of every game definition the catalog left out, and why.
void TellGamesLeftOut(std::ostream& err);

// Tells that the results did not reach standard output; `why` is errno (0: not known).
void TellOutputFailed(int why, std::ostream& err);

// The exit code of a command that ended with `code` once its results in `out` are flushed: a
// result that did not reach its reader is a failure, whatever the command did (a command that
// failed has told its own reason).
int Delivered(int code, std::ostream& out, std::ostream& err);

} // namespace zemplor
