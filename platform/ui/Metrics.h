#pragma once

#include "platform/gfx/Color.h"

namespace ui::metrics {

// Frame metrics of our desktop: a 640 x 480 window has a 638 x 440 client area at (1, 39).
inline constexpr int Border = 1;
inline constexpr int CaptionHeight = 19; // including its bottom separator line
inline constexpr int MenuBarHeight = 19; // including its bottom separator line
inline constexpr int DialogFrame = 4;    // the modal frame of dialogs and message boxes

inline constexpr gfx::Color DesktopBackground {0, 128, 128};
inline constexpr gfx::Color Face {192, 192, 192};
inline constexpr gfx::Color Shadow {128, 128, 128};
inline constexpr gfx::Color Highlight {255, 255, 255};
inline constexpr gfx::Color Frame {0, 0, 0};
inline constexpr gfx::Color ActiveCaption {0, 0, 128};
inline constexpr gfx::Color InactiveCaption {255, 255, 255};
inline constexpr gfx::Color MenuFace {255, 255, 255};
inline constexpr gfx::Color MenuHighlight {0, 0, 128};
inline constexpr gfx::Color GreyText {128, 128, 128};
inline constexpr gfx::Color DialogFace {255, 255, 255};

} // namespace ui::metrics
