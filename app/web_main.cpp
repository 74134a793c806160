// 'Powerball' Zemplor in a web page: the same program on a canvas, its committed entries kept in
// the browser's storage. ?game=ID in the page's address opens another game.
#include "history/DrawLineFormat.h"
#include "platform/ui/Dialog.h"
#include "platform/web/Download.h"
#include "platform/web/PersistentDirectory.h"
#include "platform/web/WebBackend.h"
#include "screens/MainScreen.h"
#include "shell/AnalyzerWindow.h"
#include "shell/SaveScreenPicture.h"
#include "shell/Shell.h"
#include "store/GameCatalog.h"

#include <cstdio>
#include <memory>
#include <string>

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

namespace {

// clang-format off
// After the program has ended the page shows the empty desktop; a press on it starts the program
// again, as a fresh visit does (the stored entries are read anew).
EM_JS(void, web_offer_restart, (const char* canvas, const char* title), {
    const c = document.querySelector(UTF8ToString(canvas));
    if (!c)
        return;
    c.title = "Click to start " + UTF8ToString(title) + " again";
    c.style.cursor = 'pointer';
    c.addEventListener('mousedown', () => location.reload(), { once: true });
});
// The game the page's address asks for (?game=ID), written into buf; its length in bytes, 0 when
// it names none.
EM_JS(int, web_requested_game, (char* buf, int size), {
    const id = new URLSearchParams(location.search).get("game") || "";
    stringToUTF8(id, buf, size);
    return lengthBytesUTF8(id);
});
// Fills the page's list of games ("id\tlabel" lines) with the open one chosen; choosing another
// opens the page for it. A game other than the default one names itself in the page's title.
EM_JS(void, web_offer_games, (const char* lines, const char* current, const char* title, int is_default), {
    const select = document.querySelector("#game");
    if (select) {
        select.textContent = "";
        for (const line of UTF8ToString(lines).split("\n")) {
            if (!line)
                continue;
            const [id, label] = line.split("\t");
            const option = document.createElement("option");
            option.value = id;
            option.textContent = label;
            select.appendChild(option);
        }
        select.value = UTF8ToString(current);
        select.addEventListener("change", () => {
            const url = new URL(location.href);
            url.searchParams.set("game", select.value);
            location.assign(url.href);
        });
    }
    if (!is_default) {
        document.title = UTF8ToString(title);
        const footer = document.querySelector("footer");
        if (footer)
            footer.textContent = UTF8ToString(title);
    }
});
// clang-format on

// Where the store of entries lives in the page's file system; the browser keeps it.
// Every game's entries are kept inside it, the default game's in it, any other's in games/ID.
constexpr const char* kDataDir = "/zemplor";
constexpr const char* kCanvas = "#screen";
// Ctrl+S writes pictures here; each is handed to the browser as a download at once, so the path
// the message box names ends in the name the browser saves it under.
constexpr const char* kPictures = "/Downloads";

// Everything one page runs. Made at load and never freed: the browser calls into it for as long
// as the page is open, long after main has returned.
struct WebSession {
    zemplor::Program program;
    std::string title;
    std::string unknown_game; // the address asked for a game there is none of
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
            ui::message_box(desktop, front, title, text, ui::MessageBoxButtons::Ok);
    }

    // The stored entries are in place (or cannot be had): the program starts as on the desktop.
    // The game of the page's address, else the default game.
    void ChooseGame()
    {
        // Longer than any id: such an address names no game.
        char requested[64] = {};
        const int length = web_requested_game(requested, int(sizeof requested));
        const std::string id = length < int(sizeof requested) ? requested : "?";
        const auto& catalog = zemplor::SystemGameCatalog();
        const zemplor::CatalogGame* game = id.empty() ? nullptr : catalog.Find(id);
        if (!id.empty() && !game)
            unknown_game = id;
        if (game)
            program.history = zemplor::GameHistory(*game);
        const zemplor::Game& chosen = program.history.game();
        title = zemplor::ProgramTitle(chosen);
        std::string lines;
        for (const auto& g : catalog.Games())
            lines += g.game.id + "\t" + g.game.name + " from " + zemplor::FormatIsoDate(g.game.first_draw) + " ("
                + zemplor::ShapeText(g.game) + ")\n";
        web_offer_games(lines.c_str(), chosen.id.c_str(), title.c_str(), chosen.id == zemplor::DefaultGameId);
    }

    void Start(bool stored, const std::string& error)
    {
        ChooseGame();
        program.DataDir = zemplor::GameStoreDir(kDataDir, program.history.game());
        shell = std::make_unique<zemplor::Shell>(program);
        backend = std::make_unique<ui::WebBackend>(shell->application(), kCanvas);
        shell->Start();
        auto saving = zemplor::PictureSaving::FromSystem();
        saving.directory = [] { return std::filesystem::path(kPictures); };
        shell->desktop().key_hook = zemplor::SavePictureKeyHook(shell->desktop(), std::move(saving));
        if (!unknown_game.empty())
            Tell("There is no game '" + unknown_game + "'; the page shows " + program.history.game().name + " as played from "
                 + zemplor::FormatIsoDate(program.history.game().first_draw) + ".");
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
                web_offer_restart(kCanvas, title.c_str());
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
