#include "store/FileMode.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace zemplor {

#if !defined(__EMSCRIPTEN__)
namespace {

// The umask without changing it: Linux tells it in /proc; elsewhere it is set and put back.
mode_t CurrentUmask()
{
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
#endif

#if defined(__EMSCRIPTEN__)
// The browser's file system has no other users, and emscripten's umask starts at 0777: followed,
// it would make every new file one the program itself cannot read.
mode_t NewFileMode() { return 0644; }
#else
mode_t NewFileMode() { return mode_t(0666 & ~CurrentUmask()); }
#endif

} // namespace zemplor
