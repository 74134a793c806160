/*
 * Keeps ticket lines in a text file in the store's folder, read and written whole through the
 * store's own file functions. The writer first takes the store's lock; the reader takes none. An
 * empty folder path makes both do nothing, without an error.
 */
#include "store/TicketStore.h"

#include "store/EntryStore.h"
#include "store/StoreLock.h"

namespace zemplor {

std::filesystem::path TicketFilePath(const std::filesystem::path& store_dir) { return store_dir / "tickets.txt"; }

KeptTickets ReadKeptTickets(const std::filesystem::path& store_dir)
{
    KeptTickets kept;
    if (store_dir.empty())
        return kept;
    StoreFile file = ReadStoreBytes(TicketFilePath(store_dir));
    if (!file.error.empty()) {
        kept.error = file.error;
        return kept;
    }
    std::string_view text = file.bytes;
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    while (!text.empty()) {
        // On a last line without its newline `end` is npos: substr takes the rest, and emptying
        // `text` ends the loop.
        const std::size_t end = text.find('\n');
        std::string line(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        kept.lines.push_back(line);
    }
    return kept;
}

// `lines` is the whole new content, not an addition; the result is empty on success, else a
// message.
std::string WriteKeptTickets(const std::filesystem::path& store_dir, const std::vector<std::string>& lines, bool keep_old)
{
    if (store_dir.empty())
        return {};
    StoreLock lock(store_dir);
    if (!lock.held())
        return "The tickets could not be kept: " + lock.error() + ".";
    // Starts with '#', so ReadKeptTickets skips it and never returns it as a ticket.
    std::string text = "# Tickets kept by Check My Numbers, one a line.\n";
    for (const std::string& line : lines)
        text += line + '\n';
    WriteOptions options;
    options.keep_backup = keep_old;
    WriteResult written = WriteStoreFile(TicketFilePath(store_dir), text, options);
    if (!written.ok)
        return "The tickets could not be kept: " + written.error + ".";
    return {};
}

} // namespace zemplor
