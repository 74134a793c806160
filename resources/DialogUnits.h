#pragma once

#include "platform/font/BitmapFont.h"
#include "platform/ui/DialogUnits.h"

namespace zemplor::resources {

// The conversion is the windowing layer's own, so that what is measured here is what it draws.
using ui::DialogBaseUnits;
using ui::DialogUnitsToPixels;
using ui::DialogXToPixels;
using ui::DialogYToPixels;

// The base units of dialogs drawn in this font (see the definition for how they are chosen).
DialogBaseUnits DialogBaseUnitsFor(const gfx::BitmapFont& font);

} // namespace zemplor::resources
