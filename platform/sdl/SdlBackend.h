#pragma once

#include "platform/ui/Application.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace ui {

class X11ShmPresenter;

// Shows the desktop in a real window at a whole scale factor (nearest neighbour) and maps mouse
// and keyboard back to desktop pixels. Waits for events: idle costs nothing.
class SdlBackend final : public Backend {
public:
    struct Options {
        std::string title;
        // The window's class (X11 WM_CLASS, the Wayland app id): the name of the desktop entry,
        // so that a launcher or task bar knows the window as the program's.
        std::string app_id;
        const gfx::Framebuffer* icon = nullptr;
        int scale = 0;   // the whole scale asked for, 1 to 8; 0: the largest that fits
        int cascade = 0; // how many other copies are open, for the window's place
        // Only SDL's own window surface and update, even where frames can reach the window
        // without a round trip to the server: the two ways compared.
        bool sdl_update_only = false;
    };

    // Opens the window hidden; null with the reason in *error when no real display can be opened.
    // SDL's offscreen and dummy drivers are used only when SDL_VIDEODRIVER names them.
    static std::unique_ptr<SdlBackend> create(const Options& options, std::string* error);
    ~SdlBackend() override;

    void show();
    bool wait_event(Event& out) override;
    void present(const gfx::Framebuffer& frame) override;
    // The two steps of present, for the benchmark that times each: the scaled copy of the frame
    // into what the window is updated from, and the window's update from it.
    void copy_frame(const gfx::Framebuffer& frame);
    void update_window();
    // Waits until the window shows every frame presented (an update may still be on its way).
    void finish();
    // Whether frames go to the window without SDL's update (which waits for the server).
    [[nodiscard]] bool direct_present() const { return m_presenter != nullptr; }
    void minimize() override;
    void wake() override;
    [[nodiscard]] int scale() const { return m_scale; }
    // The window itself, for the benchmark that measures present against its surface.
    [[nodiscard]] SDL_Window* sdl_window() const { return m_window; }

private:
    SdlBackend() = default;
    gfx::Point to_desktop(int x, int y) const;
    void copy_to_surface(const gfx::Framebuffer& frame);

    SDL_Window* m_window = nullptr;
    std::unique_ptr<X11ShmPresenter> m_presenter; // null: SDL's window surface
    bool m_video = false;
    int m_scale = 1;
    int m_width = 640;
    int m_height = 480;
    const gfx::Framebuffer* m_last = nullptr;
    std::uint32_t m_wake_event = std::uint32_t(-1); // SDL's user event type for wake()
    std::vector<std::uint32_t> m_row; // one scaled row, for a window surface of another pixel format
};

} // namespace ui
