#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zemplor {

// The tickets a player keeps for a game, beside its entries: `tickets.txt` in the game's store
// directory, one ticket a line as the numbers are written ("4 8 19 27 34 + 10"). Written like
// the store of entries: atomically, under the store's lock.
inline constexpr int MostKeptTickets = 10;

[[nodiscard]] std::filesystem::path TicketFilePath(const std::filesystem::path& store_dir);

struct KeptTickets {
    std::vector<std::string> lines; // the ticket lines, blank lines and '#' notes left out
    std::string error;              // not empty: the file is there but could not be read
};
[[nodiscard]] KeptTickets ReadKeptTickets(const std::filesystem::path& store_dir);

// Replaces the kept tickets with `lines`. `keep_old` keeps the file before as a backup (it held
// lines the caller could not use). Empty on success, else why not, for a message box. An empty
// store directory keeps the tickets for the run only (nothing to write).
[[nodiscard]] std::string WriteKeptTickets(const std::filesystem::path& store_dir, const std::vector<std::string>& lines,
                                           bool keep_old);

} // namespace zemplor
