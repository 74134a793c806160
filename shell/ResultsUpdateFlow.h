#pragma once

#include "history/History.h"
#include "shell/ResultsUpdateJob.h"
#include "update/ResultsUpdate.h"

#include <filesystem>
#include <memory>

namespace ui {
class Dialog;
}

namespace zemplor {

class Shell;
struct CatalogGame;
class DownloadProgressBar;

// "Update Results..." of the main screen's Tools menu: downloads the game's published results
// beside the event loop, with a small dialog that shows how far and can cancel, then imports
// what is new (on the loop, under the store's lock) and says how it went in a message box. The
// Tools items are greyed while it runs; the history the screens read is the new one at once.
class ResultsUpdateFlow {
public:
    // `game`: the game updated, with its source; null: the catalog's game of the history's id.
    ResultsUpdateFlow(Shell& shell, DownloadJobStarter download, const CatalogGame* game)
        : m_shell(shell), m_download(std::move(download)), m_game(game)
    {
    }

    void Start();
    // A file of results the user brought (where the download itself was refused): imported by
    // the same rules as a download of the game's source.
    void ImportFile(std::string bytes);
    // The loop's turn: progress to show, or the download's end.
    void OnWake();
    [[nodiscard]] bool running() const { return m_job != nullptr; }

private:
    void SetToolsEnabled(bool on);
    void Tell(const std::string& text);

    Shell& m_shell;
    DownloadJobStarter m_download;
    const CatalogGame* m_game;
    std::unique_ptr<DownloadJob> m_job;
    // Reads the store and the settings for the game; false (after telling why) when it cannot be updated.
    bool Prepare(UpdateStart& start);
    void Finish(const DownloadResult& download);
    ui::Dialog* m_dialog = nullptr;
    DownloadProgressBar* m_bar = nullptr;
    UpdateSettings m_settings;
    History m_base;
    std::filesystem::path m_store_dir;
};

} // namespace zemplor
