#pragma once

#include "history/ArchiveTable.h"
#include "history/RecentRing.h"
#include "history/TwoYearTable.h"

namespace zemplor {

// The draw history the program works on: the archive and the two-year table derived from it.
// Every limit (DrawCount, LatestDraw, the two-year window) follows the archive, so a committed
// new drawing moves them all.
class History {
public:
    History() : History(ArchiveTable::Builtin()) { }
    explicit History(ArchiveTable archive) : m_archive(std::move(archive)) { BuildTwoYearTable(Ring(), m_two_year); }

    [[nodiscard]] const ArchiveTable& Archive() const { return m_archive; }
    [[nodiscard]] const TwoYearTable& TwoYear() const { return m_two_year; }
    [[nodiscard]] RecentRing Ring() const { return RecentRing(m_archive); }
    [[nodiscard]] int DrawCount() const { return m_archive.DrawCount(); }
    [[nodiscard]] int LatestDraw() const { return m_archive.LatestDraw(); }

    // The archive index of TwoYearTable row r (1..209): DrawCount - 209 + r.
    [[nodiscard]] int IndexOfRow(int r) const { return DrawCount() - TwoYearRows + r; }
    [[nodiscard]] int RowOfIndex(int k) const { return k - DrawCount() + TwoYearRows; }

    // Replaces drawing k or, for k = DrawCount, adds it; the two-year table follows.
    void Store(int k, const DrawRecord& record)
    {
        m_archive.Store(k, record);
        BuildTwoYearTable(Ring(), m_two_year);
    }

private:
    ArchiveTable m_archive;
    TwoYearTable m_two_year;
};

} // namespace zemplor
