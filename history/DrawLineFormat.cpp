#include "history/DrawLineFormat.h"

#include "history/DrawNumbers.h"
#include "history/NumberKind.h"

#include <array>
#include <cstdint>
#include <cstring>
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

// The blank-separated fields of a line: the first eleven kept, all of them counted. Reading a
// store of tens of thousands of lines at start, a line allocates nothing.
struct Fields {
    std::array<std::string_view, 1 + MaxNumbersPerDraw> at;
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
std::string OutOfRange(const Game& game, bool bonus, int v)
{
    const int low = bonus ? game.bonus_min : 1;
    const int top = bonus ? game.bonus_max : game.regular_max;
    const std::string range = " outside " + std::to_string(low) + ".." + std::to_string(top);
    if (game.regular_max == game.bonus_max && game.bonus_min == 1)
        return "number " + std::to_string(v) + range;
    return (bonus ? game.bonus_name : std::string("regular number")) + " " + std::to_string(v) + range;
}

namespace {

// Whether numbers of a record, every one in range, repeat where RepeatFault finds a fault; it
// makes no text, as the many good lines of a store need none.
bool HasRepeat(const DrawRecord& record, const Game& game)
{
    // A set of the 256 values a stored number can take.
    struct ValueSet {
        std::uint64_t words[4] {};
        bool Has(unsigned v) const { return (words[v >> 6] >> (v & 63)) & 1; }
        bool Add(unsigned v) // false when it was there
        {
            const std::uint64_t bit = std::uint64_t(1) << (v & 63);
            const bool fresh = (words[v >> 6] & bit) == 0;
            words[v >> 6] |= bit;
            return fresh;
        }
    };
    const int k = game.regular_count;
    const int m = game.bonus_count;
    ValueSet regular;
    ValueSet bonus;
    for (int i = 0; i < k; ++i)
        if (!regular.Add(record.n[std::size_t(i)]))
            return true;
    for (int i = k; i < k + m; ++i) {
        const unsigned v = record.n[std::size_t(i)];
        if (!bonus.Add(v) || (game.bonus_same_drum && regular.Has(v)))
            return true;
    }
    return false;
}

// Empty when the numbers of a record, every one in range, fit the game's shape: the regular ones
// pairwise different, the bonus ones too, and a bonus of the same drum none of the regular ones.
std::string RepeatFault(const DrawRecord& record, const Game& game)
{
    if (!HasRepeat(record, game))
        return {};
    const int k = game.regular_count;
    const int m = game.bonus_count;
    for (int i = 1; i <= k; ++i)
        for (int j = i + 1; j <= k; ++j)
            if (record(i) == record(j))
                return "regular number " + std::to_string(record(i)) + " repeated";
    for (int i = k + 1; i <= k + m; ++i)
        for (int j = i + 1; j <= k + m; ++j)
            if (record(i) == record(j))
                return game.bonus_name + " " + std::to_string(BonusValue(record(i), game)) + " repeated";
    if (game.bonus_same_drum)
        for (int i = k + 1; i <= k + m; ++i)
            for (int j = 1; j <= k; ++j)
                if (record(i) == record(j))
                    return game.bonus_name + " " + std::to_string(record(i)) + " is one of the regular numbers";
    return {};
}

} // namespace

std::string CheckDrawNumbers(const DrawRecord& record, const Game& game)
{
    const int k = game.regular_count;
    for (int p = 1; p <= game.NumbersPerDrawing(); ++p) {
        const bool bonus = p > k;
        const int v = bonus ? BonusValue(record(p), game) : record(p);
        if (record(p) == 0 || v > (bonus ? game.bonus_max : game.regular_max))
            return OutOfRange(game, bonus, record(p) == 0 && bonus ? game.bonus_min - 1 : v);
    }
    for (int p = game.NumbersPerDrawing() + 1; p <= MaxNumbersPerDraw; ++p)
        if (record(p) != 0)
            return "more than " + std::to_string(game.NumbersPerDrawing()) + " numbers";
    return RepeatFault(record, game);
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

} // namespace

bool ReadWrittenDrawLine(std::string_view line, const Game& game, CivilDate& date, DrawRecord& record)
{
    constexpr std::size_t DateSize = 10;
    const int regular = game.regular_count;
    const int count = game.NumbersPerDrawing();
    // The date, then each number as a blank and one or two digits.
    if (count > MaxNumbersPerDraw || line.size() < DateSize + 2 * std::size_t(count) || line.size() > DateSize + 3 * std::size_t(count))
        return false;
    // A copy ended by zeros, so that no step needs to look where the line ends.
    char text[DateSize + 3 * MaxNumbersPerDraw + 4] = {};
    if (line.size() >= 16) {
        // In blocks of a fixed size, the last one overlapping, which a compiler copies at once.
        std::memcpy(text, line.data(), 16);
        if (line.size() > 32)
            std::memcpy(text + 16, line.data() + 16, 16);
        std::memcpy(text + line.size() - 16, line.data() + line.size() - 16, 16);
    } else {
        std::memcpy(text, line.data(), line.size());
    }
    if (text[4] != '-' || text[7] != '-' || !ReadDigits(text, 4, date.year) || !ReadDigits(text + 5, 2, date.month)
        || !ReadDigits(text + 8, 2, date.day))
        return false;
    const char* p = text + DateSize;
    // A blank, one digit, perhaps a second; a third is no blank where the next number or the
    // end must be.
    auto number = [&p](unsigned& v) {
        v = unsigned(p[1] - '0');
        if (p[0] != ' ' || v > 9)
            return false;
        const unsigned second = unsigned(p[2] - '0');
        if (second <= 9) {
            v = v * 10 + second;
            p += 3;
        } else {
            p += 2;
        }
        return true;
    };
    // Values are below 128 (of two digits, or a bonus stored from a range that starts at 0), so
    // two words hold the set of those seen, for the repeats.
    std::uint64_t regular_seen[2] = {0, 0};
    std::uint64_t bonus_seen[2] = {0, 0};
    auto seen = [](const std::uint64_t* set, unsigned v) { return ((set[v >> 6] >> (v & 63)) & 1) != 0; };
    auto add = [](std::uint64_t* set, unsigned v) { set[v >> 6] |= std::uint64_t(1) << (v & 63); };
    const unsigned regular_max = unsigned(game.regular_max);
    const int bonus_min = game.bonus_min;
    const int bonus_max = game.bonus_max;
    DrawRecord read;
    for (int k = 0; k < regular; ++k) {
        unsigned v = 0;
        if (!number(v) || v < 1 || v > regular_max || seen(regular_seen, v))
            return false;
        add(regular_seen, v);
        read.n[std::size_t(k)] = std::uint8_t(v);
    }
    for (int k = regular; k < count; ++k) {
        unsigned v = 0;
        if (!number(v) || int(v) < bonus_min || int(v) > bonus_max)
            return false;
        // A bonus of the drum of the regular numbers is compared with them as it is stored.
        const unsigned stored = StoredBonus(int(v), game);
        if (seen(bonus_seen, stored) || (game.bonus_same_drum && seen(regular_seen, stored)))
            return false;
        add(bonus_seen, stored);
        read.n[std::size_t(k)] = std::uint8_t(stored);
    }
    if (p != text + line.size())
        return false;
    record = read;
    // The default game's index of a date is found only for its draw days, so its schedule
    // needs no second look.
    return IsValidDate(date) && date >= game.first_draw && (game.computed_dates || game.schedule.IsDrawDay(date));
}

namespace {

template <typename IndexOf>
DrawLineResult ParseLine(std::string_view line, const Game& game, const IndexOf& index_of_date)
{
    {
        ParsedDraw draw;
        if (ReadWrittenDrawLine(line, game, draw.date, draw.record)) {
            // Nearly every line of a store is written so; its index is the one thing left to find.
            auto index = index_of_date(draw.date);
            if (index && *index <= LastDrawIndex) {
                draw.index = *index;
                return draw;
            }
        }
    }

    const Fields fields = SplitBlanks(line);
    const int count = game.NumbersPerDrawing();
    if (fields.count != std::size_t(count) + 1)
        return DrawLineError {"expected a date and " + std::to_string(count) + " numbers, found " + std::to_string(fields.count) + " fields"};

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
    for (int p = 0; p < count; ++p) {
        int v = 0;
        if (!ParseInt(fields.at[std::size_t(p) + 1], v))
            return DrawLineError {"'" + std::string(fields.at[std::size_t(p) + 1]) + "' is not a number"};
        const bool bonus = p >= game.regular_count;
        if (bonus ? v < game.bonus_min || v > game.bonus_max : v < 1 || v > game.regular_max)
            return by_game(OutOfRange(game, bonus, v));
        record.n[std::size_t(p)] = bonus ? StoredBonus(v, game) : std::uint8_t(v);
    }
    // Every number is in range here, so only a repeat is left to find.
    if (auto why = RepeatFault(record, game); !why.empty())
        return DrawLineError {why};
    return ParsedDraw {*index, date, record};
}

} // namespace

// Through the same std::function as any game's lines: one copy of the reader in the program.
DrawLineResult ParseDrawLine(std::string_view line)
{
    static const IndexOfDateFn index_of_date = DrawIndexOfDate;
    return ParseLine(line, DefaultGame(), index_of_date);
}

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

std::string FormatDrawLine(const CivilDate& date, const DrawRecord& record) { return FormatDrawLine(date, record, DefaultGame()); }

std::string FormatDrawLine(const CivilDate& date, const DrawRecord& record, const Game& game)
{
    std::string out = FormatIsoDate(date);
    for (int v : RegularNumbers(record, game))
        out += ' ' + std::to_string(v);
    for (int v : BonusNumbers(record, game))
        out += ' ' + std::to_string(v);
    return out;
}

} // namespace zemplor
