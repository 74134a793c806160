#pragma once

#include "history/History.h"

#include <cstdint>

namespace zemplor {

// A fingerprint of every drawing of a history (FNV-1a over the records, a word at a time), which
// changes when any drawing does: screens that keep a report check it at each repaint.
[[nodiscard]] std::uint64_t HistoryFingerprint(const History& history);

} // namespace zemplor
