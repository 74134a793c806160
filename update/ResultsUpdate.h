#pragma once

#include "history/DrawCalendar.h"
#include "history/History.h"
#include "store/EntryStore.h"
#include "update/Download.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zemplor {

// Bringing a game's history up to date from its published results, in three steps so that the
// download can run off the program's event loop: PrepareUpdate reads the store and says what to
// ask for; the download (any DownloadFn) fetches it; FinishUpdate reads the file with the
// importer's rules and, only when all of it is good, adds the drawings after the latest one.
//
// Nothing is written unless the whole file is good: every line of this game's format read, every
// drawing the history holds in the file's range there and equal, and the new ones following the
// latest drawing without a gap. The drawings are written under the store's lock, in one atomic
// replacement of the store.

struct UpdateSettings {
    std::string url;     // the source; it must be an allowed address (SourceAddress.h)
    std::string ca_file; // trusted instead of the system's certificates; empty: the system's
    std::optional<CivilDate> from; // only the source's drawings from this date on
    bool dry_run = false;
    std::chrono::milliseconds connect_timeout {15000};
    std::chrono::milliseconds total_timeout {120000};
    std::chrono::milliseconds lock_wait = StoreLock::DefaultWait;
};

// What reading a downloaded file against a history found.
struct DownloadCheck {
    std::vector<std::string> problems; // one line each; any one means nothing is written
    std::vector<ParsedDraw> added;     // the new drawings, in date order
    int agreeing = 0;                  // drawings the history already holds, equal

    [[nodiscard]] bool ok() const { return problems.empty(); }
};

// Reads `body` for the game of `current`, drawings before max(first drawing, from) left out.
// `store` are the lines of the store `current` was read from (a gap it refuses says so).
[[nodiscard]] DownloadCheck CheckDownload(const History& current, std::string_view body, std::string_view content_type,
                                          std::optional<CivilDate> from, const std::vector<StoredLine>& store = {});

// "12 new drawings, 2026-08-08 to 2026-12-23"; "1 new drawing, 2026-08-08".
[[nodiscard]] std::string NewDrawingsText(const std::vector<ParsedDraw>& added);
// "up to date (last 2026-12-23)"; "up to date (no drawings yet)".
[[nodiscard]] std::string UpToDateText(const History& history);

struct UpdateStart {
    std::string error;       // not empty: nothing to download (the address is refused, the store unreadable)
    DownloadRequest request; // with the remembered validators, if they still hold
};

// `base`: the game's history as it comes, before its stored entries; `store_dir`: the folder of
// its store (GameStoreDir).
[[nodiscard]] UpdateStart PrepareUpdate(const History& base, const std::filesystem::path& store_dir, const UpdateSettings& settings);

struct UpdateResult {
    bool ok = false;
    // The one line that ends the update: what was imported (or would be), "up to date (...)", or
    // what failed.
    std::string line;
    std::vector<std::string> details; // the problems found in the file, one line each
    bool disagrees = false;           // the file was read but does not agree with the history
    std::vector<ParsedDraw> added;
    bool written = false;
    std::filesystem::path backup; // the store as it was before, kept when it needed keeping
};

[[nodiscard]] UpdateResult FinishUpdate(const History& base, const std::filesystem::path& store_dir, const UpdateSettings& settings,
                                        const DownloadResult& download);

// The three steps one after the other.
[[nodiscard]] UpdateResult RunUpdate(const History& base, const std::filesystem::path& store_dir, const UpdateSettings& settings,
                                     const DownloadFn& download, const DownloadProgress& progress = {});

} // namespace zemplor
