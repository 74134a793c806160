#include "shell/Shell.h"

#include "platform/font/BitmapFont.h"
#include "platform/gfx/IndexedPicture.h"
#include "platform/gfx/Png.h"
#include "platform/ui/Dialog.h"
#include "resources/DialogUnits.h"
#include "resources/Dialogs.h"
#include "resources/Menus.h"
#include "resources/ResourceName.h"
#include "screens/GenerateRandomSet.h"
#include "screens/MainScreen.h"
#include "screens/ScreenRegistry.h"
#include "shell/AnalyzerWindow.h"
#include "shell/ResultsUpdateFlow.h"
#include "shell/SaveScreenPicture.h"
#include "store/EntryStore.h"

#include <array>
#include <cstdlib>
#include <vector>
#include <new>
#include <optional>

namespace embedded {
// Written at build time from resources/*.png (tools/embedgen.cpp).
extern const gfx::IndexedPicture bitmap1;
#ifndef ZEMPLOR_PICTURES_FETCHED
extern const gfx::IndexedPicture bitmap_mega;
extern const gfx::IndexedPicture bitmap_game;
#endif
extern const gfx::IndexedPicture icon_pb;
} // namespace embedded

namespace zemplor {

namespace {

constexpr std::array<int, 16> kMainMenuItems {12, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 1201, 1202, 1203};

// The name of a game of the user's own under the balls of its picture: centred, on one line or,
// when it is wider than the picture, on two, broken at the blank nearest the middle.
void WriteGameName(gfx::Framebuffer& picture, const std::string& name)
{
    const auto& font = gfx::BitmapFont::system();
    std::vector<std::string> lines {name};
    if (font.text_width(name) > picture.width() - 8) {
        std::size_t best = std::string::npos;
        for (std::size_t i = name.find(' '); i != std::string::npos; i = name.find(' ', i + 1))
            if (best == std::string::npos || std::abs(int(i) - int(name.size() / 2)) < std::abs(int(best) - int(name.size() / 2)))
                best = i;
        if (best != std::string::npos)
            lines = {name.substr(0, best), name.substr(best + 1)};
    }
    gfx::DeviceContext dc(picture, {0, 0}, gfx::Rect::from_size(0, 0, picture.width(), picture.height()));
    const int line_height = 16;
    int y = 122 - int(lines.size()) * line_height / 2;
    for (const auto& line : lines) {
        dc.draw_text((picture.width() - font.text_width(line)) / 2, y, line, gfx::colors::Black);
        y += line_height;
    }
}

gfx::Framebuffer PictureOf(const Game& game, std::string_view fetched_png)
{
    const std::string_view name = PictureName(game);
    std::optional<gfx::Framebuffer> picture;
    if (!fetched_png.empty())
        picture = gfx::decode_png(reinterpret_cast<const std::uint8_t*>(fetched_png.data()), fetched_png.size());
    else if (name == "BITMAP_1")
        picture = embedded::bitmap1.to_framebuffer();
#ifndef ZEMPLOR_PICTURES_FETCHED
    else if (name == "BITMAP_MEGA")
        picture = embedded::bitmap_mega.to_framebuffer();
    else
        picture = embedded::bitmap_game.to_framebuffer();
#endif
    if (!picture)
        return {};
    if (name == "BITMAP_GAME")
        WriteGameName(*picture, game.name);
    return std::move(*picture);
}

} // namespace

std::string_view PictureName(const Game& game)
{
    if (game.name == "Powerball")
        return "BITMAP_1";
    return game.name == "Mega Millions" ? "BITMAP_MEGA" : "BITMAP_GAME";
}

bool PictureBuiltIn(std::string_view name)
{
#ifdef ZEMPLOR_PICTURES_FETCHED
    return name == "BITMAP_1";
#else
    (void)name;
    return true;
#endif
}

ProgramResources::ProgramResources(const Game& game, std::string_view picture_png)
    : m_picture(PictureOf(game, picture_png))
{
    m_icon = embedded::icon_pb.to_framebuffer();
    auto base = resources::DialogBaseUnitsFor(gfx::BitmapFont::system());
    m_base_x = base.x;
    m_base_y = base.y;
}

const ui::MenuTemplate* ProgramResources::find_menu(std::string_view name) const { return resources::FindMenu(name); }
const ui::DialogTemplate* ProgramResources::find_dialog(std::string_view name) const { return resources::FindDialog(name); }
const gfx::Framebuffer* ProgramResources::find_icon(std::string_view name) const
{
    return resources::SameResourceName(name, "PB") && !m_icon.is_null() ? &m_icon : nullptr;
}

Shell::Shell(Program& program, std::string_view picture_png)
    : m_program(program)
    , m_resources(program.history.game(), picture_png)
    , m_desktop(&m_resources)
    , m_application("PB", m_desktop)
{
    m_application.wake_hook = [this] {
        if (m_update)
            m_update->OnWake();
    };
}

void Shell::SetResultsDownload(DownloadFn download, const CatalogGame* game)
{
    SetResultsDownloadStarter(
        [download = std::move(download)](const DownloadRequest& request, std::function<void()> wake) -> std::unique_ptr<DownloadJob> {
            return std::make_unique<ResultsDownloadJob>(download, request, std::move(wake));
        },
        game);
}

void Shell::SetResultsDownloadStarter(std::function<std::unique_ptr<DownloadJob>(const DownloadRequest&, std::function<void()>)> start,
                                      const CatalogGame* game)
{
    m_update = std::make_unique<ResultsUpdateFlow>(*this, std::move(start), game);
}

void Shell::ImportResultsFile(std::string bytes)
{
    if (m_update)
        m_update->ImportFile(std::move(bytes));
}

void Shell::StartResultsUpdate()
{
    if (m_update)
        m_update->Start();
}

bool Shell::ResultsUpdateRunning() const { return m_update && m_update->running(); }

Shell::~Shell() = default;

void Shell::Start()
{
    // Committed entries first, so that every table the screens read holds them.
    auto report = LoadStoredEntries(m_program.history, m_program.DataDir);

    // The main screen's construction does the start-up work; the two-year table follows the
    // history whenever it is built or changes.
    auto& state = m_program.state;
    state.ScreenState = MainScreen;
    GenerateRandomSet(m_program);
    state.TestedNumber = 1;
    state.NumberKind = Regular;

    m_main = OpenScreen(nullptr, MainScreenTypeFor(m_program.history.game()));
    m_application.set_main_window(m_main);
    m_desktop.key_hook = SavePictureKeyHook(m_desktop);

    if (!report.message.empty() && m_main)
        ui::message_box(m_desktop, m_main, ProgramTitle(m_program.history.game()), report.message, ui::MessageBoxButtons::Ok);
}

AnalyzerWindow* Shell::OpenScreen(AnalyzerWindow* parent, const ScreenType& screen_type)
{
    int code = 0;
    try {
        auto window = std::make_unique<AnalyzerWindow>(m_desktop, *this, parent, screen_type);
        // The constructor's own state comes before the window is shown.
        if (screen_type.open)
            screen_type.open(m_program);
        auto* raw = window.get();
        m_desktop.show(std::move(window));
        return raw;
    } catch (const ScreenCreationError& e) {
        code = e.error_code;
    } catch (const std::bad_alloc&) {
        code = ErrorOutOfMemory;
    }
    // "No" ends the program with the code as its exit code; "Yes" goes on without the screen.
    char text[64];
    std::snprintf(text, sizeof text, "Error code = %d. Continue?", code);
    ui::message_box(m_desktop, parent, "Application Error", text, ui::MessageBoxButtons::YesNo, [this, code](int result) {
        if (result == ui::IDNO)
            m_application.quit(code);
    });
    return nullptr;
}

void Shell::SendInternal(int command)
{
    // Sent to the main window, delivered to the window with the focus and up its owner chain.
    m_desktop.send_command_to_focus(command);
}

void Shell::GreyMainMenu()
{
    if (auto* main = main_window(); main && main->menu()) {
        for (int item : kMainMenuItems)
            main->menu()->set_enabled(item, false);
    }
}

void Shell::EnableMainMenu()
{
    if (auto* main = main_window(); main && main->menu()) {
        for (int item : kMainMenuItems)
            main->menu()->set_enabled(item, true);
    }
}

} // namespace zemplor
