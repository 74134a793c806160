#include "store/StoreLock.h"

#include "store/MessageText.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace zemplor {

StoreLock::StoreLock(const std::filesystem::path& data_dir, std::chrono::milliseconds wait)
{
    std::error_code ec;
    std::filesystem::create_directories(data_dir, ec);
    if (ec) {
        m_error = "cannot create the directory " + EscapedText(data_dir.string()) + ": " + ec.message();
        return;
    }
    int fd = ::open(data_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        m_error = "cannot open the directory " + EscapedText(data_dir.string()) + ": " + std::strerror(errno);
        return;
    }
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            break;
        const int err = errno;
        if (err == EINTR)
            continue;
        if (err != EWOULDBLOCK) {
            // A file system without locks: nothing can be done about other writers there, and
            // refusing every save would be worse.
            break;
        }
        if (std::chrono::steady_clock::now() >= until) {
            ::close(fd);
            m_error = "another program (zemplor-data or a second copy of this one) is writing the stored entries in "
                + EscapedText(data_dir.string()) + " and did not finish within "
                + (wait.count() % 1000 == 0 ? std::to_string(wait.count() / 1000) + " seconds"
                                            : std::to_string(wait.count()) + " milliseconds");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    m_fd = fd;
}

StoreLock::~StoreLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // closing the last descriptor of the open file releases the lock
}

} // namespace zemplor
