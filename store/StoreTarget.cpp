#include "store/StoreTarget.h"

namespace zemplor {

std::filesystem::path StoreWriteTarget(const std::filesystem::path& store)
{
    std::filesystem::path file = store;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(file, ec))
            return file;
        std::filesystem::path target = std::filesystem::read_symlink(file, ec);
        if (ec)
            return file;
        file = (target.is_absolute() ? target : file.parent_path() / target).lexically_normal();
    }
    return store; // a loop of links: replacing the first one is all that can be done
}

} // namespace zemplor
