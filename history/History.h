#pragma once

#include "history/ArchiveTable.h"
#include "history/DrawCalendar.h"
#include "history/DrawLineFormat.h"
#include "history/Game.h"
#include "history/TwoYearTable.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace zemplor {

// The draw history the program works on: the game, its archive and the two-year table derived
// from it. Every limit (DrawCount, LatestDraw, the two-year window, the periods) follows the
// archive, so a committed new drawing moves them all.
class History {
public:
    static constexpr int LastIndexAhead = 32000;

    // The default game with its built-in drawings.
    History();
    // The default game with these drawings.
    explicit History(ArchiveTable archive);
    // Any game; `dates` holds the date of every drawing (ignored for a game with computed dates).
    History(Game game, ArchiveTable archive, std::vector<CivilDate> dates);

    [[nodiscard]] const Game& game() const { return m_game; }
    [[nodiscard]] const ArchiveTable& Archive() const { return m_archive; }
    // Built on first use after a change, so that replaying many stored drawings builds it once.
    [[nodiscard]] const TwoYearTable& TwoYear() const;
    [[nodiscard]] int DrawCount() const { return m_archive.DrawCount(); }
    [[nodiscard]] int LatestDraw() const { return m_archive.LatestDraw(); }
    [[nodiscard]] int NumberCount(int number_kind) const { return m_game.NumberCount(number_kind); }
    [[nodiscard]] RecentRing Ring() const { return RecentRing(m_archive, TwoYearRingRows(m_game.schedule.CurrentDrawsPerWeek())); }

    // The archive index of TwoYearTable row r (1..NextRow()), and back.
    [[nodiscard]] int IndexOfRow(int r) const { return DrawCount() - TwoYear().NextRow() + r; }
    [[nodiscard]] int RowOfIndex(int k) const { return k - DrawCount() + TwoYear().NextRow(); }

    // The date of drawing k, 0..DrawCount(); DrawCount() is the next scheduled drawing (the first
    // drawing's day for a history without any).
    [[nodiscard]] CivilDate DateOf(int k) const;
    // The index of the drawing on date d (DrawCount() for the next one, and so on), or nullopt
    // when none is scheduled on that day or it lies more than LastIndexAhead drawings ahead.
    [[nodiscard]] std::optional<int> IndexOfDate(const CivilDate& d) const;

    // A line of the store's layout read for this game: its draw days and ranges, the index the
    // date has here (DrawCount() for the next drawing, and so on).
    [[nodiscard]] DrawLineResult ReadLine(std::string_view line) const;

    // Replaces drawing k or, for k = DrawCount, adds it on the next scheduled date.
    void Store(int k, const DrawRecord& record);
    // The same, given the date of drawing k as IndexOfDate found it for k (reading a store of
    // tens of thousands of drawings, each is dated once).
    void Store(int k, const DrawRecord& record, const CivilDate& date)
    {
        // Inline: replaying a store adds tens of thousands of drawings at start.
        const bool adds = k == DrawCount();
        m_archive.Store(k, record);
        if (adds && !m_game.computed_dates)
            m_dates.push_back(date);
        m_two_year_stale = true;
    }

    // Room for `count` drawings in all, so that adding many of them copies nothing.
    void Reserve(int count);

    // The history as it was made, before any drawing was stored into it: the game's own
    // drawings, without the entries of its store. A save replays the store afresh over it.
    [[nodiscard]] History AsItCame() const;

private:
    Game m_game;
    ArchiveTable m_archive;
    std::vector<CivilDate> m_dates; // empty when the game computes its dates
    // The drawings it was made with, shared by its copies; their dates are the first ones of
    // m_dates, which only ever grows.
    std::shared_ptr<const ArchiveTable> m_made_with;
    // Rebuilt in place, so a reference to it stays valid across changes.
    mutable TwoYearTable m_two_year;
    mutable bool m_two_year_stale = true;
};

} // namespace zemplor
