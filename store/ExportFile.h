#pragma once

#include "store/EntryStore.h"

#include <filesystem>
#include <string_view>

namespace zemplor {

// Writes an exported history to a file a user names. A regular file (or a new one) is replaced
// atomically, as the store is, in a folder that must be there; a pipe, a terminal or another
// character device (/dev/stdout, /dev/null, a FIFO) is written through as it is, never replaced;
// anything else (a directory, a block device, a socket) is refused untouched.
[[nodiscard]] WriteResult WriteExportFile(const std::filesystem::path& file, std::string_view text);

// Whether `file`, however it is spelt (relative, with "..", through links, or a hard link), is
// one of the files kept in the data folder `data_root`: any game's store, its backups and
// temporary files, or anything else there. An empty root holds nothing.
[[nodiscard]] bool IsInDataFolder(const std::filesystem::path& file, const std::filesystem::path& data_root);

} // namespace zemplor
