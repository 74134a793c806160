#include "shell/SingleInstance.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zemplor {

std::filesystem::path SingleInstance::DefaultLockDir()
{
    if (const char* d = std::getenv("XDG_RUNTIME_DIR"); d && *d)
        return d;
    return std::filesystem::temp_directory_path() / ("zemplor-" + std::to_string(getuid()));
}

SingleInstance::SingleInstance(const std::filesystem::path& dir, std::string_view game_id)
{
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!ec)
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    auto path = dir / (game_id == DefaultGameId ? std::string("zemplor.lock") : "zemplor-" + std::string(game_id) + ".lock");
    m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        // Without a lock file we cannot tell; let the program run rather than refuse the user.
        m_acquired = true;
        return;
    }
    m_acquired = ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
}

SingleInstance::~SingleInstance()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace zemplor
