#pragma once

#include "platform/gfx/Rect.h"
#include "platform/ui/Templates.h"

namespace ui {

// Dialog base units in pixels, as the period's dialogs had them: `x` pixels per 4 horizontal
// dialog units, `y` pixels per 8 vertical ones.
struct DialogBaseUnits {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const DialogBaseUnits&) const = default;
};

// One coordinate or length: horizontal units * x / 4, vertical units * y / 8, rounded to the
// nearest pixel as MulDiv does.
int DialogXToPixels(DialogBaseUnits base, int units);
int DialogYToPixels(DialogBaseUnits base, int units);

// A rectangle given by its top-left corner and size in dialog units; each of the four values is
// converted on its own, so that controls of equal size keep equal pixel sizes.
gfx::Rect DialogUnitsToPixels(DialogBaseUnits base, int x, int y, int width, int height);
gfx::Rect DialogUnitsToPixels(DialogBaseUnits base, const ControlTemplate& control);
// The dialog's client rectangle, relative to its owner's client area.
gfx::Rect DialogUnitsToPixels(DialogBaseUnits base, const DialogTemplate& dialog);

} // namespace ui
