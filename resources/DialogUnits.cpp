#include "resources/DialogUnits.h"

namespace zemplor::resources {

// Horizontally the unit is a quarter of the font's average width. Vertically the templates
// were laid out for a 16-pixel system font cell (the period's VGA base units, 8 x 16): with our
// 14-pixel cell as the unit, the third line of the Conjunction help's last text runs into its
// "OK" button. Two pixels of leading on top of the cell give that spacing back; with this font
// it makes a dialog unit exactly 2 x 2 pixels, so equal gaps in a template stay equal on screen.
DialogBaseUnits DialogBaseUnitsFor(const gfx::BitmapFont& font)
{
    return {font.average_width(), font.height() + 2};
}

} // namespace zemplor::resources
