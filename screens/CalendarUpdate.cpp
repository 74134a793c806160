/*
 * Turns the selected drawing into a CalendarView of finished texts, flags and numbers, then paints
 * that view in a second step, so working out the view needs no device context. The repaint clears
 * nothing first: padded texts on a light grey background and a frame around every cell cover what
 * the previous selection left.
 */
#include "screens/CalendarUpdate.h"

#include "analyses/Palette.h"
#include "history/CalendarTables.h"
#include "history/DrawDate.h"
#include "history/DrawNumbers.h"
#include "history/TextPadding.h"
#include "platform/font/BitmapFont.h"
#include "screens/Primitives.h"

#include <algorithm>

namespace zemplor {

namespace {

// A text that takes turns with others at one place: blanks on both sides until it covers `width`.
std::string Widened(std::string text, std::size_t width)
{
    // Each pass adds two blanks, so the parity of the text decides the result: 23 characters grow
    // to 51, 24 to exactly 50.
    while (text.size() < width)
        text = ' ' + text + ' ';
    return text;
}

// The entry screens take the row at EntryRow, the other screens the archived drawing at
// DrawCursor. With that index out of range the default-constructed record is read instead. The
// array holds ten numbers, so NumbersPerDrawing must not exceed that.
std::array<int, 10> SelectedNumbers(const Program& program)
{
    std::array<int, 10> numbers {};
    const ProgramState& state = program.state;
    const History& history = program.history;
    DrawRecord record;
    if (state.ScreenState == EntrySelectScreen || state.ScreenState == EnterNewDataScreen) {
        // The row after the two years is the empty slot of the drawing still to be entered: all zeros.
        if (state.EntryRow >= 1 && state.EntryRow <= history.TwoYear().NextRow())
            record = history.TwoYear().Row(state.EntryRow);
    } else if (state.DrawCursor >= 0 && state.DrawCursor < history.DrawCount()) {
        record = history.Archive()[state.DrawCursor];
    }
    for (int j = 1; j <= program.history.game().NumbersPerDrawing(); ++j)
        numbers[std::size_t(j - 1)] = record(j);
    return numbers;
}

} // namespace

gfx::Rect CalendarNumberFrame(const Game& game, int i)
{
    // The default game's six frames span x 328..615.
    constexpr int Left = 328;
    constexpr int Right = 615;
    const int n = std::max(game.NumbersPerDrawing(), 1);
    // The 6 added to the width is the gap that the last frame does not need: seven frames get a
    // pitch of 293 / 7 = 41 and are 35 wide.
    const int pitch = std::min(48, (Right - Left + 6) / n);
    const int left = Left + pitch * i;
    return {left, 158, left + pitch - 6, 194};
}

CalendarView CalendarViewOf(const Program& program)
{
    CalendarView view;
    // A history without drawings has its cursor at -1 before a calendar screen opens.
    const int k = std::max(program.state.DrawCursor, 0);
    const CivilDate day = program.history.DateOf(k);
    DateOfDraw date = DrawDate(day);
    view.date_line = Widened(DrawDateText(day), 50);
    view.month_title = Widened(std::string(MonthNames[std::size_t(date.month)]) + "  " + std::to_string(date.year), 30);

    MonthShape sheet = MonthSheet(date.year, date.month);
    // The blanks around the days keep every lookup inside the string: day 1 in column 7 gives the
    // first cell n = -5, offset 2, and a 28-day month from column 1 ends with n = 42, offset 96 of
    // 98 characters.
    std::string source = std::string(14, ' ') + std::string(DayStrip.substr(0, std::size_t(2 * sheet.length)))
        + std::string(28, ' ');
    std::string selected = DayText(date.day);
    for (int r = 1; r <= 6; ++r) {
        for (int c = 1; c <= 7; ++c) {
            // n is the day of the month this cell would hold, since sheet.first is the column of
            // day 1: with first 4, row 2 column 1 is day 5.
            int n = 7 * (r - 1) + c - sheet.first + 1;
            std::string cell = source.substr(std::size_t(2 * n + 12), 2);
            view.framed[std::size_t(r - 1)][std::size_t(c - 1)] = cell == selected;
            view.cells[std::size_t(r - 1)][std::size_t(c - 1)] = std::move(cell);
        }
    }
    view.numbers = SelectedNumbers(program);
    return view;
}

void CalendarUpdate(gfx::DeviceContext& dc, Program& program)
{
    dc.set_bk_color(palette::LightGrey);
    CalendarView view = CalendarViewOf(program);

    TextAt(dc, 320, 96, view.date_line, palette::Yellow);

    dc.set_text_color(palette::Black);
    dc.text_out(82, 24, view.month_title);

    for (int r = 1; r <= 6; ++r) {
        for (int c = 1; c <= 7; ++c) {
            bool framed = view.framed[std::size_t(r - 1)][std::size_t(c - 1)];
            DrawFrame(dc, 40 * c - 15, 36 * r + 55, 40 * c + 14, 36 * r + 80, 3, framed ? palette::Red : palette::LightGrey);
            std::string label = view.cells[std::size_t(r - 1)][std::size_t(c - 1)];
            if (label == "  ")
                label = "   ";
            dc.text_out(40 * c - 12, 36 * r + 60, ' ' + label + ' ');
        }
    }

    const Game& game = program.history.game();
    if (!game.IsFivePlusOne()) {
        // Two digits in the middle of each frame; none for an empty slot, as a 0 may be drawn.
        const gfx::BitmapFont& font = gfx::BitmapFont::system();
        for (int i = 0; i < game.NumbersPerDrawing(); ++i) {
            const bool bonus = i >= game.regular_count;
            const int place = view.numbers[std::size_t(i)];
            const std::string text = place == 0 ? "  " : KindNumberText(place, game, bonus ? PowerBall : Regular, 2);
            const gfx::Rect frame = CalendarNumberFrame(game, i);
            TextAt(dc, frame.left + (frame.width() - font.text_width(text)) / 2 + 1, 168, text, bonus ? palette::Yellow : palette::Blue);
        }
        return;
    }
    // The five regular numbers start at x 334 to 526 in steps of 48; the bonus number stands 12
    // pixels further right than the next step would put it.
    for (int j = 1; j <= 5; ++j)
        TextAt(dc, 48 * j + 286, 168, ' ' + NumberText(view.numbers[std::size_t(j - 1)], 2) + ' ', palette::Blue);
    TextAt(dc, 586, 168, ' ' + NumberText(view.numbers[5], 2) + ' ', palette::Yellow);
}

} // namespace zemplor
