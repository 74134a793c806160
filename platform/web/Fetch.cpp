/*
 * Runs fetches in the browser and gathers each answer in a map entry keyed by a number. The
 * constructor makes the entry and starts the script, which calls back into the exported C
 * functions with that number: the status first, then the text parts, progress for each accepted
 * chunk, the body and the end. Every such call looks the entry up again, so one that comes after
 * the entry is gone changes nothing here.
 */
#include "platform/web/Fetch.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <map>

namespace {

struct Pending {
    web::Fetch::Progress progress;
    web::Fetch::Done done;
    web::FetchOutcome outcome;
};

// The fetches under way, by id: the browser's callbacks find theirs here, and a fetch aborted
// or gone is simply no longer found.
std::map<int, Pending>& Fetches()
{
    static std::map<int, Pending> fetches;
    return fetches;
}

// clang-format off
EM_JS(void, web_fetch_start, (int id, const char* url, const char* inm, const char* ims, int max_bytes, int timeout_ms), {
    const controller = new AbortController();
    Module.zemplorFetches = Module.zemplorFetches || {};
    Module.zemplorFetches[id] = controller;
    const timer = setTimeout(() => controller.abort(new Error("no answer within " + Math.round(timeout_ms / 1000) + " seconds")), timeout_ms);
    const headers = {};
    if (UTF8ToString(inm)) headers["If-None-Match"] = UTF8ToString(inm);
    if (UTF8ToString(ims)) headers["If-Modified-Since"] = UTF8ToString(ims);
    const put = (field, text) => {
        const size = lengthBytesUTF8(text) + 1;
        const at = _web_fetch_buffer(id, field, size);
        if (at) stringToUTF8(text, at, size);
    };
    const finish = (kind) => {
        clearTimeout(timer);
        delete Module.zemplorFetches[id];
        _web_fetch_end(id, kind);
    };
    fetch(UTF8ToString(url), { signal: controller.signal, headers, cache: "no-cache", credentials: "omit" })
        .then(async (response) => {
            _web_fetch_status(id, response.status);
            put(1, response.statusText || "");
            put(2, response.headers.get("Content-Type") || "");
            put(3, response.headers.get("ETag") || "");
            put(4, response.headers.get("Last-Modified") || "");
            const total = Number(response.headers.get("Content-Length")) || 0;
            const chunks = [];
            let received = 0;
            if (response.body) {
                const reader = response.body.getReader();
                for (;;) {
                    const { done, value } = await reader.read();
                    if (done) break;
                    received += value.length;
                    // Counted as the bytes arrive, so the limit holds even without a
                    // Content-Length. This path ends the fetch itself and returns, so the catch
                    // below does not run for it.
                    if (received > max_bytes) {
                        controller.abort();
                        put(5, "the file is larger than " + Math.round(max_bytes / 1048576) + " MB, too large to be a history of drawings");
                        finish(2);
                        return;
                    }
                    chunks.push(value);
                    _web_fetch_progress(id, received, total);
                }
            }
            const at = _web_fetch_buffer(id, 0, received);
            let offset = 0;
            for (const c of chunks) {
                HEAPU8.set(c, at + offset);
                offset += c.length;
            }
            finish(0);
        })
        .catch((e) => {
            const reason = controller.signal.reason;
            put(5, String(reason && reason.message ? reason.message : (e && e.message) || e));
            finish(reason && reason.message ? 2 : 1);
        });
});
EM_JS(void, web_fetch_abort, (int id), {
    const controller = Module.zemplorFetches && Module.zemplorFetches[id];
    if (controller) {
        // Fetch::Abort has already erased the entry, so when the rejection reaches the catch
        // above, its put and finish calls find nothing and no callback runs.
        delete Module.zemplorFetches[id];
        controller.abort();
    }
});
// clang-format on

} // namespace

extern "C" {

// Room for one of the answer's parts: 0 the body, 1 the status text, 2 Content-Type, 3 ETag,
// 4 Last-Modified, 5 the reason it failed. Null when the fetch is gone.
EMSCRIPTEN_KEEPALIVE char* web_fetch_buffer(int id, int field, int size)
{
    auto it = Fetches().find(id);
    if (it == Fetches().end() || size < 0)
        return nullptr;
    auto& o = it->second.outcome;
    std::string* parts[] = {&o.body, &o.status_text, &o.content_type, &o.etag, &o.last_modified, &o.error};
    if (field < 0 || field > 5)
        return nullptr;
    std::string& s = *parts[field];
    // Text parts ask for room for a closing zero byte: "OK" takes 3 here and is cut back to 2 in
    // web_fetch_end. The pointer holds only until the string changes again.
    s.assign(std::size_t(size), '\0');
    return s.data();
}

EMSCRIPTEN_KEEPALIVE void web_fetch_status(int id, int status)
{
    if (auto it = Fetches().find(id); it != Fetches().end())
        it->second.outcome.status = status;
}

EMSCRIPTEN_KEEPALIVE void web_fetch_progress(int id, double received, double total)
{
    if (auto it = Fetches().find(id); it != Fetches().end() && it->second.progress)
        it->second.progress(std::int64_t(received), std::int64_t(total));
}

// kind 0: the answer came whole; 1: the browser refused or could not fetch; 2: ended early.
EMSCRIPTEN_KEEPALIVE void web_fetch_end(int id, int kind)
{
    auto it = Fetches().find(id);
    if (it == Fetches().end())
        return;
    // The entry leaves the map before done runs, so done may destroy the Fetch or start another:
    // Abort then finds nothing to erase, and the outcome lives on in this local.
    Pending pending = std::move(it->second);
    Fetches().erase(it);
    auto& o = pending.outcome;
    // The body is left out, as it has no closing zero and may contain zero bytes of its own.
    for (std::string* s : {&o.status_text, &o.content_type, &o.etag, &o.last_modified, &o.error})
        if (auto nul = s->find('\0'); nul != std::string::npos)
            s->resize(nul);
    o.refused = kind == 1;
    // A status may have arrived before the failure: 200 followed by a timeout in mid-body is
    // reported as 0, with refused false and the reason in error.
    if (kind != 0)
        o.status = 0;
    if (pending.done)
        pending.done(o);
}

} // extern "C"

namespace web {

Fetch::Fetch(const FetchOptions& options, Progress progress, Done done)
{
    // Numbers count up and are not handed out again, so a late call for an aborted fetch cannot
    // reach a newer one.
    static int next_id = 0;
    m_id = ++next_id;
    Fetches()[m_id] = Pending {std::move(progress), std::move(done), {}};
    web_fetch_start(m_id, options.url.c_str(), options.if_none_match.c_str(), options.if_modified_since.c_str(),
                    int(options.max_bytes), options.timeout_ms);
}

Fetch::~Fetch() { Abort(); }

void Fetch::Abort()
{
    // erase gives 0 once the fetch has ended or was aborted, so a second call, or the destructor
    // after done, does not go to the browser.
    if (Fetches().erase(m_id) > 0)
        web_fetch_abort(m_id);
}

} // namespace web
