#include "history/TwoYearTable.h"

#include "history/PeriodTable.h"

#include <algorithm>

namespace zemplor {

TwoYearTable::TwoYearTable(int draws, int draws_per_week, int regular_max, int bonus_max)
    : m_rows(std::size_t(std::max(draws, 0)) + 2), m_draws_per_week(std::max(draws_per_week, 1)),
      m_regular_max(regular_max), m_bonus_max(bonus_max)
{
}

TwoYearTable::TwoYearTable(int draws, int draws_per_week, const Game& game)
    : TwoYearTable(draws, draws_per_week, game.regular_max, game.NumberCount(PowerBall))
{
    m_regular_count = game.regular_count;
    m_bonus_count = game.bonus_count;
}

int TwoYearTable::PeriodDraws(int p) const
{
    if (p < 1 || p > 5)
        return 0;
    return PeriodTable::Draws(p, m_draws_per_week, Draws());
}

int TwoYearRingRows(int draws_per_week) { return PeriodTable::Weeks(1) * std::max(draws_per_week, 1); }

void BuildTwoYearTable(const RecentRing& ring, TwoYearTable& table)
{
    const int filled = ring.Filled();
    int c = filled < ring.Rows() ? 0 : ring.Head();
    for (int r = 1; r <= filled; ++r) {
        c = c + 1;
        if (c > ring.Rows())
            c = 1;
        table.SetRow(r, ring.Row(c));
    }
    table.SetRow(table.NextRow(), DrawRecord {});
}

} // namespace zemplor
