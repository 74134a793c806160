#pragma once

#include "history/ArchiveTable.h"

namespace zemplor {

inline constexpr int RingRows = 208; // two years of drawings

// The latest 208 drawings as a ring. Derived from the archive, not stored: drawing k lives in row
// (k mod 208) + 1, Head is the row of the latest drawing and Wraps the number of full turns.
class RecentRing {
public:
    explicit RecentRing(const ArchiveTable& archive) : m_archive(&archive) { }

    [[nodiscard]] int Head() const { return m_archive->LatestDraw() % RingRows + 1; }
    [[nodiscard]] int Wraps() const { return m_archive->LatestDraw() / RingRows; }
    // Row 1..208.
    [[nodiscard]] const DrawRecord& Row(int row) const;
    // The archive index held in a row.
    [[nodiscard]] int IndexOfRow(int row) const;

private:
    const ArchiveTable* m_archive;
};

} // namespace zemplor
