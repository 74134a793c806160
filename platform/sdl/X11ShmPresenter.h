#pragma once

#include "platform/gfx/Framebuffer.h"

#include <memory>

struct SDL_Window;

namespace ui {

// Puts frames on an SDL window of a local X display from shared-memory images, on an X
// connection of its own, without waiting for the server after each put: SDL's own update ends
// in a round trip to the server every frame, which costs more than the copy of the frame. Two or
// three images take turns; a frame waits only when the image it is to be written into is still
// being read by the server. SDL never reads this connection, so its completions and errors stay here.
class X11ShmPresenter {
public:
    // Null where it cannot be used: not an X11 window, a remote display or one without MIT-SHM, a
    // visual other than 24-bit 0xRRGGBB in 32-bit pixels, or an X error on the way.
    static std::unique_ptr<X11ShmPresenter> create(SDL_Window* window);
    ~X11ShmPresenter();
    X11ShmPresenter(const X11ShmPresenter&) = delete;
    X11ShmPresenter& operator=(const X11ShmPresenter&) = delete;

    // The frame at a whole scale into a free image of the window's size (cut to it; what the
    // frame does not cover stays black). False once the server refuses something: from then on
    // the window has to be updated some other way.
    [[nodiscard]] bool copy(const gfx::Framebuffer& frame, int scale);
    // Sends the image written last to the window, without waiting for it: the rows that differ
    // from what the window shows, or all of it where that is not known.
    [[nodiscard]] bool put();
    // The window no longer shows what was sent (something drew over it): the next put sends all.
    void window_lost();
    // Waits until every image sent is on the window.
    [[nodiscard]] bool finish();

    struct Connection;

private:
    explicit X11ShmPresenter(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> m;
};

} // namespace ui
