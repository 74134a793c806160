/*
 * Gathers the games the program knows into a catalog: the built-in ones first, then those defined
 * by .json files in a folder of the user's. Each definition is read, its id checked against the
 * games already taken, and its history file parsed; one that fails is left out and its reason is
 * kept as a problem, while the others still load. The system-wide catalog is built once, on first
 * use, and lookups hand out pointers into it. The rest derives a game's store folder and formats
 * games as lines of aligned columns.
 */
#include "store/GameCatalog.h"

#include "history/BuiltinGames.h"
#include "history/DrawLineFormat.h"
#include "history/GameDrawLine.h"
#include "history/NumberKind.h"
#include "history/TextLines.h"
#include "store/EntryStore.h"
#include "store/GameDefinition.h"
#include "store/MessageText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace zemplor {

namespace {

CatalogGame FromBuiltin(const BuiltinGame& b)
{
    CatalogGame g;
    g.game = *b.game;
    g.draws.assign(b.draws.begin(), b.draws.end());
    g.dates.assign(b.dates.begin(), b.dates.end());
    g.builtin = true;
    return g;
}

// Reads a definition and the history it names; an empty text is the reason it is left out.
std::string LoadUserGame(const std::filesystem::path& file, const GameCatalog& so_far, std::vector<CatalogGame>& out)
{
    auto result = ReadGameDefinition(file);
    if (auto* error = std::get_if<GameDefinitionError>(&result))
        return error->Message();
    auto& def = std::get<GameDefinition>(result);
    // Both places must be searched: the catalog passed in does not yet hold the definitions
    // accepted earlier in the same load, which wait in `out`.
    auto taken = [&](const std::string& id) {
        if (so_far.Find(id))
            return true;
        return std::any_of(out.begin(), out.end(), [&](const CatalogGame& g) { return g.game.id == id; });
    };
    if (taken(def.game.id)) {
        const bool builtin = FindBuiltinGame(def.game.id) != nullptr;
        return GameDefinitionError {file, "id", "'" + def.game.id + "' is already the id of " + (builtin ? "a built-in game" : "another definition")}
            .Message();
    }
    CatalogGame game;
    game.game = def.game;
    game.definition = file;
    game.source = def.source;
    if (!def.history.empty()) {
        // Read as the store is: only a regular file (a FIFO would hang every start), with its
        // size limit.
        const StoreFile read = ReadStoreBytes(def.history);
        // A missing file comes back with an empty `error`, so `exists` has to be tested as well.
        if (!read.exists || !read.error.empty())
            return GameDefinitionError {file, "history",
                                        "cannot read " + EscapedText(def.history.string()) + " ("
                                            + (read.exists ? read.error : std::string("there is no such file")) + ")"}
                .Message();
        // A view into `read.bytes`, as is `line` below, so `read` must outlive both.
        const std::string_view text = WithoutByteOrderMark(read.bytes);
        auto history = ReadGameHistoryText(def.game, text);
        if (!history.ok()) {
            std::string_view line;
            // Finds the text of the failing line again for the message; `line` stays empty if no
            // line has that number.
            ForEachLine(text, [&](int number, std::string_view raw) {
                if (number == history.error_line)
                    line = raw;
            });
            return EscapedText(def.history.string()) + ":" + std::to_string(history.error_line) + ": " + SafeReason(history.error, line)
                + " (the history of " + EscapedText(file.string()) + ")";
        }
        game.draws = std::move(history.draws);
        game.dates = std::move(history.dates);
    }
    // Reached only when everything has been read, so a failed definition leaves nothing in `out`
    // and its id stays free for a later file.
    out.push_back(std::move(game));
    return {};
}

} // namespace

std::optional<CivilDate> CatalogGame::LastDate() const
{
    if (draws.empty())
        return std::nullopt;
    // Here the date follows from the index alone: with 3 drawings it is that of index 2. Otherwise
    // `dates` must run parallel to `draws`, or back() would have nothing to return.
    if (game.computed_dates)
        return CivilDateOfDraw(DrawCount() - 1);
    return dates.back();
}

GameCatalog GameCatalog::Builtin()
{
    GameCatalog catalog;
    for (const auto& b : BuiltinGames())
        catalog.m_games.push_back(FromBuiltin(b));
    return catalog;
}

GameCatalog GameCatalog::Load(const std::filesystem::path& games_dir)
{
    GameCatalog catalog = Builtin();
    if (games_dir.empty())
        return catalog;
    std::error_code ec;
    if (!std::filesystem::is_directory(games_dir, ec))
        return catalog;
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::directory_iterator(games_dir, ec); !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".json")
            files.push_back(it->path());
    // An error during the walk ends it early; the files found before it are still loaded below.
    if (ec)
        catalog.m_problems.push_back(EscapedText(games_dir.string()) + ": cannot be read (" + ec.message() + ")");
    // A directory is listed in no particular order. Sorting settles which of two files with the
    // same id wins: with a.json and b.json, a.json is kept and b.json reported, at every start.
    std::sort(files.begin(), files.end());
    std::vector<CatalogGame> users;
    for (const auto& file : files)
        if (auto problem = LoadUserGame(file, catalog, users); !problem.empty())
            catalog.m_problems.push_back(problem);
    for (auto& g : users)
        catalog.m_games.push_back(std::move(g));
    return catalog;
}

// The pointer leads into `m_games`, so it holds only while the catalog lives and its list does not
// grow.
const CatalogGame* GameCatalog::Find(std::string_view id) const
{
    for (const auto& g : m_games)
        if (g.game.id == id)
            return &g;
    return nullptr;
}

// An absolute XDG_CONFIG_HOME comes first, then .config under an absolute home. With neither, the
// path is empty, which Load takes as no user games.
std::filesystem::path UserGamesDirFrom(const char* xdg_config_home, const char* home)
{
    if (xdg_config_home && *xdg_config_home) {
        std::filesystem::path xdg(xdg_config_home);
        // A relative XDG_CONFIG_HOME is invalid and ignored, as for the data home.
        if (xdg.is_absolute())
            return xdg / "zemplor" / "games";
    }
    if (home && *home && std::filesystem::path(home).is_absolute())
        return std::filesystem::path(home) / ".config" / "zemplor" / "games";
    return {};
}

std::filesystem::path UserGamesDir()
{
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        // The password entry is asked only when HOME is unset or empty. Its string belongs to the
        // C library and may be overwritten by a later lookup, so it is used at once.
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir)
            home = pw->pw_dir;
    }
    return UserGamesDirFrom(std::getenv("XDG_CONFIG_HOME"), home);
}

const GameCatalog& SystemGameCatalog()
{
#if defined(__EMSCRIPTEN__)
    // A page has no folder of the user's definitions, and leaves their reader out of its code.
    static const GameCatalog catalog = GameCatalog::Builtin();
#else
    // Read once, at the first call: definitions changed afterwards are seen at the next start, and
    // pointers from FindGame stay good for the run.
    static const GameCatalog catalog = GameCatalog::Load(UserGamesDir());
#endif
    return catalog;
}

const CatalogGame* FindGame(std::string_view id) { return SystemGameCatalog().Find(id); }

std::filesystem::path GameStoreDir(const std::filesystem::path& data_dir, const Game& game)
{
    // An empty folder must stay empty, since it means entries are not stored; appending to it
    // would give a relative path, "games/<id>", under the current directory.
    if (data_dir.empty() || game.id == DefaultGameId)
        return data_dir;
    return data_dir / "games" / game.id;
}

History GameHistory(const CatalogGame& g) { return History(g.game, g.Archive(), g.dates); }

namespace {

struct ListRow {
    std::string id, name, ranges, drawings, last;
};

// The columns' widths: the usual ones, wider where a long name needs it, so that the columns
// stay one above the other.
struct ListWidths {
    std::size_t id = 20, name = 16, ranges = 30, drawings = 14;
};

ListRow MakeRow(const Game& game, int count, std::optional<CivilDate> last)
{
    return {game.id, game.name,
            ShapeText(game),
            std::to_string(count) + (count == 1 ? " drawing" : " drawings"), last ? "last " + FormatIsoDate(*last) : "none yet"};
}

std::string Padded(const std::string& text, std::size_t width, bool right)
{
    // The size is compared first because the unsigned subtraction would wrap for a text wider than
    // its column. Such a text is not cut: "abc" in width 5 gets 2 blanks, in width 2 none.
    const std::string blanks(text.size() < width ? width - text.size() : 0, ' ');
    return right ? blanks + text : text + blanks;
}

std::string ListLine(const ListRow& row, const ListWidths& w)
{
    return Padded(row.id, w.id, false) + " " + Padded(row.name, w.name, false) + " " + Padded(row.ranges, w.ranges, false) + " "
        + Padded(row.drawings, w.drawings, true) + "  " + row.last;
}

ListRow MakeRow(const History& h)
{
    // An empty history has no latest drawing to ask the date of, so the count is tested first.
    return MakeRow(h.game(), h.DrawCount(), h.DrawCount() ? std::optional(h.DateOf(h.LatestDraw())) : std::nullopt);
}

} // namespace

std::string GameListLine(const CatalogGame& g) { return ListLine(MakeRow(g.game, g.DrawCount(), g.LastDate()), {}); }

std::string GameListLine(const History& h) { return ListLine(MakeRow(h), {}); }

// Takes two passes, since no line can be padded before the widest entry of each column is known.
std::vector<std::string> GameListLines(const std::vector<History>& histories)
{
    std::vector<ListRow> rows;
    ListWidths w;
    for (const auto& h : histories) {
        rows.push_back(MakeRow(h));
        w.id = std::max(w.id, rows.back().id.size());
        w.name = std::max(w.name, rows.back().name.size());
        w.ranges = std::max(w.ranges, rows.back().ranges.size());
        w.drawings = std::max(w.drawings, rows.back().drawings.size());
    }
    std::vector<std::string> lines;
    for (const auto& row : rows)
        lines.push_back(ListLine(row, w));
    return lines;
}

} // namespace zemplor
