#include "store/StoreLock.h"

#include "store/EntryStore.h"
#include "store/MessageText.h"
#include "store/StoreTarget.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace zemplor {

namespace {

// The folder whose lock guards the store of data_dir: that of the file a write replaces, so that
// data folders whose stores link to one file share one lock. (A save replaces that file by a
// rename, so a lock on the file itself would guard a file no longer there.)
std::filesystem::path LockedFolder(const std::filesystem::path& data_dir)
{
    const std::filesystem::path target = StoreWriteTarget(data_dir / StoreFileName);
    return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

} // namespace

StoreLock::StoreLock(const std::filesystem::path& data_dir, std::chrono::milliseconds wait)
{
    std::error_code ec;
    std::filesystem::create_directories(data_dir, ec);
    if (ec) {
        m_error = "cannot create the directory " + EscapedText(data_dir.string()) + ": " + ec.message();
        return;
    }
    const auto until = std::chrono::steady_clock::now() + wait;
    // The link may be pointed elsewhere while this waits: the folder is found again once locked.
    for (int tries = 0; tries < 100; ++tries) {
        const std::filesystem::path folder = LockedFolder(data_dir);
        std::filesystem::create_directories(folder, ec); // a link may lead into a folder not made yet
        int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            m_error = "cannot open the directory " + EscapedText(folder.string()) + ": " + std::strerror(errno);
            return;
        }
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
        if (LockedFolder(data_dir) == folder) {
            m_fd = fd;
            return;
        }
        ::close(fd);
    }
    m_error = "the stored entries in " + EscapedText(data_dir.string()) + " link to a file that keeps moving";
}

StoreLock::~StoreLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // closing the last descriptor of the open file releases the lock
}

} // namespace zemplor
