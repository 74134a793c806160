#pragma once

#include <iosfwd>
#include <string_view>

namespace zemplor {

// The exit code of a run that printed its results to `out`: `code` when everything reached
// the reader, else 1 with a message to `err` that names the system's reason (a full disk,
// `> /dev/full`, a closed pipe).
[[nodiscard]] int CheckedExit(std::ostream& out, std::ostream& err, std::string_view program, int code);

} // namespace zemplor
