#include "platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace ui {

namespace {

int scale_from_environment(int fitting)
{
    if (const char* s = std::getenv("ZEMPLOR_SCALE")) {
        int v = std::atoi(s);
        if (v >= 1 && v <= 8)
            return v;
    }
    return std::max(1, fitting);
}

bool map_key(const SDL_Keysym& k, KeyEvent& out)
{
    out = {};
    out.alt = (k.mod & KMOD_ALT) != 0;
    out.ctrl = (k.mod & KMOD_CTRL) != 0;
    out.shift = (k.mod & KMOD_SHIFT) != 0;
    switch (k.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        out.key = Key::Enter;
        return true;
    case SDLK_ESCAPE:
        out.key = Key::Escape;
        return true;
    case SDLK_SPACE:
        out.key = Key::Space;
        return true;
    case SDLK_TAB:
        out.key = Key::Tab;
        return true;
    case SDLK_LEFT:
        out.key = Key::Left;
        return true;
    case SDLK_RIGHT:
        out.key = Key::Right;
        return true;
    case SDLK_UP:
        out.key = Key::Up;
        return true;
    case SDLK_DOWN:
        out.key = Key::Down;
        return true;
    case SDLK_F10:
        out.key = Key::F10;
        return true;
    case SDLK_F4:
        out.key = Key::F4;
        return true;
    case SDLK_LALT:
    case SDLK_RALT:
        out.key = Key::Alt;
        out.alt = false;
        return true;
    default:
        if (k.sym >= 32 && k.sym < 127) {
            out.key = Key::Character;
            out.character = char(k.sym);
            return true;
        }
        return false;
    }
}

} // namespace

std::unique_ptr<SdlBackend> SdlBackend::create(const std::string& title, const gfx::Framebuffer* icon, std::string* error)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        if (error)
            *error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    int fitting = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
        fitting = std::min(usable.w / 640, (usable.h - 40) / 480);
    b->m_scale = scale_from_environment(fitting);
    b->m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 * b->m_scale, 480 * b->m_scale, 0);
    if (!b->m_window) {
        if (error)
            *error = SDL_GetError();
        return nullptr;
    }
    b->m_renderer = SDL_CreateRenderer(b->m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!b->m_renderer)
        b->m_renderer = SDL_CreateRenderer(b->m_window, -1, 0);
    if (!b->m_renderer) {
        if (error)
            *error = SDL_GetError();
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    b->m_texture = SDL_CreateTexture(b->m_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 640, 480);
    if (icon && !icon->is_null()) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon->data()), icon->width(), icon->height(), 32,
            icon->width() * 4, SDL_PIXELFORMAT_RGB888);
        if (s) {
            SDL_SetWindowIcon(b->m_window, s);
            SDL_FreeSurface(s);
        }
    }
    return b;
}

SdlBackend::~SdlBackend()
{
    if (m_texture)
        SDL_DestroyTexture(m_texture);
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    if (m_window)
        SDL_DestroyWindow(m_window);
    SDL_Quit();
}

gfx::Point SdlBackend::to_desktop(int x, int y) const { return {x / m_scale, y / m_scale}; }

bool SdlBackend::wait_event(Event& out)
{
    SDL_Event e;
    while (SDL_WaitEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            out = {Event::Type::Close, {}, Button::Left, {}};
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                out = {Event::Type::Close, {}, Button::Left, {}};
                return true;
            }
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
                if (m_last)
                    present(*m_last);
                continue;
            }
            continue;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT)
                continue;
            Button b = e.button.button == SDL_BUTTON_LEFT ? Button::Left : Button::Right;
            auto p = to_desktop(e.button.x, e.button.y);
            out = e.type == SDL_MOUSEBUTTONDOWN ? Event::mouse_down(p, b) : Event::mouse_up(p, b);
            return true;
        }
        case SDL_MOUSEMOTION:
            out = Event::mouse_move(to_desktop(e.motion.x, e.motion.y));
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyEvent k;
            if (!map_key(e.key.keysym, k))
                continue;
            out = e.type == SDL_KEYDOWN ? Event::key_down(k) : Event::key_up(k);
            return true;
        }
        default:
            continue;
        }
    }
    return false;
}

void SdlBackend::present(const gfx::Framebuffer& frame)
{
    m_last = &frame;
    SDL_UpdateTexture(m_texture, nullptr, frame.data(), frame.width() * 4);
    SDL_RenderClear(m_renderer);
    SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
    SDL_RenderPresent(m_renderer);
}

void SdlBackend::minimize() { SDL_MinimizeWindow(m_window); }

} // namespace ui
