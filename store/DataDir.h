#pragma once

#include <filesystem>

namespace zemplor {

// Where committed entries are kept: $XDG_DATA_HOME/zemplor, else ~/.local/share/zemplor.
// Empty when neither a data home nor a home directory can be found: entries then last for the
// run only.
[[nodiscard]] std::filesystem::path DefaultDataDir();

// The same rule over given values (nullptr = not set), so it can be checked without the
// process environment. `home` is only consulted when xdg_data_home is unset, empty or relative
// (a relative XDG_DATA_HOME is invalid and ignored); a relative home gives no directory.
[[nodiscard]] std::filesystem::path DataDirFrom(const char* xdg_data_home, const char* home);

} // namespace zemplor
