#pragma once

#include "screens/Program.h"
#include "shell/Shell.h"
#include "store/GameCatalog.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace zemplor {

// Drives the program headlessly, step by step, as a user's input would (the screenshot tool,
// tests, README pictures and benchmarks use it).
class Driver {
public:
    struct Options {
        std::optional<long> clock;                // fixes the time of day (seconds since midnight)
        std::optional<std::filesystem::path> data_dir;
        // The game to open; null: the default game. The store of entries is the game's own
        // inside the data directory.
        const CatalogGame* game = nullptr;
    };
    explicit Driver(const Options& options);

    [[nodiscard]] Shell& shell() { return *m_shell; }
    [[nodiscard]] Program& program() { return m_program; }

    // One step, its words already split ("click", "10", "20"). Output of `state`/`menu` goes to out.
    // Returns an error text, empty on success.
    std::string Step(const std::vector<std::string>& words, std::ostream& out);
    // Events in desktop pixels.
    void Click(gfx::Point screen, ui::Button button);
    void Key(const ui::KeyEvent& key);
    void Paint();
    [[nodiscard]] ui::Window* Front() const;
    [[nodiscard]] std::string StateJson() const;
    [[nodiscard]] std::string MenuJson(int id) const;

private:
    Program m_program;
    std::unique_ptr<Shell> m_shell;
};

// Runs a whole command line; returns the exit code. `out_is_terminal`: whether standard output
// is a terminal, where no picture goes. `process_ends`: the caller ends the process right after,
// so the program's memory is left for the system, which takes it back at once, instead of being
// freed block by block (a history of tens of thousands of drawings makes that a good part of a
// run).
int RunDriver(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool out_is_terminal = false,
              bool process_ends = false);

} // namespace zemplor
