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
    // Takes the lock of a game in dir ($XDG_RUNTIME_DIR, else the temporary directory with the
    // user id): zemplor.lock for the default game, zemplor-ID.lock for any other.
    explicit SingleInstance(const std::filesystem::path& dir = DefaultLockDir(), std::string_view game_id = DefaultGameId);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // False when another instance holds the lock.
    [[nodiscard]] bool acquired() const { return m_acquired; }
    static std::filesystem::path DefaultLockDir();

private:
    int m_fd = -1;
    bool m_acquired = false;
};

} // namespace zemplor
