#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace zemplor {

// zemplor-data [--data-dir DIR] [--game ID] chance [--kind regular|bonus] [--period 2y|1y|6m|3m|6w|all]
// [--format text|csv|json]: the tests of chance of one kind and period and the kind's scorecard.

// Whether the command word of `args` is chance.
[[nodiscard]] bool IsChanceCommand(const std::vector<std::string>& args);

// Runs it; results go to `out`, messages to `err`. Returns the exit code.
int RunChanceCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace zemplor
