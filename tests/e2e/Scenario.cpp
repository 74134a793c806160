/*
 * Writes down clicks, keys and expected frames while applying the input to a headless driver at
 * once. Targets are looked up in the driver's front window or open drop-down, so each lookup
 * depends on the steps before it, and the order of calls matters. A target or step that fails is
 * reported through gtest and clears m_ok, which nothing here sets again. ShotSteps later turns the
 * same list into arguments for the headless renderer.
 */
#include "tests/e2e/Scenario.h"

#include "platform/ui/Control.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/PopupMenuWindow.h"

#include <gtest/gtest.h>

#include <sstream>

namespace e2e {

namespace {

zemplor::Driver::Options MirrorOptions(const std::filesystem::path& mirror_dir, const std::filesystem::path& seed_dir)
{
    // Emptied first so that entries of an earlier run cannot change what the mirror shows.
    // seed_dir must therefore lie outside mirror_dir, or it would be gone before the copy.
    std::filesystem::remove_all(mirror_dir);
    std::filesystem::create_directories(mirror_dir);
    if (!seed_dir.empty())
        std::filesystem::copy(seed_dir, mirror_dir, std::filesystem::copy_options::recursive);
    zemplor::Driver::Options options;
    options.clock = Scenario::Clock;
    options.data_dir = mirror_dir;
    return options;
}

gfx::Point Centre(const gfx::Rect& r) { return {r.left + r.width() / 2, r.top + r.height() / 2}; }

// Where a drop-down shows item i: the middle of the rows item_at gives it, at the middle of the width.
std::optional<gfx::Point> ItemPoint(const ui::PopupMenuWindow& popup, int item)
{
    const gfx::Rect f = popup.frame();
    const int x = f.left + f.width() / 2;
    // The popup is probed row by row, since item_at is the only source used for an item's extent;
    // -1 means no row has matched yet. Rows 40 to 57, for instance, give y = 48.
    int first = -1, last = -1;
    for (int y = f.top; y < f.bottom; ++y)
        if (popup.item_at({x, y}) == item) {
            if (first < 0)
                first = y;
            last = y;
        }
    if (first < 0)
        return std::nullopt;
    return gfx::Point {x, (first + last) / 2};
}

} // namespace

Scenario::Scenario(const std::filesystem::path& mirror_dir, const std::filesystem::path& seed_dir)
    : m_mirror(std::make_unique<zemplor::Driver>(MirrorOptions(mirror_dir, seed_dir)))
{
}

void Scenario::Mirror(const std::vector<std::string>& words)
{
    std::ostringstream ignored;
    // Callers record the step before coming here, so a refused step stays in m_steps and only m_ok
    // tells that the scenario is unusable.
    if (auto error = m_mirror->Step(words, ignored); !error.empty()) {
        ADD_FAILURE() << "the headless program refused a step: " << error;
        m_ok = false;
    }
}

void Scenario::ScreenClick(gfx::Point desktop, bool right)
{
    m_steps.push_back({right ? Step::Kind::RightClick : Step::Kind::Click, desktop, {}, {}});
    Mirror({right ? "screen-rclick" : "screen-click", std::to_string(desktop.x), std::to_string(desktop.y)});
}

void Scenario::Click(int x, int y)
{
    ui::Window* front = m_mirror->Front();
    if (!front) {
        ADD_FAILURE() << "no window to click at " << gfx::Point {x, y};
        m_ok = false;
        return;
    }
    // Steps are kept in desktop pixels, so the client origin is added here: with an origin of (1,
    // 39), client (78, 178) is recorded as (79, 217).
    ScreenClick(gfx::Point {x, y}.translated(front->client_origin()));
}

void Scenario::RightClick(int x, int y)
{
    ui::Window* front = m_mirror->Front();
    if (!front) {
        ADD_FAILURE() << "no window to right-click at " << gfx::Point {x, y};
        m_ok = false;
        return;
    }
    ScreenClick(gfx::Point {x, y}.translated(front->client_origin()), true);
}

void Scenario::Button(int id)
{
    ui::Window* front = m_mirror->Front();
    ui::Control* button = front ? front->control(id) : nullptr;
    if (!button) {
        ADD_FAILURE() << "the front window \"" << (front ? front->caption() : "") << "\" has no button " << id;
        m_ok = false;
        return;
    }
    // The control's rectangle is in client pixels, hence the shift by the client origin, whereas
    // menu titles and the system box are shifted by the frame's corner.
    ScreenClick(Centre(button->rect()).translated(front->client_origin()));
}

void Scenario::Menu(const std::string& title, int command)
{
    ui::Window* front = m_mirror->Front();
    const ui::Menu* menu = front ? front->menu() : nullptr;
    const ui::MenuPopup* popup = nullptr;
    if (menu)
        for (const auto& p : menu->popups())
            if (p.title == title)
                popup = &p;
    if (!popup) {
        ADD_FAILURE() << "the front window \"" << (front ? front->caption() : "") << "\" has no menu \"" << title << "\"";
        m_ok = false;
        return;
    }
    // Titles are laid out in window pixels.
    ScreenClick(Centre(popup->title_rect).translated(front->frame().top_left()));
    // The mirror has already handled the click on the title, so its drop-down is the one ClickItem
    // now finds open.
    ClickItem(command);
}

void Scenario::SystemBox()
{
    ui::Window* front = m_mirror->Front();
    // An empty rectangle is how a window without the box shows up here.
    if (!front || front->system_box_rect().is_empty()) {
        ADD_FAILURE() << "the front window \"" << (front ? front->caption() : "") << "\" has no system menu";
        m_ok = false;
        return;
    }
    ScreenClick(Centre(front->system_box_rect()).translated(front->frame().top_left()));
}

void Scenario::ClickItem(int command)
{
    const auto& open = m_mirror->shell().desktop().open_popups();
    if (!m_ok || open.empty()) {
        ADD_FAILURE() << "no drop-down menu opened for command " << command;
        m_ok = false;
        return;
    }
    // The last open popup is the innermost one, which is where a cascading menu continues after
    // its parent item is clicked.
    const ui::PopupMenuWindow& popup = *open.back();
    const auto& items = popup.items();
    for (int i = 0; i < int(items.size()); ++i) {
        const auto& item = items[std::size_t(i)];
        // An item that opens a submenu never counts as the target itself, even if its own command
        // matches; it is clicked only when a direct entry of its submenu has the command. Deeper
        // levels are not searched.
        bool here = item.command == command && !item.has_submenu();
        bool inside = false;
        for (const auto& sub : item.submenu)
            inside = inside || sub.command == command;
        if (!here && !inside)
            continue;
        auto at = ItemPoint(popup, i);
        if (!at)
            break;
        // The click may close or open popups, so popup and items must not be used after it. That
        // is why inside is worked out beforehand and the recursive call fetches the open popups
        // afresh. For command 617 in a cascading menu, the first pass clicks the parent item and
        // the second the entry itself.
        ScreenClick(*at);
        if (inside)
            ClickItem(command);
        return;
    }
    ADD_FAILURE() << "the drop-down menu holds no item of command " << command;
    m_ok = false;
}

void Scenario::Key(const std::string& name)
{
    m_steps.push_back({Step::Kind::Key, {}, name, {}});
    Mirror({"key", name});
}

void Scenario::Expect(const std::string& label, std::vector<Mask> masks)
{
    // The label names the frame's files.
    for (const auto& s : m_steps)
        if (s.kind == Step::Kind::Expect && s.name == label) {
            ADD_FAILURE() << "two frames are labelled \"" << label << "\"";
            m_ok = false;
        }
    // Only recorded: the mirror is not touched, as a frame changes nothing in the program. A
    // repeated label is added too, but m_ok is already false by then.
    m_steps.push_back({Step::Kind::Expect, {}, label, std::move(masks)});
}

std::vector<std::string> Scenario::ShotSteps(const std::filesystem::path& shot_dir) const
{
    std::vector<std::string> out;
    for (const auto& s : m_steps) {
        switch (s.kind) {
        case Step::Kind::Click:
        case Step::Kind::RightClick:
            // A click is one argument with spaces inside, such as "screen-click 79 217", while a
            // shot takes two, the word and the path. Masks are not passed on.
            out.push_back((s.kind == Step::Kind::Click ? "screen-click " : "screen-rclick ") + std::to_string(s.at.x) + " " +
                std::to_string(s.at.y));
            break;
        case Step::Kind::Key:
            out.push_back("key " + s.name);
            break;
        case Step::Kind::Expect:
            out.push_back("shot");
            out.push_back((shot_dir / (s.name + ".png")).string());
            break;
        }
    }
    return out;
}

} // namespace e2e
