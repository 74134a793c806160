#include "history/TwoYearTable.h"

namespace zemplor {

void BuildTwoYearTable(const RecentRing& ring, TwoYearTable& table)
{
    int c = ring.Head();
    for (int r = 1; r <= RingRows; ++r) {
        c = c + 1;
        if (c > RingRows)
            c = 1;
        table.SetRow(r, ring.Row(c));
    }
    table.SetRow(NextDrawRow, DrawRecord {});
}

} // namespace zemplor
