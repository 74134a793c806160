#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace zemplor {

// zemplor-data: the draw history to and from files.
//   export [--format csv|txt] [FILE]          the history as the program sees it (standard output without FILE or with -)
//   check [--date-format F] FILE              what import would refuse and import, line by line, without writing
//   import [--dry-run] [--date-format F] FILE stores the drawings of a history file that change or extend it
// with --data-dir DIR naming the directory of the store (the program's own by default); FILE -
// is standard input for check and import. --help and --version tell about the program.

inline constexpr int ExitOk = 0;
inline constexpr int ExitRefused = 1;
inline constexpr int ExitUsage = 2;

// Runs the command line `args` (without the program's name) with `in` as its standard input;
// results go to `out`, messages to `err`. Returns the exit code.
int RunDataCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

} // namespace zemplor
