#pragma once

#include "platform/ui/Templates.h"
#include "platform/ui/Window.h"

#include <functional>

namespace ui {

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// A modal dialog. While it is open the windows under it take no input; it ends with a result
// (OK, Enter and Esc, or its Close) and then calls on_end. Ending never blocks: the caller's
// handler has returned long before, and the window under it is painted again where it was covered.
class Dialog : public Window {
public:
    using EndHandler = std::function<void(int result)>;

    Dialog(Desktop& desktop, Window* owner, const gfx::Rect& frame, std::string caption, EndHandler on_end = {});

    void end(int result);
    [[nodiscard]] gfx::Color background() const override;
    bool on_command(int id) override;
    bool on_key_down(const KeyEvent& k) override;
    void on_close() override { end(IDCANCEL); }

    // The outer frame of a dialog whose client area is client_size, with its client's top-left at client_at.
    static gfx::Rect frame_for_client(gfx::Point client_at, gfx::Size client_size);

private:
    EndHandler m_on_end;
    bool m_ended = false;
};

// Builds a dialog from its template, placed relative to the owner's client area, and runs it modally.
Dialog* run_dialog(Desktop& desktop, Window* owner, const DialogTemplate& tmpl, Dialog::EndHandler on_end = {});

enum class MessageBoxButtons { Ok, YesNo, YesNoCancel };

// A message box centred on the screen; on_result gets IDOK, IDYES, IDNO or IDCANCEL.
Dialog* message_box(Desktop& desktop, Window* owner, std::string caption, std::string text, MessageBoxButtons buttons,
    Dialog::EndHandler on_result = {});

} // namespace ui
