/*
 * Draws the number labels under a bar chart whose 45 columns are 13 pixels wide, and supplies the
 * fixed heading and period texts that go with it. The functions keep no state, and both text
 * functions return views of static strings, so the results stay valid.
 */
#include "analyses/BarChart.h"

#include "history/DrawRecord.h"
#include "shell/Primitives.h"
#include "shell/ProgramState.h"

#include <array>

namespace zemplor {

void DrawNumberLabels(gfx::DeviceContext& dc, gfx::Color color, int highlighted, gfx::Color highlight)
{
    for (int n = 1; n <= HighestNumber; ++n) {
        dc.set_text_color(n == highlighted ? highlight : color);
        std::string text = NumberText(n, 2);
        // Number 1 lands at x 48 and number 45 at x 620, matching LabelX for 45 columns.
        int x = 13 * n + 35;
        dc.text_out(x, 363, std::string_view(text).substr(0, 1));
        dc.text_out(x, 376, std::string_view(text).substr(1, 1));
    }
}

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
    // Entry 0 is the empty title, so an unknown period never indexes past the array.
    if (time_period < 1 || time_period > 5)
        return titles[0];
    return titles[std::size_t(time_period)];
}

} // namespace zemplor
