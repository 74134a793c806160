#pragma once

#include "platform/gfx/Framebuffer.h"
#include "platform/gfx/Pen.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace gfx {

class BitmapFont;

// A fill of a surface area that waits for the drawings there: the parts that a drawing
// overwrites whole are left out, since none of the fill would show there; the rest is filled
// before the first drawing whose pixels are not known beforehand. A window erases this way before
// its paint step, which mostly begins by filling most of its area itself.
class DeferredFill {
public:
    void start(Framebuffer& target, const Rect& area, Color color);
    [[nodiscard]] bool pending() const { return m_count > 0; }
    // Leaves out `covered` (surface pixels): the drawing about to be made writes every one of
    // them and nothing else.
    void leave_out(const Rect& covered);
    // Fills what is still pending, now.
    void settle();

private:
    // More pieces than this cost more in bookkeeping than they save: the fill is then done.
    static constexpr int MaxParts = 16;
    Framebuffer* m_target = nullptr;
    std::array<Rect, MaxParts> m_parts {};
    int m_count = 0;
    Color m_color;
};

// A GDI-like device context over a surface: the selected pen and brush, text and background colour,
// current position, an origin (the client area's offset in the surface) and a clip rectangle.
// All coordinates passed in are relative to the origin; every primitive clips and returns early.
class DeviceContext {
public:
    // clip is in surface coordinates.
    DeviceContext(Framebuffer& target, Point origin, const Rect& clip);

    // Raw access settles a deferred fill first: what the caller writes must land on top of it.
    [[nodiscard]] Framebuffer& target()
    {
        settle();
        return *m_target;
    }
    // Every primitive first settles this fill, which must outlive the context and its copies
    // (null: none).
    void defer(DeferredFill* fill) { m_deferred = fill; }
    [[nodiscard]] Point origin() const { return m_origin; }
    // The clip rectangle relative to the origin.
    [[nodiscard]] Rect clip_rect() const { return m_clip.translated(-m_origin.x, -m_origin.y); }
    // Narrows the clip (r relative to the origin).
    void intersect_clip(const Rect& r);

    // Select returns the object that was selected before, so callers can put it back. Inline:
    // screens select a pen around nearly every primitive.
    Pen select_pen(const Pen& pen) { return std::exchange(m_pen, pen); }
    Brush select_brush(const Brush& brush) { return std::exchange(m_brush, brush); }
    [[nodiscard]] const Pen& pen() const { return m_pen; }
    [[nodiscard]] const Brush& brush() const { return m_brush; }

    Color set_text_color(Color c) { return std::exchange(m_text_color, c); }
    Color set_bk_color(Color c)
    {
        Color old = std::exchange(m_bk_color, c);
        update_background();
        return old;
    }
    [[nodiscard]] Color text_color() const { return m_text_color; }
    [[nodiscard]] Color bk_color() const { return m_bk_color; }
    // Opaque (the default) fills every character cell, and the gaps of a dotted pen, with the
    // background colour.
    void set_bk_transparent(bool transparent)
    {
        m_bk_transparent = transparent;
        update_background();
    }
    [[nodiscard]] bool bk_transparent() const { return m_bk_transparent; }

    // Inline, as line_to is: the position that a move_to has just set reaches the line in
    // registers, not through a read of a store still under way.
    void move_to(int x, int y) { m_position = {x, y}; }
    [[nodiscard]] Point position() const { return m_position; }
    // Draws with the selected pen to (x, y), excluding that end point, and moves there.
    void line_to(int x, int y)
    {
        const Point from = m_position;
        m_position = {x, y};
        stroke(from, {x, y});
    }
    void rectangle(int left, int top, int right, int bottom);
    // Writes all of text (n characters = text.size()) with its cell's top-left at (x, y).
    void text_out(int x, int y, std::string_view text);
    // Unscaled copy of a bitmap with its top-left at (x, y).
    void bit_blt(int x, int y, const Framebuffer& bitmap);

    // Helpers for the window chrome, not GDI calls of the program.
    void fill_rect(const Rect& r, Color c);
    void set_pixel(int x, int y, Color c);
    void draw_text(int x, int y, std::string_view text, Color fg); // transparent background

    [[nodiscard]] const BitmapFont& font() const;

private:
    // The line of line_to, from and to relative to the origin.
    void stroke(Point from, Point to);
    // What opaque text puts behind its glyphs and a dotted pen between its dots: the background
    // colour unless the mode is transparent. Kept up to date rather than made for each call, where
    // building it just before the call stalls the call's read of it.
    void update_background() { m_background = m_bk_transparent ? std::nullopt : std::optional<Color>(m_bk_color); }
    // Settles the deferred fill before a drawing whose pixels are not known beforehand.
    void settle()
    {
        if (m_deferred && m_deferred->pending())
            m_deferred->settle();
    }
    // Before a drawing that overwrites every pixel of `covered` (surface pixels) inside the clip
    // and nothing else: that part of the deferred fill is left out. An empty `covered` says
    // nothing of the drawing's pixels.
    void settle_under(const Rect& covered)
    {
        if (!m_deferred || !m_deferred->pending())
            return;
        if (covered.is_empty())
            m_deferred->settle();
        else
            m_deferred->leave_out(covered.intersected(m_clip));
    }

    Framebuffer* m_target;
    Point m_origin;
    Rect m_clip;
    Pen m_pen {PenStyle::Solid, 1, colors::Black};
    Brush m_brush {colors::White, false};
    Color m_text_color = colors::Black;
    Color m_bk_color = colors::White;
    bool m_bk_transparent = false;
    std::optional<Color> m_background = m_bk_color;
    Point m_position;
    DeferredFill* m_deferred = nullptr;
};

} // namespace gfx
