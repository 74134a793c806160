#pragma once

#include "platform/ui/Application.h"

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace ui {

// Shows the desktop in a real window at a whole scale factor (nearest neighbour) and maps mouse
// and keyboard back to desktop pixels. Waits for events: idle costs nothing.
class SdlBackend final : public Backend {
public:
    // Null with the reason in *error when no display can be opened.
    static std::unique_ptr<SdlBackend> create(const std::string& title, const gfx::Framebuffer* icon, std::string* error);
    ~SdlBackend() override;

    bool wait_event(Event& out) override;
    void present(const gfx::Framebuffer& frame) override;
    void minimize() override;
    [[nodiscard]] int scale() const { return m_scale; }

private:
    SdlBackend() = default;
    gfx::Point to_desktop(int x, int y) const;

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    int m_scale = 1;
    int m_width = 640;
    int m_height = 480;
    const gfx::Framebuffer* m_last = nullptr;
};

} // namespace ui
