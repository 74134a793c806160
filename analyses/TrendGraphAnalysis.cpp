#include "analyses/TrendGraphAnalysis.h"

#include "analyses/BarLayout.h"
#include "history/CalendarTables.h"
#include "history/DrawDate.h"
#include "history/DrawNumbers.h"
#include "history/TextPadding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zemplor {

namespace {

constexpr int MostDraws = 600;

bool Holds(const DrawRecord& record, const Game& game, int kind, int number) { return KindPlaces(record, game, kind).Contains(number); }

// The "To:" date has two blanks after the weekday.
std::string ToDateText(const History& history, int k) { return DrawDateText(history.DateOf(k), 2); }

} // namespace

TrendGraphAnalysis AnalyzeTrendGraph(const History& history, const Selection& state)
{
    TrendGraphAnalysis graph;
    const int n = history.DrawCount();
    graph.start = std::clamp(state.DrawCursor, 0, std::max(history.LatestDraw(), 0));
    graph.kind = state.NumberKind == PowerBall ? PowerBall : Regular;
    graph.tested = state.TestedNumber;
    graph.span = n - graph.start;
    graph.last = graph.span > MostDraws ? graph.start + MostDraws - 1 : n - 1;

    // A number drawn as often as chance gives (k of its kind's R or B numbers a drawing) stays level.
    // The step grows with the numbers a drawing has of the kind; two or three of them step as one
    // does, where the step of |k - 2| would leave the line flat.
    const double k = history.game().DrawnCount(graph.kind);
    const double step = std::max(std::abs(k - 2.0), 1.0) * 0.33;
    // A game without bonus numbers has no line of that kind to draw: it stays level.
    graph.up = k > 0 ? (1.0 - double(history.NumberCount(graph.kind)) / k) * step : 0.0;
    graph.down = k > 0 ? step : 0.0;

    double y = 220;
    int x = 7;
    for (int i = graph.start; i < graph.start + MostDraws && i < n; ++i) {
        x = x + 1;
        const bool drawn = Holds(history.Archive()[i], history.game(), graph.kind, graph.tested);
        y = y + (drawn ? graph.up : graph.down);
        graph.points.push_back({x, static_cast<int>(y)});
        graph.drawn.push_back(drawn ? 1 : 0);
        graph.levels.push_back(220 - y);
    }

    if (graph.span > MostDraws)
        graph.span_text = "600  Draws";
    else if (graph.span == 1)
        graph.span_text = "1 Draw";
    else
        graph.span_text = std::to_string(graph.span) + "  Draws";
    graph.from_text = DrawDateText(history.DateOf(graph.start));
    graph.to_text = ToDateText(history, std::max(graph.last, 0));
    graph.number_text = KindNumberText(graph.tested, history.game(), graph.kind, 2);
    graph.heading = KindHeading(graph.kind, history.game());
    return graph;
}

} // namespace zemplor
