#include "platform/sdl/X11ShmPresenter.h"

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
    const int last = std::max(c.written, 0);
    const int next = c.images[std::size_t(last)].unfinished == 0 ? last : (last + 1) % c.count;
    Image& i = c.images[std::size_t(next)];
    if (!c.wait_for(i))
        return false;
    const int s = scale;
    const int w = std::min(frame.width() * s, c.width);
    const int h = std::min(frame.height() * s, c.height);
    auto* pixels = reinterpret_cast<std::uint8_t*>(i.image->data);
    const auto pitch = std::size_t(i.image->bytes_per_line);
    if (pitch * std::size_t(c.height) > PlainStoresUpTo) {
        // Each scaled row is made once, where it stays in the cache, and streamed s times.
        c.row.resize(std::size_t(w));
        for (int y = 0; y < h; y += s) {
            scale_row(frame.row(y / s), s, 0, c.row.data(), w);
            for (int k = 0; k < s && y + k < h; ++k)
                StreamRow(reinterpret_cast<std::uint32_t*>(pixels + std::size_t(y + k) * pitch), c.row.data(), w);
        }
        EndStreaming();
    } else {
        scale_rows(frame.data(), frame.width(), s, 0, 0, h, pixels, pitch, w);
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
    XShmPutImage(c.display, c.window, c.gc, i.image, 0, 0, 0, 0, unsigned(c.width), unsigned(c.height), True);
    ++i.unfinished;
    XFlush(c.display);
    return !c.failed;
}

bool X11ShmPresenter::finish() { return m->finish_all(); }

} // namespace ui
