#include "analyses/TrendGraphAnalysis.h"

#include "analyses/BarLayout.h"
#include "history/CalendarTables.h"
#include "history/DrawDate.h"
#include "history/TextPadding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zemplor {

namespace {

constexpr int MostDraws = 600;

bool Holds(const DrawRecord& record, int kind, int number)
{
    if (kind == PowerBall)
        return record.PowerBall() == number;
    for (int i = 1; i <= 5; ++i)
        if (record.Regular(i) == number)
            return true;
    return false;
}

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
    const double k = graph.kind;
    graph.up = (1.0 - double(history.NumberCount(graph.kind)) / k) * std::abs(k - 2.0) * 0.33;
    graph.down = std::abs(k - 2.0) * 0.33;

    double y = 220;
    int x = 7;
    for (int i = graph.start; i < graph.start + MostDraws && i < n; ++i) {
        x = x + 1;
        const bool drawn = Holds(history.Archive()[i], graph.kind, graph.tested);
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
    graph.number_text = NumberText(graph.tested, 2);
    graph.heading = KindHeading(graph.kind, history.game());
    return graph;
}

} // namespace zemplor
