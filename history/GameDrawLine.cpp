#include "history/GameDrawLine.h"

#include "history/TextLines.h"
#include "history/WeekdayNames.h"

#include <charconv>

namespace zemplor {

namespace {

bool ParseInt(std::string_view s, int& out)
{
    if (s.empty() || s.size() > 6)
        return false;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc {} && ptr == s.data() + s.size();
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::vector<std::string_view> SplitBlanks(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i]))
            ++i;
        if (i > start)
            fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

std::string Range(int top) { return "1.." + std::to_string(top); }

} // namespace

std::string CheckGameNumbers(const Game& game, const DrawRecord& record)
{
    for (int p = 1; p <= RegularPerDraw; ++p) {
        int v = record(p);
        if (v < 1 || v > game.regular_max)
            return "regular number " + std::to_string(v) + " outside " + Range(game.regular_max);
    }
    if (int b = record(NumbersPerDraw); b < 1 || b > game.bonus_max)
        return game.bonus_name + " " + std::to_string(b) + " outside " + Range(game.bonus_max);
    for (int i = 1; i <= RegularPerDraw; ++i)
        for (int j = i + 1; j <= RegularPerDraw; ++j)
            if (record(i) == record(j))
                return "regular number " + std::to_string(record(i)) + " repeated";
    return {};
}

GameLineResult ParseGameDrawLine(const Game& game, std::string_view line)
{
    auto fields = SplitBlanks(line);
    if (fields.size() != 7)
        return DrawLineError {"expected a date and 6 numbers, found " + std::to_string(fields.size()) + " fields"};

    std::string_view ds = fields[0];
    CivilDate date;
    if (ds.size() != 10 || ds[4] != '-' || ds[7] != '-' || !ParseInt(ds.substr(0, 4), date.year)
        || !ParseInt(ds.substr(5, 2), date.month) || !ParseInt(ds.substr(8, 2), date.day))
        return DrawLineError {"bad date '" + std::string(ds) + "' (expected YYYY-MM-DD)"};
    if (!IsValidDate(date))
        return DrawLineError {"bad date '" + std::string(ds) + "'"};
    if (date < game.first_draw)
        return DrawLineError {"date " + std::string(ds) + " is before the first drawing of " + game.name + " ("
                              + FormatIsoDate(game.first_draw) + ")"};
    if (!game.schedule.IsDrawDay(date))
        return DrawLineError {"date " + std::string(ds) + " is a " + std::string(WeekdayLongName(WeekdayOf(date)))
                              + ", not a draw day of " + game.name};

    DrawRecord record;
    for (int p = 0; p < NumbersPerDraw; ++p) {
        int v = 0;
        if (!ParseInt(fields[std::size_t(p) + 1], v) || v < 0 || v > 255)
            return DrawLineError {"'" + std::string(fields[std::size_t(p) + 1]) + "' is not a number"};
        record.n[std::size_t(p)] = std::uint8_t(v);
    }
    if (auto why = CheckGameNumbers(game, record); !why.empty())
        return DrawLineError {why};
    return GameDraw {date, record};
}

GameHistoryText ReadGameHistoryText(const Game& game, std::string_view text)
{
    GameHistoryText out;
    CivilDate expected = game.first_draw;
    ForEachLine(text, [&](int number, std::string_view line) {
        if (!out.ok())
            return;
        auto first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#')
            return;
        auto parsed = ParseGameDrawLine(game, line);
        if (auto* err = std::get_if<DrawLineError>(&parsed)) {
            out.error_line = number;
            out.error = err->reason;
            return;
        }
        const auto& draw = std::get<GameDraw>(parsed);
        if (draw.date != expected) {
            out.error_line = number;
            out.error = "date " + FormatIsoDate(draw.date) + " out of sequence (expected " + FormatIsoDate(expected) + ")";
            return;
        }
        out.draws.push_back(draw.record);
        out.dates.push_back(draw.date);
        expected = game.schedule.NextAfter(draw.date);
    });
    if (!out.ok()) {
        out.draws.clear();
        out.dates.clear();
    }
    return out;
}

} // namespace zemplor
