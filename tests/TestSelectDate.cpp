/*
 * Checks the three date selection screens from cursor arithmetic up to pixels. A Program is opened
 * through a ScreenType or has its state set by hand, MoveDrawCursor moves the selection, and the
 * result is read from the state, from CalendarViewOf or from a rendered picture. On screens 5 and
 * 8 the cursor runs from 0 to the last stored drawing; on screen 7 EntryRow leads, the cursor
 * follows at a fixed distance, and one more row stands for the drawing not yet entered. Screens
 * 11, 13 and 12 lie over 5, 7 and 8, where the calendar is still painted but no longer moves.
 */
#include "AnalysisFixture.h"
#include "analyses/Palette.h"
#include "history/DrawDate.h"
#include "platform/font/BitmapFont.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Framebuffer.h"
#include "platform/gfx/Png.h"
#include "screens/CalendarUpdate.h"
#include "screens/Primitives.h"
#include "screens/SelectDateScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace zemplor;

namespace {

// An empty light grey picture on which a test draws by itself the text it expects from the screen.
gfx::Framebuffer Blank() { return gfx::Framebuffer(638, 440, palette::LightGrey); }

// Draws over whatever the picture already holds and clears nothing first, so traces of an earlier
// selection would stay visible to the caller.
void Update(gfx::Framebuffer& fb, Program& program)
{
    gfx::DeviceContext dc(fb, {0, 0}, fb.rect());
    CalendarUpdate(dc, program);
}

// Strips the spaces that pad the calendar's text lines. Text made only of spaces has no first
// character to find, and is caught before substr would throw on that position.
std::string Trimmed(const std::string& text)
{
    auto first = text.find_first_not_of(' ');
    auto last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The cell frames of the sheet that are red, as (row, column) pairs, sampled on all four sides.
std::vector<std::pair<int, int>> RedFrames(const gfx::Framebuffer& fb)
{
    // Rows and columns count from 1. The cell of row 4, column 4 has its left side at 160 - 15 =
    // 145, its right at 174, its top at 144 + 55 = 199 and its bottom at 224.
    std::vector<std::pair<int, int>> red;
    for (int r = 1; r <= 6; ++r) {
        for (int c = 1; c <= 7; ++c) {
            int left = 40 * c - 15, top = 36 * r + 55, right = 40 * c + 14, bottom = 36 * r + 80;
            int mid_x = (left + right) / 2, mid_y = (top + bottom) / 2;
            bool all = fb.pixel(left, mid_y) == palette::Red && fb.pixel(right, mid_y) == palette::Red
                && fb.pixel(mid_x, top) == palette::Red && fb.pixel(mid_x, bottom) == palette::Red;
            bool any = fb.pixel(left, mid_y) == palette::Red || fb.pixel(right, mid_y) == palette::Red
                || fb.pixel(mid_x, top) == palette::Red || fb.pixel(mid_x, bottom) == palette::Red;
            // A frame is either red on all four sides or on none. A half repainted one is reported
            // here but left out of the result, and the scan goes on.
            EXPECT_EQ(all, any) << "partly red frame at row " << r << ", column " << c;
            if (all)
                red.emplace_back(r, c);
        }
    }
    return red;
}

// Starts from the state that the screen's own open function leaves, so a test need only change the
// fields it is about.
Program OpenedOn(const ScreenType& screen_type)
{
    Program program;
    screen_type.open(program);
    return program;
}

// The five regular numbers in the order given, then the PowerBall number. The casts cut to a byte
// without checking a range.
DrawRecord R(int a, int b, int c, int d, int e, int pb)
{
    return DrawRecord {{std::uint8_t(a), std::uint8_t(b), std::uint8_t(c), std::uint8_t(d), std::uint8_t(e), std::uint8_t(pb)}};
}

} // namespace

TEST(SelectDate, TypesAndOpenings)
{
    struct Case {
        const ScreenType* screen_type;
        int state;
        std::string_view caption, menu, proceed;
        int cursor, row;
        std::size_t buttons;
    };
    // Cursor 490 is the last of 491 built-in drawings, counted from 0. A row of 0 means that
    // EntryRow is not checked for that screen.
    const Case cases[] = {
        {&FrequencyChartSelectType(), 5, "Frequency Chart - Select Date", "menu5", "View Chart", 490, 0, 8},
        {&EntrySelectType(), 7, "Enter New or Change Old Data - Select Date", "menu7", "Enter/Change Data", 490, 208, 7},
        {&TrendGraphSelectType(), 8, "Archives - Trend Graph Select Date", "menu8", "View Graph", 0, 0, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.screen_type->screen_state, c.state);
        EXPECT_EQ(c.screen_type->caption, c.caption);
        EXPECT_EQ(c.screen_type->menu, c.menu);
        EXPECT_EQ(c.screen_type->update_command, CM_CALENDAR_UPDATE);
        EXPECT_EQ(c.screen_type->update, &CalendarUpdate);
        EXPECT_EQ(c.screen_type->mouse, nullptr);
        // A fatal check, because the lines below index into the list of buttons.
        ASSERT_EQ(c.screen_type->buttons.size(), c.buttons);
        EXPECT_EQ(c.screen_type->buttons[0].id, 1020);
        EXPECT_EQ(c.screen_type->buttons[0].text, c.proceed);
        EXPECT_EQ(c.screen_type->buttons[1].id, 1013);
        Program program;
        // A value that no opening sets, so the 208 expected of the entry screen can only come from
        // open.
        program.state.EntryRow = 17;
        c.screen_type->open(program);
        EXPECT_EQ(program.state.ScreenState, c.state);
        EXPECT_EQ(program.state.DrawCursor, c.cursor);
        EXPECT_EQ(program.state.DrawLimit, 491);
        if (c.row) {
            EXPECT_EQ(program.state.EntryRow, c.row);
        }
    }
    // Creation order and places of the buttons.
    std::vector<int> ids;
    for (const auto& b : FrequencyChartSelectType().buttons)
        ids.push_back(b.id);
    EXPECT_EQ(ids, (std::vector<int> {1020, 1013, 1021, 1023, 1025, 1022, 1024, 1026}));
    ids.clear();
    for (const auto& b : EntrySelectType().buttons)
        ids.push_back(b.id);
    // The same order as before without 1025: the entry screen offers no jump to the first drawing.
    EXPECT_EQ(ids, (std::vector<int> {1020, 1013, 1021, 1023, 1022, 1024, 1026}));
    const ButtonLayout& last = EntrySelectType().buttons.back();
    EXPECT_EQ(last.text, "Last Entered Draw");
    EXPECT_EQ(last.x, 10);
    EXPECT_EQ(last.width, 300);
    const ButtonLayout& first = TrendGraphSelectType().buttons[4];
    EXPECT_EQ(first.text, "First Entered Draw");
    EXPECT_EQ(first.y, 390);
}

TEST(SelectDate, MovesOverTheWholeArchive)
{
    struct Case {
        int command;
        int from;
        int to;
    };
    // 1021 and 1022 move by one drawing, 1023 and 1024 by eight, 301 and 401 by a hundred, 302 and
    // 402 by two hundred; 1025 and 1026 go to the ends. Results are held within 0 to 490: 101 -
    // 100 gives 1, while 99 - 100 is held at 0, and 391 + 100 = 491 is held at 490.
    const Case cases[] = {
        {1021, 5, 4}, {1021, 1, 0}, {1021, 0, 0},
        {1022, 0, 1}, {1022, 489, 490}, {1022, 490, 490},
        {1023, 9, 1}, {1023, 8, 0}, {1023, 7, 0}, {1023, 5, 0},
        {1024, 100, 108}, {1024, 482, 490}, {1024, 483, 490}, {1024, 485, 490}, {1024, 490, 490},
        {1025, 300, 0}, {1025, 0, 0},
        {1026, 3, 490}, {1026, 490, 490},
        {301, 101, 1}, {301, 100, 0}, {301, 99, 0},
        {302, 250, 50}, {302, 200, 0}, {302, 199, 0},
        {303, 490, 0}, {303, 500, 0},
        {304, 490, 0}, {304, 0, 0},
        {401, 389, 489}, {401, 390, 490}, {401, 391, 490},
        {402, 100, 300}, {402, 290, 490}, {402, 291, 490},
        {403, 0, 490}, {403, 10, 490},
        {404, 0, 490}, {404, 490, 490},
    };
    for (const ScreenType* screen_type : {&FrequencyChartSelectType(), &TrendGraphSelectType()}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(screen_type->screen_state) + ": " + std::to_string(c.command) + " from "
                + std::to_string(c.from));
            Program program = OpenedOn(*screen_type);
            // Set after the opening, which has put the cursor at its own starting place.
            program.state.DrawCursor = c.from;
            EXPECT_TRUE(MoveDrawCursor(program, c.command)); // the calendar is redrawn even when k stays
            EXPECT_EQ(program.state.DrawCursor, c.to);
            EXPECT_EQ(program.state.ScreenState, screen_type->screen_state);
            EXPECT_EQ(program.state.DrawLimit, 491);
        }
    }
}

// Here the row is what moves, within 1 to 209, and the cursor stays at row + 282. Row 1 is drawing
// 283, row 208 is the last stored drawing 490, and row 209 is the free slot 491.
TEST(SelectDate, MovesOverTheTwoYearRows)
{
    struct Case {
        int command;
        int from_row;
        int to_row;
    };
    // 1026 goes to row 208 even from row 209, because it means the last entered drawing and not
    // the slot after it.
    const Case cases[] = {
        {1021, 208, 207}, {1021, 2, 1}, {1021, 1, 1},
        {1022, 208, 209}, {1022, 209, 209}, {1022, 1, 2},
        {1023, 209, 201}, {1023, 9, 1}, {1023, 8, 1}, {1023, 5, 1},
        {1024, 200, 208}, {1024, 201, 209}, {1024, 202, 209}, {1024, 209, 209},
        {1026, 209, 208}, {1026, 1, 208},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.command) + " from row " + std::to_string(c.from_row));
        Program program = OpenedOn(EntrySelectType());
        program.state.EntryRow = c.from_row;
        // Row and cursor are set together, so each move starts from a state that already keeps the
        // fixed distance.
        program.state.DrawCursor = c.from_row + 282;
        EXPECT_TRUE(MoveDrawCursor(program, c.command));
        EXPECT_EQ(program.state.EntryRow, c.to_row);
        EXPECT_EQ(program.state.DrawCursor, c.to_row + 282);
    }
    // Both clamps of "8 Draws Back", with their dates.
    Program program = OpenedOn(EntrySelectType());
    // 5 - 8 = -3 is held at row 1, which gives drawing 1 + 282 = 283.
    program.state.EntryRow = 5;
    program.state.DrawCursor = 287;
    MoveDrawCursor(program, 1023);
    EXPECT_EQ(program.state.DrawCursor, 283);
    EXPECT_EQ(DrawDateText(program.state.DrawCursor), "Saturday January  7, 1995");
    // From the free slot there is room for the whole step: 209 - 8 = 201, and 201 + 282 = 483.
    program.state.EntryRow = 209;
    program.state.DrawCursor = 491;
    MoveDrawCursor(program, 1023);
    EXPECT_EQ(program.state.DrawCursor, 483);
    EXPECT_EQ(DrawDateText(program.state.DrawCursor), "Saturday December  7, 1996");
}

// A refused command must return false and leave the four state fields as they were. The screen
// number decides as well as the command: 1021 moves the calendar on screen 5 but is refused on
// screen 11.
TEST(SelectDate, CommandsThatDoNotApplyChangeNothing)
{
    struct Case {
        int state;
        int command;
    };
    const Case cases[] = {
        {7, 1025}, {7, 301}, {7, 404}, // screen 7 has no "First Entered Draw" and no jump menus
        {5, 1020}, {5, 1013}, {5, 601}, {8, 305}, {8, 405}, {8, 1027},
        {11, 1021}, {11, 1026}, {11, 301}, // a second-level screen is open over the calendar
        {12, 1022}, {12, 404}, {13, 1021}, {13, 1024},
        {0, 1021}, {1, 1022}, {9, 301}, {10, 1026},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + ": " + std::to_string(c.command));
        Program program;
        program.state.ScreenState = c.state;
        // The cursor and the row lie well inside their ranges, so a move made by mistake would
        // show and not be hidden by a limit.
        program.state.DrawCursor = 250;
        program.state.DrawLimit = 491;
        program.state.EntryRow = 100;
        EXPECT_FALSE(MoveDrawCursor(program, c.command));
        EXPECT_EQ(program.state.DrawCursor, 250);
        EXPECT_EQ(program.state.DrawLimit, 491);
        EXPECT_EQ(program.state.EntryRow, 100);
        EXPECT_EQ(program.state.ScreenState, c.state);
    }
}

TEST(SelectDate, ItemsGreyedOnProceed)
{
    // Copied and sorted, so the test fixes which items are greyed but not the order in which the
    // function lists them.
    auto items = [](int state) {
        auto span = ItemsGreyedOnProceed(state);
        std::vector<int> v(span.begin(), span.end());
        std::sort(v.begin(), v.end());
        return v;
    };
    // Screens 5 and 8 grey the eight jump commands and one item of their own. Screen 7 has no jump
    // menus, so only its own item is left.
    EXPECT_EQ(items(5), (std::vector<int> {301, 302, 303, 304, 401, 402, 403, 404, 1131}));
    EXPECT_EQ(items(7), (std::vector<int> {1151}));
    EXPECT_EQ(items(8), (std::vector<int> {301, 302, 303, 304, 401, 402, 403, 404, 1161}));
    EXPECT_TRUE(items(0).empty());
    EXPECT_TRUE(items(11).empty());
}

// A drawing committed after January 1, 1997 moves every limit with it.
TEST(SelectDate, AnAddedDrawingIsSelectable)
{
    const DrawRecord added = R(3, 9, 21, 30, 44, 7);
    for (const ScreenType* screen_type : {&FrequencyChartSelectType(), &TrendGraphSelectType()}) {
        SCOPED_TRACE(screen_type->screen_state);
        Program program;
        // Stored before the opening, which takes the limit from the history: index 491 is the
        // 492nd drawing, so DrawLimit becomes 492.
        program.history.Store(491, added);
        screen_type->open(program);
        EXPECT_EQ(program.state.DrawLimit, 492);
        MoveDrawCursor(program, 1026);
        EXPECT_EQ(program.state.DrawCursor, 491);
        // The cursor already stands on the last drawing, so one step forward and the jump of
        // command 404 both leave it there.
        MoveDrawCursor(program, 1022);
        EXPECT_EQ(program.state.DrawCursor, 491);
        MoveDrawCursor(program, 404);
        EXPECT_EQ(program.state.DrawCursor, 491);
        CalendarView view = CalendarViewOf(program);
        EXPECT_EQ(Trimmed(view.date_line), "Saturday January  4, 1997");
        // The array has ten places and a drawing fills the first six; the other four stay 0.
        EXPECT_EQ(view.numbers, (std::array<int, 10> {3, 9, 21, 30, 44, 7}));
    }

    Program program;
    program.history.Store(491, added);
    OpenEntrySelect(program);
    // The last stored drawing keeps row 208 although it is now 491. The distance between row and
    // cursor has thus grown from 282 to 283, and the free slot in row 209 is drawing 492.
    EXPECT_EQ(program.state.EntryRow, 208);
    EXPECT_EQ(program.state.DrawCursor, 491);
    EXPECT_EQ(CalendarViewOf(program).numbers, (std::array<int, 10> {3, 9, 21, 30, 44, 7}));
    MoveDrawCursor(program, 1022);
    EXPECT_EQ(program.state.EntryRow, 209);
    EXPECT_EQ(program.state.DrawCursor, 492);
    EXPECT_EQ(Trimmed(CalendarViewOf(program).date_line), "Wednesday January  8, 1997");
    EXPECT_EQ(CalendarViewOf(program).numbers, (std::array<int, 10> {}));
    // Only the row is changed and the cursor still says 492. The result 284 = 1 + 283 shows that
    // the new cursor is worked out from the row and not from the old cursor.
    program.state.EntryRow = 5;
    MoveDrawCursor(program, 1023);
    EXPECT_EQ(program.state.EntryRow, 1);
    EXPECT_EQ(program.state.DrawCursor, 284); // row 1 moved on by one drawing
}

TEST(SelectDate, CalendarViews)
{
    struct Case {
        int state;
        int cursor;
        int row;
        std::string date;
        std::string title;
        int framed_row, framed_column;
        std::array<int, 10> numbers;
    };
    // The framed cell follows from the weekday of the first of the month. August 1992 starts on a
    // Saturday, column 7, so the 29th, four weeks later, is in row 5 of the same column.
    const Case cases[] = {
        {8, 0, 0, "Wednesday April 22, 1992", "April  1992", 4, 4, {2, 35, 25, 41, 42, 15}}, // stored order
        {5, 490, 0, "Wednesday January  1, 1997", "January  1997", 1, 4, {6, 13, 17, 19, 42, 44}},
        {7, 490, 208, "Wednesday January  1, 1997", "January  1997", 1, 4, {6, 13, 17, 19, 42, 44}},
        {7, 491, 209, "Saturday January  4, 1997", "January  1997", 1, 7, {0, 0, 0, 0, 0, 0}},
        {13, 491, 209, "Saturday January  4, 1997", "January  1997", 1, 7, {0, 0, 0, 0, 0, 0}},
        {7, 283, 1, "Saturday January  7, 1995", "January  1995", 1, 7, {27, 14, 38, 42, 17, 21}},
        {5, 403, 0, "Saturday March  2, 1996", "March  1996", 1, 7, {}},
        {11, 37, 0, "Saturday August 29, 1992", "August  1992", 5, 7, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        Program program;
        program.state.ScreenState = c.state;
        program.state.DrawCursor = c.cursor;
        program.state.DrawLimit = 491;
        program.state.EntryRow = c.row;
        CalendarView view = CalendarViewOf(program);
        EXPECT_EQ(Trimmed(view.date_line), c.date);
        // The line comes padded with spaces to a nearly fixed width, which is why the comparison
        // above trims it first.
        EXPECT_TRUE(view.date_line.size() == 50 || view.date_line.size() == 51);
        EXPECT_EQ(Trimmed(view.month_title), c.title);
        EXPECT_TRUE(view.month_title.size() == 30 || view.month_title.size() == 31);
        // Counting over the whole sheet shows that no second day is framed; the next check then
        // tells that the one frame is in the right cell.
        int framed = 0;
        for (const auto& row : view.framed)
            framed += int(std::count(row.begin(), row.end(), true));
        EXPECT_EQ(framed, 1);
        EXPECT_TRUE(view.framed[std::size_t(c.framed_row - 1)][std::size_t(c.framed_column - 1)]);
        // An all-zero list in the table means that the numbers are not compared for that case.
        if (c.numbers != std::array<int, 10> {}) {
            EXPECT_EQ(view.numbers, c.numbers);
        }
    }
}

TEST(SelectDate, MonthSheetCells)
{
    // Only the cursor picks the month, so each call opens a new Program and moves it straight to
    // drawing k. The cells are text two characters wide, indexed from 0 by row and then column.
    auto view_of = [](int k) {
        Program program;
        OpenTrendGraphSelect(program);
        program.state.DrawCursor = k;
        return CalendarViewOf(program);
    };
    // April 1992: first = 4, 30 days; row 5 holds 26..30 in columns 1..5, row 6 is empty.
    CalendarView april = view_of(0);
    EXPECT_EQ(april.cells[0][2], "  ");
    EXPECT_EQ(april.cells[0][3], " 1");
    EXPECT_EQ(april.cells[3][3], "22");
    for (int c = 1; c <= 5; ++c)
        EXPECT_EQ(april.cells[4][std::size_t(c - 1)], std::to_string(25 + c));
    EXPECT_EQ(april.cells[4][5], "  ");
    for (const auto& cell : april.cells[5])
        EXPECT_EQ(cell, "  ");
    // May 1992 starts on Friday: 31 stands in row 6, column 1.
    CalendarView may = view_of(3);
    EXPECT_EQ(may.cells[0][5], " 1");
    EXPECT_EQ(may.cells[5][0], "31");
    EXPECT_EQ(may.cells[5][1], "  ");
    // August 1992 starts on Saturday: 30 and 31 in row 6.
    CalendarView august = view_of(29);
    EXPECT_EQ(august.cells[0][6], " 1");
    EXPECT_EQ(august.cells[5][0], "30");
    EXPECT_EQ(august.cells[5][1], "31");
    // February 1996 (first = 5) ends on the 29th; February 2100 has 28 days from a Monday.
    CalendarView february = view_of(402);
    EXPECT_EQ(february.cells[0][4], " 1");
    EXPECT_EQ(february.cells[4][4], "29");
    EXPECT_EQ(february.cells[4][5], "  ");
    // Drawing 11255 lies far beyond the stored ones: its date is calculated and needs no record.
    // The year 2100 is not a leap year, so the 28th fills the first cell of row 5 and the second
    // must be blank.
    CalendarView february2100 = view_of(11255);
    EXPECT_EQ(february2100.cells[0][1], " 1");
    EXPECT_EQ(february2100.cells[4][1], "  ");
    EXPECT_EQ(february2100.cells[3][6], "27");
    EXPECT_TRUE(february2100.framed[3][6]);
}

TEST(SelectDate, PaintFramesTheSelectedDayInRed)
{
    struct Case {
        int state;
        int cursor;
        int row, column;
    };
    // Drawing 11256 comes four days after February 27, 2100. With 28 days in that month it falls
    // on March 3, a Wednesday in the first row.
    const Case cases[] = {{8, 0, 4, 4}, {5, 490, 1, 4}, {5, 3, 1, 7}, {8, 37, 5, 7}, {8, 11256, 1, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cursor);
        Program program;
        program.state.ScreenState = c.state;
        program.state.DrawCursor = c.cursor;
        program.state.DrawLimit = 491;
        gfx::Framebuffer fb = fixture::Render(SelectDatePaint, program);
        auto red = RedFrames(fb);
        // Must hold before red[0] is read, and it also rules out a second framed day.
        ASSERT_EQ(red.size(), 1u);
        EXPECT_EQ(red[0], std::make_pair(c.row, c.column));
    }
}

TEST(SelectDate, PaintDrawsTheFrame)
{
    Program program = OpenedOn(FrequencyChartSelectType());
    gfx::Framebuffer fb = fixture::Render(SelectDatePaint, program);
    // Written out for looking at; no check reads the file back.
    gfx::write_png(fb, "/tmp/calendar.png");
    EXPECT_EQ(fb.pixel(1, 200), palette::Red);     // outer outline, left side
    EXPECT_EQ(fb.pixel(636, 438), palette::Red);   // its far corner
    EXPECT_EQ(fb.pixel(5, 200), palette::Magenta); // calendar half
    EXPECT_EQ(fb.pixel(313, 300), palette::Magenta);
    EXPECT_EQ(fb.pixel(632, 300), palette::Magenta);
    EXPECT_EQ(fb.pixel(20, 20), palette::Blue);    // side line from y = 14
    EXPECT_EQ(fb.pixel(60, 40), palette::LightGrey); // inner lines start at y = 50
    EXPECT_EQ(fb.pixel(60, 60), palette::Blue);
    EXPECT_EQ(fb.pixel(150, 302), palette::Blue);  // bottom grid line
    // The text of regular number 1 starts at x = 48 + 286 = 334, so x = 328 hits the box just left
    // of it. In the same way 580 lies before the PowerBall text at 586.
    EXPECT_EQ(fb.pixel(328, 176), palette::Magenta); // box of regular number 1
    EXPECT_EQ(fb.pixel(580, 176), palette::Blue);  // PowerBall box
    // Tells whether at least one pixel of the colour lies in the area, whose right and bottom
    // edges are not included. Text is checked this way so that the test does not depend on the
    // exact shape of the letters.
    auto has = [&](int x0, int y0, int x1, int y1, gfx::Color color) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (fb.pixel(x, y) == color)
                    return true;
        return false;
    };
    EXPECT_TRUE(has(345, 60, 400, 74, palette::Navy));   // title
    EXPECT_TRUE(has(330, 276, 400, 290, palette::Navy)); // prompt of screen 5
    EXPECT_TRUE(has(27, 60, 50, 74, palette::Yellow));   // "Sun"
    EXPECT_TRUE(has(320, 96, 630, 110, palette::Yellow)); // date line
    EXPECT_TRUE(has(334, 168, 360, 182, palette::Blue));  // number 1
    EXPECT_TRUE(has(586, 168, 612, 182, palette::Yellow)); // PowerBall number
    EXPECT_TRUE(has(82, 24, 300, 38, palette::Black));    // month title
}

TEST(SelectDate, PromptFollowsTheScreenAlsoUnderTheSecondLevel)
{
    // Each prompt at its own x; screen 11 (the chart open over screen 5) still shows the prompt of 5.
    auto prompt_pixels = [](int state) {
        // Cursor, limit and row are the same for each screen number, so a difference between two
        // bands comes from the screen number alone.
        Program program;
        program.state.ScreenState = state;
        program.state.DrawCursor = 490;
        program.state.DrawLimit = 491;
        program.state.EntryRow = 208;
        gfx::Framebuffer fb = fixture::Render(SelectDatePaint, program);
        // Only the strip that holds the prompt is kept, 310 by 14 pixels, since other parts of the
        // picture are not the subject here.
        std::vector<std::uint32_t> band;
        for (int y = 276; y < 290; ++y)
            for (int x = 320; x < 630; ++x)
                band.push_back(fb.pixel(x, y).to_pixel());
        return band;
    };
    EXPECT_EQ(prompt_pixels(5), prompt_pixels(11));
    EXPECT_EQ(prompt_pixels(7), prompt_pixels(13));
    EXPECT_EQ(prompt_pixels(8), prompt_pixels(12));
    // The prompts must also differ from each other, or the equalities above would hold for a strip
    // without any prompt in it.
    EXPECT_NE(prompt_pixels(5), prompt_pixels(7));
    EXPECT_NE(prompt_pixels(5), prompt_pixels(8));
}

// The slot of the next drawing has no numbers: each of the six boxes shows " 0 ".
TEST(SelectDate, RowOfTheNextDrawingShowsSixZeros)
{
    Program program = OpenedOn(EntrySelectType());
    // The entry screen opens on row 208, so one step forward reaches the free slot.
    ASSERT_TRUE(MoveDrawCursor(program, 1022));
    ASSERT_EQ(program.state.EntryRow, 209);
    gfx::Framebuffer fb = fixture::Render(SelectDatePaint, program);

    gfx::Framebuffer expected = Blank();
    {
        gfx::DeviceContext dc(expected, {0, 0}, expected.rect());
        // The whole text cell is compared, background included, so the expected text needs the
        // grey of the screen behind it.
        dc.set_bk_color(palette::LightGrey);
        // The regular numbers stand 48 pixels apart, at x = 334, 382, 430, 478 and 526. The
        // PowerBall number at 586 breaks that step, so it is drawn on its own.
        for (int j = 1; j <= 5; ++j)
            TextAt(dc, 48 * j + 286, 168, "  0 ", palette::Blue);
        TextAt(dc, 586, 168, "  0 ", palette::Yellow);
    }
    for (int y = 168; y < 182; ++y)
        for (int x = 334; x < 612; ++x) {
            // The expected picture has no boxes around the numbers. Pixels between the texts are
            // left out, as they would differ although the numbers are right.
            bool in_text = false;
            for (int j = 1; j <= 6; ++j) {
                int left = j < 6 ? 48 * j + 286 : 586;
                in_text = in_text || (x >= left && x < left + gfx::BitmapFont::system().text_width("  0 "));
            }
            if (in_text) {
                ASSERT_EQ(fb.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
            }
        }
    gfx::write_png(fb, "/tmp/calendar-entry.png");
}

// An update draws everything that can change: over any earlier selection it leaves the same
// picture as a fresh paint, and it draws nothing outside the date line, title, sheet and numbers.
TEST(SelectDate, UpdateLeavesNoTraceOfTheEarlierSelection)
{
    struct Case {
        int from, to;
    };
    // The months differ in start and length, so an update has to blank cells too. From January
    // 1997 to April 1992 the 31 in row 5, column 6 must vanish; from December 1996, which starts
    // on a Sunday, the first three cells of row 1 must be emptied.
    const Case cases[] = {
        {2, 3},     // April to May 1992
        {0, 1},     // same month, other day
        {402, 403}, // February to March 1996
        {490, 0},
        {489, 490}, // December 1996 to January 1997
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        Program program = OpenedOn(TrendGraphSelectType());
        program.state.DrawCursor = c.from;
        // Painted while the cursor is still at the earlier drawing; the cursor changes only
        // afterwards, so this picture holds the old frame, title and numbers.
        gfx::Framebuffer moved = fixture::Render(SelectDatePaint, program);
        program.state.DrawCursor = c.to;
        Update(moved, program);
        gfx::Framebuffer fresh = fixture::Render(SelectDatePaint, program);
        // Both the old frame being removed and the new one being drawn are needed for exactly one
        // to be left.
        ASSERT_EQ(RedFrames(moved).size(), 1u);
        for (int y = 0; y < moved.height(); ++y)
            for (int x = 0; x < moved.width(); ++x)
                ASSERT_EQ(moved.pixel(x, y), fresh.pixel(x, y)) << x << "," << y;
    }

    // With the selection unchanged, an update must give back the very picture it was drawn on.
    // Anything it drew differently from the full paint would show here.
    Program program = OpenedOn(FrequencyChartSelectType());
    gfx::Framebuffer before = fixture::Render(SelectDatePaint, program);
    gfx::Framebuffer after = before;
    Update(after, program);
    EXPECT_TRUE(before == after);
}
