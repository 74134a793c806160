#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace zemplor {

// zemplor-data [--data-dir DIR] [--game ID] tickets FILE|- [--from DATE] [--to DATE] [--format text|csv|json]:
// every ticket of FILE (one a line) against the game's drawings, tier by tier, with what the
// tickets cost, won and what a fair drawing gives back on average.

// Whether the command line's command is `tickets`.
[[nodiscard]] bool IsTicketsCommand(const std::vector<std::string>& args);

// Runs it as RunDataCommand does; returns the exit code.
int RunTicketsCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

} // namespace zemplor
