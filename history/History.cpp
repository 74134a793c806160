/*
 * Keeps a game's drawings, their dates and the table derived from them in step. Dates come either
 * from the index alone or from m_dates, which then has one entry per drawing; DateOf and
 * IndexOfDate choose by computed_dates. Store changes the archive and marks the two-year table
 * stale, and TwoYear rebuilds it when next asked.
 */
#include "history/History.h"

#include <algorithm>

namespace zemplor {

History::History() : History(ArchiveTable::Builtin()) { }

History::History(ArchiveTable archive) : History(DefaultGame(), std::move(archive), {}) { }

History::History(Game game, ArchiveTable archive, std::vector<CivilDate> dates)
    : m_game(std::move(game)), m_archive(std::move(archive)), m_dates(std::move(dates))
    , m_made_with(std::make_shared<const ArchiveTable>(m_archive))
{
    if (m_game.computed_dates)
        m_dates.clear();
    else
        m_dates.resize(std::size_t(m_archive.DrawCount())); // a caller's short list leaves no hole
}

const TwoYearTable& History::TwoYear() const
{
    if (m_two_year_stale) {
        const RecentRing ring = Ring();
        m_two_year = TwoYearTable(ring.Filled(), m_game.schedule.CurrentDrawsPerWeek(), m_game);
        BuildTwoYearTable(ring, m_two_year);
        // Cleared last, so a build that throws is tried again at the next call.
        m_two_year_stale = false;
    }
    return m_two_year;
}

CivilDate History::DateOf(int k) const
{
    k = std::max(k, 0); // before the first drawing there is only the first drawing's day
    if (m_game.computed_dates)
        return CivilDateOfDraw(k);
    if (k < int(m_dates.size()))
        return m_dates[std::size_t(k)];
    // Every k past the last drawing gets the same day, the next scheduled one.
    return m_dates.empty() ? m_game.first_draw : m_game.schedule.NextAfter(m_dates.back());
}

std::optional<int> History::IndexOfDate(const CivilDate& d) const
{
    if (m_game.computed_dates) {
        auto k = DrawIndexOfDate(d);
        if (k && *k <= DrawCount() + LastIndexAhead)
            return k;
        return std::nullopt;
    }
    // The binary search needs m_dates in ascending order.
    auto it = std::lower_bound(m_dates.begin(), m_dates.end(), d);
    if (it != m_dates.end() && *it == d)
        return int(it - m_dates.begin());
    const CivilDate next = DateOf(DrawCount());
    if (d < next || !m_game.schedule.IsDrawDay(d))
        return std::nullopt;
    // The next drawing itself is 0 ahead. With Wednesday and Saturday draws and a Wednesday next,
    // the Wednesday after it is 2 ahead, so its index is DrawCount() + 2.
    const int ahead = m_game.schedule.DrawDaysBetween(next, d, LastIndexAhead);
    if (ahead > LastIndexAhead)
        return std::nullopt;
    return DrawCount() + ahead;
}

DrawLineResult History::ReadLine(std::string_view line) const
{
    return ParseDrawLine(line, m_game, [this](const CivilDate& d) { return IndexOfDate(d); });
}

void History::Store(int k, const DrawRecord& record)
{
    // Only a game that keeps its dates needs the new drawing's: replaying a long store adds
    // thousands of drawings of the default game.
    if (k == DrawCount() && !m_game.computed_dates) {
        const CivilDate date = DateOf(k);
        m_archive.Store(k, record);
        m_dates.push_back(date);
    } else {
        m_archive.Store(k, record);
    }
    m_two_year_stale = true;
}

void History::Reserve(int count)
{
    m_archive.Reserve(count);
    if (!m_game.computed_dates)
        m_dates.reserve(std::size_t(std::max(count, 0)));
}

History History::AsItCame() const
{
    std::vector<CivilDate> dates;
    // Store only appends dates, so those of the original drawings are still the first in the list.
    if (!m_game.computed_dates)
        dates.assign(m_dates.begin(), m_dates.begin() + m_made_with->DrawCount());
    History out(m_game, *m_made_with, std::move(dates));
    // The constructor made its own copy of the drawings; sharing this one instead lets that copy
    // go.
    out.m_made_with = m_made_with;
    return out;
}

} // namespace zemplor
