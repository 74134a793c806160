/*
 * Works out the folder for stored entries from the environment and the account, without creating
 * it.
 */
#include "store/DataDir.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace zemplor {

std::filesystem::path DataDirFrom(const char* xdg_data_home, const char* home)
{
    if (xdg_data_home && *xdg_data_home) {
        std::filesystem::path xdg(xdg_data_home);
        // With "data" here and home "/home/u", the result is /home/u/.local/share/zemplor.
        if (xdg.is_absolute())
            return xdg / "zemplor";
    }
    if (home && *home && std::filesystem::path(home).is_absolute())
        return std::filesystem::path(home) / ".local" / "share" / "zemplor";
    return {};
}

std::filesystem::path DefaultDataDir()
{
    const char* home = std::getenv("HOME");
    // Only a missing or empty HOME brings in the account's directory; a relative one is passed on
    // as it is.
    if (!home || !*home) {
        // A service or a stripped environment: fall back on the account's home directory.
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir)
            home = pw->pw_dir;
    }
    return DataDirFrom(std::getenv("XDG_DATA_HOME"), home);
}

} // namespace zemplor
