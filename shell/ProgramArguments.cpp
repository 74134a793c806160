/*
 * Turns the command line into a ProgramStart. One pass over the arguments collects --game and
 * --list-games, while --help, --version and faults return at once. After the pass, the list is
 * printed or the chosen game is looked up, and the catalog is fetched just for those two.
 */
#include "shell/ProgramArguments.h"

#include "history/BuiltinGames.h"
#include "store/EntryStore.h"
#include "store/MessageText.h"

#include "Version.h"

#include <ostream>

namespace zemplor {

namespace {

constexpr const char* kUsage = "usage: zemplor [--game ID] | --list-games | --help | --version\n";

constexpr const char* kHelp = "Studies the draw history of a lottery game on fourteen screens.\n"
                              "\n"
                              "  --game ID      opens the game ID (without it: powerball-1992, the 1992 format of Powerball)\n"
                              "  --list-games   lists every game: id, name, ranges, drawings, last date\n"
                              "  --help         shows this help\n"
                              "  --version      shows the version\n"
                              "\n"
                              "A game of your own is a definition file in $XDG_CONFIG_HOME/zemplor/games/ (see the README).\n";

} // namespace

void ReportCatalogProblems(const GameCatalog& catalog, std::ostream& err, const char* program)
{
    for (const auto& problem : catalog.Problems())
        err << program << ": game left out: " << problem << "\n";
}

ProgramStart ReadProgramArguments(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                                  const GameCatalog& (*catalog)(), const std::filesystem::path& data_dir)
{
    ProgramStart result;
    std::string game_id;
    bool list = false;
    // Prints the reason and the usage line, and yields exit code 2 for the caller to return.
    auto wrong = [&](const std::string& why) {
        err << "zemplor: " << why << "\n" << kUsage;
        return ProgramStart {false, 2, nullptr};
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Answers before later arguments are looked at: "--help --bogus" prints the help and gives
        // 0, while "--bogus --help" stops at the first word with 2.
        if (a == "--help" || a == "-h") {
            out << kUsage << kHelp;
            return {false, 0, nullptr};
        }
        if (a == "--version") {
            out << "zemplor " << ZEMPLOR_VERSION << "\n" << BuiltinDataNotice;
            return {false, 0, nullptr};
        }
        if (a == "--list-games") {
            list = true;
        } else if (a == "--game" || a.starts_with("--game=")) {
            // An empty game_id can stand for "not given yet" because both forms below refuse an
            // empty id.
            if (!game_id.empty())
                return wrong("--game given twice");
            if (a == "--game") {
                if (i + 1 >= args.size() || args[i + 1].empty())
                    return wrong("--game needs a game's id (zemplor --list-games lists them)");
                // Steps past the id, so that the loop doesn't read it as an argument of its own.
                game_id = args[++i];
            } else {
                // Drops the 7 characters of "--game=": "--game=abc" leaves "abc".
                game_id = a.substr(7);
                if (game_id.empty())
                    return wrong("--game needs a game's id (zemplor --list-games lists them)");
            }
        } else {
            return wrong("unknown argument '" + QuotedText(a) + "'");
        }
    }
    // Checked after the loop, so the two options clash in either order.
    if (list && !game_id.empty())
        return wrong("--list-games takes no --game");
    if (list) {
        const GameCatalog& games = catalog();
        ReportCatalogProblems(games, err, "zemplor");
        std::vector<History> histories;
        for (const auto& g : games.Games()) {
            // The reference holds until the next emplace_back, which may move the vector's
            // elements; it is used within this pass alone.
            History& history = histories.emplace_back(GameHistory(g));
            // Only read: refused lines are for the program to tell about when the game is opened.
            (void)LoadStoredEntries(history, GameStoreDir(data_dir, g.game));
        }
        // The lines are made from all histories together, after their stored entries are in.
        for (const auto& line : GameListLines(histories))
            out << line << "\n";
        return {false, 0, nullptr};
    }
    result.start = true;
    if (!game_id.empty()) {
        const GameCatalog& games = catalog();
        ReportCatalogProblems(games, err, "zemplor");
        result.game = games.Find(game_id);
        // An unknown id is a usage error; start was already set, but wrong() returns a fresh
        // result with start false.
        if (!result.game)
            return wrong("no game '" + QuotedText(game_id) + "' (zemplor --list-games lists them)");
    }
    return result;
}

} // namespace zemplor
