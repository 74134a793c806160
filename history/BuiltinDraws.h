#pragma once

#include "history/DrawRecord.h"

#include <span>

namespace zemplor {

// The built-in history, generated at build time from data/draws-1992-1997.txt.
std::span<const DrawRecord> BuiltinDraws();

} // namespace zemplor
