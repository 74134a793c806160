// Draws the program's picture (BITMAP_1) and its icon (PB) as 16-colour pixel art.
// Usage: zemplor-art OUTDIR
//   writes OUTDIR/BITMAP_1.png (Powerball), OUTDIR/BITMAP_MEGA.png (Mega Millions),
//   OUTDIR/BITMAP_GAME.png (a user's own game, named at run time), OUTDIR/PB.png and OUTDIR/icons/pb-{16,32,48,64,128,256}.png
// The output is fully deterministic, so the committed resources can be regenerated and compared.

#include "platform/gfx/Framebuffer.h"
#include "platform/gfx/Png.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The classic 16-colour VGA palette; nothing else is ever drawn.
namespace vga {
constexpr std::uint32_t Black = 0x000000;
constexpr std::uint32_t Maroon = 0x800000;
constexpr std::uint32_t Green = 0x008000;
constexpr std::uint32_t Olive = 0x808000;
constexpr std::uint32_t Navy = 0x000080;
constexpr std::uint32_t Purple = 0x800080;
constexpr std::uint32_t Teal = 0x008080;
constexpr std::uint32_t Silver = 0xC0C0C0;
constexpr std::uint32_t Grey = 0x808080;
constexpr std::uint32_t Red = 0xFF0000;
constexpr std::uint32_t Lime = 0x00FF00;
constexpr std::uint32_t Yellow = 0xFFFF00;
constexpr std::uint32_t Blue = 0x0000FF;
constexpr std::uint32_t Fuchsia = 0xFF00FF;
constexpr std::uint32_t Aqua = 0x00FFFF;
constexpr std::uint32_t White = 0xFFFFFF;
} // namespace vga

// A plain pixel grid; converted to a Framebuffer only for writing.
class Canvas {
public:
    Canvas(int width, int height, std::uint32_t fill)
        : m_width(width), m_height(height), m_pixels(std::size_t(width) * std::size_t(height), fill)
    {
    }
    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    [[nodiscard]] std::uint32_t at(int x, int y) const { return m_pixels[index(x, y)]; }
    void set(int x, int y, std::uint32_t c)
    {
        if (x >= 0 && y >= 0 && x < m_width && y < m_height)
            m_pixels[index(x, y)] = c;
    }

private:
    [[nodiscard]] std::size_t index(int x, int y) const { return std::size_t(y) * std::size_t(m_width) + std::size_t(x); }
    int m_width;
    int m_height;
    std::vector<std::uint32_t> m_pixels;
};

// --- letters ------------------------------------------------------------------
// Capitals as rows of '#' and '.', all of one font the same height.
struct Glyph {
    char letter;
    std::array<std::string_view, 7> rows;
    int height;
};

// 5 x 7 capitals, drawn doubled (and widened by one pixel) in the picture and plain in the large icon.
constexpr std::array<Glyph, 13> kFont5x7 {{
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}, 7},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}, 7},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}, 7},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}, 7},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}, 7},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}, 7},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}, 7},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}, 7},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}, 7},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."}, 7},
    {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}, 7},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}, 7},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}, 7},
}};

// 3 x 5 capitals (W is 5 wide) for the balls of the 32-pixel icon.
constexpr std::array<Glyph, 5> kFont3x5 {{
    {'P', {"###", "#.#", "###", "#..", "#.."}, 5},
    {'O', {"###", "#.#", "#.#", "#.#", "###"}, 5},
    {'W', {"#...#", "#...#", "#.#.#", "#.#.#", ".#.#."}, 5},
    {'E', {"###", "#..", "##.", "#..", "###"}, 5},
    {'R', {"##.", "#.#", "##.", "#.#", "#.#"}, 5},
}};

template <std::size_t N>
const Glyph& glyph(const std::array<Glyph, N>& font, char letter)
{
    for (const Glyph& g : font)
        if (g.letter == letter)
            return g;
    return font[0];
}

int glyph_width(const Glyph& g) { return int(g.rows[0].size()); }

// Draws a glyph with its top-left at (x, y); every font pixel becomes a scale x scale block, and
// `bold` more pixels to its right thicken the vertical strokes.
void draw_glyph(Canvas& c, const Glyph& g, int x, int y, int scale, int bold, std::uint32_t colour)
{
    for (int row = 0; row < g.height; ++row)
        for (int col = 0; col < glyph_width(g); ++col)
            if (g.rows[std::size_t(row)][std::size_t(col)] == '#')
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale + bold; ++dx)
                        c.set(x + col * scale + dx, y + row * scale + dy, colour);
}

int text_width(const auto& font, std::string_view text, int scale, int bold, int gap)
{
    int w = 0;
    for (char ch : text)
        w += glyph_width(glyph(font, ch)) * scale + bold + gap;
    return text.empty() ? 0 : w - gap;
}

// Draws text centred on (cx, cy), measured in whole pixels.
void draw_text_centred(Canvas& c, const auto& font, std::string_view text, int cx, int cy, int scale, int bold, int gap,
                       std::uint32_t colour)
{
    const int w = text_width(font, text, scale, bold, gap);
    const int h = glyph(font, text[0]).height * scale;
    int x = cx - w / 2;
    const int y = cy - h / 2;
    for (char ch : text) {
        const Glyph& g = glyph(font, ch);
        draw_glyph(c, g, x, y, scale, bold, colour);
        x += glyph_width(g) * scale + bold + gap;
    }
}

// --- balls --------------------------------------------------------------------
struct BallColours {
    std::uint32_t body;
    std::uint32_t shade;     // the side turned away from the light (lower right)
    std::uint32_t highlight; // a small gleam upper left
    std::uint32_t outline;
};

// A ball whose pixels are those with centres inside the circle of radius r around (cx, cy).
// Light comes from the upper left: a shaded crescent lower right, a checkerboard band between body
// and shade when the ball is big enough, and a gleam upper left.
void draw_ball(Canvas& c, double cx, double cy, double r, const BallColours& col, bool dither, bool gleam_on = true)
{
    const auto inside = [&](int x, int y) {
        const double dx = x + 0.5 - cx;
        const double dy = y + 0.5 - cy;
        return dx * dx + dy * dy <= r * r;
    };
    const double lx = cx - 0.45 * r;
    const double ly = cy - 0.45 * r;
    const double gx = cx - 0.5 * r;
    const double gy = cy - 0.5 * r;
    // A big ball gets a small sharp gleam, not a blot.
    const double gleam_r = std::min(0.2 * r, 3.5);
    const int x0 = int(std::floor(cx - r)) - 1;
    const int x1 = int(std::ceil(cx + r)) + 1;
    const int y0 = int(std::floor(cy - r)) - 1;
    const int y1 = int(std::ceil(cy + r)) + 1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            if (!inside(x, y))
                continue;
            if (!inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1)) {
                c.set(x, y, col.outline);
                continue;
            }
            const double px = x + 0.5;
            const double py = y + 0.5;
            const double light = std::hypot(px - lx, py - ly) / r;
            const double gleam = gleam_on ? std::hypot(px - gx, py - gy) : 1e9;
            std::uint32_t colour = col.body;
            if (light > 1.22)
                colour = col.shade;
            else if (dither && light > 1.08 && ((x + y) % 2) == 0)
                colour = col.shade;
            if (gleam < gleam_r)
                colour = col.highlight;
            else if (dither && gleam < gleam_r + 1.5 && ((x + y) % 2) == 0)
                colour = col.highlight;
            c.set(x, y, colour);
        }
}

void draw_disc(Canvas& c, double cx, double cy, double r, std::uint32_t colour)
{
    for (int y = int(std::floor(cy - r)) - 1; y <= int(std::ceil(cy + r)) + 1; ++y)
        for (int x = int(std::floor(cx - r)) - 1; x <= int(std::ceil(cx + r)) + 1; ++x) {
            const double dx = x + 0.5 - cx;
            const double dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= r * r)
                c.set(x, y, colour);
        }
}

constexpr BallColours kWhiteBall {vga::White, vga::Silver, vga::White, vga::Black};
constexpr BallColours kRedBall {vga::Red, vga::Maroon, vga::White, vga::Black};
constexpr BallColours kGreyBall {vga::Silver, vga::Grey, vga::White, vga::Black};
// Small balls: a black outline would eat the room the letter needs and weld touching balls together.
constexpr BallColours kSmallGreyBall {vga::Silver, vga::Grey, vga::White, vga::Grey};
constexpr BallColours kSmallRedBall {vga::Red, vga::Maroon, vga::White, vga::Maroon};

// --- the picture ----------------------------------------------------------------
// A game's picture: white lettered balls in a zigzag, a big coloured ball below them with a word
// across it in a one-pixel drop shadow, each ball with its shadow.
struct LetterBall {
    char letter;
    double x;
    double y;
};

struct BigBall {
    BallColours colours;
    std::string_view word;
    int scale, bold, gap;    // of the word's letters, as draw_text_centred takes them
    std::uint32_t shadow, ink; // of the word
};

Canvas draw_game_picture(std::span<const LetterBall> balls, const BigBall& big)
{
    Canvas c(247, 152, vga::Silver);
    constexpr double kR = 19.5;
    constexpr double kBigX = 123.5;
    constexpr double kBigY = 111.0;
    constexpr double kBigR = 34.5;
    constexpr double kShadow = 3.0;

    // Shadows first, so that no ball is ever covered by another's shadow.
    for (const LetterBall& b : balls)
        draw_disc(c, b.x + kShadow, b.y + kShadow, kR, vga::Grey);
    draw_disc(c, kBigX + kShadow, kBigY + kShadow, kBigR, vga::Grey);

    for (const LetterBall& b : balls) {
        draw_ball(c, b.x, b.y, kR, kWhiteBall, true);
        draw_text_centred(c, kFont5x7, std::string_view(&b.letter, 1), int(b.x), int(b.y), 3, 1, 0, vga::Black);
    }
    draw_ball(c, kBigX, kBigY, kBigR, big.colours, true);
    // The lettering gets a one-pixel dark drop shadow so it stands out from the ball.
    draw_text_centred(c, kFont5x7, big.word, int(kBigX) + 1, int(kBigY) + 1, big.scale, big.bold, big.gap, big.shadow);
    draw_text_centred(c, kFont5x7, big.word, int(kBigX), int(kBigY), big.scale, big.bold, big.gap, big.ink);
    return c;
}

// Five white balls P O W E R in a zigzag (high, low, high, low, high), the red BALL ball below.
Canvas draw_picture()
{
    constexpr std::array<LetterBall, 5> kBalls {{
        {'P', 31.0, 30.0}, {'O', 77.0, 56.0}, {'W', 123.5, 30.0}, {'E', 170.0, 56.0}, {'R', 216.0, 30.0}}};
    return draw_game_picture(kBalls, {kRedBall, "BALL", 2, 1, 2, vga::Maroon, vga::White});
}

constexpr BallColours kGoldBall {vga::Yellow, vga::Olive, vga::White, vga::Black};

// Mega Millions: four white balls M E G A in a zigzag, the gold Mega Ball below with MILLIONS
// across it; the same size, background and light as the Powerball picture.
Canvas draw_mega_millions_picture()
{
    constexpr std::array<LetterBall, 4> kBalls {{{'M', 40.0, 30.0}, {'E', 95.0, 56.0}, {'G', 152.0, 30.0}, {'A', 207.0, 56.0}}};
    return draw_game_picture(kBalls, {kGoldBall, "MILLIONS", 1, 1, 1, vga::Olive, vga::Black});
}

// A game of the user's own: five white balls and a red one without letters, and room below them
// where the program writes the game's name.
Canvas draw_own_game_picture()
{
    Canvas c(247, 152, vga::Silver);
    constexpr double kR = 19.5;
    constexpr std::array<std::array<double, 2>, 5> kBalls {{{31.0, 30.0}, {77.0, 56.0}, {123.5, 30.0}, {170.0, 56.0}, {216.0, 30.0}}};
    constexpr double kShadow = 3.0;
    for (const auto& b : kBalls)
        draw_disc(c, b[0] + kShadow, b[1] + kShadow, kR, vga::Grey);
    draw_disc(c, 123.5 + kShadow, 82.0 + kShadow, 14.5, vga::Grey);
    for (const auto& b : kBalls)
        draw_ball(c, b[0], b[1], kR, kWhiteBall, true);
    draw_ball(c, 123.5, 82.0, 14.5, kRedBall, true);
    return c;
}

// --- the icon -------------------------------------------------------------------
// A yellow rounded square holding two rows of balls: grey P O W over grey E R and a red one.
// Balls are placed on whole pixels (left/top pixel, diameter) so every ball of a size looks the same.
struct IconLayout {
    int size;
    int corner;       // radius of the rounded corners
    int diameter;     // of a ball, in pixels
    std::array<int, 3> xs; // left pixel of each column
    std::array<int, 2> ys; // top pixel of each row
    int shadow;       // drop-shadow offset
    int letters;      // 1: 3x5 font, 2: 5x7 font
};

void draw_rounded_square(Canvas& c, int size, int corner, std::uint32_t fill, std::uint32_t outline)
{
    const auto inside = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= size || y >= size)
            return false;
        // Only the corner boxes are cut, by a circle around the box's inner corner.
        const double ccx = x < corner ? corner : (x >= size - corner ? size - corner : x + 0.5);
        const double ccy = y < corner ? corner : (y >= size - corner ? size - corner : y + 0.5);
        const double dx = x + 0.5 - ccx;
        const double dy = y + 0.5 - ccy;
        return dx * dx + dy * dy <= double(corner) * double(corner);
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            if (!inside(x, y))
                continue;
            const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            c.set(x, y, edge ? outline : fill);
        }
}

Canvas draw_icon(const IconLayout& l)
{
    // Outside the rounded corners: the light grey of the window chrome the icon is shown on.
    Canvas c(l.size, l.size, vga::Silver);
    draw_rounded_square(c, l.size, l.corner, vga::Yellow, vga::Black);
    constexpr std::array<char, 6> kLetters {'P', 'O', 'W', 'E', 'R', ' '};
    const double r = l.diameter / 2.0;
    for (int i = 0; i < 6; ++i) {
        const int left = l.xs[std::size_t(i % 3)];
        const int top = l.ys[std::size_t(i / 3)];
        draw_disc(c, left + r + l.shadow, top + r + l.shadow, r, vga::Olive);
    }
    for (int i = 0; i < 6; ++i) {
        const int left = l.xs[std::size_t(i % 3)];
        const int top = l.ys[std::size_t(i / 3)];
        const bool red = kLetters[std::size_t(i)] == ' ';
        // On the lettered balls a gleam would only crowd the letter.
        const bool small = l.diameter < 13;
        const BallColours& colours = red ? (small ? kSmallRedBall : kRedBall) : (small ? kSmallGreyBall : kGreyBall);
        draw_ball(c, left + r, top + r, r, colours, !small, red || !small);
        if (red)
            continue;
        const Glyph& g = l.letters == 1 ? glyph(kFont3x5, kLetters[std::size_t(i)]) : glyph(kFont5x7, kLetters[std::size_t(i)]);
        // The letter's middle pixel on the ball's middle pixel; on an even ball it sits up-left across,
        // towards the light, and down a row, where the ball is widest.
        const int mx = left + (l.diameter - 1) / 2;
        const int my = top + l.diameter / 2;
        draw_glyph(c, g, mx - glyph_width(g) / 2, my - g.height / 2, 1, 0, vga::Black);
    }
    return c;
}

constexpr IconLayout kIcon32 {32, 5, 9, {{2, 11, 20}}, {{4, 17}}, 1, 1};
constexpr IconLayout kIcon48 {48, 7, 13, {{3, 17, 31}}, {{7, 25}}, 2, 2};

// At 16 pixels there is no room for letters or outlines: the same square and six balls, drawn by hand.
Canvas draw_icon16()
{
    // K black, Y yellow, O olive, W white, S silver, G grey, R red, M maroon, . outside.
    constexpr std::array<std::string_view, 16> kRows {
        ".KKKKKKKKKKKKKK.",
        "KYYYYYYYYYYYYYYK",
        "KYYYYYYYYYYYYYYK",
        "KYSSYYYSSYYYSSYK",
        "KSWSGYSWSGYSWSGK",
        "KSSGGOSSGGOSSGGK",
        "KYGGOOYGGOOYGGOK",
        "KYYOOYYYOOYYYOOK",
        "KYYYYYYYYYYYYYYK",
        "KYSSYYYSSYYYRRYK",
        "KSWSGYSWSGYRWRMK",
        "KSSGGOSSGGORRMMK",
        "KYGGOOYGGOOYMMOK",
        "KYYOOYYYOOYYYOOK",
        "KYYYYYYYYYYYYYYK",
        ".KKKKKKKKKKKKKK.",
    };
    Canvas c(16, 16, vga::Silver);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            std::uint32_t colour = vga::Silver;
            switch (kRows[std::size_t(y)][std::size_t(x)]) {
            case 'K': colour = vga::Black; break;
            case 'Y': colour = vga::Yellow; break;
            case 'O': colour = vga::Olive; break;
            case 'W': colour = vga::White; break;
            case 'S': colour = vga::Silver; break;
            case 'G': colour = vga::Grey; break;
            case 'R': colour = vga::Red; break;
            case 'M': colour = vga::Maroon; break;
            default: break;
            }
            c.set(x, y, colour);
        }
    return c;
}

// Whole-factor enlargement that keeps the pixel art crisp.
Canvas upscale(const Canvas& src, int factor)
{
    Canvas out(src.width() * factor, src.height() * factor, vga::Black);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.set(x, y, src.at(x / factor, y / factor));
    return out;
}

bool save(const Canvas& c, const std::filesystem::path& path)
{
    gfx::Framebuffer fb(c.width(), c.height());
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            fb.row(y)[x] = c.at(x, y);
    std::string error;
    if (!gfx::write_png(fb, path.string(), &error)) {
        std::fprintf(stderr, "zemplor-art: cannot write %s: %s\n", path.string().c_str(), error.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    constexpr const char* usage = "usage: zemplor-art [--] OUTDIR\n";
    // An option is never taken for the folder to write into; -- lets a folder's name begin with -.
    std::vector<std::string> operands;
    bool options_done = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (!options_done && (a == "--help" || a == "-h")) {
            std::printf("%s\nDraws the program's pictures and icons (BITMAP_1.png, BITMAP_MEGA.png, BITMAP_GAME.png,\n"
                        "PB.png and icons/pb-SIZE.png) into OUTDIR, made if missing:\n"
                        "    zemplor-art resources\n",
                        usage);
            return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
        }
        if (!options_done && a == "--") {
            options_done = true;
        } else if (!options_done && a.size() > 1 && a[0] == '-') {
            std::fprintf(stderr, "zemplor-art: unknown option '%s'\n%s", a.substr(0, 40).c_str(), usage);
            return 2;
        } else {
            operands.push_back(a);
        }
    }
    if (operands.size() != 1 || operands[0].empty()) {
        std::fprintf(stderr, "zemplor-art: %s\n%s", operands.empty() ? "no OUTDIR given" : "one OUTDIR only", usage);
        return 2;
    }
    const std::filesystem::path out = operands[0];
    std::error_code ec;
    std::filesystem::create_directories(out / "icons", ec);
    if (ec) {
        std::fprintf(stderr, "zemplor-art: cannot create %s: %s\n", (out / "icons").string().c_str(), ec.message().c_str());
        return 1;
    }

    const Canvas icon32 = draw_icon(kIcon32);
    bool ok = save(draw_picture(), out / "BITMAP_1.png");
    ok = save(draw_mega_millions_picture(), out / "BITMAP_MEGA.png") && ok;
    ok = save(draw_own_game_picture(), out / "BITMAP_GAME.png") && ok;
    ok = save(icon32, out / "PB.png") && ok;
    ok = save(draw_icon16(), out / "icons" / "pb-16.png") && ok;
    ok = save(icon32, out / "icons" / "pb-32.png") && ok;
    ok = save(draw_icon(kIcon48), out / "icons" / "pb-48.png") && ok;
    ok = save(upscale(icon32, 2), out / "icons" / "pb-64.png") && ok;
    ok = save(upscale(icon32, 4), out / "icons" / "pb-128.png") && ok;
    ok = save(upscale(icon32, 8), out / "icons" / "pb-256.png") && ok;
    return ok ? 0 : 1;
}
