#pragma once

#include "history/DrawSchedule.h"

#include <optional>
#include <string>
#include <string_view>

namespace zemplor {

// "Sun" .. "Sat" for 0 .. 6, and "Sunday" .. "Saturday".
[[nodiscard]] std::string_view WeekdayShortName(int weekday);
[[nodiscard]] std::string_view WeekdayLongName(int weekday);
// The weekday of a short or long English name, any case ("wed", "Wednesday"); nullopt otherwise.
[[nodiscard]] std::optional<int> WeekdayFromName(std::string_view name);
// "Mon, Wed, Sat": the days of a set from Sunday on.
[[nodiscard]] std::string WeekdayListText(WeekdaySet days);

} // namespace zemplor
