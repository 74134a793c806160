// Where the real window goes and at what scale, for the usable bounds a display reports: the
// scale asked for by ZEMPLOR_SCALE is held to what fits, and the window stays on the display.
#include "platform/sdl/WindowPlacement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PlacementCase {
    const char* what;
    gfx::Rect usable;
    int asked; // 0: none
    int scale;
    gfx::Rect frame;
};

const PlacementCase kPlacements[] = {
    {"1024 x 768, scale 3 asked", {0, 0, 1024, 768}, 3, 1, {192, 144, 832, 624}},
    {"1024 x 768, none asked", {0, 0, 1024, 768}, 0, 1, {192, 144, 832, 624}},
    {"1600 x 1200, none asked", {0, 0, 1600, 1200}, 0, 2, {160, 120, 1440, 1080}},
    {"1600 x 1200, scale 1 asked", {0, 0, 1600, 1200}, 1, 1, {480, 360, 1120, 840}},
    {"1600 x 1200, scale 8 asked", {0, 0, 1600, 1200}, 8, 2, {160, 120, 1440, 1080}},
    // A panel takes the top of a 1920 x 1080 screen: 1053 rows are left, not enough for 1440 + a title bar.
    {"1920 x 1080 below a panel, scale 3 asked", {0, 27, 1920, 1080}, 3, 2, {320, 73, 1600, 1033}},
    {"the second of two screens", {1920, 0, 3840, 1080}, 0, 2, {2240, 60, 3520, 1020}},
    {"a screen smaller than the desktop", {0, 0, 600, 400}, 2, 1, {0, 0, 640, 480}},
};

TEST(WindowPlacement, TheScaleIsHeldToTheUsableBoundsAndTheWindowCentredInThem)
{
    for (const auto& c : kPlacements) {
        SCOPED_TRACE(c.what);
        const auto p = ui::PlaceWindow(c.usable, {640, 480}, c.asked);
        EXPECT_EQ(p.scale, c.scale);
        EXPECT_EQ(p.frame, c.frame);
    }
}

TEST(WindowPlacement, TheScaleAskedForIsAWholeNumberFromOneToEight)
{
    struct Case {
        const char* text;
        int scale;
        bool warned;
    };
    const Case cases[] = {
        {nullptr, 0, false}, {"", 0, false}, {"1", 1, false}, {"3", 3, false}, {"8", 8, false}, {"abc", 0, true},
        {"0", 0, true}, {"2x", 0, true}, {"9", 0, true}, {"-2", 0, true}, {" 2", 0, true}, {"22", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(not set)");
        std::string warning;
        EXPECT_EQ(ui::RequestedScale(c.text, &warning), c.scale);
        EXPECT_EQ(!warning.empty(), c.warned) << warning;
        if (c.warned) {
            EXPECT_EQ(warning, "ZEMPLOR_SCALE='" + std::string(c.text) + "' is not a whole number from 1 to 8; it is ignored");
        }
    }
    std::string warning;
    ui::RequestedScale("\x1b]0;title\x07", &warning);
    EXPECT_EQ(warning, "ZEMPLOR_SCALE='?]0;title?' is not a whole number from 1 to 8; it is ignored");
}

TEST(WindowPlacement, AnotherOpenGameMovesTheWindowSoThatBothShow)
{
    struct Case {
        const char* what;
        gfx::Rect usable;
        int cascade;
        gfx::Rect frame;
    };
    const Case cases[] = {
        {"alone", {0, 0, 1600, 1200}, 0, {480, 360, 1120, 840}},
        {"one other", {0, 0, 1600, 1200}, 1, {512, 392, 1152, 872}},
        {"two others", {0, 0, 1600, 1200}, 2, {544, 424, 1184, 904}},
        // Room for one step each way: the third window steps up and left, the fourth is back in the middle.
        {"one other, room for one step", {0, 0, 736, 576}, 1, {80, 80, 720, 560}},
        {"two others, room for one step", {0, 0, 736, 576}, 2, {16, 16, 656, 496}},
        {"three others, room for one step", {0, 0, 736, 576}, 3, {48, 48, 688, 528}},
        {"no room at all", {0, 0, 640, 480}, 3, {0, 0, 640, 480}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ui::PlaceWindow(c.usable, {640, 480}, 1, c.cascade).frame, c.frame);
    }
}

} // namespace
