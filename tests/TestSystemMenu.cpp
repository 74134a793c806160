// The system menu of a main window and of a dialog: opened by a click (and left open, as the
// menu bar's titles are), by press-drag-release, by Alt+Space and from the menu bar with Left;
// every way reaches its Close.
#include "platform/ui/Desktop.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/PopupMenuWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace ui;

namespace {

constexpr MenuItemTemplate kFileItems[] = {{1, "Open"}};
constexpr MenuItemTemplate kViewItems[] = {{2, "Zoom"}};
constexpr MenuItemTemplate kHelpItems[] = {{9, "Help"}};
constexpr PopupTemplate kPopups[] = {{"File", kFileItems}, {"View", kViewItems}, {"Help", kHelpItems, true}};
constexpr MenuTemplate kMenu {"main", kPopups};

// A main window as the program has one: system menu, minimize box and a menu bar.
class MainWindow final : public Window {
public:
    explicit MainWindow(Desktop& d) : Window(d, nullptr, {0, 0, 640, 480}, "Main", {WindowKind::Framed, true, true})
    {
        set_menu(Menu(kMenu));
    }
    void on_close() override { ++closes; }
    int closes = 0;
};

// The desktop with the main window and, when asked, a dialog in front of it.
struct Scene {
    explicit Scene(bool with_dialog)
    {
        main = desktop.open<MainWindow>();
        if (with_dialog) {
            static constexpr ControlTemplate controls[] = {{ControlKind::PushButton, IDOK, "OK", 30, 30, 40, 18}};
            static constexpr DialogTemplate tmpl {"D", "Dialog", 20, 20, 120, 60, controls};
            dialog = run_dialog(desktop, main, tmpl, [this](int r) { dialog_result = r; });
        }
        desktop.paint();
    }
    Window* Target() const { return dialog ? static_cast<Window*>(dialog) : main; }
    // Whether the target's Close ran.
    bool Closed() const { return dialog ? dialog_result == IDCANCEL : main->closes == 1; }

    void Press(gfx::Point p) { Dispatch(Event::mouse_down(p, Button::Left)); }
    void Move(gfx::Point p) { Dispatch(Event::mouse_move(p)); }
    void Release(gfx::Point p) { Dispatch(Event::mouse_up(p, Button::Left)); }
    void Click(gfx::Point p)
    {
        Press(p);
        Release(p);
    }
    void Dispatch(const Event& e)
    {
        desktop.dispatch(e);
        desktop.paint();
    }
    void Key(ui::Key k, bool alt = false)
    {
        KeyEvent e;
        e.key = k;
        e.alt = alt;
        desktop.dispatch(Event::key_down(e));
        desktop.dispatch(Event::key_up(e));
        desktop.paint();
    }
    // Alt pressed and released alone: the menu bar.
    void Alt() { Key(ui::Key::Alt); }

    gfx::Point Box() const
    {
        auto b = Target()->system_box_rect().translated(Target()->frame().top_left());
        return {b.left + b.width() / 2, b.top + b.height() / 2};
    }
    // The box's face as drawn on the screen: grey, or inverted while highlighted.
    gfx::Color BoxFace() const
    {
        auto b = Target()->system_box_rect().translated(Target()->frame().top_left());
        return desktop.framebuffer().pixel(b.left + 1, b.top + 1);
    }
    // Centre of the open drop-down's item of that command.
    gfx::Point Item(int command) const
    {
        EXPECT_FALSE(desktop.open_popups().empty());
        if (desktop.open_popups().empty())
            return {-1, -1};
        const PopupMenuWindow& popup = *desktop.open_popups().back();
        const gfx::Rect f = popup.frame();
        for (int y = f.top; y < f.bottom; ++y) {
            int i = popup.item_at({f.left + 5, y});
            if (i >= 0 && popup.items()[std::size_t(i)].command == command)
                return {f.left + f.width() / 2, y + PopupMenuWindow::ItemHeight / 2};
        }
        ADD_FAILURE() << "no item of command " << command;
        return {-1, -1};
    }
    // Whether the open drop-down is the system menu.
    bool SystemMenuShown() const
    {
        return desktop.open_popups().size() == 1 && desktop.open_popups().back()->items().back().command == SC_CLOSE;
    }
    // Whether the open drop-down is the one of the main window's title number `popup`.
    bool TitleMenuShown(int popup) const
    {
        return desktop.open_popups().size() == 1 &&
            &desktop.open_popups().back()->items() == &main->menu()->popups()[std::size_t(popup)].items;
    }

    Desktop desktop;
    MainWindow* main = nullptr;
    Dialog* dialog = nullptr;
    int dialog_result = 0;
};

constexpr gfx::Color Face {192, 192, 192};
constexpr gfx::Color InvertedFace {63, 63, 63};

struct Way {
    const char* name;
    bool needs_menu_bar;
    std::function<void(Scene&)> input;
};

const Way kWaysToClose[] = {
    {"click the box, then click Close", false,
        [](Scene& s) {
            s.Click(s.Box());
            ASSERT_TRUE(s.SystemMenuShown());
            s.Click(s.Item(SC_CLOSE));
        }},
    {"press on the box, drag to Close, release", false,
        [](Scene& s) {
            s.Press(s.Box());
            s.Move(s.Item(SC_CLOSE));
            s.Release(s.Item(SC_CLOSE));
        }},
    {"Alt+Space, Up to the last item, Enter", false,
        [](Scene& s) {
            s.Key(Key::Space, true);
            ASSERT_TRUE(s.SystemMenuShown());
            s.Key(Key::Up);
            s.Key(Key::Enter);
        }},
    {"Alt, Left to the box, Down, Up, Enter", true,
        [](Scene& s) {
            s.Alt();
            s.Key(Key::Left);
            EXPECT_TRUE(s.desktop.open_popups().empty());
            EXPECT_EQ(s.BoxFace(), InvertedFace);
            s.Key(Key::Down);
            ASSERT_TRUE(s.SystemMenuShown());
            s.Key(Key::Up);
            s.Key(Key::Enter);
        }},
};

TEST(SystemMenu, EveryWayReachesCloseOnTheMainWindowAndOnADialog)
{
    for (bool dialog : {false, true}) {
        for (const auto& way : kWaysToClose) {
            if (dialog && way.needs_menu_bar)
                continue;
            SCOPED_TRACE(std::string(dialog ? "dialog: " : "main window: ") + way.name);
            Scene s(dialog);
            EXPECT_EQ(s.BoxFace(), Face);
            way.input(s);
            EXPECT_TRUE(s.Closed());
            EXPECT_FALSE(s.desktop.menu_open());
            if (!dialog) {
                EXPECT_EQ(s.BoxFace(), Face);
            }
        }
    }
}

TEST(SystemMenu, AClickLeavesItOpenUntilTheBoxOrAnywhereElseIsClicked)
{
    for (bool dialog : {false, true}) {
        SCOPED_TRACE(dialog ? "dialog" : "main window");
        Scene s(dialog);
        s.Click(s.Box());
        EXPECT_TRUE(s.SystemMenuShown());
        EXPECT_EQ(s.BoxFace(), InvertedFace);
        s.Click(s.Box()); // the box again closes it
        EXPECT_FALSE(s.desktop.menu_open());
        EXPECT_EQ(s.BoxFace(), Face);

        s.Click(s.Box());
        s.Click({600, 400}); // elsewhere: closes it and does nothing else
        EXPECT_FALSE(s.desktop.menu_open());
        EXPECT_FALSE(s.Closed());
        EXPECT_EQ(s.BoxFace(), Face);
    }
}

TEST(SystemMenu, LeftAndRightGoRoundTheBarThroughTheBox)
{
    Scene s(false);
    // The highlight of the bar alone.
    s.Key(Key::F10); // on "File"
    s.Key(Key::Left);
    EXPECT_EQ(s.BoxFace(), InvertedFace);
    EXPECT_TRUE(s.desktop.open_popups().empty());
    s.Key(Key::Right); // back on "File"
    EXPECT_EQ(s.BoxFace(), Face);
    s.Key(Key::Down);
    EXPECT_TRUE(s.TitleMenuShown(0));

    // With a drop-down open, the drop-downs themselves, round both ways.
    s.Key(Key::Left);
    EXPECT_TRUE(s.SystemMenuShown());
    EXPECT_EQ(s.BoxFace(), InvertedFace);
    s.Key(Key::Left);
    EXPECT_TRUE(s.TitleMenuShown(2));
    EXPECT_EQ(s.BoxFace(), Face);
    s.Key(Key::Right);
    EXPECT_TRUE(s.SystemMenuShown());
    s.Key(Key::Right);
    EXPECT_TRUE(s.TitleMenuShown(0));

    // Esc goes back a level at a time: from the system menu to its box, then out.
    s.Key(Key::Space, true);
    EXPECT_TRUE(s.SystemMenuShown());
    s.Key(Key::Escape);
    EXPECT_TRUE(s.desktop.menu_open());
    EXPECT_TRUE(s.desktop.open_popups().empty());
    EXPECT_EQ(s.BoxFace(), InvertedFace);
    s.Key(Key::Escape);
    EXPECT_FALSE(s.desktop.menu_open());
    EXPECT_EQ(s.BoxFace(), Face);
    EXPECT_FALSE(s.Closed());
}

TEST(SystemMenu, AltSpaceOpensNothingOnAWindowWithoutOne)
{
    Desktop desktop;
    auto* plain = desktop.open<Window>(nullptr, gfx::Rect {0, 0, 320, 240}, "Plain");
    desktop.paint();
    KeyEvent e;
    e.key = Key::Space;
    e.alt = true;
    desktop.dispatch(Event::key_down(e));
    desktop.dispatch(Event::key_up(e));
    EXPECT_FALSE(desktop.menu_open());
    EXPECT_FALSE(plain->is_destroyed());
}

} // namespace
