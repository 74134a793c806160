#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace zemplor {

// zemplor-data: the draw history to and from files.
//   export [--format csv|txt] [FILE]   the history as the program sees it (standard output without FILE)
//   check FILE                         reports every line of a history file that would be refused
//   import [--dry-run] FILE            stores the drawings of a history file that change or extend it
// with --data-dir DIR naming the directory of the store (the program's own by default).

inline constexpr int ExitOk = 0;
inline constexpr int ExitRefused = 1;
inline constexpr int ExitUsage = 2;

// Runs the command line `args` (without the program's name); returns the exit code.
int RunDataCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace zemplor
