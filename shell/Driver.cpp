#include "shell/Driver.h"

#include "platform/gfx/Png.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/PushButton.h"
#include "shell/AnalyzerWindow.h"
#include "shell/OutputCheck.h"
#include "store/MessageText.h"
#include "shell/ProgramArguments.h"
#include "store/DataDir.h"

#include "Version.h"

#include <charconv>
#include <map>
#include <ostream>
#include <optional>
#include <sstream>

namespace zemplor {

namespace {

std::string JsonString(std::string_view s)
{
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

bool ToInt(const std::string& s, int& out)
{
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc {} && p == s.data() + s.size();
}

// How many operands each step takes.
const std::map<std::string, int>& Arity()
{
    static const std::map<std::string, int> arity {{"click", 2}, {"rclick", 2}, {"screen-click", 2}, {"screen-rclick", 2},
        {"command", 1}, {"button", 1}, {"key", 1}, {"shot", 1}, {"client-shot", 1}, {"state", 0}, {"menu", 1}};
    return arity;
}

} // namespace

Driver::Driver(const Options& options)
{
    if (options.clock) {
        long hundredths = *options.clock * 100;
        m_program.TimeOfDay = [hundredths] { return hundredths; };
    }
    if (options.data_dir)
        m_program.DataDir = *options.data_dir;
    else
        m_program.DataDir = DefaultDataDir();
    if (options.game) {
        m_program.history = GameHistory(*options.game);
        m_program.DataDir = GameStoreDir(m_program.DataDir, options.game->game);
    }
    m_shell = std::make_unique<Shell>(m_program);
    m_shell->Start();
    Paint();
}

void Driver::Paint() { m_shell->desktop().paint(); }

ui::Window* Driver::Front() const { return m_shell->desktop().top_window(); }

void Driver::Click(gfx::Point p, ui::Button button)
{
    auto& d = m_shell->desktop();
    d.dispatch(ui::Event::mouse_down(p, button));
    Paint();
    d.dispatch(ui::Event::mouse_up(p, button));
    Paint();
}

void Driver::Key(const ui::KeyEvent& key)
{
    auto& d = m_shell->desktop();
    d.dispatch(ui::Event::key_down(key));
    Paint();
    d.dispatch(ui::Event::key_up(key));
    Paint();
}

std::string Driver::StateJson() const
{
    const auto& s = m_program.state;
    std::ostringstream o;
    o << "{\"screenState\": " << s.ScreenState << ", \"testedNumber\": " << s.TestedNumber << ", \"numberKind\": " << s.NumberKind
      << ", \"timePeriod\": " << s.TimePeriod << ", \"drawCursor\": " << s.DrawCursor << ", \"drawLimit\": " << s.DrawLimit
      << ", \"entryRow\": " << s.EntryRow << ", \"randomSet\": [";
    for (std::size_t i = 0; i < std::size_t(m_program.history.game().regular_count); ++i)
        o << (i ? ", " : "") << int(s.RandomSet[i]);
    ui::Window* front = Front();
    o << "], \"drawCount\": " << m_program.history.DrawCount() << ", \"front\": " << JsonString(front ? front->caption() : "")
      << "}";
    return o.str();
}

std::string Driver::MenuJson(int id) const
{
    std::ostringstream o;
    o << "{\"id\": " << id << ", \"windows\": [";
    bool first = true;
    for (ui::Window* w : m_shell->desktop().windows()) {
        if (!w->menu())
            continue;
        auto enabled = w->menu()->is_enabled(id);
        if (!enabled)
            continue;
        o << (first ? "" : ", ") << "{\"caption\": " << JsonString(w->caption()) << ", \"enabled\": " << (*enabled ? "true" : "false")
          << "}";
        first = false;
    }
    o << "]}";
    return o.str();
}

std::string Driver::Step(const std::vector<std::string>& words, std::ostream& out)
{
    if (words.empty())
        return "empty step";
    const std::string& verb = words[0];
    auto it = Arity().find(verb);
    if (it == Arity().end())
        return "unknown step '" + QuotedText(verb) + "'";
    if (int(words.size()) - 1 != it->second)
        return "step '" + verb + "' takes " + std::to_string(it->second) + " operand(s)";

    auto number = [&](std::size_t i, int& v) { return ToInt(words[i], v); };
    ui::Window* front = Front();

    if (verb == "click" || verb == "rclick" || verb == "screen-click" || verb == "screen-rclick") {
        int x = 0, y = 0;
        if (!number(1, x) || !number(2, y))
            return "step '" + verb + "' needs two whole numbers";
        gfx::Point p {x, y};
        if (verb == "click" || verb == "rclick") {
            if (!front)
                return "no window to click";
            p = p.translated(front->client_origin());
        }
        Click(p, (verb == "rclick" || verb == "screen-rclick") ? ui::Button::Right : ui::Button::Left);
        return {};
    }
    if (verb == "command") {
        int id = 0;
        if (!number(1, id))
            return "step 'command' needs a command number";
        if (front)
            m_shell->desktop().choose_menu_command(front, id);
        Paint();
        return {};
    }
    if (verb == "button") {
        int id = 0;
        if (!number(1, id))
            return "step 'button' needs a button id";
        ui::Control* c = front ? front->control(id) : nullptr;
        if (!c || !dynamic_cast<ui::PushButton*>(c))
            return "the front window has no push button " + QuotedText(words[1]);
        auto r = c->rect();
        Click(front->client_origin().translated(r.left + r.width() / 2, r.top + r.height() / 2), ui::Button::Left);
        return {};
    }
    if (verb == "key") {
        ui::KeyEvent k;
        if (!ui::parse_key_name(words[1], k))
            return "unknown key '" + QuotedText(words[1]) + "'";
        Key(k);
        return {};
    }
    if (verb == "shot" || verb == "client-shot") {
        Paint();
        std::string error;
        bool ok = false;
        if (verb == "client-shot" && !front)
            return "no window for client-shot";
        // The screen is saved as it is, without a copy; a window's client area is cut out of it.
        std::optional<gfx::Framebuffer> client;
        if (verb == "client-shot")
            client = front->client_pixels();
        const gfx::Framebuffer& picture = client ? *client : m_shell->desktop().framebuffer();
        if (words[1] == "-") {
            // The picture is the whole of standard output (the command line allows nothing else there).
            std::vector<unsigned char> png;
            if (!gfx::encode_png(picture, png, &error))
                return error;
            // Whether it reached its reader is told once, at the end, as for every result.
            out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
            return {};
        }
        ok = gfx::write_png(picture, words[1], &error);
        if (!ok) {
            // The reason names the file already.
            const std::string named = words[1] + ": ";
            if (error.starts_with(named))
                error = error.substr(named.size());
            return "cannot write " + QuotedText(words[1]) + (error.empty() ? "" : ": " + error);
        }
        return {};
    }
    if (verb == "state") {
        // Sent at once: a program reading the states sees each as it is taken, not at exit.
        out << StateJson() << '\n' << std::flush;
        return {};
    }
    if (verb == "menu") {
        int id = 0;
        if (!number(1, id))
            return "step 'menu' needs a command number";
        out << MenuJson(id) << '\n';
        return {};
    }
    return "unknown step '" + verb + "'";
}

namespace {

constexpr const char* kDriverUsage = "usage: zemplor-shot [--clock SECONDS] [--data-dir DIR] [--game ID] [--] STEP...\n";
constexpr const char* kDriverHelp =
    "Runs the program without a display, one argument a step, and ends after the last step.\n"
    "\n"
    "Steps: click X Y, rclick X Y (client pixels of the front window), screen-click X Y,\n"
    "       screen-rclick X Y, command ID, button ID, key NAME, shot FILE, client-shot FILE,\n"
    "       state (ProgramState as JSON), menu ID\n"
    "       (shot - and client-shot - write the picture to standard output)\n"
    "\n"
    "  --clock SECONDS  fixes the time of day (0..86399) that seeds the random generator\n"
    "  --data-dir DIR   the store of entries (else $XDG_DATA_HOME/zemplor)\n"
    "  --game ID        opens the game ID (zemplor --list-games lists them)\n"
    "  --               ends the options: every argument after it is a step\n"
    "  --help           shows this help\n"
    "  --version        shows the version\n"
    "\n"
    "Exit codes: the program's own (0 when it ran), 1 a step failed, 2 wrong usage.\n";

std::string Joined(const std::vector<std::string>& words)
{
    std::string joined;
    for (const auto& w : words)
        joined += (joined.empty() ? "" : " ") + w;
    return joined;
}

} // namespace

int RunDriver(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool out_is_terminal, bool process_ends)
{
    Driver::Options options;
    std::vector<std::vector<std::string>> steps;
    auto wrong = [&](const std::string& why) {
        err << "zemplor-shot: " << why << "\n" << kDriverUsage;
        return 2;
    };
    bool options_done = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!options_done && a.starts_with("-")) {
            if (a == "--") {
                options_done = true;
                continue;
            }
            if (a == "--help" || a == "-h") {
                out << kDriverUsage << kDriverHelp;
                return CheckedExit(out, err, "zemplor-shot", 0);
            }
            if (a == "--version") {
                out << "zemplor-shot " << ZEMPLOR_VERSION << "\n";
                return CheckedExit(out, err, "zemplor-shot", 0);
            }
            if (a != "--clock" && a != "--data-dir" && a != "--game")
                return wrong("unknown option '" + QuotedText(a) + "'");
            if (i + 1 >= args.size())
                return wrong(a + (a == "--game" ? " needs a game's id" : " needs a value"));
            const std::string& v = args[++i];
            if (a == "--game") {
                const GameCatalog& catalog = SystemGameCatalog();
                ReportCatalogProblems(catalog, err, "zemplor-shot");
                options.game = catalog.Find(v);
                if (!options.game)
                    return wrong("no game '" + QuotedText(v) + "' (zemplor --list-games lists them)");
            } else if (a == "--data-dir") {
                std::error_code ec;
                if (v.empty() || (std::filesystem::exists(v, ec) && !std::filesystem::is_directory(v, ec)))
                    return wrong("--data-dir needs a folder, not '" + QuotedText(v) + "'");
                options.data_dir = v;
            } else {
                int secs = 0;
                if (!ToInt(v, secs) || secs < 0 || secs >= 86400)
                    return wrong("--clock needs seconds since midnight (0..86399), not '" + QuotedText(v) + "'");
                options.clock = secs;
            }
            continue;
        }
        // A step is one argument ("click 10 20"), or a verb followed by its operands as arguments.
        std::vector<std::string> words;
        std::istringstream in(a);
        for (std::string w; in >> w;)
            words.push_back(w);
        if (words.size() == 1) {
            auto it = Arity().find(words[0]);
            if (it != Arity().end())
                for (int k = 0; k < it->second && i + 1 < args.size(); ++k)
                    words.push_back(args[++i]);
        }
        // A step that cannot be carried out as written is wrong usage, found before anything runs.
        auto it = words.empty() ? Arity().end() : Arity().find(words[0]);
        const std::string step = "step " + std::to_string(steps.size() + 1);
        if (words.empty())
            return wrong(step + " is empty");
        if (it == Arity().end())
            return wrong(step + " '" + QuotedText(Joined(words)) + "': unknown step '" + QuotedText(words[0]) + "'");
        if (int(words.size()) - 1 != it->second)
            return wrong(step + " '" + QuotedText(Joined(words)) + "': step '" + words[0] + "' takes " + std::to_string(it->second)
                         + " operand(s)");
        steps.push_back(words);
    }
    if (steps.empty())
        return wrong("no steps");

    // A picture on standard output is all that goes there, and never onto a terminal.
    int pictures_out = 0;
    bool prints = false;
    for (const auto& s : steps) {
        if ((s[0] == "shot" || s[0] == "client-shot") && s[1] == "-")
            ++pictures_out;
        if (s[0] == "state" || s[0] == "menu")
            prints = true;
    }
    if (pictures_out > 0 && out_is_terminal)
        return wrong("a picture is not for a terminal: send standard output to a file or a pipe, or give a FILE");
    if (pictures_out > 1 || (pictures_out > 0 && prints))
        return wrong("a picture written to standard output (-) must be all that is written there");

    auto owned = std::make_unique<Driver>(options);
    Driver& driver = *owned;
    struct LeftForTheSystem {
        std::unique_ptr<Driver>& driver;
        bool process_ends;
        ~LeftForTheSystem()
        {
            if (process_ends)
                static_cast<void>(driver.release());
        }
    } left {owned, process_ends};
    for (std::size_t n = 0; n < steps.size(); ++n) {
        if (auto error = driver.Step(steps[n], out); !error.empty()) {
            // A step shown whole names its FILE already: the reason says "it" for it.
            const std::string shown = QuotedText(Joined(steps[n]));
            if ((steps[n][0] == "shot" || steps[n][0] == "client-shot") && shown == EscapedText(Joined(steps[n])))
                error = ReasonAboutIt(QuotedText(steps[n][1]), error);
            err << "zemplor-shot: step " << n + 1 << " '" << shown << "': " << error << "\n";
            return CheckedExit(out, err, "zemplor-shot", 1);
        }
    }
    return CheckedExit(out, err, "zemplor-shot", driver.shell().application().exit_code());
}

} // namespace zemplor
