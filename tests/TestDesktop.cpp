// The windowing layer on its own: a small window with a menu, buttons and a dialog, driven by
// the same events a backend delivers.
#include "platform/ui/Desktop.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Metrics.h"
#include "platform/ui/PopupMenuWindow.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/StaticControls.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace ui;

namespace {

// The entry with id 0 and no text is the separator, so "Greyed" is the third row of the popup.
constexpr MenuItemTemplate kFileItems[] = {{1, "Open"}, {0, ""}, {2, "Greyed"}};
constexpr MenuItemTemplate kSubItems[] = {{31, "Thirty-one"}, {32, "Thirty-two"}};
constexpr PopupTemplate kSub {"Numbers", kSubItems};
// "Numbers" has id 0 as well, but its pointer to kSub makes it a cascade.
constexpr MenuItemTemplate kPickItems[] = {{0, "Numbers", &kSub}, {33, "Thirty-three"}};
constexpr MenuItemTemplate kHelpItems[] = {{9, "Help"}};
// The true on "Help" sends its title to the right end of the bar.
constexpr PopupTemplate kPopups[] = {{"File", kFileItems}, {"Pick", kPickItems}, {"Help", kHelpItems, true}};
constexpr MenuTemplate kMenu {"test", kPopups};

// Stands in for an application window: it records the commands, clicks and paint steps it
// receives, and the tests compare those records. Its 640 by 480 frame starts at the origin, so
// window and screen coordinates agree until a test moves it.
class TestWindow final : public Window {
public:
    TestWindow(Desktop& d, Window* owner)
        : Window(d, owner, {0, 0, 640, 480}, "Test")
    {
        set_menu(Menu(kMenu));
        // The item is greyed on the window's own menu, so this has to follow set_menu.
        menu()->set_enabled(2, false);
        add_control(std::make_unique<PushButton>(100, "Press", gfx::Rect {10, 300, 110, 340}));
        add_control(std::make_unique<PushButton>(101, "Other", gfx::Rect {120, 300, 220, 340}));
    }
    bool on_command(int id) override
    {
        commands.push_back(id);
        return true;
    }
    void on_mouse_down(gfx::Point p, Button b) override { clicks.push_back({p, b}); }
    void on_paint(gfx::DeviceContext& dc) override
    {
        ++paints;
        // The square covers pixels 0 to 49 both ways and leaves the rest to the background, so a
        // test can tell painted pixels from erased ones.
        dc.fill_rect({0, 0, 50, 50}, {255, 0, 0});
        // The function is taken out before it is called, so a paint step that it causes in turn
        // does not run it again.
        if (during_paint)
            std::exchange(during_paint, nullptr)();
    }

    std::function<void()> during_paint; // run once, by the next paint step
    std::vector<int> commands;
    std::vector<std::pair<gfx::Point, Button>> clicks;
    int paints = 0;
};

class DesktopTest : public ::testing::Test {
protected:
    // Nothing is painted yet; a test that looks at pixels calls paint() first.
    DesktopTest() { window = desktop.open<TestWindow>(nullptr); }
    // Takes a screen point. Painting after the release brings the screen up to date before the
    // test looks at it or sends the next event.
    void Click(gfx::Point p, Button b = Button::Left)
    {
        desktop.dispatch(Event::mouse_down(p, b));
        desktop.dispatch(Event::mouse_up(p, b));
        desktop.paint();
    }
    void Key(Key k, bool alt = false)
    {
        KeyEvent e;
        e.key = k;
        e.alt = alt;
        desktop.dispatch(Event::key_down(e));
        desktop.dispatch(Event::key_up(e));
        desktop.paint();
    }
    // Title rectangles come from the menu's layout, so that runs first. The offset of 3 and 5
    // pixels puts the point inside the title and off its edge.
    gfx::Point TitleOf(int popup)
    {
        window->menu()->layout(window->menu_bar_rect());
        auto r = window->menu()->popups()[std::size_t(popup)].title_rect;
        return {r.left + 3, r.top + 5};
    }

    Desktop desktop;
    TestWindow* window = nullptr;
};

TEST_F(DesktopTest, FrameMetricsGiveTheClientArea)
{
    // The frame takes one pixel at the left, right and bottom, and 39 rows at the top with caption
    // and menu bar. Screen points are therefore client points plus (1, 39), which the other tests
    // count on.
    EXPECT_EQ(window->client_rect(), (gfx::Rect {1, 39, 639, 479}));
    desktop.paint();
    // Caption of the active window: navy; client painted by the paint step.
    EXPECT_EQ(desktop.framebuffer().pixel(300, 5), (gfx::Color {0, 0, 128}));
    EXPECT_EQ(desktop.framebuffer().pixel(1, 39), (gfx::Color {255, 0, 0}));
    // Screen (51, 39) is client (50, 0), the first pixel to the right of the red square, so the
    // erased background shows there.
    EXPECT_EQ(desktop.framebuffer().pixel(51, 39), (gfx::Color {192, 192, 192}));
}

TEST_F(DesktopTest, ButtonFiresOnReleaseInsideOnly)
{
    desktop.paint();
    Click({50, 339}); // client (49, 300)
    EXPECT_EQ(window->commands, std::vector<int> {100});
    // Pressed on the button, released outside: nothing.
    desktop.dispatch(Event::mouse_down({50, 339}, Button::Left));
    // Client y is 200 - 39 = 161, well above the button, whose top is at 300.
    desktop.dispatch(Event::mouse_move({50, 200}));
    desktop.dispatch(Event::mouse_up({50, 200}, Button::Left));
    EXPECT_EQ(window->commands, std::vector<int> {100});
    // Space presses the focused button.
    Key(Key::Tab);
    // Tab moves the focus from "Press" to "Other", so Space sends 101. The list also shows that
    // the abandoned press sent nothing late.
    Key(Key::Space);
    EXPECT_EQ(window->commands, (std::vector<int> {100, 101}));
}

TEST_F(DesktopTest, ClientClicksArriveInClientCoordinates)
{
    Click({101, 139}, Button::Right);
    ASSERT_EQ(window->clicks.size(), 1u);
    EXPECT_EQ(window->clicks[0].first, (gfx::Point {100, 100}));
    EXPECT_EQ(window->clicks[0].second, Button::Right);
    // Outside every window, and on the frame, nothing arrives.
    Click({0, 0});
    // (0, 0) is on the window's frame, and (700, 500) is beyond its 640 by 480 pixels.
    Click({700, 500});
    EXPECT_EQ(window->clicks.size(), 1u);
}

TEST_F(DesktopTest, MenuByMouseSendsEnabledItemsOnly)
{
    desktop.paint();
    Click(TitleOf(0));
    ASSERT_EQ(desktop.open_popups().size(), 1u);
    auto* popup = desktop.open_popups()[0];
    auto origin = popup->client_origin();
    // Below the origin come "Open", one item high, and the separator; 5 more pixels reach into
    // "Greyed". The click must neither send a command nor close the menu.
    Click({origin.x + 10, origin.y + PopupMenuWindow::ItemHeight + PopupMenuWindow::SeparatorHeight + 5}); // "Greyed"
    EXPECT_TRUE(window->commands.empty());
    EXPECT_TRUE(desktop.menu_open());
    Click({origin.x + 10, origin.y + 5}); // "Open"
    EXPECT_EQ(window->commands, std::vector<int> {1});
    EXPECT_FALSE(desktop.menu_open());
}

TEST_F(DesktopTest, HelpPopupStandsAtTheRightEnd)
{
    window->menu()->layout(window->menu_bar_rect());
    // 639 is the right edge of the client area too, so the title ends where the frame begins.
    EXPECT_EQ(window->menu()->popups()[2].title_rect.right, 639);
    EXPECT_LT(window->menu()->popups()[1].title_rect.right, window->menu()->popups()[2].title_rect.left);
}

TEST_F(DesktopTest, MenuByKeyboardWithCascade)
{
    // F10 enters the bar at "File", so one step to the right reaches "Pick". Key::F10 still means
    // the enum here although the fixture has a method Key, since a name before :: is looked up as
    // a type or namespace.
    Key(Key::F10);
    Key(Key::Right);  // "Pick"
    Key(Key::Down);   // opens it on "Numbers"
    Key(Key::Right);  // opens the cascade on "Thirty-one"
    Key(Key::Down);   // "Thirty-two"
    Key(Key::Enter);
    EXPECT_EQ(window->commands, std::vector<int> {32});
    EXPECT_FALSE(desktop.menu_open());
    // Alt pressed and released by itself, then Escape, must leave no menu open.
    Key(Key::Alt);
    Key(Key::Escape);
    EXPECT_FALSE(desktop.menu_open());
}

// A greyed cascade does nothing: the pointer over it and a click on it neither open nor highlight
// it, and the keys pass over it.
TEST_F(DesktopTest, GreyedCascadeNeitherOpensNorHighlights)
{
    // The cascade shares id 0 with the separator in "File", so it is reached by its position and
    // not by an id.
    window->menu()->popups()[1].items[0].enabled = false;
    desktop.paint();
    Click(TitleOf(1));
    ASSERT_EQ(desktop.open_popups().size(), 1u);
    auto* popup = desktop.open_popups()[0];
    const gfx::Point cascade {popup->client_origin().x + 10, popup->client_origin().y + 5};
    desktop.dispatch(Event::mouse_move(cascade));
    EXPECT_EQ(desktop.open_popups().size(), 1u);
    // A hot() of -1 means that no row is highlighted.
    EXPECT_EQ(popup->hot(), -1);
    Click(cascade);
    EXPECT_EQ(desktop.open_popups().size(), 1u);
    EXPECT_EQ(popup->hot(), -1);
    EXPECT_TRUE(desktop.menu_open());

    // Down and Up stay on "Thirty-three"; Right goes on along the bar instead of opening it.
    Key(Key::Down);
    // With row 0 greyed, row 1 is the one row the keys can stop at, so Down and Up both end there.
    EXPECT_EQ(popup->hot(), 1);
    Key(Key::Up);
    EXPECT_EQ(popup->hot(), 1);
    Key(Key::Enter);
    EXPECT_EQ(window->commands, std::vector<int> {33});

    // Enabled again, it opens as before.
    window->menu()->popups()[1].items[0].enabled = true;
    Click(TitleOf(1));
    // Enter closed the earlier popup, so the pointer has to be fetched again. The point in cascade
    // still fits, because the new popup opens under the same title.
    popup = desktop.open_popups()[0];
    desktop.dispatch(Event::mouse_move(cascade));
    // Moving the pointer there is enough: the cascade is the second open popup, and its row stays
    // highlighted in the first.
    EXPECT_EQ(desktop.open_popups().size(), 2u);
    EXPECT_EQ(popup->hot(), 0);
}

TEST_F(DesktopTest, ChooseMenuCommandRefusesGreyedAndMissingItems)
{
    EXPECT_FALSE(desktop.choose_menu_command(window, 2));
    EXPECT_FALSE(desktop.choose_menu_command(window, 77));
    // Item 31 is inside the cascade, so the search goes down into submenus, and no popup has to be
    // open for it.
    EXPECT_TRUE(desktop.choose_menu_command(window, 31));
    EXPECT_EQ(window->commands, std::vector<int> {31});
}

TEST_F(DesktopTest, InvalidateWithoutEraseKeepsOtherPixels)
{
    desktop.paint();
    auto dc = window->get_dc();
    // Drawn outside a paint step, so on_paint would not bring this square back if something erased
    // it.
    dc.fill_rect({100, 100, 110, 110}, {0, 255, 0});
    int paints = window->paints;
    // The part to repaint, 0 to 20, does not touch the green square at 100 to 110, and false asks
    // for no erase. The paint step refills just the red square, so screen (106, 144), which is
    // client (105, 105), must stay green.
    window->invalidate({0, 0, 20, 20}, false);
    desktop.paint();
    EXPECT_EQ(window->paints, paints + 1);
    EXPECT_EQ(desktop.framebuffer().pixel(101 + 5, 139 + 5), (gfx::Color {0, 255, 0}));
}

TEST_F(DesktopTest, ModalDialogBlocksTheWindowUnderItAndRepaintsItAfter)
{
    // The template refers to this array, and a constexpr object can refer only to static storage,
    // hence static on both.
    static constexpr ControlTemplate controls[] = {
        {ControlKind::Text, -1, "A text that is long enough to wrap onto a second line here.", 6, 6, 100, 20},
        {ControlKind::PushButton, IDOK, "OK", 30, 30, 40, 18}};
    static constexpr DialogTemplate tmpl {"T", "About ", 20, 20, 120, 60, controls};
    desktop.paint();
    int result = 0;
    // The call returns while the dialog is still open, and the answer comes later through the
    // callback. That lets the test go on sending events; result has to live until then.
    auto* d = run_dialog(desktop, window, tmpl, [&](int r) { result = r; });
    desktop.paint();
    // The trailing space of the caption is kept.
    EXPECT_EQ(d->caption(), "About ");
    Click({50, 339}); // the window's button, under... or beside the dialog: blocked either way
    Click({400, 400});
    EXPECT_TRUE(window->commands.empty());
    EXPECT_TRUE(window->clicks.empty());
    int paints = window->paints;
    // Enter presses OK and ends the dialog, so d is not used from here on.
    Key(Key::Enter);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(desktop.top_window(), window);
    EXPECT_GT(window->paints, paints); // what the dialog covered is painted again
    Click({101, 139});
    EXPECT_EQ(window->clicks.size(), 1u);
}

TEST_F(DesktopTest, MessageBoxYesNo)
{
    int result = 0;
    message_box(desktop, window, "Application Error", "Error code = 1. Continue?", MessageBoxButtons::YesNo, [&](int r) { result = r; });
    desktop.paint();
    // result starts at 0 and stays there until the callback runs, so 0 means that the box is still
    // waiting.
    Key(Key::Escape); // a question waits for its answer
    EXPECT_EQ(result, 0);
    // Tab moves from Yes to No, and Enter then presses the button with the focus.
    Key(Key::Tab);
    Key(Key::Enter);
    EXPECT_EQ(result, IDNO);
}

TEST_F(DesktopTest, AMessageBoxNeverGrowsBeyondTheDesktop)
{
    const auto& font = gfx::BitmapFont::system();
    std::string many_lines;
    for (int i = 0; i < 200; ++i)
        many_lines += "Line " + std::to_string(i) + " of a message that goes on and on.\n";
    struct Case {
        const char* what;
        std::string text;
        bool cut; // the text is taller than the desktop
    };
    // Words without a space can't wrap at one and have to be broken. 200 letters still fit once
    // broken; 2048 letters and the 200 lines are too tall and must be cut.
    const Case cases[] = {
        {"a short message", "The entry could not be saved.", false},
        {"a word of 200 characters", "Some stored entries could not be used: \"" + std::string(200, 'W') + "\" (bad date).", false},
        {"a word of 2 KB", "Some stored entries could not be used: \"" + std::string(2048, 'W') + "\" (bad date).", true},
        {"a word of 100 KB", std::string(100 * 1024, 'x'), true},
        {"200 lines", many_lines, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int result = 0;
        // Each box is closed by the Enter at the end of its round, so the next one opens over the
        // same window again.
        Dialog* box = message_box(desktop, window, "Caption", c.text, MessageBoxButtons::Ok, [&](int r) { result = r; });
        desktop.paint();
        EXPECT_TRUE(desktop.rect().contains(box->frame())) << box->frame().width() << " x " << box->frame().height();
        // Every line of the text stands inside the box.
        const auto* text = dynamic_cast<const StaticText*>(box->controls().at(0).get());
        // The cast gives null if the first control is not the text, and the lines below read
        // through the pointer.
        ASSERT_NE(text, nullptr);
        // Wraps the text again at the control's own width, to count the lines it needs and to
        // measure each of them against the rectangle.
        const auto lines = WrapParagraphs(font, text->text(), text->rect().width(), LongWords::Break);
        EXPECT_LE(int(lines.size()) * font.height(), text->rect().height());
        for (const auto& line : lines)
            EXPECT_LE(font.text_width(line), text->rect().width()) << line;
        // None of the messages ends in three dots itself, so the dots show that text was cut, and
        // their absence that it was kept whole.
        EXPECT_EQ(text->text().ends_with("..."), c.cut);
        Key(Key::Enter);
        EXPECT_EQ(result, IDOK);
    }
}

TEST_F(DesktopTest, ClosingAnOwnerClosesWhatItOwns)
{
    auto* child = desktop.open<TestWindow>(window);
    EXPECT_EQ(desktop.active_window(), child);
    window->destroy();
    // The list is checked after collect(), which clears away destroyed windows. Neither window nor
    // child may be used after this.
    desktop.collect();
    EXPECT_TRUE(desktop.windows().empty());
}

// A plain window whose every paint gives its client a new colour, so that a stale copy shows.
class Panel final : public Window {
public:
    Panel(Desktop& d, Window* owner, const gfx::Rect& frame)
        : Window(d, owner, frame, "Panel")
    {
    }
    void on_paint(gfx::DeviceContext& dc) override
    {
        ++paints;
        // Red goes 40, 80, 120 and so on, and wraps at 256: the seventh paint gives 280 - 256 =
        // 24. A value comes back only after 32 paints, more than these tests make. The rectangle
        // is larger than any panel here and is clipped to the client.
        dc.fill_rect({0, 0, 1000, 1000}, {std::uint8_t(40 * paints), 0, 200});
    }
    int paints = 0;
};

// A paint step that draws through a context of its own before its paint context: the erase the
// paint context waits with must not come over that drawing.
TEST(DesktopPaint, DrawingOutsideThePaintContextStaysOnTopOfTheErase)
{
    class Drawer final : public Window {
    public:
        explicit Drawer(Desktop& d) : Window(d, nullptr, {0, 0, 200, 150}, "Drawer") { }
        void on_paint(gfx::DeviceContext& dc) override
        {
            // Goes through a second context while dc has not drawn yet, so the erase is still
            // waiting at this point.
            get_dc().fill_rect({10, 10, 20, 20}, {0, 255, 0});
            // The first drawing through dc. The erase must be done by now without covering the
            // green square.
            dc.set_pixel(50, 50, {255, 0, 0});
        }
    };
    Desktop desktop;
    auto* w = desktop.open<Drawer>();
    desktop.paint();
    const gfx::Framebuffer client = w->client_pixels();
    EXPECT_EQ(client.pixel(15, 15), (gfx::Color {0, 255, 0}));
    EXPECT_EQ(client.pixel(50, 50), (gfx::Color {255, 0, 0}));
    // Nothing draws at this pixel, so it shows that the erase did take place.
    EXPECT_EQ(client.pixel(100, 100), w->background());
}

// The desktop composes only what changed, and only from the topmost window that covers it; the
// screen must still be every window's surface laid over the background in z-order.
TEST_F(DesktopTest, TheScreenIsAlwaysEveryWindowInZOrder)
{
    // Builds the whole screen the simple way: the background, then each window's surface from the
    // bottom up, so that later ones cover earlier ones. It relies on windows() being in that order
    // and holding the open menu popups too.
    auto expected = [&] {
        gfx::Framebuffer fb(640, 480, metrics::DesktopBackground);
        for (Window* w : desktop.windows())
            fb.blit(w->surface(), w->frame().top_left());
        return fb;
    };
    // Filled in by the second step and used by later ones through the reference, so the steps
    // can't be reordered freely.
    Panel* panel = nullptr;
    // Each step starts from the screen the one before it left. Moving the panel to (560, 400) puts
    // its right edge at 760 and its bottom at 550, which tests clipping at both edges of the
    // screen.
    const struct {
        const char* what;
        std::function<void()> step;
    } steps[] = {
        {"first paint", [] {}},
        {"a smaller window on top", [&] { panel = desktop.open<Panel>(window, gfx::Rect {100, 100, 300, 250}); }},
        {"drawing under it outside a paint", [&] { window->get_dc().fill_rect({50, 50, 200, 150}, {0, 255, 0}); }},
        {"the window moved", [&] { panel->move_to({250, 200}); }},
        {"moved partly off the screen", [&] { panel->move_to({560, 400}); }},
        {"a part painted again below it", [&] { window->invalidate({500, 300, 638, 440}, true); }},
        {"its own repaint", [&] { panel->invalidate_client(); }},
        {"a button held down", [&] { desktop.dispatch(Event::mouse_down({50, 339}, Button::Left)); }},
        {"and let go", [&] { desktop.dispatch(Event::mouse_up({50, 339}, Button::Left)); }},
        {"the menu opened", [&] { Key(Key::F10); Key(Key::Down); }},
        {"its cascade", [&] { Key(Key::Right); Key(Key::Down); Key(Key::Right); }},
        {"the menu closed", [&] { Key(Key::Escape); Key(Key::Escape); Key(Key::Escape); }},
        {"a message box", [&] { message_box(desktop, window, "Note", "Composed?", MessageBoxButtons::Ok); }},
        {"the message box closed", [&] { Key(Key::Enter); }},
        {"the window below moved, showing the background", [&] { window->move_to({60, 40}); }},
        {"the small window over the background", [&] { panel->move_to({0, 0}); }},
        {"the small window closed", [&] { panel->destroy(); }},
        {"the window back in place", [&] { window->move_to({0, 0}); }},
        {"an exposed screen", [&] { desktop.dispatch(Event {}); /* an Expose */ }},
    };
    for (const auto& s : steps) {
        s.step();
        desktop.paint();
        // An assertion, because after one wrong screen the later comparisons would say little.
        ASSERT_TRUE(desktop.framebuffer() == expected()) << "after " << s.what;
    }
}

// A window that covers the whole screen with nothing above it draws straight onto the screen. The
// screen must show what it shows on a desktop one pixel larger, where no window covers all of it
// and every window is composed from its own surface.
TEST(DesktopScreenWindow, TheScreenIsWhatComposingEveryWindowGives)
{
    // One desktop with the windows the steps work on. Two of them go through the same steps, so
    // whatever differs between them comes from the size of the desktop.
    struct Run {
        explicit Run(gfx::Size size) : desktop(nullptr, size) { a = desktop.open<TestWindow>(nullptr); }
        // The parameter is written ui::Key because the method's own name hides the enum inside
        // this struct.
        void Key(ui::Key k)
        {
            KeyEvent e;
            e.key = k;
            desktop.dispatch(Event::key_down(e));
            desktop.dispatch(Event::key_up(e));
            desktop.paint();
        }
        Desktop desktop;
        TestWindow* a = nullptr;
        TestWindow* b = nullptr;
        Panel* panel = nullptr;
    };
    // The windows of 640 by 480 cover the first desktop exactly. On the second, one column and one
    // row stay free, so no window ever covers it all.
    Run direct({640, 480}), composed({641, 481});
    // Each step receives its Run and captures nothing from outside, because it is carried out
    // twice, once on each desktop.
    const struct {
        const char* what;
        std::function<void(Run&)> step;
    } steps[] = {
        {"first paint", [](Run&) {}},
        {"a second window over the whole screen", [](Run& r) { r.b = r.desktop.open<TestWindow>(r.a); }},
        {"a part of it painted again", [](Run& r) { r.b->invalidate({10, 10, 100, 100}, true); }},
        {"a button held down", [](Run& r) { r.desktop.dispatch(Event::mouse_down({50, 339}, Button::Left)); }},
        {"and let go", [](Run& r) { r.desktop.dispatch(Event::mouse_up({50, 339}, Button::Left)); }},
        {"drawing outside a paint", [](Run& r) { r.b->get_dc().fill_rect({200, 200, 260, 240}, {0, 255, 0}); }},
        {"the menu opened over it", [](Run& r) { r.Key(Key::F10); r.Key(Key::Down); }},
        {"the screen composed again under the menu", [](Run& r) { r.desktop.mark_dirty(); }},
        {"drawing under the open menu", [](Run& r) { r.b->get_dc().fill_rect({0, 30, 300, 60}, {0, 0, 255}); }},
        {"the menu closed", [](Run& r) { r.Key(Key::Escape); r.Key(Key::Escape); r.Key(Key::Escape); }},
        {"a window opened by a paint step",
            [](Run& r) {
                // The new panel appears while b is being painted, so b stops being the topmost
                // window in the middle of its own drawing. Capturing r is sound because the paint
                // follows in the same round of the loop, while the Run still exists.
                r.b->during_paint = [&r] { r.panel = r.desktop.open<Panel>(r.b, gfx::Rect {100, 100, 300, 250}); };
                // Without an invalid part b would have no paint step to run the function.
                r.b->invalidate({0, 0, 20, 20});
            }},
        {"the window under it moved", [](Run& r) { r.b->move_to({30, 20}); }},
        {"and back", [](Run& r) { r.b->move_to({0, 0}); }},
        {"the window under it painted again", [](Run& r) { r.b->invalidate_client(); }},
        {"the small window moved", [](Run& r) { r.panel->move_to({400, 300}); }},
        {"the small window closed", [](Run& r) { r.panel->destroy(); }},
        {"the second window closed", [](Run& r) { r.b->destroy(); }},
        {"the first window moved", [](Run& r) { r.a->move_to({60, 40}); }},
        {"and back", [](Run& r) { r.a->move_to({0, 0}); }},
        {"a message box", [](Run& r) { message_box(r.desktop, r.a, "Note", "Composed?", MessageBoxButtons::Ok); }},
        {"the message box closed", [](Run& r) { r.Key(Key::Enter); }},
        {"the whole screen composed again", [](Run& r) { r.desktop.mark_dirty(); }},
    };
    for (const auto& s : steps) {
        for (Run* r : {&direct, &composed}) {
            s.step(*r);
            r->desktop.paint();
        }
        // Cuts the larger screen to 640 by 480, dropping its extra column and row, since the two
        // framebuffers need the same size to compare equal.
        gfx::Framebuffer shown(640, 480);
        shown.blit(composed.desktop.framebuffer(), {0, 0});
        ASSERT_TRUE(direct.desktop.framebuffer() == shown) << "after " << s.what;
    }
    // Equal pixels could hide extra work: both ways must also ask the first window to paint
    // equally often. The second window is closed by now, so its count can't be read.
    EXPECT_EQ(direct.a->paints, composed.a->paints);
}

} // namespace

