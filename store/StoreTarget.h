#pragma once

#include <filesystem>

namespace zemplor {

// Where a write of the store file `store` goes: the end of its chain of symbolic links, even
// when that file does not exist yet (a dangling link), else the store itself. Two data folders
// whose stores link to one file have one target, and so one lock (StoreLock).
[[nodiscard]] std::filesystem::path StoreWriteTarget(const std::filesystem::path& store);

} // namespace zemplor
