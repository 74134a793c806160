/*
 * Shows the shared random set as large digits and supplies the screen's description to the window.
 * Painting first sorts the set in the program state, then draws a box per number and fills its lit
 * cells over it. How many boxes appear follows the current game, not the size of the array.
 */
#include "screens/RandomGeneratorScreen.h"

#include "analyses/Palette.h"
#include "screens/Primitives.h"
#include "screens/RandomGeneratorLayout.h"

#include <array>

namespace zemplor {

namespace {

constexpr std::array<ButtonLayout, 2> kButtons {{
    {1019, "Generate New Random Numbers", 7, 386, 410, 50},
    {1013, "Exit", 417, 386, 215, 50},
}};

} // namespace

void RandomGeneratorOpen(Program& program)
{
    program.state.ScreenState = RandomGeneratorScreen;
}

void RandomGeneratorPaint(gfx::DeviceContext& dc, Program& program)
{
    dc.set_bk_color(palette::LightGrey);
    DrawFrame(dc, 1, 1, 636, 438, 3, palette::Magenta);

    auto& set = program.state.RandomSet;
    const int count = program.history.game().regular_count;
    SortRandomSet(set, count); // stays sorted: the set is kept as shown

    for (int k = 0; k < count; ++k) {
        const RandomBox box = RandomBoxAt(k, count);
        // The box comes first because its grey inside would cover the digits. An entry still 0
        // yields no cells, so its box stays blank.
        DrawBox(dc, box.left, box.top, box.right, box.bottom, 5, box.border);
        // A lit cell is solid: one fill puts the pixels its column lines would.
        for (const gfx::Rect& cell : NumberCells(k, set[std::size_t(k)], count))
            dc.fill_rect(cell, box.digit);
    }
}

const ScreenType& RandomGeneratorType()
{
    // Built on the first call and kept for the run, so references to it stay valid; its button
    // span points at the constant kButtons.
    static const ScreenType screen_type {
        .screen_state = RandomGeneratorScreen,
        .caption = "Random Numbers Generator",
        .menu = "menu0",
        .buttons = kButtons,
        .open = RandomGeneratorOpen,
        .paint = RandomGeneratorPaint,
        .update_command = 0,
        .update = nullptr,
        .mouse = nullptr,
    };
    return screen_type;
}

} // namespace zemplor
