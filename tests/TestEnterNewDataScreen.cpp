/*
 * Drives the screen for entering a drawing without a window: a Program is opened on a row, painted
 * into a framebuffer in memory, and clicked through the mouse hook and the update that follows it.
 * Results are read from the program's state and from single pixels or small bands of the picture.
 * The order matters, since a press is only recorded as pending until an update applies it, and a
 * paint in between drops it. The save tests go on to SaveEntry, which takes the entry from that
 * state, writes draws.txt in a temporary directory and changes the history in memory.
 */
#include "analyses/Palette.h"
#include "platform/gfx/Png.h"
#include "screens/EnterNewDataScreen.h"
#include "screens/EntryEdit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace zemplor;
namespace fs = std::filesystem;

namespace {

// The tests for an absent mark compare with this same grey, so the background colour here and in
// those checks must stay equal.
gfx::Framebuffer Blank() { return gfx::Framebuffer(638, 440, palette::LightGrey); }

void Paint(gfx::Framebuffer& fb, Program& p)
{
    gfx::DeviceContext dc(fb, {0, 0}, fb.rect());
    EnterNewDataPaint(dc, p);
}

// Draws over whatever fb already shows, as in a real window, so an update that fails to cover an
// old mark or message leaves it visible to the checks.
void Update(gfx::Framebuffer& fb, Program& p)
{
    gfx::DeviceContext dc(fb, {0, 0}, fb.rect());
    EnterNewDataUpdate(dc, p);
}

// A press in the middle of number v's cell, carried through as the window does it: the mouse
// hook, then CM_ENTRY_CLICK when the hook asks for it.
void Click(gfx::Framebuffer& fb, Program& p, int v, MouseButton button = MouseButton::Left)
{
    // The frame of a cell spans 41 to 78 across and 141 to 176 down, counted from the offset
    // EntryCellOf gives, so 60 and 158 land in its middle.
    auto c = EntryCellOf(v);
    int command = EnterNewDataMouse(p, {c.x + 60, c.y + 158}, button);
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on without
    // the update.
    ASSERT_EQ(command, CM_ENTRY_CLICK);
    Update(fb, p);
}

// Sets up the state that EnterNewDataOpen starts from, so the row, cursor and limit must be in
// place before that call. With the built-in history the index is the row plus 282: row 208 is
// drawing 490, the latest, and row 209 is 491, the empty slot after it.
Program OpenOn(int row)
{
    Program p;
    p.state.ScreenState = EntrySelectScreen;
    p.state.EntryRow = row;
    p.state.DrawCursor = p.history.IndexOfRow(row);
    p.state.DrawLimit = p.history.DrawCount();
    EnterNewDataOpen(p);
    return p;
}

// Points on the two marks' outlines (4-pixel pens centred on them).
gfx::Point RegularMarkAt(int v) { auto c = EntryCellOf(v); return {c.x + 46, c.y + 160}; }
// Lies 4 pixels to the right of the regular mark's point, so the two marks can be told apart when
// one number carries both.
gfx::Point PowerBallMarkAt(int v) { auto c = EntryCellOf(v); return {c.x + 50, c.y + 160}; }

// The right and bottom limits are excluded. Text is tested this way because a colour somewhere in
// its band is enough, whatever the shape of the letters.
bool AnyPixel(const gfx::Framebuffer& fb, int left, int top, int right, int bottom, gfx::Color c)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (fb.pixel(x, y) == c)
                return true;
    return false;
}

// The band of the validity message.
bool MessageIn(const gfx::Framebuffer& fb, gfx::Color c) { return AnyPixel(fb, 40, 114, 340, 128, c); }

DrawRecord R(int a, int b, int c, int d, int e, int pb)
{
    // The casts are required: braces do not allow an int variable to narrow to a byte. The
    // PowerBall number comes last, after the five regular ones.
    return DrawRecord {{std::uint8_t(a), std::uint8_t(b), std::uint8_t(c), std::uint8_t(d), std::uint8_t(e), std::uint8_t(pb)}};
}

} // namespace

TEST(EnterNewDataScreen, Description)
{
    const auto& screen_type = EnterNewDataType();
    EXPECT_EQ(screen_type.screen_state, 13);
    EXPECT_EQ(screen_type.caption, "Enter New Data");
    EXPECT_EQ(screen_type.menu, "menu_3");
    ASSERT_EQ(screen_type.buttons.size(), 2u);
    EXPECT_EQ(screen_type.buttons[0].id, 1000);
    EXPECT_EQ(screen_type.buttons[0].text, "Save New Data and Exit");
    EXPECT_EQ(screen_type.buttons[0].x, 353);
    EXPECT_EQ(screen_type.buttons[0].y, 67);
    EXPECT_EQ(screen_type.buttons[0].width, 279);
    EXPECT_EQ(screen_type.buttons[0].height, 80);
    EXPECT_EQ(screen_type.buttons[1].id, 1017);
    EXPECT_EQ(screen_type.buttons[1].text, "Exit without Saving");
    EXPECT_EQ(screen_type.buttons[1].y, 356);
    // This is the command the mouse hook returns for a press on the grid, which ties a press to
    // the update that applies it.
    EXPECT_EQ(screen_type.update_command, CM_ENTRY_CLICK);
    EXPECT_NE(screen_type.mouse, nullptr);
}

TEST(EnterNewDataScreen, OpensOnTheSelectedRow)
{
    Program p = OpenOn(208);
    EXPECT_EQ(p.state.ScreenState, 13);
    EXPECT_EQ(p.state.EntryBuffer, (EntryNumbers {6, 13, 17, 19, 42, 44}));
    EXPECT_FALSE(p.state.PendingEntryClick.pending);
    EXPECT_EQ(p.state.TimePeriod, 0); // not touched

    Program next = OpenOn(209);
    // An empty slot opens as six zeros; 0 stands for a position not yet chosen.
    EXPECT_EQ(next.state.EntryBuffer, (EntryNumbers {}));
    EXPECT_FALSE(next.state.EntryValid);
}

TEST(EnterNewDataScreen, MarksAndMessageOfTheLatestDrawing)
{
    Program p = OpenOn(208);
    auto fb = Blank();
    Paint(fb, p);
    gfx::write_png(fb, "/tmp/enter-new-data.png");
    EXPECT_TRUE(p.state.EntryValid);

    for (int v : {6, 13, 17, 19, 42})
        EXPECT_EQ(fb.pixel(RegularMarkAt(v).x, RegularMarkAt(v).y), palette::Red) << v;
    EXPECT_EQ(fb.pixel(PowerBallMarkAt(44).x, PowerBallMarkAt(44).y), palette::Magenta);
    // 44 is in this list because the PowerBall number must not get a regular mark; the check on 42
    // below is the reverse.
    for (int v : {1, 7, 25, 43, 44, 45})
        EXPECT_EQ(fb.pixel(RegularMarkAt(v).x, RegularMarkAt(v).y), palette::LightGrey) << v;
    EXPECT_EQ(fb.pixel(PowerBallMarkAt(42).x, PowerBallMarkAt(42).y), palette::LightGrey);
    EXPECT_TRUE(MessageIn(fb, palette::Blue));
    EXPECT_FALSE(MessageIn(fb, palette::Red));

    // The fixed parts: outer frame, the two instruction boxes, the position boxes, a cell frame.
    EXPECT_EQ(fb.pixel(300, 1), palette::Red);
    EXPECT_EQ(fb.pixel(636, 438), palette::Red);
    EXPECT_EQ(fb.pixel(355, 200), palette::Red);
    EXPECT_EQ(fb.pixel(355, 300), palette::Magenta);
    EXPECT_EQ(fb.pixel(42, 85), palette::Red);    // box of position 1, left side at x = 42
    EXPECT_EQ(fb.pixel(287, 85), palette::Magenta); // box of position 6
    EXPECT_EQ(fb.pixel(41, 160), palette::Navy);  // cell of 1
    EXPECT_EQ(fb.pixel(324, 240), palette::Navy); // right side of the cells of 43..45
    EXPECT_TRUE(AnyPixel(fb, 80, 33, 300, 47, palette::Yellow)); // the date
    EXPECT_TRUE(AnyPixel(fb, 48, 77, 76, 91, palette::Blue));    // position 1 "  6 "
    EXPECT_TRUE(AnyPixel(fb, 294, 77, 322, 91, palette::Yellow)); // position 6 " 44 "
    EXPECT_TRUE(AnyPixel(fb, 52, 151, 70, 165, palette::Navy));  // number 1
}

TEST(EnterNewDataScreen, TheNextDrawingOpensEmptyAndInvalid)
{
    Program p = OpenOn(209);
    // The built-in drawings have the indexes 0 to 490, so 491 is one past the last.
    EXPECT_EQ(p.state.DrawCursor, 491);
    auto fb = Blank();
    Paint(fb, p);
    gfx::write_png(fb, "/tmp/enter-new-data-209.png");
    EXPECT_FALSE(p.state.EntryValid);
    EXPECT_TRUE(MessageIn(fb, palette::Red));
    EXPECT_FALSE(MessageIn(fb, palette::Blue));
    // This area holds the number grid, where neither kind of mark may appear while nothing is
    // chosen.
    EXPECT_FALSE(AnyPixel(fb, 40, 140, 330, 420, palette::Red));
    EXPECT_FALSE(AnyPixel(fb, 40, 140, 330, 420, palette::Magenta));
}

TEST(EnterNewDataScreen, ClicksChangeMarksAndMessage)
{
    Program p = OpenOn(208);
    auto fb = Blank();
    Paint(fb, p);

    Click(fb, p, 13);
    // The five regular slots stay in ascending order, so the 0 left by removing 13 moves to the
    // front; the PowerBall slot is not part of the sorting.
    EXPECT_EQ(p.state.EntryBuffer, (EntryNumbers {0, 6, 17, 19, 42, 44}));
    EXPECT_FALSE(p.state.EntryValid);
    EXPECT_EQ(fb.pixel(RegularMarkAt(13).x, RegularMarkAt(13).y), palette::LightGrey);
    EXPECT_TRUE(MessageIn(fb, palette::Red));
    EXPECT_FALSE(MessageIn(fb, palette::Blue)); // the red text covers the blue one

    Click(fb, p, 25);
    // 25 takes the place of the 0 and is sorted in between 19 and 42, which makes the entry
    // complete again.
    EXPECT_EQ(p.state.EntryBuffer, (EntryNumbers {6, 17, 19, 25, 42, 44}));
    EXPECT_TRUE(p.state.EntryValid);
    EXPECT_EQ(fb.pixel(RegularMarkAt(25).x, RegularMarkAt(25).y), palette::Red);
    EXPECT_TRUE(MessageIn(fb, palette::Blue));
    EXPECT_FALSE(MessageIn(fb, palette::Red)); // and the blue one the red one

    // A new PowerBall number moves the magenta mark; one equal to a regular number shows both.
    Click(fb, p, 42, MouseButton::Right);
    EXPECT_EQ(p.state.EntryBuffer[5], 42);
    EXPECT_EQ(fb.pixel(PowerBallMarkAt(44).x, PowerBallMarkAt(44).y), palette::LightGrey);
    EXPECT_EQ(fb.pixel(PowerBallMarkAt(42).x, PowerBallMarkAt(42).y), palette::Magenta);
    EXPECT_EQ(fb.pixel(RegularMarkAt(42).x, RegularMarkAt(42).y), palette::Red);

    // Deselecting 42 as a regular number keeps its PowerBall mark.
    Click(fb, p, 42);
    EXPECT_EQ(fb.pixel(RegularMarkAt(42).x, RegularMarkAt(42).y), palette::LightGrey);
    EXPECT_EQ(fb.pixel(PowerBallMarkAt(42).x, PowerBallMarkAt(42).y), palette::Magenta);

    // After all that the screen looks as a fresh paint of the same entry does.
    auto fresh = Blank();
    // Only the six numbers are carried over, so equal pictures prove that the updates left no
    // remains of earlier marks or messages.
    Program q = OpenOn(208);
    q.state.EntryBuffer = p.state.EntryBuffer;
    Paint(fresh, q);
    EXPECT_TRUE(fb == fresh);
}

TEST(EnterNewDataScreen, AnUpdateDrawsOnlyItsParts)
{
    Program p = OpenOn(208);
    auto before = Blank();
    Paint(before, p);
    auto after = before;
    Click(after, p, 13);
    // This moves the PowerBall mark from 44 to 7, so both of those cells may change, besides the
    // cell of 13 from the click before.
    Click(after, p, 7, MouseButton::Right);
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) == after.pixel(x, y))
                continue;
            bool positions = y >= 77 && y < 91 && x >= 48 && x < 330;
            bool message = y >= 114 && y < 128;
            // Numbers run down columns of seven, 41 pixels apart across and 39 down. 13 is in the
            // second column, sixth row, hence 41 and 5 * 39 = 195; 44 is in the seventh column,
            // second row, hence 6 * 41 = 246 and 39.
            bool cell13 = x >= 41 + 41 && x <= 78 + 41 && y >= 141 + 195 && y <= 176 + 195;
            bool cell44 = x >= 41 + 246 && x <= 78 + 246 && y >= 141 + 39 && y <= 176 + 39;
            bool cell7 = x >= 41 && x <= 78 && y >= 141 + 234 && y <= 176 + 234;
            ASSERT_TRUE(positions || message || cell13 || cell44 || cell7) << "(" << x << ", " << y << ")";
        }
}

TEST(EnterNewDataScreen, ARepaintNeverAppliesTheLastClickAgain)
{
    Program p = OpenOn(208);
    auto fb = Blank();
    Paint(fb, p);
    Click(fb, p, 13); // deselects 13
    // Taken after the click, because a left click toggles: applying it a second time would put 13
    // back and show up as a difference.
    const auto entry = p.state.EntryBuffer;
    const auto shown = fb;

    Paint(fb, p); // e.g. after a dialog covered the screen
    EXPECT_EQ(p.state.EntryBuffer, entry); // 13 is not selected again
    EXPECT_TRUE(fb == shown);

    // A press whose CM_ENTRY_CLICK has not come yet is dropped by a paint, not applied by it.
    auto c = EntryCellOf(25);
    // Set directly instead of through the mouse hook, to stand for a left press that is still
    // pending when the paint comes.
    p.state.PendingEntryClick = EntryClick {c.x + 60, c.y + 158, false, true};
    Paint(fb, p);
    EXPECT_EQ(p.state.EntryBuffer, entry);
    // The update finds nothing to apply, which shows that the paint discarded the press and did
    // not merely postpone it.
    Update(fb, p);
    EXPECT_EQ(p.state.EntryBuffer, entry);
}

TEST(EnterNewDataScreen, MouseOutsideTheBand)
{
    Program p = OpenOn(208);
    struct Case {
        int x, y;
        int command;
    };
    // The band that reacts runs from 43 to 323 across and 143 to 410 down, both ends included; the
    // cases stand on these limits and one pixel beyond them.
    const Case cases[] = {
        {42, 150, MouseDoesNothing}, {324, 150, MouseDoesNothing}, {100, 142, MouseDoesNothing},
        {100, 411, MouseDoesNothing}, {43, 143, CM_ENTRY_CLICK}, {323, 410, CM_ENTRY_CLICK},
        {500, 100, MouseDoesNothing},
    };
    for (const auto& c : cases) {
        for (auto button : {MouseButton::Left, MouseButton::Right}) {
            EXPECT_EQ(EnterNewDataMouse(p, {c.x, c.y}, button), c.command) << c.x << ", " << c.y;
            // Position and button are recorded even when the hook asks for no command, so the
            // record alone does not mean that a number was hit.
            EXPECT_EQ(p.state.PendingEntryClick.x, c.x);
            EXPECT_EQ(p.state.PendingEntryClick.y, c.y);
            EXPECT_EQ(p.state.PendingEntryClick.right, button == MouseButton::Right);
        }
    }
    // A press outside the band that is followed by an update changes nothing.
    EnterNewDataMouse(p, {42, 150}, MouseButton::Left);
    auto fb = Blank();
    Update(fb, p);
    EXPECT_EQ(p.state.EntryBuffer, (EntryNumbers {6, 13, 17, 19, 42, 44}));
}

// Gives each test its own data directory, so that draws.txt is written there and the tests cannot
// see one another's saved entries.
class SaveEntryTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "zemplor-save-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the writable buffer of
        // pattern, and dir may be set only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        // The overload with an error code does not throw, so a failed removal cannot end the test
        // in an exception.
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(SaveEntryTest, AnIncompleteEntryIsNotSaved)
{
    Program p = OpenOn(209);
    p.DataDir = dir;
    auto fb = Blank();
    Paint(fb, p);
    // Five regular numbers without a PowerBall number are still an incomplete entry.
    for (int v : {1, 12, 16, 25, 29})
        Click(fb, p, v);
    auto result = SaveEntry(p);
    EXPECT_EQ(result.status, SaveResult::Status::NotValid);
    EXPECT_EQ(p.history.DrawCount(), 491);
    EXPECT_FALSE(fs::exists(dir / "draws.txt"));

    // Complete, but the command did not come from this screen.
    Click(fb, p, 43, MouseButton::Right);
    ASSERT_TRUE(p.state.EntryValid);
    // The entry itself is now valid, so the changed screen state is the one reason left for the
    // refusal.
    p.state.ScreenState = EntrySelectScreen;
    EXPECT_EQ(SaveEntry(p).status, SaveResult::Status::NotValid);
    EXPECT_EQ(p.history.DrawCount(), 491);
    EXPECT_FALSE(fs::exists(dir / "draws.txt"));
}

TEST_F(SaveEntryTest, ANewDrawingIsSavedAndTheSelectionStaysOnIt)
{
    Program p = OpenOn(209);
    p.DataDir = dir;
    auto fb = Blank();
    Paint(fb, p);
    // Clicked out of order on purpose, to show that the saved record follows the sorted buffer and
    // not the order of the clicks.
    for (int v : {29, 1, 25, 16, 12})
        Click(fb, p, v);
    Click(fb, p, 43, MouseButton::Right);
    ASSERT_TRUE(p.state.EntryValid);
    auto result = SaveEntry(p);
    ASSERT_TRUE(result.ok()) << result.error;

    EXPECT_EQ(p.history.DrawCount(), 492);
    EXPECT_EQ(p.history.Archive()[491], R(1, 12, 16, 25, 29, 43)); // buffer order: ascending
    EXPECT_EQ(p.state.DrawCursor, 491);
    // The added drawing shifts the two-year rows by one, so index 491 moves from row 209 to row
    // 208 and the selection has to follow it.
    EXPECT_EQ(p.state.EntryRow, 208);
    EXPECT_EQ(p.history.IndexOfRow(p.state.EntryRow), p.state.DrawCursor);
    EXPECT_EQ(p.state.DrawLimit, 492);

    // A second program with the built-in history reads the same directory, which proves that the
    // drawing comes back from disk and not from memory.
    Program again;
    again.DataDir = dir;
    EXPECT_EQ(LoadStoredEntries(again.history, again.DataDir).message, "");
    EXPECT_EQ(again.history.Archive()[491], R(1, 12, 16, 25, 29, 43));
}

TEST_F(SaveEntryTest, AChangeKeepsTheStoredOrderUntilTheFirstLeftClick)
{
    Program p = OpenOn(1); // Saturday January 7, 1995: stored as 27 14 38 42 17, PowerBall 21
    p.DataDir = dir;
    auto fb = Blank();
    Paint(fb, p);
    // A right click replaces only the sixth slot and does not sort, so the five regular numbers
    // keep the order in which they were stored.
    Click(fb, p, 5, MouseButton::Right);
    ASSERT_TRUE(SaveEntry(p).ok());
    EXPECT_EQ(p.history.Archive()[283], R(27, 14, 38, 42, 17, 5));
    // Changing an existing drawing adds none, so the rows do not shift and the selection stays at
    // row 1.
    EXPECT_EQ(p.state.EntryRow, 1);
    std::ifstream in(dir / "draws.txt");
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "1995-01-07 27 14 38 42 17 5");
}

TEST_F(SaveEntryTest, AFailedWriteKeepsTheEntryOnScreenAndTheHistory)
{
    std::ofstream(dir / "plain") << "x";
    Program p = OpenOn(209);
    // No directory can be created below a regular file, so the write fails whatever rights the
    // test runs with.
    p.DataDir = dir / "plain" / "zemplor";
    auto fb = Blank();
    Paint(fb, p);
    for (int v : {1, 12, 16, 25, 29})
        Click(fb, p, v);
    Click(fb, p, 43, MouseButton::Right);
    // The copies are taken just before the save, to show afterwards that the failure changed
    // neither the entry nor the picture.
    const auto state_before = p.state;
    const auto shown = fb;

    auto result = SaveEntry(p);
    EXPECT_EQ(result.status, SaveResult::Status::Failed);
    EXPECT_NE(result.error.find("could not be saved"), std::string::npos);
    EXPECT_EQ(p.history.DrawCount(), 491);
    EXPECT_TRUE(p.history.TwoYear().Row(209).IsEmpty());
    EXPECT_EQ(p.state.EntryBuffer, state_before.EntryBuffer);
    EXPECT_EQ(p.state.EntryRow, 209);
    EXPECT_EQ(p.state.DrawCursor, 491);
    EXPECT_EQ(p.state.ScreenState, 13);

    Paint(fb, p); // the screen after the message box: the same entry
    EXPECT_TRUE(fb == shown);
}

TEST_F(SaveEntryTest, ASaveBeyondTheStoresCeilingIsRefusedWithAClearMessage)
{
    // A history as full as the store can hold: the next slot cannot be saved, since the next
    // start would refuse it.
    Program p;
    // MaxStoredDrawIndex + 1 drawings fill the indexes 0 to MaxStoredDrawIndex, so the slot opened
    // below is the first one beyond the ceiling.
    p.history = History(ArchiveTable(std::vector<DrawRecord>(std::size_t(MaxStoredDrawIndex) + 1, R(1, 2, 3, 4, 5, 6))));
    p.DataDir = dir;
    // The steps of OpenOn are repeated here because that helper starts from the built-in history
    // and would not see the full one.
    p.state.ScreenState = EntrySelectScreen;
    p.state.EntryRow = 209;
    p.state.DrawCursor = p.history.IndexOfRow(209);
    p.state.DrawLimit = p.history.DrawCount();
    EnterNewDataOpen(p);
    auto fb = Blank();
    Paint(fb, p);
    for (int v : {1, 12, 16, 25, 29})
        Click(fb, p, v);
    Click(fb, p, 43, MouseButton::Right);
    ASSERT_TRUE(p.state.EntryValid);

    auto result = SaveEntry(p);
    EXPECT_EQ(result.status, SaveResult::Status::Failed);
    EXPECT_NE(result.error.find("could not be saved"), std::string::npos) << result.error;
    // Besides the general failure text, the reason must be named, which sets this case apart from
    // a failed write.
    EXPECT_NE(result.error.find("the history is full"), std::string::npos) << result.error;
    EXPECT_EQ(p.history.DrawCount(), MaxStoredDrawIndex + 1);
    EXPECT_EQ(p.state.ScreenState, 13);
    EXPECT_FALSE(fs::exists(dir / "draws.txt"));
}
