#pragma once

#include "store/DataDir.h"
#include "store/GameCatalog.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace zemplor {

// The command line of `zemplor`:
//     zemplor [--game ID]       starts the program on a game (the default game without the option)
//     zemplor --list-games      one line per game: id, name, ranges, drawings, last date (with the
//                               entries stored for it)
//     zemplor --help | --version
struct ProgramStart {
    bool start = false;                // false: the program ends with exit_code at once
    int exit_code = 0;                 // 0 done (--help, --version, --list-games), 2 wrong usage
    const CatalogGame* game = nullptr; // the game chosen by --game; null for the default game
};

// Reads the arguments (without the program's name); what it prints goes to out, and faults (a
// wrong argument, a definition left out of the catalog) to err. The catalog is read only when an
// option needs it; --list-games counts each game's drawings with the entries of its store in
// data_dir.
[[nodiscard]] ProgramStart ReadProgramArguments(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                                                const GameCatalog& (*catalog)() = SystemGameCatalog,
                                                const std::filesystem::path& data_dir = DefaultDataDir());

// Faults in the user's definitions, one line each to err.
void ReportCatalogProblems(const GameCatalog& catalog, std::ostream& err, const char* program);

} // namespace zemplor
