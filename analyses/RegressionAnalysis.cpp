/*
 * Fits a least-squares line to the drawn or not drawn series of one number over each of five
 * periods, and prepares the texts and line end points to show. AnalyzeRegression sets the time
 * axis and the 0/1 series first, because Fit reads both from the partly filled result for each
 * period.
 */
#include "analyses/RegressionAnalysis.h"

#include "analyses/BarLayout.h"
#include "analyses/FigureText.h"
#include "history/NumberKind.h"
#include "history/PeriodTable.h"
#include "history/TextPadding.h"

#include <cmath>

namespace zemplor {

namespace {

constexpr int PixelsPerUnit = 270; // the height of a drawing line


RegressionPeriod Fit(const RegressionAnalysis& a, const TwoYearTable& table, int p, FigureFields fields)
{
    // A figure in a field of `width` characters: cut to it, or whole however long.
    auto field = [fields](std::string_view text, int width) {
        return fields == FigureFields::Cut ? FieldText(text, width) : PadLeft(text, width);
    };
    RegressionPeriod s;
    s.period = p;
    s.first_row = table.FirstRow(p);
    s.draws = table.PeriodDraws(p);
    const int n = s.draws;
    const double dn = n;
    // Leaving here also keeps the divisions by dn below away from zero; has_line stays false.
    if (n == 0) {
        // Nothing drawn yet: no figure to show.
        s.correlation_text = FieldText("--.---", 8);
        s.square_text = "{--.---%}";
        s.factor_text = FieldText(" ---.--", 7);
        s.frequency_text = FieldText("--.--%", 6);
        return s;
    }

    // k counts from 1 inside the period, so k = 1 reads first_row itself.
    auto y = [&](int k) { return double(a.drawn[std::size_t(s.first_row + k - 1)]); };
    double sum_x = 0, sum_y = 0;
    for (int k = 1; k <= n; ++k) {
        sum_x += k;
        sum_y += y(k);
    }
    s.mean_x = sum_x / dn;
    s.mean_y = sum_y / dn;
    for (int k = 1; k <= n; ++k) {
        double dx = k - s.mean_x;
        double dy = y(k) - s.mean_y;
        s.sxy += dx * dy;
        s.sxx += dx * dx;
        s.syy += dy * dy;
    }
    // For the series 0, 1 the means are 1.5 and 0.5, sxy and sxx are both 0.5, so the slope is 1
    // and the intercept -1. A single drawing has sxx 0 and gets a level line at its mean.
    s.slope = s.sxx > 0 ? s.sxy / s.sxx : 0.0;
    s.intercept = s.mean_y - s.slope * s.mean_x;
    s.covariance = s.sxy / dn;
    s.sd_x = std::sqrt(s.sxx / dn);
    s.sd_y = std::sqrt(s.syy / dn);
    // A series of all zeros or all ones has no spread in y; correlation then stays empty, and the
    // dashes are shown further down.
    if (s.sd_x != 0 && s.sd_y != 0)
        s.correlation = (s.covariance / s.sd_x) / s.sd_y;
    s.start = s.intercept;
    s.end = s.intercept + s.slope * dn;
    s.factor = (s.end - s.start) / dn;

    if (s.correlation) {
        double r = *s.correlation;
        s.correlation_text = field(FixedText(r, 4), 8);
        std::string square = "{";
        square += PadLeft(FixedText(r * r * 100, 3), 6);
        square += "%}";
        s.square_text = field(square, 9);
    } else {
        s.correlation_text = FieldText("--.---", 8);
        s.square_text = "{--.---%}";
    }
    s.factor_text = std::fabs(s.factor) < 10 ? field(FixedText(1000 * s.factor, 2), 7) : FieldText(" ---.--", 7);
    // The percentage fills at least five characters; of it and its "%" six are shown when cut, so
    // 100.00 loses the "%".
    s.frequency_text = field(PadLeft(FixedText(s.mean_y * 100, 2), 5) + "%", 6);

    // Screen y grows downwards, so a rising line starts below its end, which sits on base. In
    // period 1 base is 297; start 0.125 and end 0.25 truncate to 33 and 67 pixels, giving line_y0
    // = 331.
    int y0 = static_cast<int>(PixelsPerUnit * s.start);
    int y1 = static_cast<int>(PixelsPerUnit * s.end);
    int base = 365 - 34 * (p + 1);
    s.has_line = n >= 2;
    s.line_x0 = DrawingX(a.columns, s.first_row);
    s.line_y0 = base + y1 - y0;
    s.line_x1 = DrawingX(a.columns, table.Draws()) - 1; // 629: every line ends one short of the latest drawing
    s.line_y1 = base;
    return s;
}

} // namespace

RegressionAnalysis AnalyzeRegression(const TwoYearTable& table, int tested_number, int number_kind, FigureFields fields)
{
    RegressionAnalysis a;
    a.columns = DrawingColumns(table.Draws());
    // Rows count from 1, so element 0 stays 0 and unused.
    a.drawn.assign(std::size_t(table.NextRow()), 0);
    for (int r = 1; r <= table.Draws(); ++r)
        a.drawn[std::size_t(r)] = table.Places(r, number_kind == PowerBall ? PowerBall : Regular).Contains(tested_number) ? 1 : 0;
    for (int p = 1; p <= 5; ++p)
        a.periods[std::size_t(p - 1)] = Fit(a, table, p, fields);
    // Every kind but PowerBall counts as Regular, as in the series above, so the expected share
    // refers to the same group of numbers.
    const int kind = number_kind == PowerBall ? PowerBall : Regular;
    const int per_draw = table.DrawnCount(kind);
    const int numbers = table.NumberCount(kind);
    a.expected_share = double(per_draw) / numbers;
    a.expected_text = ExpectedShareText(per_draw, numbers);
    return a;
}

} // namespace zemplor
