#pragma once

#include "platform/gfx/Framebuffer.h"

#include <optional>
#include <string>
#include <vector>

namespace e2e {

// A part of the screen left out of the comparison, for what differs from run to run (the random
// set is seeded from the clock). Its pixels must still be among the allowed colours, when any are given.
struct Mask {
    gfx::Rect rect;
    std::vector<gfx::Color> allowed;
};

// The window's pixels, shown at a whole scale, back at one pixel per desktop pixel. Every
// scale x scale block has to be of one colour, as a nearest-neighbour scale gives.
std::optional<gfx::Framebuffer> Unscale(const gfx::Framebuffer& screen, const gfx::Rect& window, int scale, std::string* error);

// Empty when the frames are equal outside the masks; otherwise what differs, for a failure message.
std::string CompareFrames(const gfx::Framebuffer& actual, const gfx::Framebuffer& expected, const std::vector<Mask>& masks = {});

// The differing pixels in red over a dimmed copy of the expected frame, to look at after a failure.
gfx::Framebuffer DiffPicture(const gfx::Framebuffer& actual, const gfx::Framebuffer& expected);

} // namespace e2e
