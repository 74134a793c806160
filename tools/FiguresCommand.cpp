/*
 * Prints the figures of an analysis screen as a table. RunFiguresCommand gathers the options as
 * plain text, finds the screen in Screens, builds the game's history with its stored entries, and
 * only then has Choose turn the texts into a Chosen, because number ranges and dates depend on
 * that history. One builder per screen runs the matching analysis and fills a Figures with title,
 * columns and rows. A writer then prints it as text, CSV or JSON without knowing which screen it
 * came from. Adding a screen means a row in Screens, a builder and a branch in RunFiguresCommand.
 */
#include "tools/FiguresCommand.h"

#include "analyses/BarLayout.h"
#include "analyses/ConjunctionAnalysis.h"
#include "analyses/FrequencyAnalysis.h"
#include "analyses/FrequencyChartAnalysis.h"
#include "analyses/GameTexts.h"
#include "analyses/OverdueAnalysis.h"
#include "analyses/PatternsAnalysis.h"
#include "analyses/RegressionAnalysis.h"
#include "analyses/Selection.h"
#include "analyses/SkippingHabitAnalysis.h"
#include "analyses/TrendGraphAnalysis.h"
#include "history/DrawLineFormat.h"
#include "history/NumberKind.h"
#include "store/DataDir.h"
#include "store/EntryStore.h"
#include "store/GameCatalog.h"
#include "store/MessageText.h"
#include "tools/CommandOptions.h"
#include "tools/DataCommand.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>
#include <tuple>
#include <variant>

namespace zemplor {

namespace {

constexpr const char* FiguresUsage =
    "usage: zemplor-data [--data-dir DIR] [--game ID] figures SCREEN [--kind regular|bonus] [--period 2y|1y|6m|3m|6w|all]\n"
    "                    [--number N] [--from DATE] [--to DATE] [--format text|csv|json]\n"
    "\n"
    "  the figures an analysis screen shows, as a table; SCREEN and the options it takes:\n"
    "  frequency        --kind --period       how often each number was drawn in the period\n"
    "  regression       --kind --number       the tested number's regression line in each period\n"
    "  conjunction      --period --number     how often each regular number was drawn with it\n"
    "  overdue          --kind                the 'OVERDUE' rating of each number\n"
    "  patterns         --kind --number       the numbers of each drawing of the two-year rows\n"
    "  skipping         --kind --number --period (also all)   how often each gap between hits came\n"
    "  frequency-chart  --kind --to           each number's count from the first drawing to DATE\n"
    "  trend            --kind --number --from   the frequency trend from DATE on, drawing by drawing\n"
    "\n"
    "  --kind     regular (default) or bonus      --period  2y (default), 1y, 6m, 3m, 6w\n"
    "  --number   the tested number (default 1)   --from/--to  YYYY-MM-DD: the first drawing on or\n"
    "             after --from, the last on or before --to (default: the first, the latest drawing)\n"
    "  --format   text (default, a readable table), csv (a header row) or json (an array of rows)\n";

enum class Format { Text, Csv, Json };

struct Options {
    std::optional<std::filesystem::path> data_dir;
    std::string game;
    std::vector<std::string> words; // "figures", SCREEN
    // Kept as the texts given and unset when absent, so that Choose can refuse an option the
    // screen does not take. The defaults stand in Chosen, not here.
    std::optional<std::string> kind, period, number, from, to;
    Format format = Format::Text;
    bool help = false;
};

// What each screen lets a user choose.
struct ScreenChoices {
    std::string_view name;
    // The rows of Screens fill these by position, so their order must not change alone. all_period
    // only widens what --period accepts and has no effect where period is false.
    bool kind, period, all_period, number, from, to;
};
// Read by position: trend has kind, number and from set, so it takes --kind, --number and --from.
// The names must equal those tested in RunFiguresCommand, and Chosen keeps a pointer to one of
// these rows.
constexpr std::array<ScreenChoices, 8> Screens {{
    {"frequency", true, true, false, false, false, false},
    {"regression", true, false, false, true, false, false},
    {"conjunction", false, true, false, true, false, false},
    {"overdue", true, false, false, false, false, false},
    {"patterns", true, false, false, true, false, false},
    {"skipping", true, true, true, true, false, false},
    {"frequency-chart", true, false, false, false, false, true},
    {"trend", true, false, false, true, true, false},
}};

// The index is the period number that the analyses take, from 1 for 2y to 6 for all. Slot 0 only
// fills the place, since Choose uses 0 for a word it did not find.
constexpr std::array<std::string_view, 7> PeriodWords {"", "2y", "1y", "6m", "3m", "6w", "all"};

// The options that take a value, as words of their own.
constexpr std::array<std::string_view, 9> ValueOptions {"--data-dir", "--game", "--format", "--date-format", "--kind",
                                                          "--period", "--number", "--from", "--to"};

// Compares the whole word, so "--kind" matches and "--kind=bonus" does not. ParseOptions cuts the
// name at the equals sign first; IsFiguresCommand makes use of the miss, as no separate value
// follows such a word.
bool TakesValue(std::string_view s)
{
    for (auto option : ValueOptions)
        if (s == option)
            return true;
    return false;
}

// Returns an empty text on success, else what is wrong. It mostly gathers texts; whether they suit
// the screen and the history is settled later by Choose. An option given twice keeps its last
// value.
std::string ParseOptions(const std::vector<std::string>& args, Options& o)
{
    bool options_done = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& s = args[i];
        // Words are whatever follows "--", a lone "-", and anything that does not start with a
        // dash.
        if (options_done || !s.starts_with("-") || s == "-") {
            o.words.push_back(s);
            continue;
        }
        if (s == "--") {
            options_done = true;
            continue;
        }
        if (s == "-h" || s == "--help") {
            o.help = true;
            continue;
        }
        // Only the first equals sign splits, so "--data-dir=/a=b" has the value "/a=b". Without
        // one, find gives npos and substr returns the whole word as the name.
        const std::size_t eq = s.find('=');
        const std::string name = s.substr(0, eq);
        if (!TakesValue(name))
            return "unknown option '" + QuotedText(s) + "' for figures";
        std::string value;
        if (eq != std::string::npos) {
            value = s.substr(eq + 1);
        } else {
            if (i + 1 >= args.size())
                return name + " needs a value";
            // The next word is taken whatever it looks like, so "--number -3" yields the value -3,
            // which Choose then refuses as out of range.
            value = args[++i];
        }
        // Catches both "--kind=" and an empty argument after the option, so an option once set
        // never holds an empty text.
        if (value.empty())
            return name + " needs a value";
        if (name == "--data-dir") {
            if (auto why = DataDirProblem(value); !why.empty())
                return why;
            o.data_dir = value;
        } else if (name == "--game")
            o.game = value;
        else if (name == "--kind")
            o.kind = value;
        else if (name == "--period")
            o.period = value;
        else if (name == "--number")
            o.number = value;
        else if (name == "--from")
            o.from = value;
        else if (name == "--to")
            o.to = value;
        else if (name == "--format") {
            if (value == "text")
                o.format = Format::Text;
            else if (value == "csv")
                o.format = Format::Csv;
            else if (value == "json")
                o.format = Format::Json;
            else
                return "--format takes text, csv or json, not '" + QuotedText(value) + "'";
        } else {
            // Only --date-format gets here: it is listed among the options with a value but has no
            // branch above. Being listed, it is answered with this message instead of being called
            // unknown.
            return name + " belongs to check and import";
        }
    }
    return {};
}

// The drawing a date names: the last on or before it (an end), or the first on or after it (a
// start); nullopt when the history has none such.
std::optional<int> DrawingOf(const History& h, const CivilDate& d, bool end)
{
    // A binary search that needs the drawings in ascending order of date. With drawings on the
    // 1st, 4th and 8th and d the 5th, lo ends at 2: as an end that gives drawing 1 (the 4th), as a
    // start drawing 2 (the 8th).
    int lo = 0, hi = h.DrawCount(); // the first drawing after d lies in lo..hi
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (h.DateOf(mid) <= d)
            lo = mid + 1;
        else
            hi = mid;
    }
    // The drawing before lo is the last one not after d. With lo at 0 every drawing is later than
    // d, or there is none at all.
    if (end)
        return lo > 0 ? std::optional(lo - 1) : std::nullopt;
    // The search steps past a drawing on d itself, but a start includes that day, so it has to go
    // back by one.
    if (lo > 0 && h.DateOf(lo - 1) == d)
        return lo - 1;
    // When lo equals the count, all drawings lie before d and no start exists.
    return lo < h.DrawCount() ? std::optional(lo) : std::nullopt;
}

// The figures of one screen: a few lines that say what they are, then the table.
using Cell = std::variant<std::monostate, long long, double, std::string>;
struct Figures {
    std::vector<std::string> title;
    std::vector<std::string> columns;
    // Each row has one cell per column in the same order, as the writers find a column's name and
    // width by the cell's position. A monostate cell means "no value": text shows "-", CSV leaves
    // the field empty and JSON gives null.
    std::vector<std::vector<Cell>> rows;
};

// Takes spaces off both ends. A text of spaces alone must be caught first, since there is then no
// position to count from. For "  2 YEARS " first is 2 and the last is 8, so 7 characters stay: "2
// YEARS".
std::string Trimmed(std::string s)
{
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The choices after checking, in the form the analyses take: period is an index into PeriodWords,
// from and to are indexes of drawings counted from 0. The initial values are the defaults of the
// usage text. screen must be set before Choose is called.
struct Chosen {
    const ScreenChoices* screen = nullptr;
    int kind = Regular;
    int period = 1;
    int number = 1;
    int from = 0;
    int to = 0;
};

// The first line of a screen's figures: the screen, the game and what they are of.
std::string Title(const char* screen, const History& h, const std::string& heading)
{
    return std::string(screen) + ": " + h.game().name + ", " + Trimmed(heading);
}

std::string TestedText(const Chosen& c) { return ", tested number " + std::to_string(c.number); }

std::string DrawingsText(std::size_t n) { return std::to_string(n) + (n == 1 ? " drawing" : " drawings"); }

// The choices as the screen itself holds them, with its drawing cursor at `cursor`.
Selection SelectionOf(const Chosen& c, int cursor)
{
    // The one cursor means different things to the screens: the frequency chart gets the last
    // drawing to count, the trend its first, and skipping a plain 0.
    Selection s;
    s.NumberKind = c.kind;
    s.TestedNumber = c.number;
    s.TimePeriod = c.period;
    s.DrawCursor = cursor;
    return s;
}

Figures FrequencyFigures(const History& h, const Chosen& c)
{
    const FrequencyAnalysis a = AnalyzeFrequency(h.TwoYear(), c.period, c.kind);
    Figures f;
    f.title = {Title("Frequency Analyzer", h, NumbersHeading(h.game(), c.kind)) + ", " + Trimmed(PeriodTitle(c.period, h.TwoYear()))};
    f.columns = {"number", "count"};
    // The counts are indexed by the number itself, so the loop runs from 1 up to and including
    // a.numbers.
    for (int n = 1; n <= a.numbers; ++n)
        f.rows.push_back({n, a.counts[std::size_t(n)]});
    return f;
}

Figures RegressionFigures(const History& h, const Chosen& c)
{
    const RegressionAnalysis a = AnalyzeRegression(h.TwoYear(), c.number, c.kind);
    Figures f;
    f.title = {Title("Regression Analyzer", h, NumbersHeading(h.game(), c.kind)) + TestedText(c)};
    f.columns = {"period", "draws", "hits", "frequency_percent", "expected_percent", "correlation", "r_squared_percent", "reg_factor"};
    // One row for each of the five periods from 2y to 6w. The analysis counts its periods from 0
    // and PeriodWords from 1, so p = 3 reads periods[2] and prints "6m".
    for (int p = 1; p <= 5; ++p) {
        const RegressionPeriod& s = a.periods[std::size_t(p - 1)];
        // mean_y is the share of drawings that hit, so multiplying it by the drawings gives the
        // hits back: 0.12 of 50 is 6. Rounding removes the small error of the floating-point
        // product.
        const long long hits = std::llround(s.mean_y * s.draws);
        // Both cells stay without a value when the period has no correlation, so the output does
        // not pass off a missing one as 0. A correlation of 0.5 gives 25 in the squared column.
        Cell r, square;
        if (s.correlation) {
            r = *s.correlation;
            square = *s.correlation * *s.correlation * 100;
        }
        f.rows.push_back({std::string(PeriodWords[std::size_t(p)]), s.draws, hits, s.mean_y * 100, a.expected_share * 100, r, square,
                          1000 * s.factor});
    }
    return f;
}

Figures ConjunctionFigures(const History& h, const Chosen& c)
{
    const ConjunctionAnalysis a = AnalyzeConjunction(h.TwoYear(), c.period, c.number);
    Figures f;
    f.title = {Title("Conjunction Analyzer", h, PeriodTitle(c.period, h.TwoYear())) + TestedText(c),
               std::to_string(a.drawn) + (a.drawn == 1 ? " drawing holds it" : " drawings hold it")};
    f.columns = {"number", "count", "tested_drawings"};
    // The tested number gets no row of its own. Its count of drawings is repeated in each row
    // instead, because CSV and JSON leave out the title where it is also told; count divided by
    // tested_drawings is the share.
    for (int n = 1; n <= a.numbers; ++n)
        if (n != a.tested)
            f.rows.push_back({n, a.counts[std::size_t(n)], a.drawn});
    return f;
}

Figures OverdueFigures(const History& h, const Chosen& c)
{
    const OverdueAnalysis a = AnalyzeOverdue(h.TwoYear(), c.kind);
    Figures f;
    f.title = {Title("'OVERDUE' Chart", h, NumbersHeading(h.game(), c.kind))};
    f.columns = {"number", "rating", "raw_score"};
    // The rating and the raw score are two arrays of the same analysis, both indexed by the
    // number, so one loop can pair them.
    for (int n = 1; n <= a.numbers; ++n)
        f.rows.push_back({n, a.scores[std::size_t(n)], a.raw_scores[std::size_t(n)]});
    return f;
}

Figures PatternsFigures(const History& h, const Chosen& c)
{
    const PatternsAnalysis a = AnalysePatterns(h, c.kind, c.number);
    // The kind decides how many number columns the table has, and both the header and the rows
    // below are laid out by this one value.
    const int per_draw = c.kind == PowerBall ? h.game().bonus_count : h.game().regular_count;
    Figures f;
    f.title = {Title("Patterns", h, a.heading) + TestedText(c)};
    f.columns = {"date", "tested"};
    for (int i = 1; i <= per_draw; ++i)
        f.columns.push_back("number_" + std::to_string(i));
    for (std::size_t r = 0; r < a.drawn.size(); ++r) {
        const NumberList& drawn = a.drawn[r];
        // The row tells by 1 or 0 whether the tested number is among those drawn, so a reader can
        // add up the column to count the hits.
        bool tested = false;
        for (int v : drawn)
            tested = tested || v == c.number;
        // Rows are counted from 0 here but from 1 in IndexOfRow, hence the added one.
        std::vector<Cell> row {FormatIsoDate(h.DateOf(h.IndexOfRow(int(r) + 1))), tested ? 1 : 0};
        // A drawing with fewer numbers than columns is filled up with empty cells, so that each
        // row keeps the length of the header.
        for (int i = 0; i < per_draw; ++i)
            row.push_back(i < drawn.size ? Cell(drawn[i]) : Cell());
        f.rows.push_back(std::move(row));
    }
    return f;
}

Figures SkippingFigures(const History& h, const Chosen& c)
{
    const SkippingHabitAnalysis a = AnalyseSkippingHabit(h, SelectionOf(c, 0));
    Figures f;
    f.title = {Title("Skipping Habit", h, a.heading) + TestedText(c) + ", " + Trimmed(a.period_label) + (a.draw_count_text.empty() ? "" : " (" + a.draw_count_text + " drawings)")};
    f.columns = {"gap", "count", "or_longer"};
    // The last counter also stands for longer gaps, which or_longer marks with 1; in the rows
    // before it the gap is exact.
    for (int g = 0; g < SkipCounters; ++g)
        f.rows.push_back({g, a.gaps[std::size_t(g)], g == SkipCounters - 1 ? 1 : 0});
    return f;
}

Figures FrequencyChartFigures(const History& h, const Chosen& c)
{
    const FrequencyChartAnalysis a = AnalyzeFrequencyChart(h, SelectionOf(c, c.to));
    // end_draw is an index, so one is added to get a count: an end of 99 covers the 100 drawings 0
    // to 99. The minimum keeps it within the history, and an empty history gives 0, for which the
    // title leaves out the dates since there is no drawing to take them from.
    const int drawings = h.DrawCount() ? std::min(a.end_draw, h.LatestDraw()) + 1 : 0;
    Figures f;
    f.title = {Title("Frequency Chart", h, a.heading) + ", "
               + (drawings ? "from " + FormatIsoDate(h.DateOf(0)) + " to " + FormatIsoDate(h.DateOf(drawings - 1)) + ", " : std::string())
               + DrawingsText(std::size_t(drawings))};
    f.columns = {"number", "count"};
    for (int n = 1; n <= a.numbers; ++n)
        f.rows.push_back({n, a.counts[std::size_t(n)]});
    return f;
}

Figures TrendFigures(const History& h, const Chosen& c)
{
    const TrendGraphAnalysis a = AnalyzeTrendGraph(h, SelectionOf(c, c.from));
    Figures f;
    f.title = {Title("Trend Graph", h, a.heading) + TestedText(c) + ", " + DrawingsText(a.levels.size())};
    f.columns = {"date", "drawn", "level", "level_pixels"};
    // Entry i of the levels and of drawn belongs to drawing a.start + i. The level is given twice,
    // divided into units and in the pixels the analysis works with.
    for (std::size_t i = 0; i < a.levels.size(); ++i)
        f.rows.push_back({FormatIsoDate(h.DateOf(a.start + int(i))), a.drawn[i], a.levels[i] / TrendPixelsPerUnit, a.levels[i]});
    return f;
}

// A number as CSV and JSON give it: the shortest text that reads back as the same double.
std::string ExactText(double v)
{
    // The shortest form of a double takes at most 24 characters, so the buffer has ample room.
    // to_chars does not depend on the locale, so the decimal sign is a point: 0.1 gives "0.1".
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

// Used by the readable table only. Doubles are rounded to four decimals, 12.34567 to 12.3457, and
// a missing or not finite value becomes "-"; CSV and JSON keep the full value.
std::string TextCell(const Cell& cell)
{
    if (std::holds_alternative<std::monostate>(cell))
        return "-";
    if (auto* i = std::get_if<long long>(&cell))
        return std::to_string(*i);
    if (auto* d = std::get_if<double>(&cell)) {
        if (!std::isfinite(*d))
            return "-";
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.4f", *d);
        return buf;
    }
    return std::get<std::string>(cell);
}

void WriteText(const Figures& f, std::ostream& out)
{
    for (const auto& line : f.title)
        out << line << '\n';
    out << '\n';
    // Widths must be known before the first line is printed, so all cells are turned into text
    // first and kept. Each column starts at the width of its name and grows to its longest cell.
    std::vector<std::size_t> width(f.columns.size());
    std::vector<std::vector<std::string>> cells;
    for (std::size_t c = 0; c < f.columns.size(); ++c)
        width[c] = f.columns[c].size();
    for (const auto& row : f.rows) {
        auto& texts = cells.emplace_back();
        for (std::size_t c = 0; c < row.size(); ++c) {
            texts.push_back(TextCell(row[c]));
            width[c] = std::max(width[c], texts.back().size());
        }
    }
    // Texts stand at the left of their column, numbers at the right; a name as its figures do.
    auto line = [&](const std::vector<std::string>& texts, const std::vector<Cell>* row) {
        // row gives the types that decide the side each text stands on. It is null for the header
        // of a table without rows, and then every name stands at the right.
        std::string s;
        for (std::size_t c = 0; c < texts.size(); ++c) {
            const bool left = row && c < row->size() && std::holds_alternative<std::string>((*row)[c]);
            // The width is the largest of all texts in the column, its name included, so this
            // difference cannot fall below zero. A 7 under "number" gets five spaces in front.
            const std::string pad(width[c] - texts[c].size(), ' ');
            s += (c ? "  " : "") + (left ? texts[c] + pad : pad + texts[c]);
        }
        // Cuts the padding after a left-aligned last column, so that lines do not end in spaces.
        out << s.substr(0, s.find_last_not_of(' ') + 1) << '\n';
    };
    // The header has no types of its own and borrows those of the first row, which puts a name
    // over its dates at the left and over its figures at the right.
    line(f.columns, f.rows.empty() ? nullptr : &f.rows.front());
    for (std::size_t r = 0; r < f.rows.size(); ++r)
        line(cells[r], &f.rows[r]);
}

std::string CsvField(const std::string& s)
{
    // Only a comma, a quote or a line break calls for quoting; other texts go out as they are.
    // Quotes inside are doubled, so a"b,c becomes "a""b,c".
    if (s.find_first_of(",\"\r\n") == std::string::npos)
        return s;
    std::string out = "\"";
    for (char ch : s)
        out += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    return out + "\"";
}

void WriteCsv(const Figures& f, std::ostream& out)
{
    // The title lines are not written, so the first line is the header. The column names are fixed
    // words without commas or quotes and need no CsvField.
    for (std::size_t c = 0; c < f.columns.size(); ++c)
        out << (c ? "," : "") << f.columns[c];
    out << '\n';
    for (const auto& row : f.rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            out << (c ? "," : "");
            // A cell without a value matches no branch and leaves nothing between its commas, and
            // a double that is not finite does the same.
            if (auto* i = std::get_if<long long>(&row[c]))
                out << *i;
            else if (auto* d = std::get_if<double>(&row[c]))
                out << (std::isfinite(*d) ? ExactText(*d) : std::string());
            else if (auto* s = std::get_if<std::string>(&row[c]))
                out << CsvField(*s);
        }
        out << '\n';
    }
}

void WriteJson(const Figures& f, std::ostream& out)
{
    // The ordered kind keeps the keys in the order of the columns; the plain json type would sort
    // them by name.
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const auto& row : f.rows) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        for (std::size_t c = 0; c < row.size(); ++c) {
            // Asking for the key creates it with null. An empty cell or a double that is not
            // finite matches no branch and stays null, so every object has the same keys.
            nlohmann::ordered_json& v = object[f.columns[c]];
            if (auto* i = std::get_if<long long>(&row[c]))
                v = *i;
            else if (auto* d = std::get_if<double>(&row[c]); d && std::isfinite(*d))
                v = *d;
            else if (auto* s = std::get_if<std::string>(&row[c]))
                v = *s;
        }
        rows.push_back(std::move(object));
    }
    // The argument 1 indents by one space and puts each value on its own line. A table without
    // rows prints an empty array.
    out << rows.dump(1) << '\n';
}

// Empty when the options fit the screen; they are checked against the history in `history`.
std::string Choose(const Options& o, const History& history, Chosen& c, bool& refused)
{
    const ScreenChoices& s = *c.screen;
    // Misplaced options are refused before their values are read, so "figures overdue --number x"
    // complains of the option and not of the x.
    auto not_here = [&](const char* option) { return std::string(option) + " does not belong to figures " + std::string(s.name); };
    if (o.kind && !s.kind)
        return not_here("--kind");
    if (o.period && !s.period)
        return not_here("--period");
    if (o.number && !s.number)
        return not_here("--number");
    if (o.from && !s.from)
        return not_here("--from");
    if (o.to && !s.to)
        return not_here("--to");
    if (o.kind) {
        if (*o.kind == "regular")
            c.kind = Regular;
        else if (*o.kind == "bonus")
            c.kind = PowerBall;
        else
            return "--kind takes regular or bonus, not '" + QuotedText(*o.kind) + "'";
    }
    if (o.period) {
        // 0 marks a word not found. The loop goes as far as "all" only for a screen that allows
        // it; for the others the word is refused like any unknown one.
        c.period = 0;
        for (int p = 1; p <= (s.all_period ? 6 : 5); ++p)
            if (*o.period == PeriodWords[std::size_t(p)])
                c.period = p;
        if (c.period == 0)
            return std::string("--period takes 2y, 1y, 6m, 3m, 6w") + (s.all_period ? " or all" : "") + ", not '" + QuotedText(*o.period) + "'";
    }
    // This must follow the choice of kind, because regular and bonus numbers have different ranges
    // and --number is checked against the chosen one.
    const int numbers = history.NumberCount(c.kind);
    if (o.number) {
        int n = 0;
        // The whole text must be a number: for "12x" the parse ends before the x and it is
        // refused. A leading plus sign or space and a value too large for an int fail as well.
        auto [end, ec] = std::from_chars(o.number->data(), o.number->data() + o.number->size(), n);
        if (ec != std::errc() || end != o.number->data() + o.number->size() || n < 1 || n > numbers)
            return "--number takes a number from 1 to " + std::to_string(numbers) + ", not '" + QuotedText(*o.number) + "'";
        c.number = n;
    }
    c.from = 0;
    // By default the end is the latest drawing; the lower bound keeps the index from going
    // negative when the history is empty.
    c.to = std::max(history.LatestDraw(), 0);
    // Both dates go through the same steps; end selects the side of the date to search, the
    // wording of the message and the field that is set.
    for (auto [option, given, end] : {std::tuple {"--from", &o.from, false}, std::tuple {"--to", &o.to, true}}) {
        if (!*given)
            continue;
        const auto date = ReadIsoDate(**given);
        if (!date)
            return std::string(option) + " takes a date YYYY-MM-DD, not '" + QuotedText(**given) + "'";
        const auto k = DrawingOf(history, *date, end);
        if (!k) {
            // Set here alone: the option is well written, but the history has nothing on that side
            // of the date. The caller then gives exit status 1 instead of 2.
            refused = true;
            return std::string(option) + " " + FormatIsoDate(*date) + ": the history has no drawing "
                + (end ? "on or before it" : "on or after it");
        }
        (end ? c.to : c.from) = *k;
    }
    return {};
}

} // namespace

// Finds the command word without judging the options. In "--game x figures" the x is skipped as
// the value of --game, while in "export figures" the first word decides and the answer is no.
bool IsFiguresCommand(const std::vector<std::string>& args)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& s = args[i];
        // After "--" the next word is the command whatever it looks like.
        if (s == "--")
            return i + 1 < args.size() && args[i + 1] == "figures";
        if (s.starts_with("-") && s != "-") {
            // An option joined to its value by "=" is not matched, so nothing after it is skipped.
            // Unknown options count as a single word here and are reported by the parser that gets
            // the arguments.
            if (TakesValue(s))
                ++i;
            continue;
        }
        return s == "figures";
    }
    return false;
}

int RunFiguresCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    Options o;
    // For mistakes in the command line: the message ends with a pointer to the help, and the exit
    // status is 2.
    auto wrong = [&](const std::string& why) {
        Tell(err) << why << " (zemplor-data figures --help tells more)\n";
        return ExitUsage;
    };
    if (auto why = ParseOptions(args, o); !why.empty())
        return wrong(why);
    // Help comes before the screen is asked for, so "figures --help" works without one, but a bad
    // option in front of it has already been reported.
    if (o.help) {
        out << FiguresUsage;
        return Delivered(ExitOk, out, err);
    }
    if (o.words.size() < 2)
        return wrong("figures needs a SCREEN: frequency, regression, conjunction, overdue, patterns, skipping, frequency-chart or trend");
    if (o.words.size() > 2)
        return wrong("figures takes one SCREEN, not also '" + QuotedText(o.words[2]) + "'");
    Chosen c;
    // The loop takes references because the address is kept: it must point into the table itself,
    // not to a copy that ends with the loop step.
    for (const auto& s : Screens)
        if (s.name == o.words[1])
            c.screen = &s;
    if (!c.screen)
        return wrong("no screen '" + QuotedText(o.words[1]) + "' (frequency, regression, conjunction, overdue, patterns, skipping, "
                     "frequency-chart, trend)");

    // Stays the default game's history when no --game is given.
    History history;
    if (!o.game.empty()) {
        const CatalogGame* game = FindGame(o.game);
        if (!game) {
            TellNoGame(o.game, err);
            TellGamesLeftOut(err);
            return ExitUsage;
        }
        history = GameHistory(*game);
    }
    // The figures of the history the program would open: the stored entries on top.
    ReplayStoredEntries(history, GameStoreDir(o.data_dir ? *o.data_dir : DefaultDataDir(), history.game()),
                        "only the game's own drawings are counted", err);

    // Choose runs after the stored entries were replayed, as the latest drawing and the dates it
    // looks up must be those of the full history.
    bool refused = false;
    if (auto why = Choose(o, history, c, refused); !why.empty()) {
        if (!refused)
            return wrong(why);
        Tell(err) << why << '\n';
        return ExitRefused;
    }

    Figures f;
    const std::string_view name = c.screen->name;
    // The last branch takes whatever was not named before, which is now only trend. A screen added
    // to the table without a branch here would print trend figures under its own name.
    if (name == "frequency")
        f = FrequencyFigures(history, c);
    else if (name == "regression")
        f = RegressionFigures(history, c);
    else if (name == "conjunction")
        f = ConjunctionFigures(history, c);
    else if (name == "overdue")
        f = OverdueFigures(history, c);
    else if (name == "patterns")
        f = PatternsFigures(history, c);
    else if (name == "skipping")
        f = SkippingFigures(history, c);
    else if (name == "frequency-chart")
        f = FrequencyChartFigures(history, c);
    else
        f = TrendFigures(history, c);

    switch (o.format) {
    case Format::Text:
        WriteText(f, out);
        break;
    case Format::Csv:
        WriteCsv(f, out);
        break;
    case Format::Json:
        WriteJson(f, out);
        break;
    }
    return Delivered(ExitOk, out, err);
}

} // namespace zemplor
