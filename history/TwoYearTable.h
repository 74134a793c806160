#pragma once

#include "history/DrawNumbers.h"
#include "history/DrawRecord.h"
#include "history/Game.h"
#include "history/NumberKind.h"
#include "history/RecentRing.h"

#include <vector>

namespace zemplor {

// The drawings of the last two years in time order, rows 1..Draws() (row Draws() the latest),
// then NextRow(), the all-zero slot of the next drawing. Two years are 104 weeks of the game's
// current schedule (208 drawings at two a week, 312 at three); a shorter history fills fewer rows.
class TwoYearTable {
public:
    TwoYearTable() : TwoYearTable(0, 2, 45, 45) { }
    TwoYearTable(int draws, int draws_per_week, int regular_max, int bonus_max);
    // The same for a game of k regular and m bonus numbers (the bonus range bonus_min..bonus_max).
    TwoYearTable(int draws, int draws_per_week, const Game& game);

    [[nodiscard]] const DrawRecord& Row(int r) const { return m_rows[std::size_t(r)]; }
    // TwoYearTable(r, position), r 1..NextRow(), position 1..6.
    [[nodiscard]] int operator()(int r, int position) const { return m_rows[std::size_t(r)](position); }
    void SetRow(int r, const DrawRecord& rec) { m_rows[std::size_t(r)] = rec; }

    [[nodiscard]] int Draws() const { return int(m_rows.size()) - 2; }
    [[nodiscard]] int NextRow() const { return Draws() + 1; }
    // The drawings of TimePeriod p (1..5): 104, 52, 26, 13 or 6 weeks of the schedule, at most
    // the drawings there are.
    [[nodiscard]] int PeriodDraws(int p) const;
    // The same in weeks of the schedule (a short history gives a part of a week).
    [[nodiscard]] double PeriodWeeks(int p) const { return double(PeriodDraws(p)) / m_draws_per_week; }
    // The row of period p's first drawing; FirstRow(6) = NextRow() is the end mark past the last.
    [[nodiscard]] int FirstRow(int p) const { return p >= 6 ? NextRow() : NextRow() - PeriodDraws(p); }
    // How many numbers a kind has: 1..regular_max or 1..bonus_max.
    [[nodiscard]] int NumberCount(int number_kind) const { return number_kind == PowerBall ? m_bonus_max : m_regular_max; }
    // How many numbers of a kind a drawing has: k or m.
    [[nodiscard]] int DrawnCount(int number_kind) const { return number_kind == PowerBall ? m_bonus_count : m_regular_count; }
    // Row r's numbers of a kind as places 1..NumberCount(kind) (see KindPlaces).
    [[nodiscard]] NumberList Places(int r, int number_kind) const
    {
        return KindPlaces(m_rows[std::size_t(r)], m_regular_count, m_bonus_count, number_kind);
    }
    [[nodiscard]] int DrawsPerWeek() const { return m_draws_per_week; }

private:
    std::vector<DrawRecord> m_rows; // index 0 unused
    int m_draws_per_week = 2;
    int m_regular_max = 45;
    int m_bonus_max = 45; // the size of the bonus range
    int m_regular_count = 5;
    int m_bonus_count = 1;
};

// The rows of a ring of two years at `draws_per_week`.
[[nodiscard]] int TwoYearRingRows(int draws_per_week);

// Unrolls the ring into time order: row 1 the ring row after Head (row 1 while the ring has not
// yet turned), row Filled() ring row Head; the row after them is all zeros.
void BuildTwoYearTable(const RecentRing& ring, TwoYearTable& table);

} // namespace zemplor
