#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace zemplor {

// zemplor-data [--data-dir DIR] [--game ID] figures SCREEN [--kind K] [--period P] [--number N]
// [--from DATE] [--to DATE] [--format text|csv|json]: the figures an analysis screen shows, as a
// table, computed by the same analyses the screen draws. SCREEN is frequency, regression,
// conjunction, overdue, patterns, skipping, frequency-chart or trend; each takes the options its
// screen has.

// Whether the command line (without the program's name) asks for `figures`.
[[nodiscard]] bool IsFiguresCommand(const std::vector<std::string>& args);

// Runs it; results go to `out`, messages to `err`. Returns the exit code of zemplor-data.
int RunFiguresCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace zemplor
