/*
 * Brings a captured window back to the program's own pixels, compares it with an expected frame
 * and paints where the two differ. Unscale and CompareFrames hand back their reason as text
 * instead of failing a test, so a caller can try again with a new capture and report only the last
 * reason. The functions share no state.
 */
#include "tests/e2e/FrameCompare.h"

#include <sstream>

namespace e2e {

std::optional<gfx::Framebuffer> Unscale(const gfx::Framebuffer& screen, const gfx::Rect& window, int scale, std::string* error)
{
    auto fail = [&](const std::string& why) -> std::optional<gfx::Framebuffer> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // The scale is tested first, so the remainders are never taken by zero.
    if (scale < 1 || window.width() % scale || window.height() % scale)
        return fail("the window is not a whole multiple of the scale");
    // Needed before the loops, which read the rows by index.
    if (!screen.rect().contains(window))
        return fail("the window is not wholly on the screen");
    gfx::Framebuffer out(window.width() / scale, window.height() / scale);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            const int sx = window.left + x * scale, sy = window.top + y * scale;
            // The top left pixel speaks for its block. With the window at left 10 and scale 2, x =
            // 3 gives sx = 16, and columns 16 and 17 must both hold this colour.
            const std::uint32_t p = screen.row(sy)[sx];
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    if (screen.row(sy + dy)[sx + dx] != p) {
                        std::ostringstream o;
                        o << "the block of desktop pixel " << gfx::Point {x, y} << " is not of one colour: "
                          << gfx::Color::from_pixel(p) << " and " << gfx::Color::from_pixel(screen.row(sy + dy)[sx + dx]);
                        return fail(o.str());
                    }
            out.row(y)[x] = p;
        }
    }
    return out;
}

std::string CompareFrames(const gfx::Framebuffer& actual, const gfx::Framebuffer& expected, const std::vector<Mask>& masks)
{
    std::ostringstream o;
    // Both frames are indexed by the actual size below, so unequal sizes must end here.
    if (actual.width() != expected.width() || actual.height() != expected.height()) {
        o << "size " << actual.width() << " x " << actual.height() << ", expected " << expected.width() << " x " << expected.height();
        return o.str();
    }
    long differing = 0;
    gfx::Rect box;
    std::string first;
    std::string disallowed;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const gfx::Point p {x, y};
            const gfx::Color a = gfx::Color::from_pixel(actual.row(y)[x]);
            const Mask* mask = nullptr;
            // Where masks overlap, the last one in the list decides.
            for (const auto& m : masks)
                if (m.rect.contains(p))
                    mask = &m;
            // A masked pixel is not compared with the expected frame and does not count as
            // differing; an empty colour list accepts whatever is there.
            if (mask) {
                bool ok = mask->allowed.empty();
                for (gfx::Color c : mask->allowed)
                    ok = ok || c == a;
                // Only the first offending pixel is described, but it makes the result non-empty
                // even when all unmasked pixels agree.
                if (!ok && disallowed.empty()) {
                    std::ostringstream d;
                    d << "pixel " << p << " in the masked area " << mask->rect << " is " << a << ", not one of its colours";
                    disallowed = d.str();
                }
                continue;
            }
            const gfx::Color e = gfx::Color::from_pixel(expected.row(y)[x]);
            if (a == e)
                continue;
            if (differing++ == 0) {
                std::ostringstream f;
                f << "first at " << p << ": " << a << " instead of " << e;
                first = f.str();
            }
            // The right and bottom edges lie one past the pixel: differences at (3, 5) and (10, 7)
            // join to 3, 5, 11, 8.
            box = box.united(gfx::Rect {x, y, x + 1, y + 1});
        }
    }
    if (differing)
        o << differing << " pixels differ within " << box << ", " << first;
    if (!disallowed.empty())
        o << (differing ? "; " : "") << disallowed;
    return o.str();
}

gfx::Framebuffer DiffPicture(const gfx::Framebuffer& actual, const gfx::Framebuffer& expected)
{
    // Starting from the expected frame means that with unequal sizes it is returned undimmed and
    // unmarked.
    gfx::Framebuffer out = expected;
    if (actual.width() != expected.width() || actual.height() != expected.height())
        return out;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            // Masks are not known here, so differences inside a masked area turn red as well.
            if (actual.row(y)[x] != expected.row(y)[x]) {
                out.row(y)[x] = gfx::Color {255, 0, 0}.to_pixel();
            } else {
                gfx::Color c = gfx::Color::from_pixel(expected.row(y)[x]);
                // Maps 0 to 170 and 255 to 255, so the sum fits a byte. Green and blue stay at 170
                // or more, which keeps even an expected pure red apart from the marking red.
                out.row(y)[x] = gfx::Color {std::uint8_t(c.r / 3 + 170), std::uint8_t(c.g / 3 + 170), std::uint8_t(c.b / 3 + 170)}.to_pixel();
            }
        }
    return out;
}

} // namespace e2e
