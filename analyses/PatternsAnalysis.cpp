#include "analyses/PatternsAnalysis.h"

#include "analyses/GameTexts.h"
#include "analyses/Palette.h"
#include "history/NumberKind.h"
#include "history/DrawNumbers.h"
#include "history/TextPadding.h"
#include "history/TwoYearTable.h"

namespace zemplor {

std::optional<int> PatternsNumberAtY(int y) { return DefaultPatternsGrid.NumberAtY(y); }

PatternsGrid PatternsGridFor(const History& history, int number_kind)
{
    return PatternsGridOf(history.TwoYear().Draws(), history.NumberCount(number_kind));
}

PatternsAnalysis AnalysePatterns(const History& history, int number_kind, int tested_number)
{
    PatternsAnalysis out;
    const bool powerball = number_kind == PowerBall;
    out.heading = NumbersHeading(history.game(), number_kind);
    // One digit: blank, digit, blank; two digits: digits, blank. Either covers the other.
    out.indicated = KindNumberText(tested_number, history.game(), number_kind, 2) + " ";

    const TwoYearTable& table = history.TwoYear();
    const int hidden_kind = powerball ? Regular : PowerBall;
    const PatternsGrid shown = PatternsGridFor(history, number_kind);
    const PatternsGrid hidden = PatternsGridFor(history, hidden_kind);
    const int shown_count = history.NumberCount(number_kind);
    const int hidden_count = history.NumberCount(hidden_kind);
    out.marks.reserve(std::size_t(table.Draws()) * std::size_t(history.game().NumbersPerDrawing()));
    const int shown_kind = powerball ? PowerBall : Regular;
    // Every wipe comes before every mark: drawings that share a column (more drawings than
    // pixels) must not wipe each other's marks. A 0 is an empty row (a history shorter than two
    // years): nothing to mark.
    for (int r = 1; r <= table.Draws(); ++r) {
        for (int v : table.Places(r, hidden_kind))
            if (v >= 1 && v <= hidden_count)
                out.marks.push_back({r, v, palette::LightGrey, hidden.MarkBox(r, v)});
    }
    for (int r = 1; r <= table.Draws(); ++r) {
        NumberList& drawn = out.drawn.emplace_back();
        for (int v : table.Places(r, shown_kind)) {
            if (v >= 1 && v <= shown_count) {
                out.marks.push_back({r, v, v == tested_number ? palette::Red : palette::Black, shown.MarkBox(r, v)});
                drawn.values[std::size_t(drawn.size++)] = v;
            }
        }
    }
    return out;
}

} // namespace zemplor
