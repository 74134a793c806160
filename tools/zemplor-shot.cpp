// zemplor-shot: runs the program without a display, driven by steps given as arguments.
//   zemplor-shot [--clock SECONDS] [--data-dir DIR] [--game ID] [--] STEP...
// Steps: click X Y | rclick X Y (client pixels of the front window) | screen-click X Y |
//        command ID | button ID | key NAME | shot FILE | client-shot FILE | state | menu ID
// (shot - and client-shot - write the picture to standard output)
#include "shell/Driver.h"

#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The sanitizer's build frees everything, so that what it reports as leaked is a real leak.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kFreeAtExit = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kFreeAtExit = true;
#else
constexpr bool kFreeAtExit = false;
#endif
#else
constexpr bool kFreeAtExit = false;
#endif

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    return zemplor::RunDriver(args, std::cout, std::cerr, ::isatty(STDOUT_FILENO) == 1, !kFreeAtExit);
}
