// The committed picture and icons: sizes, palette, layout facts, and that the generator still makes them.

#include "platform/gfx/Framebuffer.h"
#include "platform/gfx/Png.h"

#include <gtest/gtest.h>

#include <set>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include <unistd.h>

namespace {

const std::filesystem::path kResources = std::filesystem::path(ZEMPLOR_SOURCE_DIR) / "resources";

struct ArtFile {
    const char* name;
    int width;
    int height;
};

// Names are relative both to the resources folder and to the generator's output folder, so one
// table drives the size test and the regeneration test. A new picture needs the 10 raised as well;
// a count above the number of entries would leave spare ones with a null name.
constexpr std::array<ArtFile, 10> kArtFiles {{
    {"BITMAP_1.png", 247, 152},
    {"BITMAP_MEGA.png", 247, 152},
    {"BITMAP_GAME.png", 247, 152},
    {"PB.png", 32, 32},
    {"icons/pb-16.png", 16, 16},
    {"icons/pb-32.png", 32, 32},
    {"icons/pb-48.png", 48, 48},
    {"icons/pb-64.png", 64, 64},
    {"icons/pb-128.png", 128, 128},
    {"icons/pb-256.png", 256, 256},
}};

// Written as 0xRRGGBB and compared directly with the raw values in a framebuffer row.
constexpr std::array<std::uint32_t, 16> kVgaPalette {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};
constexpr std::uint32_t kSilver = 0xC0C0C0;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kYellow = 0xFFFF00;
constexpr std::uint32_t kBlack = 0x000000;

// An unreadable file is recorded as a non-fatal failure and gives a default framebuffer. The test
// goes on running, so callers assert on is_null() or the size before they index rows.
gfx::Framebuffer load(const std::filesystem::path& path)
{
    std::optional<gfx::Framebuffer> fb = gfx::read_png(path.string());
    if (!fb) {
        ADD_FAILURE() << "cannot read " << path;
        return {};
    }
    return *fb;
}

// A colour that does not occur has no entry, so counts.at() in the tests below throws for it,
// which GoogleTest reports as a failure.
std::map<std::uint32_t, int> histogram(const gfx::Framebuffer& fb)
{
    std::map<std::uint32_t, int> counts;
    for (int y = 0; y < fb.height(); ++y)
        for (int x = 0; x < fb.width(); ++x)
            ++counts[fb.row(y)[x]];
    return counts;
}

// Pixels of colour c in the rectangle [x0, x1) x [y0, y1).
int count_in(const gfx::Framebuffer& fb, std::uint32_t c, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += fb.row(y)[x] == c ? 1 : 0;
    return n;
}

} // namespace

TEST(Art, SizesAndSixteenColourPalette)
{
    for (const ArtFile& f : kArtFiles) {
        SCOPED_TRACE(f.name);
        const gfx::Framebuffer fb = load(kResources / f.name);
        ASSERT_FALSE(fb.is_null());
        EXPECT_EQ(fb.width(), f.width);
        EXPECT_EQ(fb.height(), f.height);
        // Going through distinct colours gives one failure per stray colour, with its pixel count,
        // instead of one per pixel.
        for (const auto& [pixel, count] : histogram(fb))
            EXPECT_NE(std::find(kVgaPalette.begin(), kVgaPalette.end(), pixel), kVgaPalette.end())
                << "colour 0x" << std::hex << pixel << " used " << std::dec << count << " times";
    }
}

TEST(Art, PictureIsBallsOnLightGrey)
{
    const gfx::Framebuffer fb = load(kResources / "BITMAP_1.png");
    // Fatal on purpose: the row accesses and the fixed pixel thresholds below hold only for a
    // picture of this size.
    ASSERT_EQ(fb.width(), 247);
    ASSERT_EQ(fb.height(), 152);
    // The whole edge is background, so the picture blends into a light-grey client area.
    for (int x = 0; x < fb.width(); ++x) {
        EXPECT_EQ(fb.row(0)[x], kSilver) << "top x " << x;
        EXPECT_EQ(fb.row(fb.height() - 1)[x], kSilver) << "bottom x " << x;
    }
    for (int y = 0; y < fb.height(); ++y) {
        EXPECT_EQ(fb.row(y)[0], kSilver) << "left y " << y;
        EXPECT_EQ(fb.row(y)[fb.width() - 1], kSilver) << "right y " << y;
    }
    // Background dominates; the white balls are in the upper part, the red ball below them.
    const auto counts = histogram(fb);
    // More than half the area: 247 * 152 / 2 = 18772 pixels.
    EXPECT_GT(counts.at(kSilver), fb.width() * fb.height() / 2);
    // 152 / 2 = 76, so the upper part is rows 0 to 75.
    const int mid = fb.height() / 2;
    EXPECT_GT(count_in(fb, kWhite, 0, 0, fb.width(), mid), 5 * 600);
    EXPECT_GT(count_in(fb, kRed, 0, mid, fb.width(), fb.height()), 1500);
    // Less than 1 means none. mid / 2 is 38, so only rows 0 to 37 must be free of red; the red
    // ball may reach somewhat above the middle.
    EXPECT_LT(count_in(fb, kRed, 0, 0, fb.width(), mid / 2), 1);
}

TEST(Art, IconIsYellowSquareWithBalls)
{
    for (const char* name : {"PB.png", "icons/pb-16.png", "icons/pb-48.png"}) {
        SCOPED_TRACE(name);
        const gfx::Framebuffer fb = load(kResources / name);
        ASSERT_FALSE(fb.is_null());
        const int n = fb.width();
        const auto counts = histogram(fb);
        // The limits scale with the icon: at n = 16 more than 64 yellow and 32 silver pixels, at n
        // = 48 more than 576 and 288.
        EXPECT_GT(counts.at(kYellow), n * n / 4);
        EXPECT_GT(counts.at(kRed), 0);
        EXPECT_GT(counts.at(kSilver), n * n / 8);
        // A framed square: the edges' midpoints are outline, the extreme corners are cut off.
        EXPECT_EQ(fb.row(0)[n / 2], kBlack);
        EXPECT_EQ(fb.row(n / 2)[0], kBlack);
        EXPECT_EQ(fb.row(n - 1)[n / 2], kBlack);
        EXPECT_EQ(fb.row(n / 2)[n - 1], kBlack);
        EXPECT_NE(fb.row(0)[0], kBlack);
        EXPECT_NE(fb.row(n - 1)[n - 1], kBlack);
        // The red ball is the last of the lower row: bottom right.
        EXPECT_EQ(count_in(fb, kRed, 0, 0, n, n / 2), 0);
        // n * 2 / 3 multiplies first, giving column 10, 21 or 32 for sizes 16, 32 and 48. Together
        // with the check above, red can appear only in the lower half and from that column
        // rightwards.
        EXPECT_EQ(count_in(fb, kRed, 0, 0, n * 2 / 3, n), 0);
    }
}

TEST(Art, LargeIconsAreWholeFactorEnlargementsOfTheIcon)
{
    const gfx::Framebuffer icon = load(kResources / "PB.png");
    ASSERT_EQ(icon.width(), 32);
    EXPECT_EQ(load(kResources / "icons/pb-32.png"), icon);
    for (int factor : {2, 4, 8}) {
        SCOPED_TRACE(factor);
        const gfx::Framebuffer big = load(kResources / ("icons/pb-" + std::to_string(32 * factor) + ".png"));
        ASSERT_EQ(big.width(), 32 * factor);
        ASSERT_EQ(big.height(), 32 * factor);
        int mismatches = 0;
        // Integer division maps each factor by factor block to one icon pixel: at factor 4,
        // columns 124 to 127 all read icon column 31. Differences are summed so that a wrong
        // enlargement gives one failure, not thousands.
        for (int y = 0; y < big.height(); ++y)
            for (int x = 0; x < big.width(); ++x)
                mismatches += big.row(y)[x] != icon.row(y / factor)[x / factor] ? 1 : 0;
        EXPECT_EQ(mismatches, 0);
    }
}

TEST(Art, GeneratorReproducesCommittedFiles)
{
#ifndef ZEMPLOR_ART
    GTEST_SKIP() << "the path of zemplor-art is not known to this build";
#else
    // The process id keeps test processes that run at the same time out of each other's folders.
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("zemplor-art-test-" + std::to_string(::getpid()));
    // Removes what an earlier run with the same process id may have left, so that old files cannot
    // pass for newly generated ones.
    std::filesystem::remove_all(out);
    // The quotes keep paths with spaces whole when the shell splits the command.
    const std::string command = std::string("\"") + ZEMPLOR_ART + "\" \"" + out.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const ArtFile& f : kArtFiles) {
        SCOPED_TRACE(f.name);
        // Both files are decoded first, so the comparison is of pixels; a different PNG encoding
        // of the same picture still passes.
        const gfx::Framebuffer made = load(out / f.name);
        const gfx::Framebuffer committed = load(kResources / f.name);
        EXPECT_FALSE(made.is_null());
        EXPECT_TRUE(made == committed) << "regenerate with: zemplor-art resources";
    }
    std::filesystem::remove_all(out);
#endif
}

TEST(Art, GeneratorRejectsBadUsage)
{
#ifndef ZEMPLOR_ART
    GTEST_SKIP() << "the path of zemplor-art is not known to this build";
#else
    // No output directory, and an output path that is a file: both fail without crashing.
    EXPECT_NE(std::system((std::string("\"") + ZEMPLOR_ART + "\" >/dev/null 2>&1").c_str()), 0);
    // The stream that fills this file is a temporary, closed at the end of its statement, so the
    // file is complete on disk before the generator starts.
    const std::filesystem::path blocker =
        std::filesystem::temp_directory_path() / ("zemplor-art-blocker-" + std::to_string(::getpid()));
    { std::ofstream(blocker) << "not a directory"; }
    EXPECT_NE(std::system((std::string("\"") + ZEMPLOR_ART + "\" \"" + blocker.string() + "\" >/dev/null 2>&1").c_str()), 0);
    std::filesystem::remove(blocker);

    // Options are options, never the folder to write into: --help helps, anything else is wrong
    // usage, and neither writes a file.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("zemplor-art-options-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    struct Case {
        const char* args;
        int code;
    };
    // The arguments go into the command unquoted, so "a b" reaches the program as two arguments.
    // Help must exit with 0 and wrong usage with 2.
    for (const Case c : {Case {"--help", 0}, Case {"-h", 0}, Case {"--frobnicate", 2}, Case {"-x", 2}, Case {"a b", 2}}) {
        SCOPED_TRACE(c.args);
        // Running inside scratch makes a relative output path land there: were "--frobnicate"
        // taken as a folder name, the folder would show up in the listing below.
        const std::string command = "cd \"" + scratch.string() + "\" && \"" + ZEMPLOR_ART + "\" " + c.args + " >out.txt 2>err.txt";
        const int status = std::system(command.c_str());
        // system() returns a wait status, not the exit code, and WEXITSTATUS has a meaning only
        // after a normal exit.
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.code);
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(scratch))
            names.insert(e.path().filename().string());
        // The shell's redirections create these two files and overwrite them for each case, so the
        // expected set is the same every time round.
        EXPECT_EQ(names, (std::set<std::string> {"out.txt", "err.txt"}));
    }
    std::filesystem::remove_all(scratch);
#endif
}
