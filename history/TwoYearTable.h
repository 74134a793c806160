#pragma once

#include "history/DrawRecord.h"
#include "history/RecentRing.h"

#include <array>

namespace zemplor {

inline constexpr int TwoYearRows = 209; // 208 drawings and the empty slot of the next one
inline constexpr int NextDrawRow = 209;

// Rows 1 to 208: the latest 208 drawings in time order (row 208 the latest); row 209 all zeros.
class TwoYearTable {
public:
    [[nodiscard]] const DrawRecord& Row(int r) const { return m_rows[std::size_t(r)]; }
    // TwoYearTable(r, position), r 1..209, position 1..6.
    [[nodiscard]] int operator()(int r, int position) const { return m_rows[std::size_t(r)](position); }
    void SetRow(int r, const DrawRecord& rec) { m_rows[std::size_t(r)] = rec; }

private:
    std::array<DrawRecord, TwoYearRows + 1> m_rows {}; // index 0 unused
};

// Unrolls the ring into time order: row 1 the ring row after Head, row 208 ring row Head.
void BuildTwoYearTable(const RecentRing& ring, TwoYearTable& table);

} // namespace zemplor
