#include "analyses/PatternsAnalysis.h"

#include "analyses/Palette.h"
#include "history/NumberKind.h"
#include "history/TextPadding.h"
#include "history/TwoYearTable.h"

namespace zemplor {

std::optional<int> PatternsNumberAtY(int y)
{
    if (y < PatternsClickTop || y > PatternsClickBottom)
        return std::nullopt;
    return static_cast<int>(double(y - 24) / 7.0) + 1;
}

PatternsAnalysis AnalysePatterns(const History& history, int number_kind, int tested_number)
{
    PatternsAnalysis out;
    const bool powerball = number_kind == PowerBall;
    out.heading = powerball ? "PowerBall Numbers" : "  Regular Numbers  ";
    // One digit: blank, digit, blank; two digits: digits, blank. Either covers the other.
    out.indicated = NumberText(tested_number, 2) + " ";

    const TwoYearTable& table = history.TwoYear();
    out.marks.reserve(std::size_t(table.Draws()) * NumbersPerDraw);
    const int hidden_first = powerball ? 1 : 6;
    const int hidden_last = powerball ? 5 : 6;
    const int shown_first = powerball ? 6 : 1;
    const int shown_last = powerball ? 6 : 5;
    for (int r = 1; r <= table.Draws(); ++r) {
        // A 0 is an empty row (a history shorter than two years): nothing to mark.
        for (int c = hidden_first; c <= hidden_last; ++c) {
            const int v = table(r, c);
            if (v >= 1 && v <= HighestNumber)
                out.marks.push_back({r, v, palette::LightGrey});
        }
        for (int c = shown_first; c <= shown_last; ++c) {
            const int v = table(r, c);
            if (v >= 1 && v <= HighestNumber)
                out.marks.push_back({r, v, v == tested_number ? palette::Red : palette::Black});
        }
    }
    return out;
}

} // namespace zemplor
