#include "analyses/SkippingHabitAnalysis.h"

#include "analyses/GameTexts.h"
#include "history/CalendarTables.h"
#include "history/DrawNumbers.h"
#include "history/PeriodTable.h"
#include "history/TextPadding.h"
#include "platform/font/BitmapFont.h"

#include <algorithm>
#include <string_view>

namespace zemplor {

namespace {

constexpr int SinceDayOne = 6;

constexpr std::array<std::string_view, 7> kPeriodLabels {
    "",
    "  Past 2 Years - 208 Draws   ",
    "     Past Year - 104 Draws      ",
    "  Past 6 Months - 52 Draws   ",
    "  Past 3 Months - 26 Draws   ",
    "  Past 6 Weeks - 12 Draws    ",
    "  Draws since April 22, 1992",
};

// The drawings each of the labels above names; a period of another count is named afresh.
constexpr std::array<int, 6> kLabelDraws {0, 208, 104, 52, 26, 12};

std::string CountedLabel(int period, int draws)
{
    std::string text = "  ";
    text += PeriodTable::MenuText(period);
    text += " - " + std::to_string(draws) + (draws == 1 ? " Draw" : " Draws");
    return text;
}

std::string SinceLabel(const CivilDate& first)
{
    return "  Draws since " + std::string(MonthNames[std::size_t(first.month)]) + ' ' + std::to_string(first.day) + ", "
        + std::to_string(first.year);
}

// A period outside 1..6 (none chosen yet) reads as the screen's opening period.
int ValidPeriod(int time_period) { return time_period >= 1 && time_period <= SinceDayOne ? time_period : 1; }

bool Holds(const DrawRecord& draw, const Game& game, int number_kind, int tested)
{
    return KindPlaces(draw, game, number_kind == PowerBall ? PowerBall : Regular).Contains(tested);
}

void Count(SkipGaps& gaps, int gap) { ++gaps[std::size_t(std::min(gap, SkipCounters - 1))]; }

} // namespace

int SkipPeriodLength(int time_period, int draw_count, int draws_per_week)
{
    const int p = ValidPeriod(time_period);
    return p == SinceDayOne ? draw_count : PeriodTable::Draws(p, draws_per_week, draw_count);
}

SkipGaps CountSkipGaps(const ArchiveTable& archive, int number_kind, int tested, int time_period, int draws_per_week,
                       const Game& game)
{
    SkipGaps gaps {};
    const int count = archive.DrawCount();
    const int first_in_period = count - SkipPeriodLength(time_period, count, draws_per_week);
    int after_previous = 0;
    for (int i = 0; i < count; ++i) {
        if (!Holds(archive[i], game, number_kind, tested))
            continue;
        // A gap that closes inside the period counts in full, even when it began before it.
        if (i >= first_in_period)
            Count(gaps, i - after_previous);
        after_previous = i + 1;
    }
    // The drawings since the latest occurrence are one more gap, whatever the period.
    if (after_previous < count)
        Count(gaps, count - after_previous);
    return gaps;
}

SkipCell SkipCellAt(int a, int b)
{
    const int left = 147 + 40 * b;
    const int top = 70 + 30 * a;
    // The clearing box spans the whole text cell: with this system font the digits start two rows
    // below the cell's top, and a box starting lower would leave their top row of a former count.
    const int cell_height = gfx::BitmapFont::system().height();
    return {{left, top}, {left, top, 172 + 40 * b, std::max(83 + 30 * a, top + cell_height)}};
}

std::array<std::string, 7> SkipPeriodLabels(const History& history)
{
    std::array<std::string, 7> labels;
    const int draws_per_week = history.TwoYear().DrawsPerWeek();
    bool as_ever = history.DateOf(0) == DayOne;
    for (int p = 1; p <= 5; ++p) {
        const int draws = SkipPeriodLength(p, history.DrawCount(), draws_per_week);
        as_ever = as_ever && draws == kLabelDraws[std::size_t(p)];
        labels[std::size_t(p)] = CountedLabel(p, draws);
    }
    if (as_ever) {
        for (int p = 1; p <= SinceDayOne; ++p)
            labels[std::size_t(p)] = std::string(kPeriodLabels[std::size_t(p)]);
        return labels;
    }
    labels[SinceDayOne] = SinceLabel(history.DateOf(0));
    // They take turns at one place: each reaches as far as the ink of any other.
    int ink = 0;
    for (int p = 1; p <= SinceDayOne; ++p)
        ink = std::max(ink, InkWidth(labels[std::size_t(p)]));
    for (int p = 1; p <= SinceDayOne; ++p)
        while (gfx::BitmapFont::system().text_width(labels[std::size_t(p)]) < ink)
            labels[std::size_t(p)] += ' ';
    return labels;
}

SkippingHabitAnalysis AnalyseSkippingHabit(const History& history, const Selection& state)
{
    SkippingHabitAnalysis out;
    const int period = ValidPeriod(state.TimePeriod);
    out.gaps = CountSkipGaps(history.Archive(), state.NumberKind, state.TestedNumber, period, history.TwoYear().DrawsPerWeek(),
                             history.game());
    for (int g = 0; g < SkipCounters; ++g)
        if (out.gaps[std::size_t(g)] > 0)
            out.cell_texts[std::size_t(g)] = NumberText(out.gaps[std::size_t(g)], 3);
    out.tested_text = KindNumberText(state.TestedNumber, history.game(), state.NumberKind, 2) + "  ";
    out.heading = NumbersHeading(history.game(), state.NumberKind);
    out.period_label = SkipPeriodLabels(history)[std::size_t(period)];
    if (period == SinceDayOne)
        out.draw_count_text = std::to_string(history.DrawCount());
    return out;
}

} // namespace zemplor
