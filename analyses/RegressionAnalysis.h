#pragma once

#include "analyses/AreaDivision.h"
#include "history/TwoYearTable.h"

#include <array>
#include <vector>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zemplor {

// The time axis of the Regression Analyzer: the two-year rows share x 7..630, 3 pixels a drawing
// for 208 drawings; more drawings than 624 share pixels, the oldest at 7 and the latest at 630.
[[nodiscard]] constexpr AreaDivision DrawingColumns(int draws) { return DivideArea(7, 624, draws); }
// The x of row i's drawing line and tick, the pen's right pixel inside the drawing's slot: 3i + 6
// for 208 drawings.
[[nodiscard]] constexpr int DrawingX(const AreaDivision& columns, int i)
{
    return columns.At(i) + std::min((columns.step + 1) / 2, columns.step - 1);
}
// The pen of a drawing line: 2 pixels (x - 1 and x), 1 where the drawings stand closer than 3
// pixels, so that two drawings side by side stay apart.
[[nodiscard]] constexpr int DrawingPenWidth(const AreaDivision& columns) { return columns.step >= 3 ? 2 : 1; }

// The least-squares line through the drawn (1) / not drawn (0) series of one period, and the
// texts and line end points of its row on the Regression Analyzer.
struct RegressionPeriod {
    int period = 0;    // 1..5
    int first_row = 0; // TwoYearTable row of the period's first drawing
    int draws = 0;

    double mean_x = 0, mean_y = 0;
    double sxy = 0, sxx = 0, syy = 0;
    double slope = 0, intercept = 0;   // a single drawing has no slope: 0
    double covariance = 0, sd_x = 0, sd_y = 0;
    std::optional<double> correlation; // none when the number was drawn in none or all drawings
    double start = 0, end = 0;         // the line at x = 0 and at x = draws
    double factor = 0;                 // (end - start) / draws, the slope

    // The figures in their fields (FigureFields::Whole: at least so many characters).
    std::string correlation_text; // 8 characters, at x 310
    std::string square_text;      // 9 characters, "{" r x r x 100 "%}", at x 370
    std::string factor_text;      // 7 characters, at x 205
    std::string frequency_text;   // 6 characters, at x 510

    bool has_line = false; // a line needs two drawings
    int line_x0 = 0, line_y0 = 0, line_x1 = 0, line_y1 = 0;
};

struct RegressionAnalysis {
    std::vector<std::uint8_t> drawn;            // drawn[r] for the two-year rows 1..Draws()
    std::array<RegressionPeriod, 5> periods;    // periods[p - 1]
    double expected_share = 0;                  // the share chance gives a number: 5/R or 1/B
    std::string expected_text;                  // "{11.11%}" (5 of 45) or "{2.222%}" (1 of 45)
    AreaDivision columns;                       // the time axis
};

// How the figures fill their fields: Cut keeps the default game's fields, whose last characters
// a figure too long loses (100.00 without its "%"); Whole gives a longer figure the room it needs,
// so that a short history's figures (-1000.00 from two drawings, {100.000%}) show whole.
enum class FigureFields { Cut, Whole };

// tested_number among the regular numbers (positions 1 to 5) or as the bonus (position 6).
[[nodiscard]] RegressionAnalysis AnalyzeRegression(const TwoYearTable& table, int tested_number, int number_kind,
    FigureFields fields = FigureFields::Cut);

} // namespace zemplor
