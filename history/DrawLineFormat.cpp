#include "history/DrawLineFormat.h"

#include "history/NumberKind.h"

#include <array>
#include <cstdio>

namespace zemplor {

namespace {

// Up to six characters of decimal digits, a minus sign before them allowed, nothing else.
bool ParseInt(std::string_view s, int& out)
{
    if (s.empty() || s.size() > 6)
        return false;
    const bool negative = s.front() == '-';
    if (negative)
        s.remove_prefix(1);
    if (s.empty())
        return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    out = negative ? -v : v;
    return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The blank-separated fields of a line: the first seven kept, all of them counted. Reading a
// store of tens of thousands of lines at start, a line allocates nothing.
struct Fields {
    std::array<std::string_view, 7> at;
    std::size_t count = 0;
};

Fields SplitBlanks(std::string_view line)
{
    Fields fields;
    const char* p = line.data();
    const char* const end = p + line.size();
    for (;;) {
        while (p != end && IsBlank(*p))
            ++p;
        if (p == end)
            return fields;
        const char* start = p;
        while (p != end && !IsBlank(*p))
            ++p;
        if (fields.count < fields.at.size())
            fields.at[fields.count] = std::string_view(start, std::size_t(p - start));
        ++fields.count;
    }
}

} // namespace

// The reason a number is refused: one text for both kinds when their ranges are the same.
std::string OutOfRange(const Game& game, int position, int v)
{
    const bool bonus = position == NumbersPerDraw;
    const int top = bonus ? game.bonus_max : game.regular_max;
    if (game.regular_max == game.bonus_max)
        return "number " + std::to_string(v) + " outside 1.." + std::to_string(top);
    return (bonus ? game.bonus_name : std::string("regular number")) + " " + std::to_string(v) + " outside 1.."
        + std::to_string(top);
}

std::string CheckDrawNumbers(const DrawRecord& record, const Game& game)
{
    for (int p = 1; p <= NumbersPerDraw; ++p) {
        int v = record(p);
        if (v < 1 || v > game.NumberCount(p == NumbersPerDraw ? PowerBall : Regular))
            return OutOfRange(game, p, v);
    }
    for (int i = 1; i <= 5; ++i)
        for (int j = i + 1; j <= 5; ++j)
            if (record(i) == record(j))
                return "regular number " + std::to_string(record(i)) + " repeated";
    return {};
}

std::string CheckDrawNumbers(const DrawRecord& record) { return CheckDrawNumbers(record, DefaultGame()); }

namespace {

// The n decimal digits at p as a number; false when one of them is not a digit.
bool ReadDigits(const char* p, std::size_t n, int& out)
{
    int v = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned digit = unsigned(p[i] - '0');
        if (digit > 9)
            return false;
        v = v * 10 + int(digit);
    }
    out = v;
    return true;
}

// A good line exactly as the program writes it: the date, then six numbers of one or two digits,
// each after one blank, nothing before or after. The store is read at every start, tens of
// thousands of lines of it, and this is nearly all of them. Anything else (other blanks, a bad
// field, a refusal) gives nullopt and is left to the general reading, which finds the same
// drawing in every line this one takes.
template <typename IndexOf>
std::optional<ParsedDraw> ReadWrittenLine(std::string_view line, const Game& game, const IndexOf& index_of_date)
{
    constexpr std::size_t DateSize = 10;
    if (line.size() < DateSize + 2 * NumbersPerDraw || line[4] != '-' || line[7] != '-')
        return std::nullopt;
    const char* p = line.data();
    const char* const end = p + line.size();
    CivilDate date;
    if (!ReadDigits(p, 4, date.year) || !ReadDigits(p + 5, 2, date.month) || !ReadDigits(p + 8, 2, date.day))
        return std::nullopt;
    p += DateSize;

    DrawRecord record;
    const int regular_count = game.NumberCount(Regular);
    const int bonus_count = game.NumberCount(PowerBall);
    for (std::size_t k = 0; k < std::size_t(NumbersPerDraw); ++k) {
        if (end - p < 2 || *p != ' ')
            return std::nullopt;
        ++p;
        int v = 0;
        int digits = 0;
        for (; p != end && digits < 2 && *p >= '0' && *p <= '9'; ++p, ++digits)
            v = v * 10 + (*p - '0');
        if (digits == 0 || (p != end && *p != ' '))
            return std::nullopt;
        if (v < 1 || v > (k + 1 == std::size_t(NumbersPerDraw) ? bonus_count : regular_count))
            return std::nullopt;
        record.n[k] = std::uint8_t(v);
    }
    if (p != end)
        return std::nullopt;
    for (std::size_t i = 0; i < std::size_t(RegularPerDraw); ++i)
        for (std::size_t j = i + 1; j < std::size_t(RegularPerDraw); ++j)
            if (record.n[i] == record.n[j])
                return std::nullopt;

    // The default game's index of a date is found only for its draw days, so its schedule
    // needs no second look.
    if (!IsValidDate(date) || date < game.first_draw || (!game.computed_dates && !game.schedule.IsDrawDay(date)))
        return std::nullopt;
    auto index = index_of_date(date);
    if (!index || *index > LastDrawIndex)
        return std::nullopt;
    return ParsedDraw {*index, date, record};
}

template <typename IndexOf>
DrawLineResult ParseLine(std::string_view line, const Game& game, const IndexOf& index_of_date)
{
    if (auto draw = ReadWrittenLine(line, game, index_of_date))
        return *draw;

    const Fields fields = SplitBlanks(line);
    if (fields.count != 7)
        return DrawLineError {"expected a date and 6 numbers, found " + std::to_string(fields.count) + " fields"};

    std::string_view ds = fields.at[0];
    CivilDate date;
    if (ds.size() != 10 || ds[4] != '-' || ds[7] != '-' || !ParseInt(ds.substr(0, 4), date.year)
        || !ParseInt(ds.substr(5, 2), date.month) || !ParseInt(ds.substr(8, 2), date.day))
        return DrawLineError {"bad date '" + std::string(ds) + "' (expected YYYY-MM-DD)"};
    if (!IsValidDate(date))
        return DrawLineError {"bad date '" + std::string(ds) + "'"};
    // Refused by the game's draw days or ranges, the line itself well written (if its other
    // fields are: a line with a field that is not a number is the file's fault first).
    auto by_game = [&](std::string reason) -> DrawLineResult {
        for (std::size_t p = 1; p < fields.count; ++p) {
            int v = 0;
            if (!ParseInt(fields.at[p], v))
                return DrawLineError {"'" + std::string(fields.at[p]) + "' is not a number"};
        }
        return DrawLineError {std::move(reason), true, date};
    };
    if (date < game.first_draw)
        return by_game("date " + std::string(ds) + " is before the first drawing (" + FormatIsoDate(game.first_draw) + ")");
    if (!game.schedule.IsDrawDay(date))
        return by_game("date " + std::string(ds) + " is not a " + game.schedule.DrawDayNames(date));
    auto index = index_of_date(date);
    if (!index || *index > LastDrawIndex)
        return DrawLineError {"date " + std::string(ds) + " is too far in the future"};

    DrawRecord record;
    const int regular_count = game.NumberCount(Regular);
    const int bonus_count = game.NumberCount(PowerBall);
    for (int p = 0; p < NumbersPerDraw; ++p) {
        int v = 0;
        if (!ParseInt(fields.at[std::size_t(p) + 1], v))
            return DrawLineError {"'" + std::string(fields.at[std::size_t(p) + 1]) + "' is not a number"};
        if (v < 1 || v > (p + 1 == NumbersPerDraw ? bonus_count : regular_count))
            return by_game(OutOfRange(game, p + 1, v));
        record.n[std::size_t(p)] = std::uint8_t(v);
    }
    // Every number is in range here, so only a repeat is left to find; the reason, when there
    // is one, is CheckDrawNumbers' own.
    for (std::size_t i = 0; i < std::size_t(RegularPerDraw); ++i)
        for (std::size_t j = i + 1; j < std::size_t(RegularPerDraw); ++j)
            if (record.n[i] == record.n[j])
                return DrawLineError {CheckDrawNumbers(record, game)};
    return ParsedDraw {*index, date, record};
}

} // namespace

DrawLineResult ParseDrawLine(std::string_view line) { return ParseLine(line, DefaultGame(), DrawIndexOfDate); }

DrawLineResult ParseDrawLine(std::string_view line, const Game& game, const IndexOfDateFn& index_of_date)
{
    return ParseLine(line, game, index_of_date);
}

std::string FormatIsoDate(const CivilDate& d)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

std::string FormatDrawLine(int index, const DrawRecord& record) { return FormatDrawLine(CivilDateOfDraw(index), record); }

std::string FormatDrawLine(const CivilDate& date, const DrawRecord& record)
{
    std::string out = FormatIsoDate(date);
    for (int p = 1; p <= NumbersPerDraw; ++p)
        out += ' ' + std::to_string(record(p));
    return out;
}

} // namespace zemplor
