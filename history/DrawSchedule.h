#pragma once

#include "history/DrawCalendar.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zemplor {

// Weekdays as a bit set: bit d is weekday d (0 = Sunday .. 6 = Saturday).
using WeekdaySet = std::uint8_t;
inline constexpr WeekdaySet WednesdaySaturday = (1 << 3) | (1 << 6);

// The draw days of a game: from each step's date on, the drawings fall on its weekdays
// (Powerball added Mondays on 2021-08-23). Steps are in date order; the first one starts on the
// game's first drawing.
class DrawSchedule {
public:
    struct Step {
        CivilDate from;
        WeekdaySet weekdays = 0;
        constexpr bool operator==(const Step&) const = default;
    };

    DrawSchedule() = default;
    explicit DrawSchedule(std::vector<Step> steps);

    [[nodiscard]] const std::vector<Step>& Steps() const { return m_steps; }
    [[nodiscard]] bool IsDrawDay(const CivilDate& d) const;
    // The same for a day counted from 1970-01-01 (DaysFromCivil).
    [[nodiscard]] bool IsDrawDayNumber(long day) const;
    // The first draw day after d.
    [[nodiscard]] CivilDate NextAfter(const CivilDate& d) const;
    // The draw days from `from` up to, not including, `to`; a count beyond `limit` is given as
    // limit + 1. A far date costs no more than a near one.
    [[nodiscard]] int DrawDaysBetween(const CivilDate& from, const CivilDate& to, int limit) const;
    // The same for days counted from 1970-01-01.
    [[nodiscard]] int DrawDaysBetweenDays(long from, long to, int limit) const;
    // The names of the draw days in force on d, "Wednesday or Saturday", "Monday, Wednesday or Saturday".
    [[nodiscard]] std::string DrawDayNames(const CivilDate& d) const;
    // How many drawings a week the last step has (the schedule of today).
    [[nodiscard]] int CurrentDrawsPerWeek() const;

    bool operator==(const DrawSchedule&) const = default;

private:
    // The weekdays in force on day `day` (days since 1970-01-01).
    [[nodiscard]] WeekdaySet WeekdaysOnDay(long day) const;

    std::vector<Step> m_steps;
    std::vector<long> m_step_days; // the first day of each step, as days since 1970-01-01
};

} // namespace zemplor
