#include "history/RecentRing.h"

namespace zemplor {

int RecentRing::IndexOfRow(int row) const
{
    // The row's drawing among the latest 208: the latest index k with k mod 208 = row - 1.
    int latest = m_archive->LatestDraw();
    int k = latest - ((latest % RingRows) - (row - 1));
    if (k > latest)
        k -= RingRows;
    return k;
}

const DrawRecord& RecentRing::Row(int row) const { return (*m_archive)[IndexOfRow(row)]; }

} // namespace zemplor
