/*
 * Converts positions and sizes from dialog units to pixels, rounding each value on its own; the
 * template overloads only pass on their fields.
 */
#include "platform/ui/DialogUnits.h"

namespace ui {

namespace {

// a * b / c rounded half away from zero, as MulDiv.
int MulDiv(int a, int b, int c)
{
    // The product is taken in 64 bits, so it can't overflow before the division.
    const long long p = static_cast<long long>(a) * b;
    // Division truncates toward zero, so half of c is added away from zero first: 34 / 4 gives 36
    // / 4 = 9, and -34 / 4 gives -9.
    const long long q = p >= 0 ? (p + c / 2) / c : (p - c / 2) / c;
    return static_cast<int>(q);
}

} // namespace

int DialogXToPixels(DialogBaseUnits base, int units) { return MulDiv(units, base.x, 4); }

int DialogYToPixels(DialogBaseUnits base, int units) { return MulDiv(units, base.y, 8); }

gfx::Rect DialogUnitsToPixels(DialogBaseUnits base, int x, int y, int width, int height)
{
    return gfx::Rect::from_size(DialogXToPixels(base, x), DialogYToPixels(base, y), DialogXToPixels(base, width),
                                DialogYToPixels(base, height));
}

gfx::Rect DialogUnitsToPixels(DialogBaseUnits base, const ControlTemplate& control)
{
    return DialogUnitsToPixels(base, control.x, control.y, control.width, control.height);
}

gfx::Rect DialogUnitsToPixels(DialogBaseUnits base, const DialogTemplate& dialog)
{
    return DialogUnitsToPixels(base, dialog.x, dialog.y, dialog.width, dialog.height);
}

} // namespace ui
