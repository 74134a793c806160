/*
 * Builds modal dialogs, from a template in dialog units or as a message box sized to its text, and
 * ends them with a result. Both builders work out a client rectangle, wrap an outer frame around
 * it, add the controls, then call show, begin_modal and set_focus in that order. They return while
 * the dialog is still open; the pointer they return is to a window the desktop owns. The answer
 * comes later, when a command or key leads to end, which destroys the window and then calls the
 * handler.
 */
#include "platform/ui/Dialog.h"

#include "platform/font/BitmapFont.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/Metrics.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/StaticControls.h"
#include "platform/ui/TextWrap.h"

#include <algorithm>

namespace ui {

using namespace metrics;

Dialog::Dialog(Desktop& desktop, Window* owner, const gfx::Rect& frame, std::string caption, EndHandler on_end)
    : Window(desktop, owner, frame, std::move(caption), {WindowKind::Dialog, true, false})
    , m_on_end(std::move(on_end))
{
}

// Adds the modal frame on all four sides and the caption above the client area. A 200 x 80 client
// at (100, 100) gets the frame (96, 77) to (304, 184).
gfx::Rect Dialog::frame_for_client(gfx::Point client_at, gfx::Size size)
{
    return {client_at.x - DialogFrame, client_at.y - DialogFrame - CaptionHeight, client_at.x + size.width + DialogFrame,
        client_at.y + size.height + DialogFrame};
}

gfx::Color Dialog::background() const { return DialogFace; }

void Dialog::end(int result)
{
    // Later calls do nothing, so the handler runs at most once and the first result stands.
    if (m_ended)
        return;
    m_ended = true;
    // Moved to a local first, so that the call after destroy needs no member of a window already
    // destroyed.
    auto handler = std::move(m_on_end);
    destroy();
    if (handler)
        handler(result);
}

bool Dialog::on_command(int id)
{
    // Every push button of a dialog ends it with its id (OK, Cancel, Yes, No).
    if (control(id) || id == IDOK || id == IDCANCEL) {
        // The test accepts the id of any control, not just of a push button, and takes IDOK and
        // IDCANCEL even when the dialog has no such button.
        end(id);
        return true;
    }
    return false;
}

bool Dialog::on_key_down(const KeyEvent& k)
{
    if (k.key == Key::Escape) {
        // A Yes/No question has no Cancel: it waits for an answer.
        if (control(IDYES) && !control(IDCANCEL))
            return true;
        // A box with only an OK button also ends with IDCANCEL here, so a handler can't count on
        // IDOK.
        end(IDCANCEL);
        return true;
    }
    if (k.key == Key::Enter) {
        // Enter presses the focused button, else the default one, else OK.
        int id = IDOK;
        // The focused control's id is used whatever its kind, and the default button is looked for
        // only when nothing has the focus. As both builders focus the first push button, Enter
        // picks that one at first, even if another is the default.
        if (auto* f = focused_control())
            id = f->id();
        else
            for (const auto& c : controls())
                if (auto* b = dynamic_cast<PushButton*>(c.get()); b && b->is_default())
                    id = b->id();
        end(id);
        return true;
    }
    return false;
}

Dialog* run_dialog(Desktop& desktop, Window* owner, const DialogTemplate& tmpl, Dialog::EndHandler on_end)
{
    const ResourceProvider* res = desktop.resources();
    // Without resources the units come from the system font: its average width, and its height
    // plus 2.
    DialogBaseUnits base {res ? res->dialog_base_x() : gfx::BitmapFont::system().average_width(),
        res ? res->dialog_base_y() : gfx::BitmapFont::system().height() + 2};

    // Template positions are relative to the owner's client area, or to the screen's corner when
    // there is no owner.
    gfx::Point origin = owner ? owner->client_origin() : gfx::Point {0, 0};
    gfx::Rect client = DialogUnitsToPixels(base, tmpl).translated(origin);
    auto frame = Dialog::frame_for_client(client.top_left(), client.size());
    // Keep the whole dialog on the screen.
    int dx = std::min(0, desktop.rect().right - frame.right) + std::max(0, -frame.left);
    // On a desktop 480 high, a frame from 300 to 500 gets dy = -20 and moves to 280..480; one
    // starting at -5 gets dy = 5.
    int dy = std::min(0, desktop.rect().bottom - frame.bottom) + std::max(0, -frame.top);
    frame = frame.translated(dx, dy);

    auto dialog = std::make_unique<Dialog>(desktop, owner, frame, std::string(tmpl.caption), std::move(on_end));
    // Kept because show takes over the unique_ptr, while the calls after it still need the dialog.
    Dialog* d = dialog.get();
    // Stays null when the template has no push button, and then no focus is set below.
    Control* first_button = nullptr;
    for (const auto& c : tmpl.controls) {
        gfx::Rect r = DialogUnitsToPixels(base, c);
        switch (c.kind) {
        case ControlKind::CenteredText:
            d->add_control(std::make_unique<StaticText>(c.id, std::string(c.text), r, DialogFace, true));
            break;
        case ControlKind::BlackFrame:
            d->add_control(std::make_unique<BlackFrame>(c.id, r));
            break;
        case ControlKind::Text:
            d->add_control(std::make_unique<StaticText>(c.id, std::string(c.text), r, DialogFace));
            break;
        case ControlKind::PushButton:
        case ControlKind::DefPushButton: {
            auto* b = d->add_control(std::make_unique<PushButton>(c.id, std::string(c.text), r, c.kind == ControlKind::DefPushButton));
            if (!first_button)
                first_button = b;
            break;
        }
        case ControlKind::GroupBox:
            d->add_control(std::make_unique<GroupBox>(c.id, std::string(c.text), r, DialogFace));
            break;
        case ControlKind::Icon: {
            // Without a resource provider the control is still created, with a null icon.
            const gfx::Framebuffer* icon = res ? res->find_icon(c.text) : nullptr;
            d->add_control(std::make_unique<IconControl>(c.id, icon, r));
            break;
        }
        }
    }
    desktop.show(std::move(dialog));
    desktop.begin_modal(d);
    // The first push button takes the focus, as a dialog's first tab stop does.
    if (first_button)
        d->set_focus(first_button);
    return d;
}

Dialog* message_box(Desktop& desktop, Window* owner, std::string caption, std::string text, MessageBoxButtons buttons,
    Dialog::EndHandler on_result)
{
    const auto& font = gfx::BitmapFont::system();
    constexpr int Margin = 16, ButtonW = 72, ButtonH = 26, Gap = 12;
    // The box never grows beyond the desktop: a word wider than the text is broken, and text
    // taller than the desktop is cut, its last line ending in "...".
    const int max_client_w = desktop.rect().width() - 2 * DialogFrame;
    const int max_client_h = desktop.rect().height() - 2 * DialogFrame - CaptionHeight;
    // Measures the widest paragraph, ignoring trailing spaces. The condition uses <= so that an
    // empty text or one ending in a newline still yields its last, empty paragraph; start = end +
    // 1 then passes the size and ends the loop.
    int longest = 0;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view paragraph = std::string_view(text).substr(start, end - start);
        while (!paragraph.empty() && paragraph.back() == ' ')
            paragraph.remove_suffix(1);
        longest = std::max(longest, font.text_width(paragraph));
        start = end + 1;
    }
    // On a desktop 640 wide the limits are 160 and 520: a 90-pixel text gets 160, and a 700-pixel
    // one is wrapped at 520.
    int text_w = std::clamp(longest, 160, std::max(1, std::min(520, max_client_w - 2 * Margin)));
    auto lines = WrapParagraphs(font, text, text_w, LongWords::Break);
    // What remains of the height after three margins and the button row, in whole lines, but at
    // least one.
    const int max_lines = std::max(1, (max_client_h - 3 * Margin - ButtonH) / font.height());
    std::string shown = text;
    if (int(lines.size()) > max_lines) {
        lines.resize(std::size_t(max_lines));
        std::string& last = lines.back();
        // Drops characters from the end of the last kept line until it fits together with the
        // dots.
        while (!last.empty() && font.text_width(last + "...") > text_w)
            last.pop_back();
        last += "...";
        shown.clear();
        for (const auto& l : lines)
            shown += (shown.empty() ? "" : "\n") + l;
    }
    int widest = 0;
    for (const auto& l : lines)
        widest = std::max(widest, font.text_width(l));
    const int button_count = buttons == MessageBoxButtons::YesNoCancel ? 3 : buttons == MessageBoxButtons::YesNo ? 2 : 1;
    // Three buttons need 3 * 72 + 2 * 12 = 240 pixels, so a Yes/No/Cancel box has a client at
    // least 272 wide unless the desktop is narrower.
    int buttons_w = button_count * ButtonW + (button_count - 1) * Gap;
    int client_w = std::min(std::max({widest, buttons_w, font.text_width(caption) + 40}) + 2 * Margin, max_client_w);
    int text_h = int(lines.size()) * font.height();
    int client_h = Margin + text_h + Margin + ButtonH + Margin;
    // Half the caption height is added because the caption sits above the client; this centres the
    // whole frame rather than the client alone.
    gfx::Point at {(desktop.rect().width() - client_w) / 2, (desktop.rect().height() - client_h) / 2 + CaptionHeight / 2};
    // These minimums keep the frame's left and top edges at 0 or more, so the caption stays
    // visible on a small desktop.
    at.x = std::max(at.x, DialogFrame);
    at.y = std::max(at.y, DialogFrame + CaptionHeight);
    auto box = std::make_unique<Dialog>(desktop, owner, Dialog::frame_for_client(at, {client_w, client_h}), std::move(caption),
        std::move(on_result));
    Dialog* d = box.get();
    // Breaks long words as the measurement above did, so that the text fits the height reserved
    // for it.
    d->add_control(std::make_unique<StaticText>(-1, std::move(shown), gfx::Rect {Margin, Margin, client_w - Margin, Margin + text_h},
                                                DialogFace, false, LongWords::Break));
    int by = Margin + text_h + Margin;
    int bx = (client_w - buttons_w) / 2;
    Control* first = nullptr;
    if (buttons != MessageBoxButtons::Ok) {
        first = d->add_control(std::make_unique<PushButton>(IDYES, "Yes", gfx::Rect::from_size(bx, by, ButtonW, ButtonH), true));
        d->add_control(std::make_unique<PushButton>(IDNO, "No", gfx::Rect::from_size(bx + ButtonW + Gap, by, ButtonW, ButtonH)));
        if (buttons == MessageBoxButtons::YesNoCancel)
            d->add_control(
                std::make_unique<PushButton>(IDCANCEL, "Cancel", gfx::Rect::from_size(bx + 2 * (ButtonW + Gap), by, ButtonW, ButtonH)));
    } else {
        first = d->add_control(std::make_unique<PushButton>(IDOK, "OK", gfx::Rect::from_size(bx, by, ButtonW, ButtonH), true));
    }
    desktop.show(std::move(box));
    desktop.begin_modal(d);
    d->set_focus(first);
    return d;
}

} // namespace ui
