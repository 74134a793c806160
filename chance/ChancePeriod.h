#pragma once

#include "history/History.h"

#include <optional>
#include <string_view>

namespace zemplor {

// The periods the tests run over: the five periods of the screens (1 Past 2 Years .. 5 Past 6
// Weeks, weeks of the game's current schedule) and 6, the whole history of the format.
inline constexpr int WholeHistory = 6;

// The drawings of period p, the latest ones of the history.
[[nodiscard]] int ChancePeriodDraws(const History& history, int period);

// The period's short name on the command line ("2y", "1y", "6m", "3m", "6w", "all"), and back.
[[nodiscard]] std::string_view ChancePeriodKey(int period);
[[nodiscard]] std::optional<int> ChancePeriodOfKey(std::string_view key);

} // namespace zemplor
