#include "platform/web/PersistentDirectory.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr int kOpen = 0;
constexpr int kFlush = 1;

// clang-format off
EM_JS(void, web_idbfs_mount, (const char* path, void* directory, char* error, int error_size), {
    const dir = UTF8ToString(path);
    const answer = (ok, why) => {
        if (!ok)
            stringToUTF8(String(why && why.message ? why.message : why), error, error_size);
        Module['_zemplor_web_storage_done'](directory, 0, ok ? 1 : 0);
    };
    try {
        try { FS.mkdir(dir); } catch (e) { /* already there */ }
        // Without IndexedDB (some private windows, some embedded views) the directory stays in
        // memory, for the page only.
        if (typeof indexedDB === 'undefined' || !indexedDB) {
            answer(false, 'the page has no IndexedDB');
            return;
        }
        FS.mount(IDBFS, {}, dir);
    } catch (e) {
        answer(false, e);
        return;
    }
    const populate = () => {
        try {
            FS.syncfs(true, (err) => answer(!err, err));
        } catch (e) {
            answer(false, e);
        }
    };
    // A database the page is making just now (resources/web/index.html opens it early) holds no
    // files: the program starts as soon as that is known, when the browser begins to make it,
    // rather than after a fresh profile's first database is made and then read.
    const early = typeof zemplorEarlyStorage !== 'undefined' ? zemplorEarlyStorage : null;
    if (!early || early.name !== dir) {
        populate();
        return;
    }
    let settled = false;
    const settle = () => {
        if (settled)
            return;
        settled = true;
        if (!early.request.error && early.made)
            answer(true);
        else
            populate();
    };
    if (early.request.readyState === 'done') {
        settle();
    } else {
        // After index.html's own handler, which sets early.made.
        early.request.addEventListener('upgradeneeded', settle);
        early.request.addEventListener('success', settle);
        early.request.addEventListener('error', settle);
    }
});

EM_JS(void, web_idbfs_flush, (void* directory, char* error, int error_size), {
    try {
        FS.syncfs(false, (err) => {
            if (err)
                stringToUTF8(String(err && err.message ? err.message : err), error, error_size);
            Module['_zemplor_web_storage_done'](directory, 1, err ? 0 : 1);
        });
    } catch (e) {
        stringToUTF8(String(e && e.message ? e.message : e), error, error_size);
        Module['_zemplor_web_storage_done'](directory, 1, 0);
    }
});
// clang-format on

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void zemplor_web_storage_done(void* directory, int operation, int ok)
{
    static_cast<web::PersistentDirectory*>(directory)->completed(operation, ok != 0);
}

namespace web {

PersistentDirectory::PersistentDirectory(std::string path) : m_path(std::move(path)) { }

void PersistentDirectory::open(Ready ready)
{
    m_ready = std::move(ready);
    m_error[0] = 0;
    web_idbfs_mount(m_path.c_str(), this, m_error, int(sizeof m_error));
}

void PersistentDirectory::flush()
{
    if (m_busy) {
        m_again = true;
        return;
    }
    start_flush();
}

void PersistentDirectory::flush_if_changed()
{
    if (m_open && signature() != m_synced)
        flush();
}

void PersistentDirectory::start_flush()
{
    m_busy = true;
    m_again = false;
    m_error[0] = 0;
    m_synced = signature();
    web_idbfs_flush(this, m_error, int(sizeof m_error));
}

void PersistentDirectory::completed(int operation, bool ok)
{
    if (operation == kOpen) {
        // Without the storage there is nothing to flush to; the ready callback says so once.
        m_open = ok;
        m_synced = signature();
        if (m_ready)
            m_ready(ok, ok ? std::string() : std::string(m_error));
        return;
    }
    if (operation != kFlush)
        return;
    m_busy = false;
    // A failed flush is tried again at the next change (a flush copies every changed file).
    if (!ok && m_failed)
        m_failed(m_error);
    if (m_again)
        start_flush();
}

namespace {

// Every file below `dir`, its folders' files included (each game keeps its store in a folder of
// its own), as "path inode size mtime" lines.
void list_entries(const std::string& dir, const std::string& prefix, std::vector<std::string>& entries)
{
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string path = dir + "/" + name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0)
            continue;
        entries.push_back(prefix + name + ' ' + std::to_string(st.st_ino) + ' ' + std::to_string(st.st_size) + ' '
            + std::to_string(st.st_mtim.tv_sec) + '.' + std::to_string(st.st_mtim.tv_nsec));
        if (S_ISDIR(st.st_mode))
            list_entries(path, prefix + name + "/", entries);
    }
    ::closedir(d);
}

} // namespace

std::string PersistentDirectory::signature() const
{
    // A replaced file is a new file (new inode), so the atomic replace of a store always shows,
    // even within the same millisecond; a folder's own entry changes only with its names, so the
    // files inside it are listed too.
    std::vector<std::string> entries;
    list_entries(m_path, "", entries);
    std::sort(entries.begin(), entries.end());
    std::string out;
    for (const auto& e : entries)
        out += e + '\n';
    return out;
}

} // namespace web
