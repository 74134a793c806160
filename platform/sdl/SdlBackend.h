#pragma once

#include "platform/ui/Application.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace ui {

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
    };

    // Opens the window hidden; null with the reason in *error when no real display can be opened.
    // SDL's offscreen and dummy drivers are used only when SDL_VIDEODRIVER names them.
    static std::unique_ptr<SdlBackend> create(const Options& options, std::string* error);
    ~SdlBackend() override;

    void show();
    bool wait_event(Event& out) override;
    void present(const gfx::Framebuffer& frame) override;
    void minimize() override;
    void wake() override;
    [[nodiscard]] int scale() const { return m_scale; }
    // The window itself, for the benchmark that measures present against its surface.
    [[nodiscard]] SDL_Window* sdl_window() const { return m_window; }

private:
    SdlBackend() = default;
    gfx::Point to_desktop(int x, int y) const;

    SDL_Window* m_window = nullptr;
    bool m_video = false;
    int m_scale = 1;
    int m_width = 640;
    int m_height = 480;
    const gfx::Framebuffer* m_last = nullptr;
    std::uint32_t m_wake_event = std::uint32_t(-1); // SDL's user event type for wake()
    std::vector<std::uint32_t> m_row; // one scaled row, for a window surface of another pixel format
};

} // namespace ui
