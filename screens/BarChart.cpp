#include "screens/BarChart.h"

#include "history/DrawRecord.h"
#include "history/TextPadding.h"
#include "screens/ProgramState.h"

namespace zemplor {

void DrawNumberLabels(gfx::DeviceContext& dc, gfx::Color color, int highlighted, gfx::Color highlight)
{
    for (int n = 1; n <= HighestNumber; ++n) {
        dc.set_text_color(n == highlighted ? highlight : color);
        std::string text = NumberText(n, 2);
        int x = 13 * n + 35;
        dc.text_out(x, 363, std::string_view(text).substr(0, 1));
        dc.text_out(x, 376, std::string_view(text).substr(1, 1));
    }
}

} // namespace zemplor
