#include "store/FileMode.h"

#include <cstdlib>
#include <fstream>
#include <string>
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
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("Umask:"))
            return mode_t(std::strtoul(line.c_str() + 6, nullptr, 8) & 0777);
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

} // namespace

mode_t NewFileMode() { return mode_t(0666 & ~CurrentUmask()); }

} // namespace zemplor
