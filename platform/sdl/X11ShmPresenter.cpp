#include "platform/sdl/X11ShmPresenter.h"

#include "platform/sdl/ChangedRows.h"
#include "platform/sdl/ScaledCopy.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
// Xlib's internal header defines these as macros.
#undef min
#undef max

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace ui {

namespace {

// Three images of a small window: one being written while the server may still read the two
// sent before it (with two, the image written is the one the server has just read, and both
// sides wait on the same memory). A larger window takes two, which cost as much time there and
// a third less memory: resident memory counts every image the program has written, and a second
// or third image is written only while the one before is still being read.
constexpr int ImageCount = 3;
constexpr std::size_t ThreeImagesUpTo = std::size_t(2) << 20; // bytes of one image
// How long to wait for the server's word on a put before asking it outright.
constexpr int PollMilliseconds = 200;

struct Image {
    XImage* image = nullptr;
    XShmSegmentInfo shm {};
    bool attached = false;
    int unfinished = 0; // puts of this image the server has not yet reported done
    // The size of the frame the image holds (0 before its first), and a copy of that frame where
    // its own pixels are not that frame's rows as they are, to find the rows a new frame changes.
    int frame_width = 0;
    int frame_height = 0;
    gfx::Framebuffer copy;
    // The frame rows in which the window shows something else than this image holds.
    RowRange lacking;

    [[nodiscard]] bool holds_size_of(const gfx::Framebuffer& f) const { return frame_width == f.width() && frame_height == f.height(); }
    [[nodiscard]] RowRange changed_rows(const gfx::Framebuffer& frame, int s) const
    {
        const auto n = std::size_t(frame.width());
        return ui::changed_rows(frame.height(), [&](int y) {
            const std::uint32_t* row = frame.row(y);
            if (!copy.is_null())
                return std::memcmp(row, copy.row(y), n * 4) == 0;
            // Scale 2: the first line of each row, both pixels of each run, with no branch a pixel.
            const auto* held = reinterpret_cast<const std::uint32_t*>(image->data + std::size_t(y * s) * std::size_t(image->bytes_per_line));
            std::uint32_t differ = 0;
            for (std::size_t x = 0; x < n; ++x)
                differ |= (held[2 * x] ^ row[x]) | (held[2 * x + 1] ^ row[x]);
            return differ == 0;
        });
    }
};

// Images up to this size are written with plain stores, so that they are still in the caches when
// the server reads them; a larger one is written past the caches, since plain stores would first
// read each of its lines from memory and the server reads it from memory either way. Measured
// on a cache of 32 MB: a window at scale 2 (4.9 MB) gains from plain stores, one at scale 3
// (11 MB) from streaming. The system's own figure of its cache size is not always true.
constexpr std::size_t PlainStoresUpTo = std::size_t(8) << 20;

// Copies a row into an image past the caches.
void StreamRow(std::uint32_t* out, const std::uint32_t* row, int n)
{
#if defined(__SSE2__)
    int i = 0;
    for (; i < n && reinterpret_cast<std::uintptr_t>(out + i) % 16 != 0; ++i)
        _mm_stream_si32(reinterpret_cast<int*>(out + i), int(row[i]));
    for (; i + 4 <= n; i += 4)
        _mm_stream_si128(reinterpret_cast<__m128i*>(out + i), _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)));
    for (; i < n; ++i)
        _mm_stream_si32(reinterpret_cast<int*>(out + i), int(row[i]));
#else
    std::memcpy(out, row, std::size_t(n) * 4);
#endif
}

// Makes the rows streamed visible to the server before the image is sent.
void EndStreaming()
{
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

bool IsLocalDisplay(const char* name)
{
    // Shared memory reaches only a server on this machine, over its local socket.
    const std::string_view n = name ? name : "";
    return n.starts_with(':') || n.starts_with("unix:");
}

} // namespace

struct X11ShmPresenter::Connection {
    SDL_Window* sdl_window = nullptr;
    Display* display = nullptr;
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    int completion_event = 0;
    bool failed = false;
    int width = 0; // of the images
    int height = 0;
    std::array<Image, ImageCount> images {};
    int count = 0; // of the images in use
    int written = -1; // the image copied into last
    // The image whose frame the window shows, -1 where that is not known (new images, a window
    // drawn over, an image written again since it was sent).
    int shown = -1;
    // What the next put sends: the whole window, or the output rows of the frame rows that
    // differ from what the window shows.
    bool whole = true;
    RowRange changed;
    int scale = 1;
    std::vector<std::uint32_t> row; // one scaled row, for images written past the caches

    ~Connection();
    bool make_images(int w, int h);
    void free_images();
    void take_events();
    bool wait_for(Image& image);
    bool finish_all();
};

namespace {

// Errors of this connection come here rather than to the process's handler, which would end the
// program: a refused request only means the window goes back to SDL's own update. The connection
// is found through the display's extension data, under the number of the hook's extension.
int OnError(Display* display, xError*, XExtCodes* codes, int* returned)
{
    XEDataObject object;
    object.display = display;
    if (XExtData* data = XFindOnExtensionList(XEHeadOfExtensionList(object), codes->extension))
        reinterpret_cast<X11ShmPresenter::Connection*>(data->private_data)->failed = true;
    *returned = 0;
    return 1;
}

// When the display closes Xlib frees the list entry, not the connection it points to.
int KeepPrivateData(XExtData*) { return 0; }

} // namespace

X11ShmPresenter::Connection::~Connection()
{
    if (!display)
        return;
    // Everything sent is done before the images go, so that no put reads a segment being freed.
    if (!failed)
        XSync(display, False);
    free_images();
    if (gc)
        XFreeGC(display, gc);
    XCloseDisplay(display);
}

void X11ShmPresenter::Connection::free_images()
{
    for (Image& i : images) {
        if (i.attached)
            XShmDetach(display, &i.shm);
        if (i.image) {
            i.image->data = nullptr;
            XDestroyImage(i.image);
        }
        if (i.shm.shmaddr)
            shmdt(i.shm.shmaddr);
        i = {};
    }
    // The server lets go of the segments before they are used for anything else.
    XSync(display, False);
    width = height = 0;
    count = 0;
    written = -1;
    shown = -1;
}

bool X11ShmPresenter::Connection::make_images(int w, int h)
{
    free_images();
    const std::size_t bytes = std::size_t(w) * std::size_t(h) * 4;
    count = bytes <= ThreeImagesUpTo ? 3 : 2;
    for (int n = 0; n < count; ++n) {
        Image& i = images[std::size_t(n)];
        i.image = XShmCreateImage(display, visual, unsigned(depth), ZPixmap, nullptr, &i.shm, unsigned(w), unsigned(h));
        if (!i.image)
            return false;
        const int native = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
        if (i.image->bits_per_pixel != 32 || i.image->byte_order != native)
            return false;
        i.shm.shmid = shmget(IPC_PRIVATE, std::size_t(i.image->bytes_per_line) * std::size_t(h), IPC_CREAT | 0600);
        if (i.shm.shmid < 0)
            return false;
        void* at = shmat(i.shm.shmid, nullptr, 0);
        if (at == reinterpret_cast<void*>(-1)) {
            shmctl(i.shm.shmid, IPC_RMID, nullptr);
            return false;
        }
        i.shm.shmaddr = static_cast<char*>(at);
        i.image->data = i.shm.shmaddr;
        i.shm.readOnly = True;
        XShmAttach(display, &i.shm);
        XSync(display, False);
        // Once both sides hold it the segment can be marked for removal: it goes away with the
        // last detach, even if the program is killed.
        shmctl(i.shm.shmid, IPC_RMID, nullptr);
        if (failed)
            return false;
        i.attached = true;
    }
    width = w;
    height = h;
    return true;
}

void X11ShmPresenter::Connection::take_events()
{
    while (XPending(display) > 0) {
        XEvent e;
        XNextEvent(display, &e);
        if (e.type != completion_event)
            continue;
        const auto& done = reinterpret_cast<const XShmCompletionEvent&>(e);
        for (Image& i : images)
            if (i.attached && i.shm.shmseg == done.shmseg && i.unfinished > 0)
                --i.unfinished;
    }
}

bool X11ShmPresenter::Connection::wait_for(Image& image)
{
    while (!failed && image.unfinished > 0) {
        take_events();
        if (failed || image.unfinished == 0)
            break;
        pollfd p {ConnectionNumber(display), POLLIN, 0};
        if (poll(&p, 1, PollMilliseconds) == 0) {
            // Nothing came: after a round trip every put sent before is either done, with its
            // completion queued, or refused.
            XSync(display, False);
            take_events();
            if (image.unfinished > 0)
                failed = true;
        }
    }
    return !failed;
}

bool X11ShmPresenter::Connection::finish_all()
{
    for (Image& i : images)
        if (!wait_for(i))
            return false;
    return true;
}

X11ShmPresenter::X11ShmPresenter(std::unique_ptr<Connection> connection) : m(std::move(connection)) { }

X11ShmPresenter::~X11ShmPresenter() = default;

std::unique_ptr<X11ShmPresenter> X11ShmPresenter::create(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    const char* name = DisplayString(info.info.x11.display);
    if (!IsLocalDisplay(name))
        return nullptr;
    auto c = std::make_unique<Connection>();
    c->display = XOpenDisplay(name);
    if (!c->display)
        return nullptr;
    XExtCodes* codes = XAddExtension(c->display);
    if (!codes)
        return nullptr;
    // Xlib frees the entry with the display, so it comes from malloc.
    auto* data = static_cast<XExtData*>(calloc(1, sizeof(XExtData)));
    if (!data)
        return nullptr;
    data->number = codes->extension;
    data->free_private = KeepPrivateData;
    data->private_data = reinterpret_cast<XPointer>(c.get());
    XEDataObject object;
    object.display = c->display;
    XAddToExtensionList(XEHeadOfExtensionList(object), data);
    XESetError(c->display, codes->extension, OnError);

    if (!XShmQueryExtension(c->display))
        return nullptr;
    c->sdl_window = window;
    c->window = info.info.x11.window;
    XWindowAttributes a;
    if (!XGetWindowAttributes(c->display, c->window, &a) || c->failed)
        return nullptr;
    // The frame's pixels are 0x00RRGGBB: the window has to take them as they are.
    if (a.depth != 24 || !a.visual || a.visual->red_mask != 0xFF0000 || a.visual->green_mask != 0xFF00 || a.visual->blue_mask != 0xFF)
        return nullptr;
    c->visual = a.visual;
    c->depth = a.depth;
    c->gc = XCreateGC(c->display, c->window, 0, nullptr);
    c->completion_event = XShmGetEventBase(c->display) + ShmCompletion;
    XSync(c->display, False);
    if (!c->gc || c->failed)
        return nullptr;
    return std::unique_ptr<X11ShmPresenter>(new X11ShmPresenter(std::move(c)));
}

bool X11ShmPresenter::copy(const gfx::Framebuffer& frame, int scale)
{
    Connection& c = *m;
    if (c.failed)
        return false;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(c.sdl_window, &ww, &wh);
    if (ww <= 0 || wh <= 0)
        return true;
    if ((ww != c.width || wh != c.height) && !(c.finish_all() && c.make_images(ww, wh))) {
        c.failed = true;
        return false;
    }
    // The image written last again once the server is done with it: frames far apart, as in
    // use, then keep to one image, and the others take resident memory only for frames drawn
    // back to back.
    c.take_events();
    const int before = std::max(c.written, 0);
    const int next = c.images[std::size_t(before)].unfinished == 0 ? before : (before + 1) % c.count;
    Image& i = c.images[std::size_t(next)];
    if (!c.wait_for(i))
        return false;
    const int s = scale;
    const int w = std::min(frame.width() * s, c.width);
    const int h = std::min(frame.height() * s, c.height);
    // Above scale 1 the window is sent only the rows that differ from what it shows, found by one
    // compare; the image is written where it lacks them or they change, and then holds the frame
    // whole. At scale 1 the compare would cost as much as the copy it saves.
    const bool compare = s >= 2;
    // An image at scale 2 that holds the whole frame, still in the caches, tells by its own pixels
    // what it holds; at larger scales a copy of the frame beside it does.
    const auto pitch = std::size_t(i.image->bytes_per_line);
    const bool streamed = pitch * std::size_t(c.height) > PlainStoresUpTo;
    const bool own_rows = !streamed && s == 2 && c.width >= frame.width() * s && c.height >= frame.height() * s;
    const RowRange all {0, frame.height()};
    c.scale = s;
    c.whole = !compare || c.shown < 0 || !c.images[std::size_t(c.shown)].holds_size_of(frame);
    c.changed = c.whole ? all : c.images[std::size_t(c.shown)].changed_rows(frame, s);
    const RowRange stale = c.whole || !i.holds_size_of(frame) ? all : c.changed.hull(i.lacking);
    if (own_rows || !compare)
        i.copy = {};
    else if (!i.holds_size_of(frame) || i.copy.is_null())
        i.copy = frame;
    else
        for (int y = stale.first; y < stale.last; ++y)
            std::memcpy(i.copy.row(y), frame.row(y), std::size_t(frame.width()) * 4);
    i.frame_width = frame.width();
    i.frame_height = frame.height();
    i.lacking = c.changed;
    // Its old frame may still be on the window, which then shows what no image holds.
    if (next == c.shown)
        c.shown = -1;
    const int first = std::min(stale.first * s, h);
    const int last = std::min(stale.last * s, h);
    auto* pixels = reinterpret_cast<std::uint8_t*>(i.image->data);
    if (streamed) {
        // Each scaled row is made once, where it stays in the cache, and streamed s times.
        c.row.resize(std::size_t(w));
        for (int y = first; y < last; y += s) {
            scale_row(frame.row(y / s), s, 0, c.row.data(), w);
            for (int k = 0; k < s && y + k < last; ++k)
                StreamRow(reinterpret_cast<std::uint32_t*>(pixels + std::size_t(y + k) * pitch), c.row.data(), w);
        }
        EndStreaming();
    } else {
        scale_rows(frame.data(), frame.width(), s, 0, first, last, pixels + std::size_t(first) * pitch, pitch, w);
    }
    c.written = next;
    return true;
}

bool X11ShmPresenter::put()
{
    Connection& c = *m;
    if (c.failed || c.written < 0)
        return !c.failed;
    Image& i = c.images[std::size_t(c.written)];
    const int s = c.scale;
    const int first = c.whole ? 0 : std::min(c.changed.first * s, c.height);
    const int last = c.whole ? c.height : std::min(c.changed.last * s, c.height);
    // What the other images lack grows by what the window now shows.
    for (Image& other : c.images)
        other.lacking = c.whole ? RowRange {0, other.frame_height} : other.lacking.hull(c.changed);
    i.lacking = {};
    if (first < last) {
        XShmPutImage(c.display, c.window, c.gc, i.image, 0, first, 0, first, unsigned(c.width), unsigned(last - first), True);
        ++i.unfinished;
        XFlush(c.display);
    }
    c.shown = c.written;
    return !c.failed;
}

bool X11ShmPresenter::finish() { return m->finish_all(); }

void X11ShmPresenter::window_lost() { m->shown = -1; }

} // namespace ui
