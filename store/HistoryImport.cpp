#include "store/HistoryImport.h"

#include "history/CalendarTables.h"
#include "history/DrawLineFormat.h"
#include "history/TextLines.h"
#include "store/EntryStore.h"
#include "store/MessageText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cctype>
#include <charconv>
#include <istream>
#include <map>

namespace zemplor {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool AllDigits(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), IsDigit); }

bool ToInt(std::string_view s, int& out)
{
    if (!AllDigits(s) || s.size() > 4)
        return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc {} && p == s.data() + s.size();
}

// The separator a line uses: a tab, else a semicolon, else a comma, else blanks.
char SeparatorOf(std::string_view line)
{
    for (char c : {'\t', ';', ','})
        if (line.find(c) != std::string_view::npos)
            return c;
    return ' ';
}

// Cells of a line, trimmed, surrounding double quotes removed. A quoted cell may hold the separator.
std::vector<std::string> SplitCells(std::string_view line, char sep)
{
    std::vector<std::string> cells;
    if (sep == ' ') {
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && IsBlank(line[i]))
                ++i;
            std::size_t start = i;
            while (i < line.size() && !IsBlank(line[i]))
                ++i;
            if (i > start) {
                std::string_view cell = line.substr(start, i - start);
                if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"')
                    cell = cell.substr(1, cell.size() - 2);
                cells.emplace_back(cell);
            }
        }
        return cells;
    }
    std::string cell;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') {
            if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                cell += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == sep && !quoted) {
            cells.emplace_back(Trim(cell));
            cell.clear();
        } else {
            cell += c;
        }
    }
    cells.emplace_back(Trim(cell));
    return cells;
}

// Splits a cell on blanks and commas: the six numbers may share one cell.
void AppendNumberTokens(std::string_view cell, std::vector<std::string>& out)
{
    std::size_t i = 0;
    auto is_sep = [](char c) { return IsBlank(c) || c == ',' || c == ';'; };
    while (i < cell.size()) {
        while (i < cell.size() && is_sep(cell[i]))
            ++i;
        std::size_t start = i;
        while (i < cell.size() && !is_sep(cell[i]))
            ++i;
        if (i > start)
            out.emplace_back(cell.substr(start, i - start));
    }
}

int MonthOfName(std::string_view name)
{
    // Three letters or the whole English name.
    std::string lower = Lower(name);
    if (lower.size() < 3)
        return 0;
    for (int m = 1; m <= 12; ++m) {
        std::string full = Lower(MonthNames[std::size_t(m)]);
        if (lower == full || lower == full.substr(0, 3))
            return m;
    }
    return 0;
}

// Splits "a<sep>b<sep>c" into exactly three parts.
bool ThreeParts(std::string_view s, char sep, std::string_view parts[3])
{
    std::size_t a = s.find(sep);
    if (a == std::string_view::npos)
        return false;
    std::size_t b = s.find(sep, a + 1);
    if (b == std::string_view::npos || s.find(sep, b + 1) != std::string_view::npos)
        return false;
    parts[0] = s.substr(0, a);
    parts[1] = s.substr(a + 1, b - a - 1);
    parts[2] = s.substr(b + 1);
    return true;
}

bool DayOrMonth(std::string_view s, int& out) { return s.size() >= 1 && s.size() <= 2 && ToInt(s, out); }
bool Year(std::string_view s, int& out) { return s.size() == 4 && ToInt(s, out); }

// A cell that is meant as a date even if it is not one of the forms (for the message).
bool LooksLikeDate(std::string_view cell)
{
    bool digit = std::any_of(cell.begin(), cell.end(), IsDigit);
    bool mark = cell.find_first_of("-/.") != std::string_view::npos;
    return digit && mark;
}

// A header name in lower case without blanks, '_', '-' or '.': "Lucky Star 1" is "luckystar1".
std::string Squeezed(std::string_view name)
{
    std::string out;
    for (char c : Lower(name))
        if (c != ' ' && c != '_' && c != '-' && c != '.' && c != '\t')
            out += c;
    return out;
}

// Header cells naming columns that hold no drawn number: a multiplier, a jackpot, the lottery's
// own count of its drawings, a raffle code, the ball set or machine, prizes and winners.
bool IsExtraColumn(std::string_view name)
{
    const std::string n = Squeezed(name);
    for (std::string_view word : {"multiplier", "megaplier", "powerplay", "jackpot", "drawnumber", "drawno", "drawnr", "draw#",
             "raffle", "millionaire", "ballset", "machine", "winners", "prize", "code", "sales", "estimated", "spiel", "super6",
             "sequence", "product", "dividend", "division"})
        if (n.find(word) != std::string::npos)
            return true;
    return n == "id" || n == "draw" || n == "no" || n == "nr" || n == "#";
}

// Header cells naming a column of bonus numbers: the game's own name for them or a common one.
bool IsBonusColumn(std::string_view name, const Game& game)
{
    if (!game.HasBonus())
        return false;
    const std::string n = Squeezed(name);
    const std::string own = Squeezed(game.bonus_name);
    if (!own.empty() && n.find(own) != std::string::npos)
        return true;
    for (std::string_view word : {"bonus", "star", "euro", "superzahl", "supp", "powerball", "megaball", "pb"})
        if (n.find(word) != std::string::npos)
            return true;
    return false;
}

// What the numbers of a line are, for a message: "5 regular numbers and the PowerBall".
std::string ShapeWords(const Game& game)
{
    std::string out = std::to_string(game.regular_count) + " regular numbers";
    if (game.bonus_count == 1)
        out += " and the " + game.bonus_name;
    else if (game.bonus_count > 1)
        out += " and " + std::to_string(game.bonus_count) + " " + game.bonus_name;
    return out;
}

bool IsHeader(const std::vector<std::string>& cells)
{
    bool letter = false;
    for (const auto& c : cells) {
        if (AllDigits(c) || ReadForeignDate(c))
            return false;
        letter = letter || std::any_of(c.begin(), c.end(), IsLetter);
    }
    return letter;
}

void ReplaceAll(std::string& s, const std::string& from, const std::string& to)
{
    if (from.empty() || from == to)
        return;
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

} // namespace

int HistoryFile::Drawings() const
{
    return int(std::count_if(lines.begin(), lines.end(), [](const HistoryLine& l) { return l.kind == HistoryLine::Kind::Drawing; }));
}

int HistoryFile::Refused() const
{
    return int(std::count_if(lines.begin(), lines.end(), [](const HistoryLine& l) { return l.kind == HistoryLine::Kind::Refused; }));
}

std::optional<CivilDate> ReadForeignDate(std::string_view text, SlashDates order)
{
    std::string_view p[3];
    CivilDate d;
    if (ThreeParts(text, '-', p)) {
        if (Year(p[0], d.year) && DayOrMonth(p[1], d.month) && DayOrMonth(p[2], d.day))
            return d; // YYYY-MM-DD
        if (DayOrMonth(p[0], d.day) && Year(p[2], d.year) && !p[1].empty()
            && std::all_of(p[1].begin(), p[1].end(), IsLetter)) {
            d.month = MonthOfName(p[1]); // DD-Mon-YYYY
            return d.month ? std::optional(d) : std::nullopt;
        }
        return std::nullopt;
    }
    if (ThreeParts(text, '/', p)) {
        if (DayOrMonth(p[0], d.month) && DayOrMonth(p[1], d.day) && Year(p[2], d.year)) {
            if (order == SlashDates::DayFirst)
                std::swap(d.month, d.day); // DD/MM/YYYY
            return d; // MM/DD/YYYY
        }
        return std::nullopt;
    }
    if (ThreeParts(text, '.', p)) {
        if (DayOrMonth(p[0], d.day) && DayOrMonth(p[1], d.month) && Year(p[2], d.year))
            return d; // DD.MM.YYYY
        return std::nullopt;
    }
    return std::nullopt;
}

StoreLayoutLine ToStoreLayout(std::string_view line, const std::vector<std::size_t>& dropped, SlashDates order, const Game& game,
                              const std::vector<std::size_t>& bonus)
{
    StoreLayoutLine out;
    auto all = SplitCells(line, SeparatorOf(line));
    std::vector<std::string> cells;
    std::vector<std::string> bonus_cells;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (std::find(dropped.begin(), dropped.end(), i) != dropped.end())
            continue;
        if (std::find(bonus.begin(), bonus.end(), i) != bonus.end())
            bonus_cells.push_back(std::move(all[i]));
        else
            cells.push_back(std::move(all[i]));
    }

    // Cells before the date (a running number, a weekday) are not part of the drawing.
    std::size_t at = cells.size();
    std::optional<CivilDate> date;
    for (std::size_t i = 0; i < cells.size() && !date; ++i)
        if ((date = ReadForeignDate(cells[i], order)))
            at = i;
    if (!date) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (LooksLikeDate(cells[i])) {
                out.error = "bad date '" + QuotedText(cells[i])
                    + "' (expected YYYY-MM-DD, MM/DD/YYYY, DD.MM.YYYY or DD-Mon-YYYY)";
                return out;
            }
        }
        out.error = "no date (expected YYYY-MM-DD, MM/DD/YYYY, DD.MM.YYYY or DD-Mon-YYYY)";
        return out;
    }
    out.date_text = cells[at];

    std::vector<std::string> numbers;
    for (std::size_t i = at + 1; i < cells.size(); ++i)
        AppendNumberTokens(cells[i], numbers);
    for (const auto& cell : bonus_cells)
        AppendNumberTokens(cell, numbers);
    const int count = game.NumbersPerDrawing();
    if (numbers.size() != std::size_t(count)) {
        out.error = "expected " + std::to_string(count) + " numbers after the date (" + ShapeWords(game) + "), found "
            + std::to_string(numbers.size());
        return out;
    }
    out.line = FormatIsoDate(*date);
    for (const auto& n : numbers)
        out.line += ' ' + n;
    return out;
}

namespace {

// A line's content: blanks around it removed; empty for a blank line.
struct ContentLine {
    int number = 0;
    std::string_view raw;
    std::string_view content;
    bool header = false;
};

bool IsDrawingDate(const CivilDate& d, const Game& game)
{
    return IsValidDate(d) && d >= game.first_draw && game.schedule.IsDrawDay(d);
}

// The slash date of a line (the first cell that is a date, when it is written a/b/YYYY) and
// whether it is a drawing day month first and day first.
struct SlashDate {
    std::string text;
    CivilDate month_first;
    CivilDate day_first;
    bool month_first_ok = false;
    bool day_first_ok = false;
};

std::optional<SlashDate> SlashDateOf(std::string_view content, const std::vector<std::size_t>& dropped, const Game& game)
{
    auto all = SplitCells(content, SeparatorOf(content));
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (std::find(dropped.begin(), dropped.end(), i) != dropped.end())
            continue;
        auto date = ReadForeignDate(all[i]);
        if (!date)
            continue;
        if (all[i].find('/') == std::string::npos)
            return std::nullopt;
        SlashDate s;
        s.text = all[i];
        s.month_first = *date;
        s.day_first = *ReadForeignDate(all[i], SlashDates::DayFirst);
        s.month_first_ok = IsDrawingDate(s.month_first, game);
        s.day_first_ok = IsDrawingDate(s.day_first, game);
        return s;
    }
    return std::nullopt;
}

// Why a line is refused for the order of its date, or empty.
using OrderRefusals = std::map<int, std::string>; // line number -> reason

// Decides the order of the slash dates of the file; lines whose date the order cannot be
// decided for, or that contradict it, are refused.
SlashDates DecideSlashDates(const std::vector<ContentLine>& lines, const std::vector<std::size_t>& dropped, const Game& game,
                            OrderRefusals& refusals)
{
    struct Seen {
        int line = 0;
        std::string text;
    };
    std::optional<Seen> month_first, day_first;
    // Dates that are no date at all read the other way (09/30/2015 day first): the surest sign.
    std::optional<Seen> only_month_first, only_day_first;
    std::vector<std::pair<int, SlashDate>> dates;
    for (const auto& line : lines) {
        if (line.content.empty() || line.header || line.content.front() == '#')
            continue;
        auto date = SlashDateOf(line.content, dropped, game);
        if (!date)
            continue;
        const bool same = date->month_first == date->day_first;
        if (date->month_first_ok && (!date->day_first_ok || same)) {
            if (!same && !month_first)
                month_first = Seen {line.number, date->text};
        } else if (date->day_first_ok && !date->month_first_ok) {
            if (!day_first)
                day_first = Seen {line.number, date->text};
        }
        const bool month_real = IsValidDate(date->month_first), day_real = IsValidDate(date->day_first);
        if (month_real && !day_real && !only_month_first)
            only_month_first = Seen {line.number, date->text};
        if (day_real && !month_real && !only_day_first)
            only_day_first = Seen {line.number, date->text};
        dates.emplace_back(line.number, std::move(*date));
    }
    const std::string settle = "give --date-format MM/DD/YYYY or --date-format DD/MM/YYYY";
    if (month_first && day_first) {
        // The first date that settles it sets the order, unless the dates that read only one way
        // at all say otherwise (a published file that goes back to drawings of another format,
        // whose days fall elsewhere); every date read only the other way is refused.
        bool month = month_first->line < day_first->line;
        if (only_month_first.has_value() != only_day_first.has_value())
            month = only_month_first.has_value();
        const Seen& first = month ? (only_month_first ? *only_month_first : *month_first)
                                  : (only_day_first ? *only_day_first : *day_first);
        for (const auto& [number, date] : dates) {
            const bool other = month ? (date.day_first_ok && !date.month_first_ok) : (date.month_first_ok && !date.day_first_ok);
            if (other)
                refusals[number] = "date " + QuotedText(date.text) + " is a drawing day only "
                    + (month ? "day first (" + FormatIsoDate(date.day_first) : "month first (" + FormatIsoDate(date.month_first))
                    + "), but line " + std::to_string(first.line) + " (" + QuotedText(first.text) + ") writes the "
                    + (month ? "month" : "day") + " first: the file mixes both orders; " + settle;
        }
        return month ? SlashDates::MonthFirst : SlashDates::DayFirst;
    }
    if (only_month_first.has_value() != only_day_first.has_value())
        return only_month_first ? SlashDates::MonthFirst : SlashDates::DayFirst;
    if (month_first)
        return SlashDates::MonthFirst;
    if (day_first)
        return SlashDates::DayFirst;
    for (const auto& [number, date] : dates)
        if (date.month_first_ok && date.day_first_ok && date.month_first != date.day_first)
            refusals[number] = "date " + QuotedText(date.text) + " reads two ways, " + FormatIsoDate(date.month_first)
                + " month first or " + FormatIsoDate(date.day_first)
                + " day first, and no date of the file settles which; " + settle;
    return SlashDates::MonthFirst;
}

// Whether the line's date, read in the file's order, lies before `from`; a line without one is not.
bool Before(std::string_view content, const std::vector<std::size_t>& dropped, SlashDates order, const CivilDate& from)
{
    auto layout = ToStoreLayout(content, dropped, order);
    if (layout.date_text.empty())
        return false;
    auto date = ReadForeignDate(layout.date_text, order);
    return date && *date < from;
}

} // namespace

std::vector<HistoryLine> ParseHistoryText(std::string_view text, const HistoryReadOptions& options)
{
    // A byte-order mark, as spreadsheets write one.
    text = WithoutByteOrderMark(text);

    const Game& game = options.history ? options.history->game() : DefaultGame();
    std::vector<ContentLine> content_lines;
    std::vector<std::size_t> dropped;
    std::vector<std::size_t> bonus;
    bool first_content = true;
    ForEachLine(text, [&](int number, std::string_view raw) {
        ContentLine line {number, raw, Trim(raw)};
        if (!line.content.empty() && line.content.front() != '#' && first_content) {
            first_content = false;
            auto cells = SplitCells(line.content, SeparatorOf(line.content));
            if (IsHeader(cells)) {
                line.header = true;
                for (std::size_t i = 0; i < cells.size(); ++i) {
                    if (IsExtraColumn(cells[i]))
                        dropped.push_back(i);
                    else if (IsBonusColumn(cells[i], game))
                        bonus.push_back(i);
                }
            }
        }
        content_lines.push_back(line);
    });

    OrderRefusals order_refusals;
    SlashDates order = options.slash_dates;
    if (order == SlashDates::FromFile)
        order = DecideSlashDates(content_lines, dropped, game, order_refusals);

    std::vector<HistoryLine> lines;
    std::map<int, std::size_t> seen; // drawing index -> position in `lines`
    for (const auto& cl : content_lines) {
        HistoryLine line;
        line.number = cl.number;
        line.text = std::string(cl.raw);
        std::string_view content = cl.content;
        if (content.empty() || content.front() == '#' || cl.header) {
            lines.push_back(std::move(line));
            continue;
        }
        if (options.from && Before(content, dropped, order, *options.from)) {
            lines.push_back(std::move(line));
            continue;
        }
        if (auto it = order_refusals.find(cl.number); it != order_refusals.end()) {
            line.kind = HistoryLine::Kind::Refused;
            line.reason = it->second;
            lines.push_back(std::move(line));
            continue;
        }

        auto layout = ToStoreLayout(content, dropped, order, game, bonus);
        if (!layout.error.empty()) {
            line.kind = HistoryLine::Kind::Refused;
            line.reason = SafeReason(layout.error, content);
            lines.push_back(std::move(line));
            continue;
        }
        auto parsed = options.history ? options.history->ReadLine(layout.line) : ParseDrawLine(layout.line);
        if (auto* error = std::get_if<DrawLineError>(&parsed)) {
            line.kind = HistoryLine::Kind::Refused;
            line.reason = SafeReason(error->reason, layout.line);
            // Name the date as the file writes it.
            const std::string date = QuotedText(layout.date_text);
            ReplaceAll(line.reason, "'" + layout.line.substr(0, 10) + "'", "'" + date + "'");
            ReplaceAll(line.reason, "date " + layout.line.substr(0, 10) + " ", "date " + date + " ");
            lines.push_back(std::move(line));
            continue;
        }
        line.draw = std::get<ParsedDraw>(parsed);
        line.kind = HistoryLine::Kind::Drawing;
        if (auto it = seen.find(line.draw.index); it != seen.end()) {
            const HistoryLine& earlier = lines[it->second];
            if (earlier.draw.record != line.draw.record) {
                line.kind = HistoryLine::Kind::Refused;
                line.reason = "the drawing of " + FormatIsoDate(line.draw.date) + " is already on line "
                    + std::to_string(earlier.number) + " with other numbers";
            }
        } else {
            seen.emplace(line.draw.index, lines.size());
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

namespace {

// A pipe, a FIFO or a device, read as a stream to its end with the size limit of a file.
HistoryFile ReadHistoryDescriptor(int fd, const HistoryReadOptions& options)
{
    HistoryFile out;
    std::string bytes;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            out.error = std::string("it could not be read: ") + std::strerror(errno);
            return out;
        }
        if (n == 0)
            break;
        bytes.append(buf, std::size_t(n));
        if (bytes.size() > MaxStoreFileBytes) {
            out.error = "it is too large to be a history of drawings";
            return out;
        }
    }
    out.lines = ParseHistoryText(bytes, options);
    return out;
}

} // namespace

HistoryFile ReadHistoryFile(const std::filesystem::path& file, const HistoryReadOptions& options)
{
    HistoryFile out;
    // What is not a regular file (process substitution, a named pipe, /dev/stdin) is read as the
    // stream it is; opening it waits for its writer, as any reader of a pipe does.
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) {
            out.error = std::string("it cannot be opened: ") + std::strerror(errno);
            return out;
        }
        out = ReadHistoryDescriptor(fd, options);
        ::close(fd);
        return out;
    }
    // The store's reader: the same limits and checks for any file of drawings.
    StoreFile read = ReadStoreBytes(file);
    if (!read.exists)
        out.error = "no such file";
    else if (!read.error.empty())
        out.error = read.error;
    else
        out.lines = ParseHistoryText(read.bytes, options);
    return out;
}

HistoryFile ReadHistoryStream(std::istream& in, const HistoryReadOptions& options)
{
    HistoryFile out;
    std::string bytes;
    char buf[65536];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        bytes.append(buf, std::size_t(in.gcount()));
        if (bytes.size() > MaxStoreFileBytes) {
            out.error = "it is too large to be a history of drawings";
            return out;
        }
    }
    if (in.bad()) {
        out.error = "it could not be read";
        return out;
    }
    out.lines = ParseHistoryText(bytes, options);
    return out;
}

} // namespace zemplor
