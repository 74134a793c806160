#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace zemplor {

// zemplor-data [--data-dir DIR] --game ID update [--source URL] [--dry-run] [--from DATE]
//              [--ca-file FILE] [--timeout SECONDS]
// downloads the game's published results and adds the drawings after the latest one.

// Whether the command line asks for update (and not for --help or --version).
[[nodiscard]] bool IsUpdateCommand(const std::vector<std::string>& args);

// Runs it; results go to `out`, messages to `err`. Returns the exit code.
int RunUpdateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace zemplor
