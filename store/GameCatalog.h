#pragma once

#include "history/ArchiveTable.h"
#include "history/DrawCalendar.h"
#include "history/DrawRecord.h"
#include "history/Game.h"
#include "history/History.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zemplor {

// One game the program can open: a built-in one or a user's own, with the history it brings
// (the built-in drawings, or those of the definition's history file; none for a new game).
struct CatalogGame {
    Game game;
    std::vector<DrawRecord> draws;
    std::vector<CivilDate> dates;   // one per drawing; empty for the default game, whose dates follow from the index
    bool builtin = false;
    std::filesystem::path definition; // a user's game: its definition file
    std::string source;               // a user's game: the address of its results, if the definition names one

    [[nodiscard]] int DrawCount() const { return int(draws.size()); }
    // The date of the latest drawing it brings; nullopt when it brings none.
    [[nodiscard]] std::optional<CivilDate> LastDate() const;
    [[nodiscard]] ArchiveTable Archive() const { return ArchiveTable(draws); }
};

// Every game: the built-in ones first, in their order, then the user's, in the order of their
// file names. A definition that cannot be used is left out with one message in Problems().
class GameCatalog {
public:
    // Only the built-in games.
    [[nodiscard]] static GameCatalog Builtin();
    // The built-in games and the definitions (*.json) of games_dir; a missing folder has none.
    [[nodiscard]] static GameCatalog Load(const std::filesystem::path& games_dir);

    [[nodiscard]] const std::vector<CatalogGame>& Games() const { return m_games; }
    // Null when no game has that id.
    [[nodiscard]] const CatalogGame* Find(std::string_view id) const;
    // "FILE: field 'bonus_max': ..." for every definition left out.
    [[nodiscard]] const std::vector<std::string>& Problems() const { return m_problems; }

private:
    std::vector<CatalogGame> m_games;
    std::vector<std::string> m_problems;
};

// Where a user's definitions are: $XDG_CONFIG_HOME/zemplor/games, else ~/.config/zemplor/games.
// The same rule over given values (nullptr = not set); empty when there is no such folder.
[[nodiscard]] std::filesystem::path UserGamesDirFrom(const char* xdg_config_home, const char* home);
[[nodiscard]] std::filesystem::path UserGamesDir();

// The catalog of this process: the built-in games and the user's, read once.
[[nodiscard]] const GameCatalog& SystemGameCatalog();
// FindGame(id) on the system catalog; null when there is no such game.
[[nodiscard]] const CatalogGame* FindGame(std::string_view id);

// The store of a game's entries inside a data directory: the default game keeps DATA/draws.txt
// (stored files rely on it), every other game DATA/games/ID/draws.txt. Empty stays empty (entries
// for the run only).
[[nodiscard]] std::filesystem::path GameStoreDir(const std::filesystem::path& data_dir, const Game& game);

// The history the program opens for a game: its own drawings (the entries of its store come on top
// at start).
[[nodiscard]] History GameHistory(const CatalogGame& game);

// One line for `zemplor --list-games`: id, name, ranges, drawings, last date; of the game as it
// comes, or of a history of it (with the entries of its store).
[[nodiscard]] std::string GameListLine(const CatalogGame& game);
[[nodiscard]] std::string GameListLine(const History& history);
// The lines of several games, one above the other: each column as wide as its longest entry
// needs, never narrower than in GameListLine.
[[nodiscard]] std::vector<std::string> GameListLines(const std::vector<History>& histories);

} // namespace zemplor
