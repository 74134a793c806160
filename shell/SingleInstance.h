#pragma once

#include <filesystem>

namespace zemplor {

// An advisory lock on a file in the user's runtime directory, held for the life of the process.
// The system drops it when the process ends, however it ends, so a crashed run never blocks a start.
class SingleInstance {
public:
    // Takes the lock in dir ($XDG_RUNTIME_DIR, else the temporary directory with the user id).
    explicit SingleInstance(const std::filesystem::path& dir = DefaultLockDir());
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
