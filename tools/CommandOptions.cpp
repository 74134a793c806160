/*
 * Reads options and dates and writes messages for the subcommands. The option readers share one
 * protocol: an empty text means success, anything else is the complaint, and i is left on the last
 * word used so that the caller's loop steps past it. Messages start through Tell, which puts the
 * program's name in front. A command ends through Delivered, which has the last say on the exit
 * code.
 */
#include "tools/CommandOptions.h"

#include "store/GameCatalog.h"
#include "store/MessageText.h"
#include "tools/DataCommand.h"

#include <charconv>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>

namespace zemplor {

std::string OptionValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name, std::string& into)
{
    const std::string& s = args[i];
    // Comparing up to and including the "=" keeps "--gamer=x" from passing as --game. An empty
    // value, as in "--game=", is accepted here and left to the caller to judge.
    if (s.size() > name.size() && s.compare(0, name.size() + 1, name + "=") == 0) {
        into = s.substr(name.size() + 1);
        return {};
    }
    if (i + 1 >= args.size())
        return name + " needs a value";
    into = args[++i];
    return {};
}

bool TakeDataDirOrGame(const std::vector<std::string>& args, std::size_t& i, std::optional<std::filesystem::path>& data_dir,
                       std::string& game, std::string& why)
{
    const std::string& s = args[i];
    if (s == "--data-dir" || s.starts_with("--data-dir=")) {
        std::string dir;
        why = OptionValue(args, i, "--data-dir", dir);
        if (why.empty())
            why = DataDirProblem(dir);
        if (why.empty())
            data_dir = dir;
        // True says only that the word was recognised, so the caller must still look at why.
        // data_dir is set just when nothing is wrong, but game may have been overwritten.
        return true;
    }
    if (s == "--game" || s.starts_with("--game=")) {
        why = OptionValue(args, i, "--game", game);
        if (why.empty() && game.empty())
            why = "--game needs a game's id";
        return true;
    }
    return false;
}

std::string ReadOptionWord(const std::vector<std::string>& args, std::size_t& i, bool (*takes_value)(const std::string&),
                           OptionWord& word)
{
    word = {args[i], {}, false};
    // Splits at the first "=", so "--kind=a=b" has the value "a=b". It does so for unknown names
    // too, and the value is copied out before the name is cut.
    if (auto eq = word.name.find('='); word.name.starts_with("--") && eq != std::string::npos) {
        word.value = word.name.substr(eq + 1);
        word.name.resize(eq);
        word.has_value = true;
    } else if (takes_value(word.name)) {
        if (i + 1 >= args.size())
            return word.name + " needs a value";
        // The next word is taken whatever it looks like, even with a leading dash.
        word.value = args[++i];
        word.has_value = true;
    }
    return {};
}

std::optional<CivilDate> ReadIsoDate(const std::string& s)
{
    CivilDate d;
    if (s.size() != 10 || s[4] != '-' || s[7] != '-')
        return std::nullopt;
    auto num = [&](std::size_t at, std::size_t len, int& out) {
        auto [p, ec] = std::from_chars(s.data() + at, s.data() + at + len, out);
        // from_chars stops quietly at the first character it cannot use, so without the check of
        // the end "2x" would pass as day 2.
        return ec == std::errc {} && p == s.data() + at + len;
    };
    if (!num(0, 4, d.year) || !num(5, 2, d.month) || !num(8, 2, d.day) || !IsValidDate(d))
        return std::nullopt;
    return d;
}

std::string DataDirProblem(const std::string& dir)
{
    std::error_code ec;
    // With an error code the lookups do not throw; a path that cannot be looked up counts as not
    // existing and is accepted.
    if (dir.empty() || (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec)))
        return "--data-dir needs a directory, not '" + QuotedText(dir) + "'";
    return {};
}

std::ostream& Tell(std::ostream& err) { return err << MessageStart; }

std::ostream& Tell(std::ostream& err, std::string_view about) { return Tell(err) << about << ": "; }

void TellStoreLeftOut(const std::filesystem::path& file, const StoreFile& store, const std::vector<StoredLine>& lines,
                      std::string_view instead, std::ostream& err)
{
    const std::string shown = EscapedText(file.string());
    if (!store.error.empty()) {
        Tell(err, shown) << "the stored entries could not be read (" << ReasonAboutIt(shown, store.error) << "); " << instead << '\n';
        return;
    }
    for (const auto& line : lines)
        if (line.Refused())
            Tell(err) << shown << ':' << line.number << ": stored entry not used: " << line.reason << '\n';
}

void ReplayStoredEntries(History& history, const std::filesystem::path& store_dir, std::string_view instead, std::ostream& err)
{
    if (store_dir.empty())
        return;
    const std::filesystem::path file = StoreFilePath(store_dir);
    StoreFile store = ReadStoreFile(file, history);
    // After a failed read nothing is applied, so history stays as it came in.
    if (store.error.empty())
        ApplyStoredLines(history, store.lines);
    TellStoreLeftOut(file, store, store.lines, instead, err);
}

int WrongUsage(const std::string& why, const char* usage_line, std::ostream& err)
{
    Tell(err) << why << " (zemplor-data --help tells more)\n" << usage_line;
    return ExitUsage;
}

void TellNoGame(const std::string& id, std::ostream& err)
{
    Tell(err) << "no game '" << QuotedText(id) << "' (zemplor --list-games lists them)\n";
}

void TellGamesLeftOut(std::ostream& err)
{
    for (const auto& problem : SystemGameCatalog().Problems())
        Tell(err) << "game left out: " << problem << '\n';
}

void TellOutputFailed(int why, std::ostream& err)
{
    Tell(err) << "cannot write the results to standard output" << (why ? std::string(": ") + std::strerror(why) : "")
              << '\n';
}

int Delivered(int code, std::ostream& out, std::ostream& err)
{
    if (out.good()) {
        // Cleared so that a nonzero value after the flush does not stem from some earlier call.
        errno = 0;
        out.flush();
    }
    // Catches a stream that had failed while the results were written as well as a flush that
    // failed just now.
    if (!out) {
        if (code != ExitRefused)
            TellOutputFailed(errno, err);
        return ExitRefused;
    }
    return code;
}

} // namespace zemplor
