#include "history/WeekdayNames.h"

#include <array>
#include <cctype>

namespace zemplor {

namespace {

constexpr std::array<std::string_view, 7> kLong {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

bool SameLetters(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

std::string_view WeekdayShortName(int weekday) { return kLong[std::size_t(weekday)].substr(0, 3); }
std::string_view WeekdayLongName(int weekday) { return kLong[std::size_t(weekday)]; }

std::optional<int> WeekdayFromName(std::string_view name)
{
    for (int d = 0; d < 7; ++d)
        if (SameLetters(name, WeekdayShortName(d)) || SameLetters(name, WeekdayLongName(d)))
            return d;
    return std::nullopt;
}

std::string WeekdayListText(WeekdaySet days)
{
    std::string out;
    for (int d = 0; d < 7; ++d)
        if ((days >> d) & 1)
            out += (out.empty() ? "" : ", ") + std::string(WeekdayShortName(d));
    return out;
}

} // namespace zemplor
