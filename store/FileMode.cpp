#include "store/FileMode.h"

#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace zemplor {

namespace {

// The umask without changing it: Linux tells it in /proc; elsewhere it is set and put back.
mode_t CurrentUmask()
{
#ifdef __EMSCRIPTEN__
    // A page's file system has no umask to ask (its umask() answers nonsense): the usual one.
    return 022;
#endif
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            if (std::strncmp(line, "Umask:", 6) == 0) {
                std::fclose(status);
                return mode_t(std::strtoul(line + 6, nullptr, 8) & 0777);
            }
        }
        std::fclose(status);
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

} // namespace

mode_t NewFileMode() { return mode_t(0666 & ~CurrentUmask()); }

} // namespace zemplor
