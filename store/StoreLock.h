#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace zemplor {

// The one-writer-at-a-time lock of a store of entries: an advisory lock (flock) on the folder
// of the file a write of the store replaces (the data directory, or the folder its draws.txt
// links to), taken around every read-merge-write by the program and by zemplor-data, so that
// no writer replaces the store with a merge of a file another one has replaced meanwhile.
// Readers need no lock: every write is an atomic rename. The folder itself is locked, so that
// no lock file is left beside the store.
class StoreLock {
public:
    // Long enough for any other writer's merge; short enough for a user waiting on a button.
    static constexpr std::chrono::milliseconds DefaultWait {5000};

    // Creates data_dir when it is missing, then takes its lock, waiting up to `wait` while
    // another writer holds it.
    explicit StoreLock(const std::filesystem::path& data_dir, std::chrono::milliseconds wait = DefaultWait);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    [[nodiscard]] bool held() const { return m_fd >= 0; }
    // Not held: why, as a sentence part ("another program is writing ...").
    [[nodiscard]] const std::string& error() const { return m_error; }

private:
    int m_fd = -1;
    std::string m_error;
};

} // namespace zemplor
