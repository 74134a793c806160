#include "platform/web/WebBackend.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstring>

namespace ui {

namespace {

// clang-format off
EM_JS(void, web_blit, (const char* selector, const std::uint8_t* rgba, int width, int height), {
    const canvas = document.querySelector(UTF8ToString(selector));
    if (!canvas)
        return;
    if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
    }
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    canvas.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
});

// The largest whole factor, in device pixels, at which the canvas fits its parent; the canvas's
// CSS size follows it.
EM_JS(int, web_fit_canvas, (const char* selector, int width, int height), {
    const canvas = document.querySelector(UTF8ToString(selector));
    if (!canvas)
        return 1;
    const ratio = window.devicePixelRatio || 1;
    const box = canvas.parentElement || document.body;
    const fit = Math.floor(Math.min(box.clientWidth * ratio / width, box.clientHeight * ratio / height));
    const scale = Math.max(1, fit);
    canvas.style.width = (width * scale / ratio) + 'px';
    canvas.style.height = (height * scale / ratio) + 'px';
    canvas.style.imageRendering = 'pixelated';
    return scale;
});

EM_JS(double, web_pixel_ratio, (), { return window.devicePixelRatio || 1; });

EM_JS(double, web_canvas_left, (const char* selector), {
    const canvas = document.querySelector(UTF8ToString(selector));
    return canvas ? canvas.getBoundingClientRect().left : 0;
});

EM_JS(double, web_canvas_top, (const char* selector), {
    const canvas = document.querySelector(UTF8ToString(selector));
    return canvas ? canvas.getBoundingClientRect().top : 0;
});

// The right button belongs to the desktop, not to the browser's context menu.
EM_JS(void, web_suppress_context_menu, (const char* selector), {
    const canvas = document.querySelector(UTF8ToString(selector));
    if (canvas)
        canvas.addEventListener('contextmenu', (e) => e.preventDefault());
});
// clang-format on

struct NamedKey {
    const char* name;
    Key key;
};

constexpr NamedKey kNamedKeys[] = {{"Enter", Key::Enter}, {"Escape", Key::Escape}, {"Esc", Key::Escape}, {" ", Key::Space},
    {"Tab", Key::Tab}, {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up}, {"ArrowDown", Key::Down},
    {"F10", Key::F10}, {"F4", Key::F4}, {"Alt", Key::Alt}};

// The browser's KeyboardEvent as a desktop key; false for a key the desktop has no use for,
// which the browser keeps. Ctrl or Meta with anything but S stays the browser's too (reload,
// copy, close the tab).
bool map_key(const EmscriptenKeyboardEvent& e, KeyEvent& out)
{
    out = {};
    out.alt = e.altKey;
    out.ctrl = e.ctrlKey;
    out.shift = e.shiftKey;
    for (const auto& n : kNamedKeys) {
        if (std::strcmp(e.key, n.name) == 0) {
            out.key = n.key;
            if (n.key == Key::Alt)
                out.alt = false; // as the desktop backend: Alt alone is the key, not a modifier
            return !e.ctrlKey && !e.metaKey;
        }
    }
    // Letters and digits by their place on the keyboard, so Shift or Alt do not change them.
    char c = 0;
    if (std::strncmp(e.code, "Key", 3) == 0 && e.code[3] >= 'A' && e.code[3] <= 'Z' && e.code[4] == 0)
        c = char(e.code[3] - 'A' + 'a');
    else if (std::strncmp(e.code, "Digit", 5) == 0 && e.code[5] >= '0' && e.code[5] <= '9' && e.code[6] == 0)
        c = e.code[5];
    else if (e.key[0] >= 32 && e.key[0] < 127 && e.key[1] == 0)
        c = e.key[0];
    if (c == 0)
        return false;
    if ((e.ctrlKey || e.metaKey) && !(e.ctrlKey && c == 's'))
        return false;
    out.key = Key::Character;
    out.character = c;
    return true;
}

WebBackend& backend_of(void* user_data) { return *static_cast<WebBackend*>(user_data); }

EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* e, void* user_data)
{
    auto& b = backend_of(user_data);
    const gfx::Point p = b.to_desktop(double(e->clientX), double(e->clientY));
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        b.handle(Event::mouse_move(p));
        return EM_FALSE;
    }
    if (e->button != 0 && e->button != 2)
        return EM_FALSE;
    const Button button = e->button == 0 ? Button::Left : Button::Right;
    b.handle(type == EMSCRIPTEN_EVENT_MOUSEDOWN ? Event::mouse_down(p, button) : Event::mouse_up(p, button));
    return EM_TRUE;
}

EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* e, void* user_data)
{
    KeyEvent k;
    if (!map_key(*e, k))
        return EM_FALSE;
    backend_of(user_data).handle(type == EMSCRIPTEN_EVENT_KEYDOWN ? Event::key_down(k) : Event::key_up(k));
    // Handled: the browser must not also act on it (Tab moving the focus, Space scrolling, F10,
    // Alt opening its own menu, Ctrl+S saving the page).
    return EM_TRUE;
}

EM_BOOL on_resize(int, const EmscriptenUiEvent*, void* user_data)
{
    backend_of(user_data).fit();
    return EM_FALSE;
}

} // namespace

WebBackend::WebBackend(Application& application, std::string canvas)
    : m_application(application)
    , m_canvas(std::move(canvas))
{
    web_suppress_context_menu(m_canvas.c_str());
    // Fitted when it starts: each fit makes the browser lay the page out, before the first frame.
}

WebBackend::~WebBackend() { stop(); }

void WebBackend::fit()
{
    const auto& fb = m_application.desktop().framebuffer();
    m_scale = web_fit_canvas(m_canvas.c_str(), fb.width(), fb.height());
    m_pixel_ratio = web_pixel_ratio();
}

gfx::Point WebBackend::to_desktop(double client_x, double client_y) const
{
    const double x = (client_x - web_canvas_left(m_canvas.c_str())) * m_pixel_ratio / m_scale;
    const double y = (client_y - web_canvas_top(m_canvas.c_str())) * m_pixel_ratio / m_scale;
    return {int(std::floor(x)), int(std::floor(y))};
}

void WebBackend::present(const gfx::Framebuffer& frame)
{
    // Each pixel stored as the word whose bytes in memory (WebAssembly's order is little-endian)
    // are R, G, B and an opaque A. The frame is converted before every show, and its first show is
    // made before the browser has optimised this code: two pixels a step, in one 64-bit word
    // (no bit crosses from one pixel into the other), into a buffer not cleared first, as every
    // pixel of it is written.
    const std::size_t n = std::size_t(frame.width()) * std::size_t(frame.height());
    if (m_rgba_size != n) {
        m_rgba.reset(new std::uint32_t[n]);
        m_rgba_size = n;
    }
    const std::uint32_t* px = frame.data();
    std::uint32_t* out = m_rgba.get();
    std::size_t i = 0;
    for (; i + 2 <= n; i += 2) {
        std::uint64_t p;
        std::memcpy(&p, px + i, sizeof p);
        const std::uint64_t q = 0xff000000ff000000u | ((p & 0x000000ff000000ffu) << 16) | (p & 0x0000ff000000ff00u)
            | ((p >> 16) & 0x000000ff000000ffu);
        std::memcpy(out + i, &q, sizeof q);
    }
    for (; i < n; ++i) {
        const std::uint32_t p = px[i];
        out[i] = 0xff000000u | ((p & 0xffu) << 16) | (p & 0xff00u) | ((p >> 16) & 0xffu);
    }
    web_blit(m_canvas.c_str(), reinterpret_cast<const std::uint8_t*>(out), frame.width(), frame.height());
}

void WebBackend::start(std::function<void(const Event&)> after_event, std::function<void()> finished)
{
    m_after_event = std::move(after_event);
    m_finished = std::move(finished);
    m_application.attach(this);
    fit();
    m_application.frame(*this);
    if (m_application.finished()) {
        if (m_finished)
            m_finished();
        return;
    }
    const char* canvas = m_canvas.c_str();
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, on_mouse);
    // Moves and releases outside the canvas still reach a captured control.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, on_mouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, on_mouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, on_key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, on_key);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, on_resize);
    m_listening = true;
}

void WebBackend::stop()
{
    if (!m_listening)
        return;
    m_listening = false;
    m_application.attach(nullptr);
    emscripten_set_mousedown_callback(m_canvas.c_str(), nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
}

void WebBackend::wake()
{
    if (m_wake_pending)
        return;
    m_wake_pending = true;
    emscripten_async_call(
        [](void* self) {
            auto* b = static_cast<WebBackend*>(self);
            b->m_wake_pending = false;
            b->handle({Event::Type::Wake, {}, Button::Left, {}});
        },
        this, 0);
}

void WebBackend::handle(const Event& e)
{
    if (!m_listening)
        return;
    m_application.dispatch(e);
    if (m_after_event)
        m_after_event(e);
    // What the last event changed is shown even when it ended the program.
    m_application.frame(*this);
    if (m_application.finished()) {
        stop();
        if (m_finished)
            m_finished();
    }
}

} // namespace ui
