#pragma once

#include "shell/Driver.h"
#include "tests/e2e/FrameCompare.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace e2e {

// A user's session written down as input at desktop pixels, with the frames to look at on the
// way. A headless copy of the program (the mirror) follows every step as it is written, so that
// buttons and menu items are found where the screen in front has them.
class Scenario {
public:
    struct Step {
        enum class Kind { Click, RightClick, Key, Expect };
        Kind kind = Kind::Click;
        gfx::Point at;            // desktop pixels, for clicks
        std::string name;         // the key, or the label of the frame
        std::vector<Mask> masks;  // desktop pixels, for frames
    };

    // The fixed time of day of the headless runs (seconds since midnight).
    static constexpr int Clock = 36000;

    // The mirror keeps its entries in mirror_dir, which starts as a copy of seed_dir (when given).
    Scenario(const std::filesystem::path& mirror_dir, const std::filesystem::path& seed_dir = {});

    // A push button of the front window, clicked at its centre.
    void Button(int id);
    // Client pixels of the front window.
    void Click(int x, int y);
    void RightClick(int x, int y);
    void ScreenClick(gfx::Point desktop, bool right = false);
    // Opens the pop-up with that title in the front window's menu bar and clicks the item of that
    // command in it, through the cascading pop-up that holds it if needed.
    void Menu(const std::string& title, int command);
    // The front window's system-menu box, clicked at its centre.
    void SystemBox();
    // The item of that command in the drop-down menu open now.
    void Item(int command) { ClickItem(command); }
    // A key by a name that both X and the driver know ("Return", "Escape", "alt+F4").
    void Key(const std::string& name);
    // The frame that both programs must show now.
    void Expect(const std::string& label, std::vector<Mask> masks = {});

    [[nodiscard]] const std::vector<Step>& steps() const { return m_steps; }
    [[nodiscard]] zemplor::Driver& mirror() { return *m_mirror; }
    // False once a step could not be written (no such button or item): the failure is reported.
    [[nodiscard]] bool ok() const { return m_ok; }

    // The arguments of zemplor-shot for the same input, with a shot into shot_dir/<label>.png at
    // every expected frame.
    [[nodiscard]] std::vector<std::string> ShotSteps(const std::filesystem::path& shot_dir) const;

private:
    void Mirror(const std::vector<std::string>& words);
    void ClickItem(int command);

    std::unique_ptr<zemplor::Driver> m_mirror;
    std::vector<Step> m_steps;
    bool m_ok = true;
};

} // namespace e2e
