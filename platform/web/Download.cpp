/*
 * Reads a file whole into memory, hands the bytes to a script that wraps them in a Blob and clicks
 * a temporary link, then deletes the file. The directory version gathers the matching paths first,
 * sorts them and passes each through the single-file version, which both offers and removes it.
 */
#include "platform/web/Download.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <system_error>
#include <vector>

namespace {

// clang-format off
EM_JS(void, web_download, (const char* name, const char* mime, const char* bytes, int size), {
    const data = HEAPU8.slice(bytes, bytes + size);
    const url = URL.createObjectURL(new Blob([data], { type: UTF8ToString(mime) }));
    const a = document.createElement('a');
    a.href = url;
    a.download = UTF8ToString(name);
    a.style.display = 'none';
    document.body.appendChild(a);
    a.click();
    a.remove();
    // The browser has taken the data once the click is handled; free it a little later.
    setTimeout(() => URL.revokeObjectURL(url), 60000);
});
// clang-format on

} // namespace

namespace web {

bool OfferDownload(const std::filesystem::path& file, const std::string& mime_type, std::string* error)
{
    std::vector<char> bytes;
    std::FILE* in = std::fopen(file.c_str(), "rb");
    bool read = in != nullptr;
    if (in) {
        char buf[65536];
        // fread gives 0 at the end and on an error alike, so ferror has to tell them apart before
        // fclose. A file of 150000 bytes comes as 65536, 65536 and 18928.
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, in)) > 0;)
            bytes.insert(bytes.end(), buf, buf + n);
        read = !std::ferror(in);
        std::fclose(in);
    }
    if (!read) {
        if (error)
            *error = "cannot read " + file.string();
        return false;
    }
    // The script slices its own copy out of the heap during this call, so the vector and the
    // temporary strings need to last no longer.
    web_download(file.filename().string().c_str(), mime_type.c_str(), bytes.data(), int(bytes.size()));
    std::error_code ec;
    std::filesystem::remove(file, ec);
    return true;
}

int OfferDownloads(const std::filesystem::path& dir, const std::string& mime_type)
{
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // Paths are collected before the first offer, because a successful offer removes its file and
    // would change the directory under the iterator.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.empty() && name[0] != '.' && entry.is_regular_file(ec))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    int offered = 0;
    for (const auto& f : files)
        offered += OfferDownload(f, mime_type) ? 1 : 0;
    return offered;
}

} // namespace web
