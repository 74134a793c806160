/*
 * Defines the RGB colours that the analyses draw with, as compile-time constants any including
 * source can use without a definition of its own. The half-strength channels are 127, so DarkRed,
 * at 128, differs from Maroon by a single step of red.
 */
#pragma once

#include "platform/gfx/Color.h"

namespace zemplor::palette {

inline constexpr gfx::Color LightGrey {192, 192, 192};
inline constexpr gfx::Color Red {255, 0, 0};
inline constexpr gfx::Color Blue {0, 0, 255};
inline constexpr gfx::Color Navy {0, 0, 127};
inline constexpr gfx::Color DarkGreen {0, 127, 0};
inline constexpr gfx::Color Maroon {127, 0, 0};
inline constexpr gfx::Color Purple {127, 0, 127};
inline constexpr gfx::Color Magenta {255, 0, 255};
inline constexpr gfx::Color Yellow {255, 255, 0};
inline constexpr gfx::Color Violet {127, 0, 255};
inline constexpr gfx::Color Grey {127, 127, 127};
inline constexpr gfx::Color DarkRed {128, 0, 0}; // not maroon: both are used
inline constexpr gfx::Color Black {0, 0, 0};
inline constexpr gfx::Color Green {0, 255, 0};
inline constexpr gfx::Color Cyan {0, 255, 255};
inline constexpr gfx::Color Orange {255, 127, 0};

} // namespace zemplor::palette
