#pragma once

#include "platform/gfx/Framebuffer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Resources.h"
#include "screens/Program.h"
#include "screens/ScreenType.h"

#include "update/Download.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace zemplor {

class AnalyzerWindow;
class ResultsUpdateFlow;
class DownloadJob;
struct CatalogGame;

// The program's resources as the windowing layer asks for them.
class ProgramResources final : public ui::ResourceProvider {
public:
    // The picture is the game's: Powerball's balls, Mega Millions', or for a game of the user's
    // own a picture of balls with the game's name written below them. `picture_png` is that
    // picture's PNG when the program does not carry it (PictureName): the page fetches the
    // pictures of games other than Powerball when one is opened; empty: the one built in.
    explicit ProgramResources(const Game& game = DefaultGame(), std::string_view picture_png = {});
    [[nodiscard]] const ui::MenuTemplate* find_menu(std::string_view name) const override;
    [[nodiscard]] const ui::DialogTemplate* find_dialog(std::string_view name) const override;
    [[nodiscard]] const gfx::Framebuffer* find_icon(std::string_view name) const override;
    [[nodiscard]] int dialog_base_x() const override { return m_base_x; }
    [[nodiscard]] int dialog_base_y() const override { return m_base_y; }
    // The picture of the main screen (BITMAP_1 for Powerball).
    [[nodiscard]] const gfx::Framebuffer& picture() const { return m_picture; }
    [[nodiscard]] const gfx::Framebuffer& icon() const { return m_icon; }

private:
    gfx::Framebuffer m_picture;
    gfx::Framebuffer m_icon;
    int m_base_x = 0;
    int m_base_y = 0;
};

// The picture a game's main screen shows: "BITMAP_1" (Powerball), "BITMAP_MEGA" (Mega Millions)
// or "BITMAP_GAME" (any other game, its name written in); resources/NAME.png.
[[nodiscard]] std::string_view PictureName(const Game& game);
// Whether the program carries that picture: all of them, but the page only Powerball's.
[[nodiscard]] bool PictureBuiltIn(std::string_view name);

struct ScreenCreationError : std::runtime_error {
    ScreenCreationError(int code, const std::string& what) : std::runtime_error(what), error_code(code) { }
    int error_code;
};

// Error codes of the "Application Error" box.
inline constexpr int ErrorInvalidWindow = 1;
inline constexpr int ErrorOutOfMemory = 2;

// The application: the desktop, the application object named "PB", the main screen and the
// shared program record. Opening and closing screens goes through here.
class Shell {
public:
    explicit Shell(Program& program, std::string_view picture_png = {});
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    [[nodiscard]] Program& program() { return m_program; }
    [[nodiscard]] ProgramState& state() { return m_program.state; }
    [[nodiscard]] ui::Desktop& desktop() { return m_desktop; }
    [[nodiscard]] ui::Application& application() { return m_application; }
    [[nodiscard]] const ProgramResources& resources() const { return m_resources; }
    // Null once the main screen is gone.
    [[nodiscard]] AnalyzerWindow* main_window() const { return m_application.main_window() ? m_main : nullptr; }

    // Start-up: builds the main screen and its start-up state, then tells about stored entries
    // that could not be read.
    void Start();
    // Opens a screen over its parent; on failure shows the "Application Error" box. Null on failure.
    AnalyzerWindow* OpenScreen(AnalyzerWindow* parent, const ScreenType& screen_type);
    // Sends an internal command to the main window, which hands it to the focused screen.
    void SendInternal(int command);
    // Greys items 12 and 109..118 of the main menu.
    void GreyMainMenu();
    void EnableMainMenu();

    // How "Update Results..." downloads (the desktop's libcurl, a page's fetch), and the game it
    // updates, with its source (null: the catalog's game of the history's id); without a download
    // the item does nothing.
    void SetResultsDownload(DownloadFn download, const CatalogGame* game = nullptr);
    // The same with a download that goes on by itself beside the loop (a page's fetch).
    void SetResultsDownloadStarter(std::function<std::unique_ptr<DownloadJob>(const DownloadRequest&, std::function<void()>)> start,
                                   const CatalogGame* game = nullptr);
    void StartResultsUpdate();
    // A file of results brought by the user, imported as a download of the game's source is.
    void ImportResultsFile(std::string bytes);
    [[nodiscard]] bool ResultsUpdateRunning() const;
    // Also told every message of the update (a page writes them to its console).
    std::function<void(const std::string&)> results_told;

private:
    Program& m_program;
    ProgramResources m_resources;
    ui::Desktop m_desktop;
    ui::Application m_application;
    AnalyzerWindow* m_main = nullptr;
    // Last, so that a download still running ends before the desktop and application go.
    std::unique_ptr<ResultsUpdateFlow> m_update;
};

} // namespace zemplor
