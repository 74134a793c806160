#include "analyses/BarLayout.h"

#include "history/NumberKind.h"

#include <array>

namespace zemplor {

std::string_view KindHeading(int number_kind)
{
    return number_kind == PowerBall ? "PowerBall Numbers" : "  Regular Numbers  ";
}

std::string_view PeriodTitle(int time_period)
{
    static constexpr std::array<std::string_view, 6> titles {
        "",
        "Past 2 Years - 208 Draws",
        "Past Year - 104 Draws",
        "Past 6 Months - 52 Draws",
        "Past 3 Months - 26 Draws",
        "Past 6 Weeks - 12 Draws",
    };
    if (time_period < 1 || time_period > 5)
        return titles[0];
    return titles[std::size_t(time_period)];
}

} // namespace zemplor
