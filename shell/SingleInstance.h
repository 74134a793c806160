#pragma once

#include "history/Game.h"

#include <filesystem>
#include <string_view>

namespace zemplor {

// An advisory lock on a file in the user's runtime directory, held for the life of the process.
// The system drops it when the process ends, however it ends, so a crashed run never blocks a start.
// There is one lock per game: each game keeps its own entries, so two games may run side by side.
class SingleInstance {
public:
    // Takes the lock of a game in dir: zemplor.lock for the default game, zemplor-ID.lock for any
    // other. The lock file is opened without following a link.
    explicit SingleInstance(const std::filesystem::path& dir = DefaultLockDir(), std::string_view game_id = DefaultGameId);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // False when another instance holds the lock.
    [[nodiscard]] bool acquired() const { return m_acquired; }

    // $XDG_RUNTIME_DIR, the session's folder; without it $TMPDIR/zemplor-UID (made if missing)
    // when it is a folder of the user's own that no one else may enter (not a link, owned by the
    // user, no rights for group or others), else a folder in the user's cache
    // ($XDG_CACHE_HOME/zemplor, ~/.cache/zemplor): so that another local user can neither block
    // the start nor make it create files elsewhere.
    static std::filesystem::path DefaultLockDir();
    // The same rule over given places (runtime may be null); exposed for tests.
    static std::filesystem::path LockDirFrom(const char* runtime, const std::filesystem::path& temp,
                                             const std::filesystem::path& own);
    // How many other games hold their lock in dir now, found without touching their locks.
    static int OthersRunning(const std::filesystem::path& dir, std::string_view game_id);

private:
    int m_fd = -1;
    bool m_acquired = false;
};

} // namespace zemplor
