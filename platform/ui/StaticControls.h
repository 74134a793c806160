#pragma once

#include "platform/gfx/Framebuffer.h"
#include "platform/ui/Control.h"
#include "platform/ui/TextWrap.h"

#include <string>
#include <string_view>
#include <vector>

namespace gfx {
class BitmapFont;
}

namespace ui {

// Wraps each line of text (lines end at '\n') at blanks inside width_px.
std::vector<std::string> WrapParagraphs(const gfx::BitmapFont& font, std::string_view text, int width_px,
                                        LongWords long_words = LongWords::Overhang);

// Left-aligned text that wraps at blanks inside its rectangle.
class StaticText final : public Control {
public:
    StaticText(int id, std::string text, const gfx::Rect& rect, gfx::Color background, bool centred = false,
               LongWords long_words = LongWords::Overhang)
        : Control(id, rect), m_text(std::move(text)), m_background(background), m_centred(centred), m_long_words(long_words)
    {
    }
    [[nodiscard]] const std::string& text() const { return m_text; }
    [[nodiscard]] bool opaque() const override { return true; } // its background fills it all
    void paint(gfx::DeviceContext& dc, bool focused) override;

private:
    std::string m_text;
    gfx::Color m_background;
    bool m_centred;
    LongWords m_long_words;
};

// A thin black rectangle.
class BlackFrame final : public Control {
public:
    BlackFrame(int id, const gfx::Rect& rect) : Control(id, rect) { }
    void paint(gfx::DeviceContext& dc, bool focused) override;
};

// A frame with its title in the top edge.
class GroupBox final : public Control {
public:
    GroupBox(int id, std::string text, const gfx::Rect& rect, gfx::Color background)
        : Control(id, rect), m_text(std::move(text)), m_background(background)
    {
    }
    void paint(gfx::DeviceContext& dc, bool focused) override;

private:
    std::string m_text;
    gfx::Color m_background;
};

// An icon drawn at its own size at the control's top-left.
class IconControl final : public Control {
public:
    IconControl(int id, const gfx::Framebuffer* icon, const gfx::Rect& rect) : Control(id, rect), m_icon(icon) { }
    // The picture is copied whole: it hides the control when it is at least as large.
    [[nodiscard]] bool opaque() const override
    {
        return m_icon && m_icon->width() >= rect().width() && m_icon->height() >= rect().height();
    }
    void paint(gfx::DeviceContext& dc, bool focused) override;

private:
    const gfx::Framebuffer* m_icon;
};

} // namespace ui
