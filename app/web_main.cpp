// 'Powerball' Zemplor in a web page: the same program on a canvas, its committed entries kept in
// the browser's storage.
#include "platform/ui/Dialog.h"
#include "platform/web/Download.h"
#include "platform/web/PersistentDirectory.h"
#include "platform/web/WebBackend.h"
#include "shell/AnalyzerWindow.h"
#include "shell/SaveScreenPicture.h"
#include "shell/Shell.h"

#include <cstdio>
#include <memory>
#include <string>

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

namespace {

// clang-format off
// After the program has ended the page shows the empty desktop; a press on it starts the program
// again, as a fresh visit does (the stored entries are read anew).
EM_JS(void, web_offer_restart, (const char* canvas), {
    const c = document.querySelector(UTF8ToString(canvas));
    if (!c)
        return;
    c.title = "Click to start 'Powerball' Zemplor again";
    c.style.cursor = 'pointer';
    c.addEventListener('mousedown', () => location.reload(), { once: true });
});
// clang-format on

constexpr const char* kTitle = "'Powerball' Zemplor";
// Where the store of entries lives in the page's file system; the browser keeps it.
constexpr const char* kDataDir = "/zemplor";
constexpr const char* kCanvas = "#screen";
// Ctrl+S writes pictures here; each is handed to the browser as a download at once, so the path
// the message box names ends in the name the browser saves it under.
constexpr const char* kPictures = "/Downloads";

// Everything one page runs. Made at load and never freed: the browser calls into it for as long
// as the page is open, long after main has returned.
struct WebSession {
    zemplor::Program program;
    std::unique_ptr<zemplor::Shell> shell;
    std::unique_ptr<ui::WebBackend> backend;
    web::PersistentDirectory storage {kDataDir};

    // A message over the front window, which is active again when it is closed.
    void Tell(const std::string& text)
    {
        if (shell->application().finished())
            return;
        auto& desktop = shell->desktop();
        desktop.close_menu();
        if (ui::Window* front = desktop.top_window())
            ui::message_box(desktop, front, kTitle, text, ui::MessageBoxButtons::Ok);
    }

    // The stored entries are in place (or cannot be had): the program starts as on the desktop.
    void Start(bool stored, const std::string& error)
    {
        program.DataDir = kDataDir;
        shell = std::make_unique<zemplor::Shell>(program);
        backend = std::make_unique<ui::WebBackend>(shell->application(), kCanvas);
        shell->Start();
        auto saving = zemplor::PictureSaving::FromSystem();
        saving.directory = [] { return std::filesystem::path(kPictures); };
        shell->desktop().key_hook = zemplor::SavePictureKeyHook(shell->desktop(), std::move(saving));
        if (!stored)
            Tell("The browser's storage could not be opened (" + error
                 + "). New entries are kept only until this page is closed.");
        storage.on_flush_failed([this](const std::string& why) {
            Tell("The entry is saved in this page, but the browser's storage could not keep it (" + why + ").");
            shell->application().frame(*backend);
        });
        backend->start(
            [this](const ui::Event& e) {
                // An event that may have committed an entry or saved a picture: the files are
                // written by then.
                if (e.type == ui::Event::Type::MouseMove)
                    return;
                storage.flush_if_changed();
                web::OfferDownloads(kPictures, "image/png");
            },
            [this] {
                std::printf("zemplor: the program has ended (exit code %d)\n", shell->application().exit_code());
                web_offer_restart(kCanvas);
            });
    }
};

} // namespace

int main()
{
    // No single-instance lock: a second tab runs a second copy, and the last one to save wins.
    auto* session = new WebSession;
    // The store must be read at start, so the program starts when the browser has brought it.
    session->storage.open([session](bool ok, const std::string& error) { session->Start(ok, error); });
    return 0;
}
