#include "shell/AnalyzerWindow.h"

#include "analyses/BarLayout.h"
#include "analyses/GameTexts.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/PushButton.h"
#include "shell/CommandTable.h"
#include "shell/Shell.h"
#include "shell/UnsavedEntry.h"

namespace zemplor {

namespace {

ui::WindowStyle StyleFor(const ScreenType& screen_type)
{
    // Only the main screen has a system menu and a minimize box.
    bool main = screen_type.screen_state == MainScreen;
    return {ui::WindowKind::Framed, main, main};
}

} // namespace

AnalyzerWindow::AnalyzerWindow(ui::Desktop& desktop, Shell& shell, AnalyzerWindow* parent, const ScreenType& screen_type)
    : ui::Window(desktop, parent, {0, 0, 640, 480}, std::string(screen_type.caption), StyleFor(screen_type))
    , m_shell(shell)
    , m_parent(parent)
    , m_screen_type(&screen_type)
{
    // A button that names the bonus number names the game's ("Mega Ball Numbers"), cut to fit
    // inside the button's bevel.
    const Game& game = shell.program().history.game();
    for (const auto& b : screen_type.buttons)
        add_control(std::make_unique<ui::PushButton>(
            b.id, BonusText(b.text, game, b.width - 12), gfx::Rect::from_size(b.x, b.y, b.width, b.height)));
    // A game without bonus numbers has no bonus kind to show.
    if (!game.HasBonus())
        if (auto* bonus = dynamic_cast<ui::PushButton*>(control(1012)))
            bonus->set_enabled(false);
    const ui::MenuTemplate* menu = shell.resources().find_menu(screen_type.menu);
    if (!menu)
        throw ScreenCreationError(ErrorInvalidWindow, "no menu resource " + std::string(screen_type.menu));
    ui::Menu fitted(*menu);
    FitMenuToGame(fitted, shell.program());
    set_menu(std::move(fitted));
}

void AnalyzerWindow::on_paint(gfx::DeviceContext& dc)
{
    if (m_screen_type->screen_state == MainScreen) {
        dc.bit_blt(196, 50, m_shell.resources().picture());
        return;
    }
    if (m_screen_type->paint)
        m_screen_type->paint(dc, m_shell.program());
}

bool AnalyzerWindow::on_command(int id)
{
    if (HandleCommand(*this, id))
        return true;
    // Not taken here: the owner's table may take it (an internal command from a covered screen).
    return ui::Window::on_command(id);
}

void AnalyzerWindow::on_mouse_down(gfx::Point client, ui::Button button)
{
    if (!m_screen_type->mouse)
        return;
    int result = m_screen_type->mouse(m_shell.program(), client, button == ui::Button::Left ? MouseButton::Left : MouseButton::Right);
    if (result == MouseRepaintsChart)
        RepaintChart(*this);
    else if (result != MouseDoesNothing)
        m_shell.SendInternal(result);
}

void AnalyzerWindow::on_close()
{
    // Only the main screen has a system menu: closing it ends the program, once an entry that
    // is not saved is saved or given up.
    if (m_screen_type->screen_state == MainScreen && !AskBeforeLosingEntry(m_shell, [this] { destroy(); }))
        destroy();
}

void RepaintChart(AnalyzerWindow& screen) { screen.invalidate(ChartArea, screen.screen_type().erase_chart); }

} // namespace zemplor
