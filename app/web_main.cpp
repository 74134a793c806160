// 'Powerball' Zemplor in a web page: the same program on a canvas, its committed entries kept in
// the browser's storage. ?game=ID in the page's address opens another game.
#include "history/DrawLineFormat.h"
#include "history/GameDrawLine.h"
#include "platform/ui/Dialog.h"
#include "platform/web/Download.h"
#include "platform/web/Fetch.h"
#include "platform/web/PersistentDirectory.h"
#include "platform/web/WebBackend.h"
#include "screens/MainScreen.h"
#include "shell/AnalyzerWindow.h"
#include "shell/SaveScreenPicture.h"
#include "shell/Shell.h"
#include "shell/ResultsUpdateJob.h"
#include "store/GameCatalog.h"
#include "update/SourceAddress.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/wget.h>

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
// Calls the program's web_first_frame_shown once the browser has put the first frame on the
// screen: after the next animation frame has been drawn, not before it.
EM_JS(void, web_when_first_frame_shown, (), {
    requestAnimationFrame(() => setTimeout(() => Module['_web_first_frame_shown'](), 0));
});
// A file of results chosen in the page's file input is handed to the program whole.
EM_JS(void, web_offer_results_file, (), {
    const input = document.querySelector("#results-file");
    if (!input)
        return;
    input.addEventListener("change", async () => {
        const file = input.files && input.files[0];
        if (!file)
            return;
        const bytes = new Uint8Array(await file.arrayBuffer());
        input.value = "";
        const at = _web_results_file_buffer(bytes.length);
        if (!at)
            return;
        HEAPU8.set(bytes, at);
        _web_results_file_chosen();
    });
});
// clang-format on

// The page's download of a game's results: the browser's fetch, as the update reads it.
class FetchDownloadJob final : public zemplor::DownloadJob {
public:
    FetchDownloadJob(const zemplor::DownloadRequest& request, std::function<void()> wake)
        : m_url(request.url)
        , m_conditional(!request.if_none_match.empty() || !request.if_modified_since.empty())
        , m_wake(std::move(wake))
    {
        web::FetchOptions options;
        options.url = request.url;
        options.if_none_match = request.if_none_match;
        options.if_modified_since = request.if_modified_since;
        options.max_bytes = request.max_bytes;
        options.timeout_ms = int(request.total_timeout.count());
        m_fetch = std::make_unique<web::Fetch>(
            options,
            [this](std::int64_t received, std::int64_t total) {
                m_progress = {received, total};
                m_wake();
            },
            [this](const web::FetchOutcome& o) {
                m_result = Read(o);
                m_wake();
            });
    }

    void Cancel() override
    {
        if (m_result)
            return;
        m_fetch->Abort();
        zemplor::DownloadResult cancelled;
        cancelled.status = zemplor::DownloadResult::Status::Cancelled;
        m_result = cancelled;
        m_wake();
    }
    [[nodiscard]] Progress progress() const override { return m_progress; }
    [[nodiscard]] std::optional<zemplor::DownloadResult> Poll() override { return m_result; }

private:
    zemplor::DownloadResult Read(const web::FetchOutcome& o) const
    {
        using Status = zemplor::DownloadResult::Status;
        zemplor::DownloadResult r;
        const std::string host = zemplor::HostOf(m_url);
        if (o.refused) {
            r.error = "the browser refused to fetch " + m_url + " (" + o.error + "). Download that file yourself and choose it"
                " with \"Results file\" below the desktop: it is read by the same rules";
            return r;
        }
        if (!o.error.empty()) {
            r.error = "the download from " + host + " failed: " + o.error;
            return r;
        }
        if (o.status == 304 && m_conditional) {
            r.status = Status::NotModified;
            return r;
        }
        if (o.status != 200) {
            r.error = "the server " + host + " answered " + std::to_string(o.status) + (o.status_text.empty() ? "" : " " + o.status_text);
            return r;
        }
        r.status = Status::Ok;
        r.body = o.body;
        r.content_type = o.content_type;
        r.etag = o.etag;
        r.last_modified = o.last_modified;
        return r;
    }

    std::string m_url;
    bool m_conditional;
    std::function<void()> m_wake;
    Progress m_progress;
    std::optional<zemplor::DownloadResult> m_result;
    std::unique_ptr<web::Fetch> m_fetch;
};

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
    bool unfetched = false;   // the game's drawings could not be brought from the server
    zemplor::CatalogGame fetched; // a game other than the default one, with the drawings fetched
    const zemplor::CatalogGame* game_chosen = nullptr; // null for the default game until the catalog is made
    std::string results_file; // the bytes of a file of results the page's input brings
    std::string picture_png;  // the opened game's picture, fetched when the page does not carry it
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
    // The built-in games only: a page has no folder of the user's definitions. The code carries
    // the default game's drawings; any other game's come from games/ID.txt beside the page.
    static const zemplor::GameCatalog& Catalog() { return zemplor::SystemGameCatalog(); }

    // The game of the page's address; null for the default game or one there is none of.
    const zemplor::CatalogGame* RequestedGame()
    {
        // Longer than any id: such an address names no game.
        char requested[64] = {};
        const int length = web_requested_game(requested, int(sizeof requested));
        const std::string id = length < int(sizeof requested) ? requested : "?";
        const zemplor::CatalogGame* game = id.empty() ? nullptr : Catalog().Find(id);
        if (!id.empty() && !game)
            unknown_game = id;
        return game;
    }

    // The game opened, with the drawings fetched for it.
    void Chosen(zemplor::CatalogGame game)
    {
        fetched = std::move(game);
        program.history = zemplor::GameHistory(fetched);
        game_chosen = &fetched;
    }

    // Brings the requested game's drawings, then calls ready; the default game needs none.
    void FetchGame(std::function<void()> ready)
    {
        const zemplor::CatalogGame* game = RequestedGame();
        if (!game || game->game.id == zemplor::DefaultGameId || !game->draws.empty()) {
            if (game)
                program.history = zemplor::GameHistory(*game);
            // The default game's entry waits for the catalog, which is made after the first frame.
            game_chosen = game;
            ready();
            return;
        }
        struct Fetch {
            WebSession* session;
            zemplor::CatalogGame game;
            std::function<void()> ready;
        };
        auto* fetch = new Fetch {this, *game, std::move(ready)};
        const std::string url = "games/" + game->game.id + ".txt";
        emscripten_async_wget_data(
            url.c_str(), fetch,
            [](void* arg, void* data, int size) {
                std::unique_ptr<Fetch> f(static_cast<Fetch*>(arg));
                auto history = zemplor::ReadGameHistoryText(f->game.game, std::string_view(static_cast<const char*>(data), std::size_t(size)));
                if (history.ok()) {
                    f->game.draws = std::move(history.draws);
                    f->game.dates = std::move(history.dates);
                } else {
                    f->session->unfetched = true;
                }
                f->session->Chosen(std::move(f->game));
                f->ready();
            },
            [](void* arg) {
                std::unique_ptr<Fetch> f(static_cast<Fetch*>(arg));
                f->session->unfetched = true;
                f->session->Chosen(std::move(f->game));
                f->ready();
            });
    }

    // Brings the opened game's picture when the page does not carry it (only Powerball's is in
    // its code), then calls ready; a picture that cannot be had leaves the main screen without one.
    void FetchPicture(std::function<void()> ready)
    {
        const std::string_view name = zemplor::PictureName(program.history.game());
        if (zemplor::PictureBuiltIn(name)) {
            ready();
            return;
        }
        struct Fetch {
            WebSession* session;
            std::function<void()> ready;
        };
        auto* fetch = new Fetch {this, std::move(ready)};
        const std::string url = "pictures/" + std::string(name) + ".png";
        emscripten_async_wget_data(
            url.c_str(), fetch,
            [](void* arg, void* data, int size) {
                std::unique_ptr<Fetch> f(static_cast<Fetch*>(arg));
                f->session->picture_png.assign(static_cast<const char*>(data), std::size_t(size));
                f->ready();
            },
            [](void* arg) {
                std::unique_ptr<Fetch> f(static_cast<Fetch*>(arg));
                f->ready();
            });
    }

    // What the first frame does not need, once it is shown: the update of the game's results (and
    // the page's input of a results file, which it reads) and the page's list of games, both of
    // which read the catalog of every game.
    void AfterFirstFrame()
    {
        if (!game_chosen)
            game_chosen = Catalog().Find(zemplor::DefaultGameId);
        shell->SetResultsDownloadStarter(
            [](const zemplor::DownloadRequest& request, std::function<void()> wake) -> std::unique_ptr<zemplor::DownloadJob> {
                return std::make_unique<FetchDownloadJob>(request, std::move(wake));
            },
            game_chosen);
        web_offer_results_file();
        OfferGames();
    }

    // The page's list of games, with the open one chosen.
    void OfferGames()
    {
        const auto& catalog = Catalog();
        const zemplor::Game& chosen = program.history.game();
        std::string lines;
        for (const auto& g : catalog.Games())
            lines += g.game.id + "\t" + g.game.name + " from " + zemplor::FormatIsoDate(g.game.first_draw) + " ("
                + zemplor::ShapeText(g.game) + ")\n";
        web_offer_games(lines.c_str(), chosen.id.c_str(), title.c_str(), chosen.id == zemplor::DefaultGameId);
    }

    void Start(bool stored, const std::string& error)
    {
        title = zemplor::ProgramTitle(program.history.game());
        program.DataDir = zemplor::GameStoreDir(kDataDir, program.history.game());
        shell = std::make_unique<zemplor::Shell>(program, picture_png);
        backend = std::make_unique<ui::WebBackend>(shell->application(), kCanvas);
        shell->results_told = [](const std::string& text) {
            for (std::size_t at = 0; at <= text.size();) {
                const std::size_t end = std::min(text.find('\n', at), text.size());
                std::printf("zemplor: %s\n", text.substr(at, end - at).c_str());
                at = end + 1;
            }
        };
        shell->Start();
        auto saving = zemplor::PictureSaving::FromSystem();
        saving.directory = [] { return std::filesystem::path(kPictures); };
        shell->desktop().key_hook = zemplor::SavePictureKeyHook(shell->desktop(), std::move(saving));
        if (!unknown_game.empty())
            Tell("There is no game '" + unknown_game + "'; the page shows " + program.history.game().name + " as played from "
                 + zemplor::FormatIsoDate(program.history.game().first_draw) + ".");
        if (unfetched)
            Tell("The drawings of " + program.history.game().name + " could not be fetched from the server; the page shows only the "
                 + "entries stored in this browser.");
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
        // After the first frame is on the screen: the list's options, laid out with the page,
        // would otherwise hold the first frame back, and changing the page around the canvas
        // before it would make the browser lay the page out once more before the canvas is fitted.
        web_when_first_frame_shown();
    }
};

WebSession* g_session = nullptr; // the page's one session, for the browser's callbacks

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* web_results_file_buffer(int size)
{
    if (!g_session || !g_session->shell || size < 0)
        return nullptr;
    g_session->results_file.assign(std::size_t(size), '\0');
    return g_session->results_file.data();
}

EMSCRIPTEN_KEEPALIVE void web_first_frame_shown()
{
    if (g_session && g_session->shell)
        g_session->AfterFirstFrame();
}

// Imported as a download of the game's source would be, then saved in the browser's storage.
EMSCRIPTEN_KEEPALIVE void web_results_file_chosen()
{
    if (!g_session || !g_session->shell || g_session->shell->application().finished())
        return;
    g_session->shell->desktop().close_menu();
    g_session->shell->ImportResultsFile(std::move(g_session->results_file));
    g_session->results_file.clear();
    g_session->storage.flush_if_changed();
    g_session->shell->application().frame(*g_session->backend);
}

} // extern "C"

int main()
{
    // No single-instance lock: a second tab runs a second copy, and the last one to save wins.
    auto* session = new WebSession;
    g_session = session;
    // The store must be read at start, so the program starts when the browser has brought it.
    // The game's drawings and picture are fetched first, when it is not the default game.
    session->FetchGame([session] {
        session->FetchPicture([session] {
            session->storage.open([session](bool ok, const std::string& error) { session->Start(ok, error); });
        });
    });
    return 0;
}
