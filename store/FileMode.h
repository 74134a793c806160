#pragma once

#include <sys/types.h>

namespace zemplor {

// The permissions a new file of the user's gets: 0666 less the process's umask, as open(2)
// would give it (0644 under the common umask 022, 0600 under 077).
[[nodiscard]] mode_t NewFileMode();

} // namespace zemplor
