#pragma once

#include "platform/ui/Application.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ui {

// Shows the desktop on a <canvas> of a web page and brings the page's mouse and keys to it.
// The browser owns the loop: each input event is dispatched as it comes, then the pending paint
// is done and presented, and control goes back to the browser. The canvas is scaled by the
// largest whole factor (in device pixels) that fits its parent element, nearest neighbour.
class WebBackend final : public Backend {
public:
    // canvas: a CSS selector of the page's canvas ("#screen").
    WebBackend(Application& application, std::string canvas);
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    // Never waits: the browser delivers the events (see start).
    bool wait_event(Event&) override { return false; }
    void present(const gfx::Framebuffer& frame) override;
    // The page has one thread: the Wake event is handled as soon as the browser is back in its loop.
    void wake() override;

    // Paints the first frame and takes input from then on. after_event runs after each event
    // has been dispatched, before the frame is painted (the program's chance to save what the
    // event committed); finished runs once when the application has ended.
    void start(std::function<void(const Event&)> after_event = {}, std::function<void()> finished = {});

    [[nodiscard]] int scale() const { return m_scale; }

    // Called by the browser's callbacks.
    void handle(const Event& e);
    void fit();
    [[nodiscard]] gfx::Point to_desktop(double client_x, double client_y) const;

private:
    void stop();

    Application& m_application;
    std::string m_canvas;
    std::unique_ptr<std::uint32_t[]> m_rgba; // the frame as the canvas takes it: bytes R, G, B, A
    std::size_t m_rgba_size = 0;              // its pixels
    std::function<void(const Event&)> m_after_event;
    std::function<void()> m_finished;
    int m_scale = 1;
    double m_pixel_ratio = 1.0;
    bool m_listening = false;
    bool m_wake_pending = false;
};

} // namespace ui
