#include "shell/SingleInstance.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace zemplor {

namespace {

std::string LockName(std::string_view game_id)
{
    return game_id == DefaultGameId ? std::string("zemplor.lock") : "zemplor-" + std::string(game_id) + ".lock";
}

// A folder (not a link to one) owned by this user, that no group and no other user may enter.
bool IsPrivateFolder(const std::filesystem::path& dir)
{
    struct stat st {};
    return ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

} // namespace

std::filesystem::path SingleInstance::LockDirFrom(const char* runtime, const std::filesystem::path& temp,
                                                  const std::filesystem::path& own)
{
    // The session's own folder, made by the system for this user.
    if (runtime && *runtime)
        return runtime;
    // mkdir makes a folder of ours or fails: it follows no link that another user left there.
    const auto shared = temp / ("zemplor-" + std::to_string(::getuid()));
    ::mkdir(shared.c_str(), 0700);
    if (IsPrivateFolder(shared))
        return shared;
    std::error_code ec;
    std::filesystem::create_directories(own, ec);
    ::chmod(own.c_str(), 0700);
    return own;
}

std::filesystem::path SingleInstance::DefaultLockDir()
{
    std::error_code ec;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec)
        temp = "/tmp";
    std::filesystem::path own;
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache && std::filesystem::path(cache).is_absolute())
        own = std::filesystem::path(cache) / "zemplor";
    else if (const char* home = std::getenv("HOME"); home && *home)
        own = std::filesystem::path(home) / ".cache" / "zemplor";
    else
        own = temp / ("zemplor-" + std::to_string(::getuid()) + "-own");
    return LockDirFrom(std::getenv("XDG_RUNTIME_DIR"), temp, own);
}

SingleInstance::SingleInstance(const std::filesystem::path& dir, std::string_view game_id)
{
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!ec)
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    const auto path = dir / LockName(game_id);
    m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    struct stat st {};
    if (m_fd >= 0 && (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(m_fd);
        m_fd = -1;
    }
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

int SingleInstance::OthersRunning(const std::filesystem::path& dir, std::string_view game_id)
{
    // The kernel's list of locks names each locked file by device and inode: a probe that takes
    // a lock, even for a moment, could make a start of that game think it is already open.
    std::ifstream proc("/proc/locks");
    std::string locks((std::istreambuf_iterator<char>(proc)), std::istreambuf_iterator<char>());
    if (locks.empty())
        return 0;
    int running = 0;
    std::error_code ec;
    const std::string own = LockName(game_id);
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name == own || !name.starts_with("zemplor") || !name.ends_with(".lock"))
            continue;
        struct stat st {};
        if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        std::ostringstream where;
        where << std::hex;
        where.width(2);
        where.fill('0');
        where << major(st.st_dev) << ':';
        where.width(2);
        where << minor(st.st_dev) << ':' << std::dec << st.st_ino;
        std::istringstream lines(locks);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream in(line);
            std::string number, kind, mode, access, holder, file;
            in >> number >> kind >> mode >> access >> holder >> file;
            if (kind == "FLOCK" && file == where.str()) {
                ++running;
                break;
            }
        }
    }
    return running;
}

} // namespace zemplor
