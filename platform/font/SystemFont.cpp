#include "platform/font/BitmapFont.h"

namespace embedded {
// Written at build time from resources/helvB12-75dpi.bdf (tools/embedgen.cpp).
extern const gfx::FontTable system_font;
} // namespace embedded

namespace gfx {

const BitmapFont& BitmapFont::system()
{
    static const BitmapFont font = from_table(embedded::system_font);
    return font;
}

} // namespace gfx
