/*
 * Flushes a finished run's output and turns a stream failure into exit code 1 with a message.
 */
#include "shell/OutputCheck.h"

#include <cerrno>
#include <cstring>
#include <ostream>

namespace zemplor {

int CheckedExit(std::ostream& out, std::ostream& err, std::string_view program, int code)
{
    if (out.good()) {
        // Cleared so that a reason reported below stems from this flush.
        errno = 0;
        out.flush();
    }
    if (out)
        return code;
    const int why = errno;
    err << program << ": cannot write to standard output" << (why ? std::string(": ") + std::strerror(why) : std::string())
        << '\n';
    return 1;
}

} // namespace zemplor
