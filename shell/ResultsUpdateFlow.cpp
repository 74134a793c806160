/*
 * Brings new results into the open game, from a download or from a file's bytes. Both ways run
 * Prepare, which fills m_settings, m_base and m_store_dir, and end in Finish, which works from
 * those same members. A download spans several calls in between: Start opens a modal dialog and
 * creates m_job, the job's callback wakes the application, and OnWake polls until a result is
 * there. While m_job is set, no other update or import begins.
 */
#include "shell/ResultsUpdateFlow.h"

#include "platform/font/BitmapFont.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Metrics.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/StaticControls.h"
#include "screens/ScreenRegistry.h"
#include "shell/AnalyzerWindow.h"
#include "shell/Shell.h"
#include "store/EntryStore.h"
#include "store/GameCatalog.h"
#include "update/GameSource.h"
#include "update/SourceAddress.h"

#include <array>
#include <cctype>
#include <cstdlib>

namespace zemplor {

constexpr const char* UpdateCaption = "Update Results";
constexpr std::array<int, 3> kToolsItems {1201, 1202, 1203};

// How much of the file has come, as a bar when its size is known.
class DownloadProgressBar final : public ui::Control {
public:
    explicit DownloadProgressBar(const gfx::Rect& rect) : Control(-1, rect) { }
    void Set(DownloadJob::Progress p) { m_progress = p; }

    // Draws an 18-pixel bar with the amount in words below it. The whole rectangle is filled
    // first, so a shorter text leaves nothing of a longer one behind.
    void paint(gfx::DeviceContext& dc, bool) override
    {
        using namespace ui::metrics;
        const gfx::Rect r = rect();
        dc.fill_rect(r, DialogFace);
        const gfx::Rect bar {r.left, r.top, r.right, r.top + 18};
        dc.fill_rect({bar.left, bar.top, bar.right, bar.top + 1}, Frame);
        dc.fill_rect({bar.left, bar.bottom - 1, bar.right, bar.bottom}, Frame);
        dc.fill_rect({bar.left, bar.top, bar.left + 1, bar.bottom}, Frame);
        dc.fill_rect({bar.right - 1, bar.top, bar.right, bar.bottom}, Frame);
        // A total of 0 means the size is unknown: the frame stays empty, and this also keeps the
        // division below from dividing by zero.
        if (m_progress.total > 0) {
            const int inner = bar.width() - 4;
            // The 4 pixels taken off are a frame line and a gap on each side. A bar 308 wide has
            // 304 inside, so 512 KB of 1024 KB fills 152. The minimum keeps the fill inside the
            // frame if more arrives than announced.
            const int filled = int(std::min<std::int64_t>(inner, m_progress.received * inner / m_progress.total));
            dc.fill_rect({bar.left + 2, bar.top + 2, bar.left + 2 + filled, bar.bottom - 2}, ActiveCaption);
        }
        // Whole kilobytes, rounded down: 1536 bytes read "1 KB".
        std::string text = std::to_string(m_progress.received / 1024) + " KB";
        if (m_progress.total > 0)
            text += " of " + std::to_string(m_progress.total / 1024) + " KB";
        else if (m_progress.received == 0)
            text = "waiting for the server...";
        dc.draw_text(r.left, bar.bottom + 6, text, Frame);
    }

private:
    DownloadJob::Progress m_progress;
};

void ResultsUpdateFlow::SetToolsEnabled(bool on)
{
    if (auto* main = m_shell.main_window(); main && main->menu())
        for (int item : kToolsItems)
            main->menu()->set_enabled(item, on);
}

void ResultsUpdateFlow::Tell(const std::string& text)
{
    // The listener, when set, gets the text before the message box opens.
    if (m_shell.results_told)
        m_shell.results_told(text);
    ui::message_box(m_shell.desktop(), m_shell.main_window(), UpdateCaption, text, ui::MessageBoxButtons::Ok);
}

// Checks all that an update needs and fills the members Finish relies on. On false the user has
// already been told why, so callers just return.
bool ResultsUpdateFlow::Prepare(UpdateStart& start)
{
    const Game& game = m_shell.program().history.game();
    const CatalogGame* catalog = m_game ? m_game : FindGame(game.id);
    if (!catalog) {
        Tell("The game " + game.id + " is no longer among the games.");
        return false;
    }
    // Starts from empty settings, so that nothing of an earlier update, such as its ca_file,
    // carries over.
    m_settings = {};
    m_settings.url = SourceOf(*catalog);
    if (m_settings.url.empty()) {
        Tell(game.name + " (" + game.id + ") has no source of results to update from."
             + (catalog->builtin ? "" : " A game's definition names one as \"source\"."));
        return false;
    }
    // A variable set to an empty string counts as unset.
    if (const char* ca = std::getenv("ZEMPLOR_CA_FILE"); ca && *ca)
        m_settings.ca_file = ca;
    // Built afresh from the catalog entry, not taken from the program's current history; Finish
    // loads the stored entries on top of a copy.
    m_base = GameHistory(*catalog);
    m_store_dir = m_shell.program().DataDir;
    if (m_store_dir.empty()) {
        Tell("There is no folder to keep drawings in (neither XDG_DATA_HOME nor HOME is set).");
        return false;
    }
    start = PrepareUpdate(m_base, m_store_dir, m_settings);
    if (!start.error.empty()) {
        Tell(start.error);
        return false;
    }
    return true;
}

void ResultsUpdateFlow::ImportFile(std::string bytes)
{
    if (m_job || !m_shell.main_window())
        return;
    // The screens read the history as they paint: it changes only under the main screen.
    if (m_shell.state().ScreenState != MainScreen || m_shell.desktop().modal()) {
        Tell("Go back to the main screen to import a file of results.");
        return;
    }
    UpdateStart start;
    if (!Prepare(start))
        return;
    // Dressed as a successful download, the bytes take the same path through Finish as downloaded
    // ones.
    DownloadResult file;
    file.status = DownloadResult::Status::Ok;
    file.body = std::move(bytes);
    Finish(file);
}

void ResultsUpdateFlow::Start()
{
    // A cancelled job still counts as running until OnWake collects its result, so a new start is
    // ignored until then.
    if (m_job || !m_download || !m_shell.main_window())
        return;
    UpdateStart start;
    if (!Prepare(start))
        return;
    const Game& game = m_shell.program().history.game();

    // The dialog: what is downloaded, how far, and Cancel.
    const auto& font = gfx::BitmapFont::system();
    constexpr int Margin = 16, Width = 340, ButtonW = 72, ButtonH = 26;
    const std::string what = "Downloading the results of " + game.name + " from " + HostOf(m_settings.url) + "...";
    // As many lines as the text takes: a long game name or host wraps to a third.
    const int text_h = int(ui::WrapParagraphs(font, what, Width - 2 * Margin).size()) * font.height();
    // From the top: margin, text, gap of 8, 40 for the progress bar, margin, button, margin. One
    // text line of 16 pixels gives 16+16+8+40+16+26+16 = 138.
    const int client_h = Margin + text_h + 8 + 40 + Margin + ButtonH + Margin;
    auto& desktop = m_shell.desktop();
    gfx::Point at {(desktop.rect().width() - Width) / 2, (desktop.rect().height() - client_h) / 2};
    auto dialog = std::make_unique<ui::Dialog>(desktop, m_shell.main_window(), ui::Dialog::frame_for_client(at, {Width, client_h}),
                                               UpdateCaption, [this](int) {
                                                   // Cancel, Esc or Close: the download stops; its end
                                                   // comes back through OnWake.
                                                   m_dialog = nullptr;
                                                   m_bar = nullptr;
                                                   // The job is told to stop but kept, since OnWake
                                                   // still has to collect its result. When OnWake
                                                   // itself ends the dialog, m_job is already null and
                                                   // nothing is cancelled.
                                                   if (m_job)
                                                       m_job->Cancel();
                                               });
    // Taken before the dialog is moved into the desktop; the calls below need it.
    ui::Dialog* d = dialog.get();
    d->add_control(std::make_unique<ui::StaticText>(-1, what, gfx::Rect {Margin, Margin, Width - Margin, Margin + text_h},
                                                    ui::metrics::DialogFace));
    auto bar = std::make_unique<DownloadProgressBar>(gfx::Rect {Margin, Margin + text_h + 8, Width - Margin, Margin + text_h + 48});
    m_bar = bar.get();
    d->add_control(std::move(bar));
    auto* cancel = d->add_control(std::make_unique<ui::PushButton>(
        ui::IDCANCEL, "Cancel", gfx::Rect::from_size((Width - ButtonW) / 2, client_h - Margin - ButtonH, ButtonW, ButtonH), true));
    desktop.show(std::move(dialog));
    desktop.begin_modal(d);
    d->set_focus(cancel);
    m_dialog = d;
    // The items stay off for the whole download; Finish turns them on again.
    SetToolsEnabled(false);

    auto& application = m_shell.application();
    // The callback does no more than wake the application; the result is handled in OnWake.
    m_job = m_download(start.request, [&application] { application.wake(); });
}

void ResultsUpdateFlow::OnWake()
{
    if (!m_job)
        return;
    auto download = m_job->Poll();
    if (!download) {
        // After a cancel both pointers are null while the job may still be winding down, so there
        // is no bar to update.
        if (m_dialog && m_bar) {
            m_bar->Set(m_job->progress());
            m_dialog->repaint_control(m_bar);
        }
        return;
    }
    // The job goes before the dialog ends, so that the closing callback finds nothing to cancel.
    m_job.reset();
    if (m_dialog) {
        ui::Dialog* d = m_dialog;
        // The members are cleared first and the dialog is ended through the local pointer, so
        // neither is left pointing at a closed dialog.
        m_dialog = nullptr;
        m_bar = nullptr;
        d->end(ui::IDOK);
    }
    Finish(*download);
}

// Also runs for a download that was cancelled or failed, which is how the menu items come back and
// the user hears the outcome.
void ResultsUpdateFlow::Finish(const DownloadResult& download)
{
    UpdateResult result = FinishUpdate(m_base, m_store_dir, m_settings, download);
    // With nothing written, the program's history stays as it was.
    if (result.written) {
        // The screens read the history afresh: the new drawings show at once.
        History updated = m_base;
        LoadStoredEntries(updated, m_store_dir);
        // The new history is completed before it replaces the old one in a single step; then the
        // desktop and the main window are marked for repainting.
        m_shell.program().history = std::move(updated);
        m_shell.desktop().mark_dirty();
        if (auto* main = m_shell.main_window())
            main->invalidate_client(true);
    }
    if (m_shell.state().ScreenState == MainScreen)
        SetToolsEnabled(true);
    // Makes a sentence of the result line: "nothing new" would read "Nothing new." The check for
    // an empty line guards text[0], and the cast keeps toupper defined for negative char values.
    std::string text = result.line;
    if (!text.empty())
        text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
    text += ".";
    // At most three details follow, one per line: of five, the last two are dropped.
    for (std::size_t i = 0; i < result.details.size() && i < 3; ++i)
        text += "\n" + result.details[i];
    Tell(text);
}

} // namespace zemplor
