#include "history/RecentRing.h"

namespace zemplor {

int RecentRing::IndexOfRow(int row) const
{
    // The row's drawing among the latest ones: the latest index k with k mod Rows = row - 1.
    int latest = m_archive->LatestDraw();
    int k = latest - ((latest % m_rows) - (row - 1));
    if (k > latest)
        k -= m_rows;
    return k;
}

const DrawRecord& RecentRing::Row(int row) const { return (*m_archive)[IndexOfRow(row)]; }

} // namespace zemplor
