#include "platform/gfx/Png.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace gfx {
namespace {

class Png : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = std::filesystem::temp_directory_path()
            / ("zemplor-png-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    [[nodiscard]] std::string path(const char* name) const { return (m_dir / name).string(); }

private:
    std::filesystem::path m_dir;
};

TEST_F(Png, WriteThenReadGivesTheSamePixels)
{
    Framebuffer fb(7, 5, colors::LightGrey);
    fb.set_pixel(0, 0, colors::Red);
    fb.set_pixel(6, 4, Color {1, 2, 3});
    fb.set_pixel(3, 2, Color {127, 0, 255});
    fb.fill_rect({1, 3, 4, 5}, Color {0, 127, 0});
    ASSERT_TRUE(write_png(fb, path("a.png")));
    auto back = read_png(path("a.png"));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, fb);
}

// Screen-sized pictures go through the whole deflate: long runs matched across rows, and data that
// does not compress at all.
TEST_F(Png, ScreenSizedPicturesComeBackPixelForPixel)
{
    auto picture = read_png(std::string(ZEMPLOR_SOURCE_DIR) + "/resources/BITMAP_1.png");
    ASSERT_TRUE(picture);
    Framebuffer flat(640, 480, Color {0, 128, 128});
    Framebuffer drawn = flat;
    drawn.blit(*picture, {196, 89});
    drawn.fill_rect({10, 300, 630, 470}, colors::LightGrey);
    Framebuffer noise(640, 480);
    std::uint32_t seed = 12345;
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            noise.row(y)[x] = seed >> 8;
        }
    }
    const struct {
        const char* name;
        const Framebuffer& fb;
    } cases[] = {{"flat", flat}, {"drawn", drawn}, {"noise", noise}};
    for (const auto& c : cases) {
        ASSERT_TRUE(write_png(c.fb, path("screen.png"))) << c.name;
        auto back = read_png(path("screen.png"));
        ASSERT_TRUE(back) << c.name;
        EXPECT_TRUE(*back == c.fb) << c.name;
    }
}

// A picture of few colours is stored with a palette at the smallest bit depth that holds it,
// rows of any width packed apart; more than 256 colours fall back to RGB. Every one reads back.
TEST(PngEncoding, IndexedAtEveryBitDepthAndRgbBeyondAPalette)
{
    const struct {
        int colours;
        int width;
        int bit_depth; // 0: RGB
    } cases[] = {
        {1, 9, 1}, {2, 9, 1}, {3, 5, 2}, {4, 7, 2}, {5, 3, 4}, {16, 17, 4}, {17, 33, 8}, {256, 640, 8}, {257, 640, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.colours) + " colours, width " + std::to_string(c.width));
        Framebuffer fb(c.width, 300);
        for (int i = 0; i < c.width * 300; ++i)
            fb.row(i / c.width)[i % c.width] = Color {std::uint8_t((i * 7 % c.colours) & 255), std::uint8_t((i * 7 % c.colours) >> 8), 9}.to_pixel();
        std::vector<unsigned char> bytes;
        ASSERT_TRUE(encode_png(fb, bytes));
        const auto* png = &bytes;
        ASSERT_GT(png->size(), 33u);
        // IHDR's bit depth and colour type, at bytes 24 and 25.
        if (c.bit_depth) {
            EXPECT_EQ((*png)[24], c.bit_depth);
            EXPECT_EQ((*png)[25], 3);
        } else {
            EXPECT_EQ((*png)[25], 2);
        }
        const auto back = decode_png(png->data(), png->size());
        ASSERT_TRUE(back);
        EXPECT_TRUE(*back == fb);
    }
}

TEST_F(Png, WriteReportsWhyItFailed)
{
    std::string error;
    const std::string bad = path("no-such-dir/a.png");
    EXPECT_FALSE(write_png(Framebuffer(2, 2), bad, &error));
    EXPECT_NE(error.find(bad), std::string::npos) << error;
    EXPECT_FALSE(write_png(Framebuffer(2, 2), bad)) << "without an error string too";
    EXPECT_FALSE(write_png(Framebuffer(), path("empty.png"), &error));
}

TEST_F(Png, ReadRefusesWhatIsNotAPng)
{
    EXPECT_FALSE(read_png(path("missing.png")));
    {
        std::ofstream out(path("text.png"));
        out << "not a picture";
    }
    EXPECT_FALSE(read_png(path("text.png")));
    const std::uint8_t junk[] = {0x89, 'P', 'N', 'G', 0, 1, 2};
    EXPECT_FALSE(decode_png(junk, sizeof junk));
    EXPECT_FALSE(decode_png(nullptr, 0));
}

TEST_F(Png, DecodesTheProgramsPicture)
{
    auto picture = read_png(std::string(ZEMPLOR_SOURCE_DIR) + "/resources/BITMAP_1.png");
    ASSERT_TRUE(picture);
    EXPECT_GT(picture->width(), 0);
    EXPECT_GT(picture->height(), 0);
}

} // namespace
} // namespace gfx
