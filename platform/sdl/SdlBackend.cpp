#include "platform/sdl/SdlBackend.h"

#include "platform/sdl/ScaledCopy.h"
#include "platform/sdl/WindowPlacement.h"
#include "platform/sdl/X11ShmPresenter.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace ui {

namespace {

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

// SDL falls back to its offscreen or dummy driver when no display opens: a program running with
// no window, holding the single-instance lock. Those only when the user asks for them.
bool IsStandInDriver(const std::string& name) { return name == "offscreen" || name == "dummy" || name == "evdev"; }

void ChooseRealDrivers()
{
    if (const char* asked = std::getenv("SDL_VIDEODRIVER"); asked && *asked)
        return;
    std::string real;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string name = SDL_GetVideoDriver(i);
        if (!IsStandInDriver(name))
            real += (real.empty() ? "" : ",") + name;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, real.c_str());
}

void SetAppId(const std::string& app_id)
{
    if (app_id.empty())
        return;
    // SDL 2.26 reads the window class from the environment, later versions from a hint; a value
    // the user set stays.
    setenv("SDL_VIDEO_X11_WMCLASS", app_id.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", app_id.c_str(), 0);
#ifdef SDL_HINT_APP_ID
    SDL_SetHint(SDL_HINT_APP_ID, app_id.c_str());
#endif
}

std::string DisplayName()
{
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string out;
    if (wayland && *wayland)
        out += std::string("WAYLAND_DISPLAY=") + wayland;
    if (display && *display)
        out += (out.empty() ? "" : ", ") + std::string("DISPLAY=") + display;
    return out;
}

} // namespace

std::unique_ptr<SdlBackend> SdlBackend::create(const Options& options, std::string* error)
{
    auto fail = [&](const std::string& why) -> std::unique_ptr<SdlBackend> {
        if (error) {
            const std::string where = DisplayName();
            *error = where.empty() ? why : why + " (" + where + ")";
        }
        return nullptr;
    };
    ChooseRealDrivers();
    SetAppId(options.app_id);
    // The desktop is drawn in software and copied to the window's own surface: without this SDL
    // tries an OpenGL context first, which loads a GL library of tens of megabytes for nothing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return fail(SDL_GetError());
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    b->m_video = true;
    b->m_wake_event = SDL_RegisterEvents(1);
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!driver || (IsStandInDriver(driver) && !(asked && *asked)))
        return fail(std::string("only SDL's ") + (driver ? driver : "unknown") + " video driver started, which shows nothing");

    SDL_Rect usable {0, 0, 640, 480};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 && SDL_GetDisplayBounds(0, &usable) != 0)
        usable = {0, 0, 640, 480};
    const auto place = PlaceWindow(gfx::Rect::from_size(usable.x, usable.y, usable.w, usable.h), {b->m_width, b->m_height},
                                   options.scale, options.cascade);
    b->m_scale = place.scale;
    b->m_window = SDL_CreateWindow(options.title.c_str(), place.frame.left, place.frame.top, place.frame.width(),
        place.frame.height(), SDL_WINDOW_HIDDEN);
    if (!b->m_window)
        return fail(SDL_GetError());
    const gfx::Framebuffer* icon = options.icon;
    if (icon && !icon->is_null()) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon->data()), icon->width(), icon->height(), 32,
            icon->width() * 4, SDL_PIXELFORMAT_RGB888);
        if (s) {
            SDL_SetWindowIcon(b->m_window, s);
            SDL_FreeSurface(s);
        }
    }
    // Whoever sets SDL_FRAMEBUFFER_ACCELERATION asks for SDL's own window surface.
    const char* accelerated = std::getenv("SDL_FRAMEBUFFER_ACCELERATION");
    if (!options.sdl_update_only && !(accelerated && *accelerated))
        b->m_presenter = X11ShmPresenter::create(b->m_window);
    return b;
}

SdlBackend::~SdlBackend()
{
    // Its puts go to the window: done before the window goes.
    m_presenter.reset();
    if (m_window)
        SDL_DestroyWindow(m_window);
    // Only this window's hold on SDL's video: a caller that holds it too (a benchmark opening one
    // window after another) keeps it, since SDL started a second time may not find the display.
    if (m_video)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlBackend::show() { SDL_ShowWindow(m_window); }

void SdlBackend::wake()
{
    // SDL_PushEvent is safe from any thread.
    if (m_wake_event == std::uint32_t(-1))
        return;
    SDL_Event e {};
    e.type = m_wake_event;
    SDL_PushEvent(&e);
}

gfx::Point SdlBackend::to_desktop(int x, int y) const { return {x / m_scale, y / m_scale}; }

bool SdlBackend::wait_event(Event& out)
{
    SDL_Event e;
    while (SDL_WaitEvent(&e)) {
        if (m_wake_event != std::uint32_t(-1) && e.type == m_wake_event) {
            out = {Event::Type::Wake, {}, Button::Left, {}};
            return true;
        }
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
                if (m_presenter)
                    m_presenter->window_lost();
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
    copy_frame(frame);
    update_window();
}

void SdlBackend::copy_frame(const gfx::Framebuffer& frame)
{
    m_last = &frame;
    if (m_presenter && m_presenter->copy(frame, m_scale))
        return;
    m_presenter.reset();
    copy_to_surface(frame);
}

void SdlBackend::update_window()
{
    if (m_presenter && m_presenter->put())
        return;
    if (m_presenter) {
        // Refused: this frame and those after it go SDL's way.
        m_presenter.reset();
        if (m_last)
            copy_to_surface(*m_last);
    }
    SDL_UpdateWindowSurface(m_window);
}

void SdlBackend::finish()
{
    // SDL's update waits for the server itself.
    if (!m_presenter || m_presenter->finish())
        return;
    m_presenter.reset();
    if (m_last) {
        copy_to_surface(*m_last);
        SDL_UpdateWindowSurface(m_window);
    }
}

void SdlBackend::copy_to_surface(const gfx::Framebuffer& frame)
{
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    if (!surface)
        return;
    const int s = m_scale;
    const int w = std::min(frame.width() * s, surface->w);
    const int h = std::min(frame.height() * s, surface->h);
    const std::uint32_t format = surface->format->format;
    // Frame pixels are 0x00RRGGBB, which these take as they are (with an opaque alpha).
    const bool direct = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
    const std::uint32_t alpha = direct ? surface->format->Amask : 0;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return;
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    const auto pitch = std::size_t(surface->pitch);
    if (direct) {
        scale_rows(frame.data(), frame.width(), s, alpha, 0, h, pixels, pitch, w);
    } else {
        m_row.resize(std::size_t(w));
        for (int y = 0; y < h; y += s) {
            scale_row(frame.row(y / s), s, alpha, m_row.data(), w);
            SDL_ConvertPixels(w, 1, SDL_PIXELFORMAT_RGB888, m_row.data(), w * 4, format, pixels + std::size_t(y) * pitch, surface->pitch);
            // The other lines of a scaled row are copies of its first.
            for (int k = 1; k < s && y + k < h; ++k)
                std::memcpy(pixels + std::size_t(y + k) * pitch, pixels + std::size_t(y) * pitch, pitch);
        }
    }
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
}

void SdlBackend::minimize() { SDL_MinimizeWindow(m_window); }

} // namespace ui
