#pragma once

#include "history/History.h"
#include "platform/ui/Templates.h"

#include <deque>
#include <string>
#include <vector>

namespace zemplor {

// A dialog resource (a help dialog, the About box) as the open game shows it: its texts say the
// game's name, bonus number, first drawing and two-year count (GameHelpText), and a text that
// then needs more lines than its rectangle holds gets them, the controls below it moving down
// and the dialog growing with it. The default game's dialogs are the resources themselves.
class GameDialog {
public:
    GameDialog(const ui::DialogTemplate& resource, const History& history);
    GameDialog(const GameDialog&) = delete;
    GameDialog& operator=(const GameDialog&) = delete;

    [[nodiscard]] const ui::DialogTemplate& dialog() const { return m_dialog; }

private:
    std::deque<std::string> m_texts; // the controls' texts point here: a deque keeps them in place
    std::vector<ui::ControlTemplate> m_controls;
    ui::DialogTemplate m_dialog;
};

} // namespace zemplor
