#pragma once

#include "platform/ui/Window.h"
#include "screens/ScreenType.h"

namespace zemplor {

class Shell;

// The one window type of every screen: the main screen, the ten first-level screens and the
// three second-level ones. A screen type differs only by its ScreenType (paint step, menu,
// buttons, mouse handler); every screen carries the same command table.
class AnalyzerWindow final : public ui::Window {
public:
    // Throws ScreenCreationError when the window cannot be made (its menu resource is missing).
    AnalyzerWindow(ui::Desktop& desktop, Shell& shell, AnalyzerWindow* parent, const ScreenType& screen_type);

    [[nodiscard]] const ScreenType& screen_type() const { return *m_screen_type; }
    [[nodiscard]] Shell& shell() { return m_shell; }
    [[nodiscard]] AnalyzerWindow* parent() const { return m_parent; }

    void on_paint(gfx::DeviceContext& dc) override;
    bool on_command(int id) override;
    void on_mouse_down(gfx::Point client, ui::Button button) override;
    void on_close() override;

private:
    Shell& m_shell;
    AnalyzerWindow* m_parent;
    const ScreenType* m_screen_type;
};

// A shared command repaints ChartArea (screens/ScreenType.h).
void RepaintChart(AnalyzerWindow& screen);

} // namespace zemplor
