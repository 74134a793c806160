#include "resources/DialogUnits.h"

namespace zemplor::resources {

namespace {

// a * b / c rounded half away from zero, as MulDiv.
int MulDiv(int a, int b, int c)
{
    const long long p = static_cast<long long>(a) * b;
    const long long q = p >= 0 ? (p + c / 2) / c : (p - c / 2) / c;
    return static_cast<int>(q);
}

} // namespace

// Horizontally the unit is a quarter of the font's average width. Vertically the templates
// were laid out for a 16-pixel system font cell (the period's VGA base units, 8 x 16): with our
// 14-pixel cell as the unit, the third line of the Conjunction help's last text runs into its
// "OK" button. Two pixels of leading on top of the cell give that spacing back; with this font
// it makes a dialog unit exactly 2 x 2 pixels, so equal gaps in a template stay equal on screen.
DialogBaseUnits DialogBaseUnitsFor(const gfx::BitmapFont& font)
{
    return {font.average_width(), font.height() + 2};
}

int DialogXToPixels(DialogBaseUnits base, int units) { return MulDiv(units, base.x, 4); }

int DialogYToPixels(DialogBaseUnits base, int units) { return MulDiv(units, base.y, 8); }

gfx::Rect DialogUnitsToPixels(DialogBaseUnits base, int x, int y, int width, int height)
{
    return gfx::Rect::from_size(DialogXToPixels(base, x), DialogYToPixels(base, y), DialogXToPixels(base, width),
                                DialogYToPixels(base, height));
}

gfx::Rect DialogUnitsToPixels(DialogBaseUnits base, const ui::ControlTemplate& control)
{
    return DialogUnitsToPixels(base, control.x, control.y, control.width, control.height);
}

gfx::Rect DialogUnitsToPixels(DialogBaseUnits base, const ui::DialogTemplate& dialog)
{
    return DialogUnitsToPixels(base, dialog.x, dialog.y, dialog.width, dialog.height);
}

} // namespace zemplor::resources
