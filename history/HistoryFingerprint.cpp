#include "history/HistoryFingerprint.h"

#include <algorithm>
#include <cstring>

namespace zemplor {

std::uint64_t HistoryFingerprint(const History& history)
{
    // FNV-1a taken a word at a time rather than a byte: a repaint checks every drawing, and one
    // multiply a word keeps that small beside the paint itself even for the longest histories.
    std::uint64_t h = 14695981039346656037ull;
    const ArchiveTable& archive = history.Archive();
    for (int k = 0; k < archive.DrawCount(); ++k) {
        const auto& n = archive[k].n;
        for (std::size_t at = 0; at < n.size(); at += sizeof(std::uint64_t)) {
            std::uint64_t word = 0;
            std::memcpy(&word, n.data() + at, std::min(sizeof word, n.size() - at));
            h ^= word;
            h *= 1099511628211ull;
        }
    }
    return h;
}

} // namespace zemplor
