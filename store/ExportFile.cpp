#include "store/ExportFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zemplor {

namespace {

WriteResult Failed(std::string why)
{
    WriteResult r;
    r.error = std::move(why);
    return r;
}

// Writes the whole text into something that is not a regular file, where it goes as a stream.
WriteResult WriteThrough(const std::filesystem::path& file, std::string_view text)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Failed(std::string("cannot open it: ") + std::strerror(errno));
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int err = n < 0 ? errno : EIO;
            ::close(fd);
            return Failed(std::string("cannot write it: ") + std::strerror(err));
        }
        done += std::size_t(n);
    }
    if (::close(fd) != 0 && errno != EINTR)
        return Failed(std::string("cannot write it: ") + std::strerror(errno));
    WriteResult ok;
    ok.ok = true;
    return ok;
}

// The file a name ends at: links followed one by one (so a dangling one gives the file it would
// create), then every folder on the way resolved.
std::filesystem::path Resolved(const std::filesystem::path& file)
{
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(file, ec);
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(p, ec); ++hops) {
        std::filesystem::path target = std::filesystem::read_symlink(p, ec);
        if (ec)
            break;
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    std::filesystem::path resolved = std::filesystem::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : resolved;
}

bool StartsWith(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty() && std::next(f) == folder.end())
            return true; // a trailing separator
        if (p == path.end() || *p != *f)
            return false;
    }
    return true;
}

} // namespace

WriteResult WriteExportFile(const std::filesystem::path& file, std::string_view text)
{
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return Failed("it is a directory; nothing written");
        if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))
            return WriteThrough(file, text);
        if (!S_ISREG(st.st_mode))
            return Failed("it is neither a regular file, nor a pipe or a character device; nothing written");
    }
    WriteOptions options;
    options.create_directory = false;
    return WriteStoreFile(file, text, options);
}

bool IsInDataFolder(const std::filesystem::path& file, const std::filesystem::path& data_root)
{
    if (data_root.empty())
        return false;
    const std::filesystem::path root = Resolved(data_root);
    if (StartsWith(Resolved(file), root))
        return true;
    // Another name of a file kept there: a hard link, or a file a stored link points at.
    struct stat target {};
    if (::stat(file.c_str(), &target) != 0 || !S_ISREG(target.st_mode))
        return false;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(
             data_root, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        struct stat kept {};
        if (::stat(it->path().c_str(), &kept) == 0 && kept.st_dev == target.st_dev && kept.st_ino == target.st_ino)
            return true;
    }
    return false;
}

} // namespace zemplor
