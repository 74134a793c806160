#pragma once

#include <array>
#include <string_view>

namespace zemplor {

inline constexpr std::array<std::string_view, 7> WeekdayNames {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
// Index 1..12.
inline constexpr std::array<std::string_view, 13> MonthNames {"", "January", "February", "March", "April", "May",
    "June", "July", "August", "September", "October", "November", "December"};
// Index 1..12. The February entry is decided afresh by each computation for its year.
inline constexpr std::array<int, 13> DaysInMonth {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
inline constexpr std::string_view BlankField = "              "; // 14 blanks clear a text field

} // namespace zemplor
