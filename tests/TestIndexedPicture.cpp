#include "platform/gfx/IndexedPicture.h"
#include "platform/gfx/Png.h"

#include <gtest/gtest.h>

#include <string>

namespace embedded {
extern const gfx::IndexedPicture bitmap1;
extern const gfx::IndexedPicture bitmap_mega;
extern const gfx::IndexedPicture bitmap_game;
extern const gfx::IndexedPicture icon_pb;
} // namespace embedded

namespace gfx {
namespace {

// The programs carry their pictures as tables the build makes of the PNG files: each must be its
// file's picture to the pixel, as the PNG reader decodes it.
TEST(IndexedPicture, TheBuiltInPicturesAreTheirFilesToThePixel)
{
    struct Case {
        const IndexedPicture& table;
        const char* file;
    };
    for (const Case& c : {Case {embedded::bitmap1, "BITMAP_1.png"}, Case {embedded::bitmap_mega, "BITMAP_MEGA.png"},
             Case {embedded::bitmap_game, "BITMAP_GAME.png"}, Case {embedded::icon_pb, "PB.png"}}) {
        SCOPED_TRACE(c.file);
        const auto file = read_png(std::string(ZEMPLOR_SOURCE_DIR) + "/resources/" + c.file);
        ASSERT_TRUE(file);
        const Framebuffer table = c.table.to_framebuffer();
        EXPECT_EQ(table.width(), file->width());
        EXPECT_EQ(table.height(), file->height());
        EXPECT_TRUE(table == *file);
    }
}

} // namespace
} // namespace gfx
