/*
 * Checks how clicks on the number grid turn into an edited entry of five regular numbers and a
 * PowerBall number. The first two tests pin the geometry: which points lie in the band, which
 * number a point hits and where a number's cell starts. The later ones make clicks from cell
 * positions and pass them to ApplyEntryClick, which edits the entry in place and returns what it
 * hit and removed. Clicks of one sequence share an entry, so their order matters.
 */
#include "screens/EntryEdit.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace zemplor;

namespace {

// A press in the middle of number v's cell.
EntryClick ClickOn(int v, bool right)
{
    // EntryCellOf gives an offset within the grid, not a point to click. For 45 it is (246, 78),
    // so the click lands on (306, 236), inside the band of x 43 to 323 and y 143 to 410.
    auto cell = EntryCellOf(v);
    return EntryClick {cell.x + 60, cell.y + 158, right, true};
}

// With a nonzero number, ClickOn makes the click from `number` and `right`. With 0 the click in
// `at` is used as it is, with its own button, and `right` is ignored.
struct Step {
    int number;  // the number clicked; 0 = a click at `at`
    bool right;
    EntryClick at {};
};

Step L(int v) { return {v, false}; }
Step R(int v) { return {v, true}; }
Step At(int x, int y) { return {0, false, EntryClick {x, y, false, true}}; }

} // namespace

TEST(EntryEdit, HitTestAtTheBandAndCellEdges)
{
    struct Case {
        int x, y;
        bool in_band;
        std::optional<int> hit;
    };
    // The results fit columns 41 wide counted from x = 38 and rows 39 high counted from y = 140,
    // with seven numbers down a column. (300, 220) gives column 262 / 41 = 6 and row 80 / 39 = 2,
    // so 6 * 7 + 2 + 1 = 45. EntryHit does not test the band, so InEntryBand has to be asked as
    // well.
    const Case cases[] = {
        {42, 150, false, 1},         // left of the band (the hit test alone would truncate to column 0)
        {324, 150, false, 43},        // right of the band, still in column 6 by the quotient
        {100, 142, false, 8},        // above the band, row 0 by the quotient
        {100, 411, false, 14},        // below the band, row 6 by the quotient
        {43, 143, true, 1},
        {323, 410, true, std::nullopt}, // the empty cell under 45
        {300, 150, true, 43},
        {300, 180, true, 44},
        {300, 220, true, 45},
        {300, 260, true, std::nullopt},
        {78, 150, true, 1},          // last pixel of column 0
        {79, 150, true, 8},          // first of column 1
        {60, 178, true, 1},
        {60, 179, true, 2},
        {60, 400, true, 7},
        {37, 150, false, 1},         // truncation toward zero: only the band keeps this out
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        EXPECT_EQ(InEntryBand(c.x, c.y), c.in_band);
        EXPECT_EQ(EntryHit(c.x, c.y), c.hit);
    }
}

TEST(EntryEdit, EveryCellHitsItsOwnNumber)
{
    for (int v = 1; v <= 45; ++v) {
        auto cell = EntryCellOf(v);
        // The cell frame runs from (X + 41, Y + 141) to (X + 78, Y + 176).
        for (auto [dx, dy] : {std::pair {41, 141}, std::pair {59, 158}, std::pair {78, 176}}) {
            int x = cell.x + dx, y = cell.y + dy;
            // Corners of outer cells can fall outside the band, such as (41, 141) for 1 or x = 324
            // for 45. The middle point is inside for each v, so no number goes unchecked.
            if (!InEntryBand(x, y))
                continue;
            EXPECT_EQ(EntryHit(x, y), v) << "v=" << v << " at (" << x << ", " << y << ")";
        }
    }
    EXPECT_EQ(EntryCellOf(1).x, 0);
    EXPECT_EQ(EntryCellOf(7).y, 234);
    EXPECT_EQ(EntryCellOf(8).x, 41);
    EXPECT_EQ(EntryCellOf(45).x, 246);
    EXPECT_EQ(EntryCellOf(45).y, 78);
}

TEST(EntryEdit, ClickSequences)
{
    struct Case {
        const char* what;
        EntryNumbers start;
        std::vector<Step> clicks;
        EntryNumbers result;
        bool complete;
    };
    const EntryNumbers row208 {6, 13, 17, 19, 42, 44};
    // Deselecting leaves a 0, and sorting the five regular positions moves it to the front: 6 13
    // 17 19 42 without 13 becomes 0 6 17 19 42. The PowerBall stays apart in the last position,
    // and a 0 in either part makes the entry incomplete.
    const Case cases[] = {
        {"opening on row 209: nothing chosen", {}, {}, {0, 0, 0, 0, 0, 0}, false},
        {"opening on row 208", row208, {}, row208, true},
        {"deselecting 13", row208, {L(13)}, {0, 6, 17, 19, 42, 44}, false},
        {"then 25 fills the gap", row208, {L(13), L(25)}, {6, 17, 19, 25, 42, 44}, true},
        {"a sixth regular number is refused", row208, {L(1)}, row208, true},
        {"new drawing from nothing", {}, {L(5), L(3), L(45), L(1), L(20)}, {1, 3, 5, 20, 45, 0}, false},
        {"and its PowerBall number", {}, {L(5), L(3), L(45), L(1), L(20), R(7)}, {1, 3, 5, 20, 45, 7}, true},
        {"PowerBall first", {}, {R(9), L(2)}, {0, 0, 0, 0, 2, 9}, false},
        {"PowerBall replaced", row208, {R(7)}, {6, 13, 17, 19, 42, 7}, true},
        {"right click on the PowerBall keeps it", row208, {R(44)}, row208, true},
        {"PowerBall may equal a regular number", row208, {R(13)}, {6, 13, 17, 19, 42, 13}, true},
        {"a regular number toggles", {}, {L(5), L(5)}, {0, 0, 0, 0, 0, 0}, false},
        {"every regular number deselected", row208, {L(6), L(13), L(17), L(19), L(42)}, {0, 0, 0, 0, 0, 44}, false},
        // Stored out of order: kept until the first left click on a number, even a refused one.
        {"right click keeps the stored order", {27, 14, 38, 42, 17, 21}, {R(5)}, {27, 14, 38, 42, 17, 5}, true},
        {"a refused left click sorts", {27, 14, 38, 42, 17, 21}, {L(1)}, {14, 17, 27, 38, 42, 21}, true},
        {"a left click beside the numbers does not sort", {27, 14, 38, 42, 17, 21}, {At(323, 410)},
         {27, 14, 38, 42, 17, 21}, true},
        {"outside the band: nothing", row208, {At(42, 150), At(100, 142), At(324, 150)}, row208, true},
        {"a right click on an empty cell", row208, {{0, true, EntryClick {323, 410, true, true}}}, row208, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EntryNumbers entry = c.start;
        for (const auto& s : c.clicks)
            ApplyEntryClick(entry, s.number ? ClickOn(s.number, s.right) : s.at);
        EXPECT_EQ(entry, c.result);
        EXPECT_EQ(IsEntryComplete(entry), c.complete);
    }
}

TEST(EntryEdit, OutcomeNamesTheMarksToErase)
{
    EntryNumbers entry {6, 13, 17, 19, 42, 44};
    auto out = ApplyEntryClick(entry, ClickOn(13, false));
    EXPECT_EQ(out.hit, 13);
    EXPECT_EQ(out.removed_regular, 13);
    EXPECT_EQ(out.removed_powerball, 0);

    // The entry still has the gap left by 13, so 25 goes in without pushing out a number.
    out = ApplyEntryClick(entry, ClickOn(25, false));
    EXPECT_EQ(out.removed_regular, 0);

    out = ApplyEntryClick(entry, ClickOn(7, true));
    EXPECT_EQ(out.removed_powerball, 44);
    EXPECT_EQ(out.removed_regular, 0);

    EntryNumbers empty {};
    out = ApplyEntryClick(empty, ClickOn(7, true));
    EXPECT_EQ(out.removed_powerball, 0); // no mark to erase
    EXPECT_EQ(empty[5], 7);
}

TEST(EntryEdit, AClickAlreadyAppliedOrDiscardedChangesNothing)
{
    EntryNumbers entry {6, 13, 17, 19, 42, 44};
    auto click = ClickOn(13, false);
    click.pending = false;
    auto out = ApplyEntryClick(entry, click);
    // The point still lies on 13, so the 0 comes from the cleared pending flag and not from a
    // miss.
    EXPECT_EQ(out.hit, 0);
    EXPECT_EQ(entry, (EntryNumbers {6, 13, 17, 19, 42, 44}));
}

TEST(EntryEdit, PositionTexts)
{
    // The number is right-aligned in two places with a blank on either side, and an unset position
    // shows its 0.
    EXPECT_EQ(EntryPositionText(42), " 42 ");
    EXPECT_EQ(EntryPositionText(6), "  6 ");
    EXPECT_EQ(EntryPositionText(0), "  0 ");
    EXPECT_EQ(EntryPositionText(10), " 10 ");
}
