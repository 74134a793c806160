#pragma once

#include <array>
#include <string_view>

namespace zemplor {

// TimePeriod: 1 Past 2 Years, 2 Past Year, 3 Past 6 Months, 4 Past 3 Months, 5 Past 6 Weeks,
// 6 Since Day One. Periods 1 to 5 are weeks of the schedule; TwoYearTable turns them into rows.
namespace PeriodTable {
inline constexpr int PeriodCount = 6;
inline constexpr std::array<int, 7> kWeeks {0, 104, 52, 26, 13, 6, 0};
inline constexpr std::array<std::string_view, 7> kMenuText {
    "", "Past 2 Years", "Past Year", "Past 6 Months", "Past 3 Months", "Past 6 Weeks", "Since Day One"};

// Defined for periods 1 to 5 only.
[[nodiscard]] constexpr int Weeks(int p) { return kWeeks[std::size_t(p)]; }
[[nodiscard]] constexpr std::string_view MenuText(int p) { return kMenuText[std::size_t(p)]; }
// The drawings of period p (1..5) at `draws_per_week`, at most the `available` ones.
[[nodiscard]] constexpr int Draws(int p, int draws_per_week, int available)
{
    const int draws = Weeks(p) * draws_per_week;
    return draws < available ? draws : available;
}
} // namespace PeriodTable

} // namespace zemplor
