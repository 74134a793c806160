#pragma once

#include "history/ArchiveTable.h"

#include <algorithm>

namespace zemplor {

inline constexpr int RingRows = 208; // two years of drawings at two a week

// The latest drawings of two years (208 at two drawings a week) as a ring. Derived from the
// archive, not stored: drawing k lives in row (k mod Rows) + 1, Head is the row of the latest
// drawing and Wraps the number of full turns. A history shorter than the ring fills rows 1..Head.
class RecentRing {
public:
    explicit RecentRing(const ArchiveTable& archive, int rows = RingRows) : m_archive(&archive), m_rows(rows) { }

    [[nodiscard]] int Rows() const { return m_rows; }
    // The rows that hold a drawing: all of them once the history is two years long.
    [[nodiscard]] int Filled() const { return std::min(m_rows, m_archive->DrawCount()); }
    [[nodiscard]] int Head() const { return m_archive->LatestDraw() % m_rows + 1; }
    [[nodiscard]] int Wraps() const { return m_archive->LatestDraw() / m_rows; }
    // Row 1..208.
    [[nodiscard]] const DrawRecord& Row(int row) const;
    // The archive index held in a row.
    [[nodiscard]] int IndexOfRow(int row) const;

private:
    const ArchiveTable* m_archive;
    int m_rows;
};

} // namespace zemplor
