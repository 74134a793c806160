/*
 * Keeps a small text file of "key value" lines beside the store, and gives its contents back only
 * while both the address and the store's fingerprint still match. StoreFingerprint makes the value
 * that is compared, so the caller takes it from the store's bytes before reading, and puts it in
 * the validator's store field before writing. A file that is absent or does not match gives an
 * empty validator rather than an error.
 */
#include "update/SourceValidator.h"

#include "store/EntryStore.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace zemplor {

namespace {

// A value on one line of its own: a server's header is one line already, but nothing in it may
// break the file's layout.
std::string OneLine(std::string_view s)
{
    std::string out;
    for (char c : s)
        out += (c == '\n' || c == '\r') ? ' ' : c;
    return out;
}

} // namespace

std::string StoreFingerprint(bool exists, std::string_view bytes)
{
    // A missing store differs from an empty one, which gives "0:" and 16 hex digits.
    if (!exists)
        return "none";
    // FNV-1a: any change of the bytes changes it, which is all that is asked of it here.
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // 16 hex digits and the closing null.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return std::to_string(bytes.size()) + ":" + hex;
}

std::filesystem::path SourceValidatorPath(const std::filesystem::path& store_dir) { return store_dir / SourceValidatorFileName; }

SourceValidator ReadSourceValidator(const std::filesystem::path& store_dir, std::string_view url, std::string_view fingerprint)
{
    SourceValidator v;
    std::FILE* in = std::fopen(SourceValidatorPath(store_dir).c_str(), "rb");
    if (!in)
        return {};
    std::string bytes;
    char buf[4096];
    // Reading stops once about 1 MiB is held, so an oversized file cannot fill memory.
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, in)) > 0 && bytes.size() < (1u << 20);)
        bytes.append(buf, n);
    std::fclose(in);
    for (std::size_t at = 0; at < bytes.size();) {
        // A last line without a newline ends at the end of the bytes, since find then gives npos
        // and min picks the size.
        const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
        const std::string line = bytes.substr(at, end - at);
        // Moved on before the checks below, so that continue cannot loop on the same line.
        at = end + 1;
        if (line.size() >= 4096)
            break;
        const auto space = line.find(' ');
        if (space == std::string::npos)
            continue;
        // Split at the first space only, so a date with spaces stays whole; the "#" line yields a
        // key that matches nothing.
        const std::string key = line.substr(0, space), value = line.substr(space + 1);
        if (key == "url")
            v.url = value;
        else if (key == "etag")
            v.etag = value;
        else if (key == "last-modified")
            v.last_modified = value;
        else if (key == "store")
            v.store = value;
    }
    if (v.url != url || v.store != fingerprint)
        return {};
    return v;
}

bool WriteSourceValidator(const std::filesystem::path& store_dir, const SourceValidator& v)
{
    // Without an ETag or a date there is nothing to ask the server with, even if url and store are
    // set.
    if (v.empty()) {
        ForgetSourceValidator(store_dir);
        return true;
    }
    std::string text = "# what zemplor-data update last downloaded; removing this file only makes the next update download all\n";
    text += "url " + OneLine(v.url) + '\n';
    text += "store " + OneLine(v.store) + '\n';
    if (!v.etag.empty())
        text += "etag " + OneLine(v.etag) + '\n';
    if (!v.last_modified.empty())
        text += "last-modified " + OneLine(v.last_modified) + '\n';
    return WriteStoreFile(SourceValidatorPath(store_dir), text).ok;
}

void ForgetSourceValidator(const std::filesystem::path& store_dir)
{
    // With the error code, remove does not throw on a file system error, and a file already gone
    // is no error.
    std::error_code ec;
    std::filesystem::remove(SourceValidatorPath(store_dir), ec);
}

} // namespace zemplor
