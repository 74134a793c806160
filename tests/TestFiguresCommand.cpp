// zemplor-data figures: every analysis screen's figures as a table, checked against counts taken
// straight from the drawings, and read back as a notebook reads CSV and JSON.
#include "DataCommandRun.h"
#include "TempDir.h"

#include "history/DrawLineFormat.h"
#include "history/DrawNumbers.h"
#include "history/NumberKind.h"
#include "store/GameCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

using namespace zemplor;
using fixture::Data;
using fixture::TempDir;

namespace {

using Row = std::map<std::string, std::string>;

// The rows of a CSV table by column name (the command quotes no field).
std::vector<Row> CsvRows(const std::string& text)
{
    // The first line names the columns and each later line becomes one row keyed by those names,
    // so the tests look values up by column and don't depend on column order.
    std::vector<Row> rows;
    std::istringstream in(text);
    std::string line;
    std::vector<std::string> columns;
    // The list starts with one empty cell and each comma opens another, so "a,,b" gives three
    // cells and a trailing comma gives an empty last one. Empty fields must survive, because the
    // regression test reads an empty correlation as a value.
    auto split = [](const std::string& l) {
        std::vector<std::string> out(1);
        for (char c : l)
            if (c == ',')
                out.emplace_back();
            else
                out.back() += c;
        return out;
    };
    while (std::getline(in, line)) {
        // This holds for the header alone: split returns at least one cell even for a blank line,
        // so columns is never empty again.
        if (columns.empty()) {
            columns = split(line);
            continue;
        }
        auto cells = split(line);
        // EXPECT rather than ASSERT, because a gtest ASSERT can't be used in a function that
        // returns a value. After a mismatch the loop below fills just the cells that have a
        // column.
        EXPECT_EQ(cells.size(), columns.size()) << line;
        Row row;
        for (std::size_t i = 0; i < columns.size() && i < cells.size(); ++i)
            row[columns[i]] = cells[i];
        rows.push_back(row);
    }
    return rows;
}

// The id must be in the catalog, since the result of FindGame is dereferenced unchecked.
History HistoryOf(const std::string& id) { return GameHistory(*FindGame(id)); }

NumberList NumbersOf(const History& h, int k, int kind)
{
    // k is a position in the archive, 0 for the oldest drawing and DrawCount() - 1 for the newest.
    // The tests rely on this order when they take a period from the end.
    const DrawRecord& d = h.Archive()[k];
    return kind == PowerBall ? BonusNumbers(d, h.game()) : RegularNumbers(d, h.game());
}

bool Holds(const History& h, int k, int kind, int number)
{
    // The list is kept in a variable because NumbersOf returns a new one on each call; begin() and
    // end() taken from two calls would belong to different lists.
    const NumberList list = NumbersOf(h, k, kind);
    return std::find(list.begin(), list.end(), number) != list.end();
}

// Each test makes its own FiguresRun and so its own data directory. A drawing imported by one test
// therefore never shows in the figures of another.
struct FiguresRun {
    TempDir dir; // an empty store: the figures of the built-in drawings
    fixture::Outcome Figures(const std::string& game, std::vector<std::string> args) const
    {
        // The common options go before the command word and the screen's own arguments after it:
        // {"trend", "--number", "20"} becomes --data-dir DIR --game GAME figures trend --number
        // 20. With empty args the line ends at "figures", which the refusal test uses.
        args.insert(args.begin(), {"--data-dir", dir.path().string(), "--game", game, "figures"});
        return Data(args);
    }
    std::vector<Row> Csv(const std::string& game, std::vector<std::string> args) const
    {
        args.push_back("--format=csv");
        auto r = Figures(game, args);
        EXPECT_EQ(r.code, 0) << r.err;
        return CsvRows(r.out);
    }
};

// Indexed by the same p that PeriodDraws takes, from 1 for the longest period to 5 for the
// shortest. The empty word at 0 keeps the two in step.
constexpr const char* PeriodWord[] = {"", "2y", "1y", "6m", "3m", "6w"};

} // namespace

TEST(FiguresCommand, FrequencyCountsEachNumberOverThePeriodsDrawings)
{
    FiguresRun run;
    for (const char* game : {"powerball-1992", "powerball-2015", "megamillions-2025"}) {
        const History h = HistoryOf(game);
        for (int kind : {Regular, PowerBall}) {
            for (int p = 1; p <= 5; ++p) {
                SCOPED_TRACE(std::string(game) + " kind " + std::to_string(kind) + " period " + PeriodWord[p]);
                const auto rows = run.Csv(game, {"frequency", "--kind", kind == Regular ? "regular" : "bonus", "--period", PeriodWord[p]});
                // One slot more than there are numbers, so number n is counted at index n and slot
                // 0 stays unused.
                std::vector<int> expected(std::size_t(h.NumberCount(kind)) + 1, 0);
                // A period is the last PeriodDraws(p) drawings of the history: with 1000 drawings
                // and 104 in the period, k runs from 896 to 999.
                for (int k = h.DrawCount() - h.TwoYear().PeriodDraws(p); k < h.DrawCount(); ++k)
                    for (int v : NumbersOf(h, k, kind))
                        ++expected[std::size_t(v)];
                // ASSERT stops the test here on a wrong row count, because the loop below indexes
                // rows by number. Row n - 1 must be number n, so the order of the table is checked
                // as well.
                ASSERT_EQ(rows.size(), std::size_t(h.NumberCount(kind)));
                for (int n = 1; n <= h.NumberCount(kind); ++n) {
                    EXPECT_EQ(rows[std::size_t(n - 1)].at("number"), std::to_string(n));
                    EXPECT_EQ(rows[std::size_t(n - 1)].at("count"), std::to_string(expected[std::size_t(n)])) << "number " << n;
                }
            }
        }
    }
}

TEST(FiguresCommand, RegressionGivesEachPeriodsHitsAndShares)
{
    FiguresRun run;
    struct Case {
        const char* game;
        const char* kind;
        int number;
    };
    for (const Case& c : {Case {"powerball-1992", "regular", 38}, Case {"powerball-2015", "bonus", 7}, Case {"megamillions-2025", "bonus", 24}}) {
        SCOPED_TRACE(c.game);
        const History h = HistoryOf(c.game);
        const int kind = std::string(c.kind) == "bonus" ? PowerBall : Regular;
        const auto rows = run.Csv(c.game, {"regression", "--kind", c.kind, "--number", std::to_string(c.number)});
        // One row for each period, longest first; the loop reads row p - 1 for period p.
        ASSERT_EQ(rows.size(), 5u);
        for (int p = 1; p <= 5; ++p) {
            const Row& row = rows[std::size_t(p - 1)];
            const int draws = h.TwoYear().PeriodDraws(p);
            int hits = 0;
            for (int k = h.DrawCount() - draws; k < h.DrawCount(); ++k)
                hits += Holds(h, k, kind, c.number);
            EXPECT_EQ(row.at("period"), PeriodWord[p]);
            EXPECT_EQ(row.at("draws"), std::to_string(draws));
            EXPECT_EQ(row.at("hits"), std::to_string(hits));
            // EXPECT_DOUBLE_EQ allows a difference of just a few units in the last place, so the
            // command has to print enough digits for the value to read back almost exactly. A
            // percentage rounded to two decimals would fail for most shares.
            EXPECT_DOUBLE_EQ(std::stod(row.at("frequency_percent")), 100.0 * hits / draws);
            // The kind's own value is the numerator here, so this check depends on the numeric
            // values of Regular and PowerBall as well as on the size of the number pool.
            EXPECT_DOUBLE_EQ(std::stod(row.at("expected_percent")), 100.0 * kind / h.NumberCount(kind));
            // No correlation where the number was drawn in none of the drawings or in all.
            EXPECT_EQ(row.at("correlation").empty(), hits == 0 || hits == draws) << row.at("correlation");
        }
    }
}

TEST(FiguresCommand, ConjunctionCountsTheDrawingsThatHoldBothNumbers)
{
    FiguresRun run;
    for (const char* game : {"powerball-1992", "powerball-2015"}) {
        SCOPED_TRACE(game);
        const History h = HistoryOf(game);
        const int tested = 12, p = 2;
        const auto rows = run.Csv(game, {"conjunction", "--number", std::to_string(tested), "--period", PeriodWord[p]});
        // The tested number gets no row of its own, hence one row fewer than there are numbers.
        ASSERT_EQ(rows.size(), std::size_t(h.NumberCount(Regular) - 1));
        std::vector<int> with(std::size_t(h.NumberCount(Regular)) + 1, 0);
        int holding = 0;
        for (int k = h.DrawCount() - h.TwoYear().PeriodDraws(p); k < h.DrawCount(); ++k) {
            if (!Holds(h, k, Regular, tested))
                continue;
            // Counts the drawings that hold the tested number, the figure each row repeats as
            // tested_drawings. The tested number is also counted in with, but no row reads that
            // slot.
            ++holding;
            for (int v : NumbersOf(h, k, Regular))
                ++with[std::size_t(v)];
        }
        for (const Row& row : rows) {
            // Rows are matched by their number column and not by position, since leaving out the
            // tested number shifts those after it.
            const int n = std::stoi(row.at("number"));
            EXPECT_NE(n, tested);
            EXPECT_EQ(row.at("count"), std::to_string(with[std::size_t(n)])) << "number " << n;
            EXPECT_EQ(row.at("tested_drawings"), std::to_string(holding));
        }
    }
}

TEST(FiguresCommand, PatternsListTheNumbersOfEachTwoYearDrawing)
{
    FiguresRun run;
    const History h = HistoryOf("megamillions-2025");
    const auto rows = run.Csv("megamillions-2025", {"patterns", "--number", "17"});
    ASSERT_EQ(rows.size(), std::size_t(h.TwoYear().Draws()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The rows are the newest drawings, oldest first: with 500 drawings and 200 rows, row 0 is
        // drawing 300 and row 199 is drawing 499.
        const int k = h.DrawCount() - int(rows.size()) + int(i);
        EXPECT_EQ(rows[i].at("date"), FormatIsoDate(h.DateOf(k)));
        // Multisets compare the numbers without regard to the order of the columns, yet still
        // notice one that is missing or shown twice.
        std::multiset<std::string> shown, drawn;
        for (int j = 1; j <= h.game().regular_count; ++j)
            shown.insert(rows[i].at("number_" + std::to_string(j)));
        for (int v : NumbersOf(h, k, Regular))
            drawn.insert(std::to_string(v));
        EXPECT_EQ(shown, drawn) << rows[i].at("date");
        EXPECT_EQ(rows[i].at("tested"), Holds(h, k, Regular, 17) ? "1" : "0");
    }
}

TEST(FiguresCommand, SkippingCountsEveryGapBetweenHits)
{
    FiguresRun run;
    for (const char* game : {"powerball-1992", "powerball-2015"}) {
        SCOPED_TRACE(game);
        const History h = HistoryOf(game);
        for (int kind : {Regular, PowerBall}) {
            const int tested = 9;
            const auto rows = run.Csv(game, {"skipping", "--kind", kind == Regular ? "regular" : "bonus", "--number", "9", "--period", "all"});
            ASSERT_EQ(rows.size(), 100u);
            // The gaps of the whole history: the drawings without the number before each hit, and
            // the run since the last one.
            std::vector<int> expected(100, 0);
            // Drawings since the last hit. For miss, miss, hit, hit, miss the gaps are 2 and 0,
            // and the open run of 1 is added after the loop.
            int gap = 0;
            for (int k = 0; k < h.DrawCount(); ++k) {
                if (Holds(h, k, kind, tested)) {
                    // The last slot collects the gaps of 99 and more, so a gap of 150 is counted
                    // at 99. That is the row the table marks as or_longer.
                    ++expected[std::size_t(std::min(gap, 99))];
                    gap = 0;
                } else {
                    ++gap;
                }
            }
            // A history that ends on a hit has no open run. Counting its 0 would add a gap between
            // neighbouring hits that never happened.
            if (gap > 0)
                ++expected[std::size_t(std::min(gap, 99))];
            for (int g = 0; g < 100; ++g) {
                EXPECT_EQ(rows[std::size_t(g)].at("gap"), std::to_string(g));
                EXPECT_EQ(rows[std::size_t(g)].at("count"), std::to_string(expected[std::size_t(g)])) << "gap " << g;
                EXPECT_EQ(rows[std::size_t(g)].at("or_longer"), g == 99 ? "1" : "0");
            }
        }
    }
}

TEST(FiguresCommand, DatesPickTheDrawingsOfTheFrequencyChartAndTheTrend)
{
    FiguresRun run;
    struct Case {
        const char* game;
        const char* date;     // no drawing falls on it
        const char* previous; // the last drawing before it
        const char* next;     // the first after it
    };
    for (const Case& c : {Case {"powerball-1992", "1993-01-01", "1992-12-30", "1993-01-02"},
                          Case {"powerball-2015", "2022-01-02", "2022-01-01", "2022-01-03"}}) {
        SCOPED_TRACE(c.game);
        const History h = HistoryOf(c.game);
        // The chart counts from the first drawing up to the last one on or before --to.
        const auto chart = run.Csv(c.game, {"frequency-chart", "--kind", "bonus", "--to", c.date});
        std::vector<int> expected(std::size_t(h.NumberCount(PowerBall)) + 1, 0);
        // ISO dates are zero-padded with the year first, so comparing them as text puts them in
        // calendar order. The loop stops at the first later drawing, which works because the
        // archive runs from oldest to newest.
        for (int k = 0; k < h.DrawCount() && FormatIsoDate(h.DateOf(k)) <= c.previous; ++k)
            for (int v : NumbersOf(h, k, PowerBall))
                ++expected[std::size_t(v)];
        ASSERT_EQ(chart.size(), std::size_t(h.NumberCount(PowerBall)));
        for (const Row& row : chart)
            EXPECT_EQ(row.at("count"), std::to_string(expected[std::size_t(std::stoi(row.at("number")))])) << row.at("number");

        // The trend starts at the first drawing on or after --from, for at most 600 drawings.
        const auto trend = run.Csv(c.game, {"trend", "--number", "20", "--from", c.date});
        ASSERT_FALSE(trend.empty());
        EXPECT_EQ(trend.front().at("date"), c.next);
        CivilDate next;
        ASSERT_EQ(std::sscanf(c.next, "%d-%d-%d", &next.year, &next.month, &next.day), 3);
        // IndexOfDate is dereferenced unchecked, so next has to be the date of an actual drawing.
        // From here on, row i of the trend is drawing start + i.
        const int start = *h.IndexOfDate(next);
        EXPECT_EQ(trend.size(), std::size_t(std::min(600, h.DrawCount() - start)));
        // The first row is compared with 0: a hit there must give a level above zero, a miss one
        // that isn't.
        double last = 0;
        for (std::size_t i = 0; i < trend.size(); ++i) {
            const bool drawn = Holds(h, start + int(i), Regular, 20);
            EXPECT_EQ(trend[i].at("date"), FormatIsoDate(h.DateOf(start + int(i))));
            EXPECT_EQ(trend[i].at("drawn"), drawn ? "1" : "0");
            // A hit lifts the line, a miss lowers it.
            const double level = std::stod(trend[i].at("level"));
            // One comparison checks both cases: the level must rise on a hit and must not rise on
            // a miss.
            EXPECT_EQ(level > last, drawn) << trend[i].at("date");
            last = level;
            // Read on the graph's grid: a line every 18 pixels.
            EXPECT_DOUBLE_EQ(std::stod(trend[i].at("level_pixels")), 18 * level);
        }
    }
}

TEST(FiguresCommand, StoredEntriesCountAsOnTheScreens)
{
    FiguresRun run;
    const auto before = run.Csv("powerball-1992", {"frequency-chart", "--kind", "bonus"});
    // The line is a date and six numbers, with the bonus number 44 last. The import has to run
    // between the two charts and in the same directory, as the test compares the counts before and
    // after it.
    auto imported = Data({"--data-dir", run.dir.path().string(), "import", "-"}, "1997-01-04 1 2 3 4 5 44\n");
    ASSERT_EQ(imported.code, 0) << imported.err;
    const auto after = run.Csv("powerball-1992", {"frequency-chart", "--kind", "bonus"});
    ASSERT_EQ(after.size(), before.size());
    // Row i holds number i + 1, so row 43 must grow by exactly one while the others keep their
    // counts.
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(std::stoi(after[i].at("count")), std::stoi(before[i].at("count")) + (i + 1 == 44 ? 1 : 0)) << i + 1;
}

TEST(FiguresCommand, WrongOptionsAreRefusedWithWhatIsWrong)
{
    FiguresRun run;
    struct Case {
        std::vector<std::string> args; // after "figures"
        int code;
        std::string message;
    };
    // Code 2 marks a command line that is wrong in itself, code 1 a valid date that the history
    // can't serve. The dates "+995-02-03" and "1995- 2-03" are here because a plain %d scan would
    // accept the sign and the blank; "1995-02-30" has the right shape but isn't in the calendar.
    const Case cases[] = {
        {{}, 2, "figures needs a SCREEN"},
        {{"histogram"}, 2, "no screen 'histogram'"},
        {{"frequency", "overdue"}, 2, "figures takes one SCREEN, not also 'overdue'"},
        {{"frequency", "--number", "3"}, 2, "--number does not belong to figures frequency"},
        {{"overdue", "--period", "1y"}, 2, "--period does not belong to figures overdue"},
        {{"conjunction", "--kind", "bonus"}, 2, "--kind does not belong to figures conjunction"},
        {{"trend", "--to", "1995-01-01"}, 2, "--to does not belong to figures trend"},
        {{"frequency-chart", "--from", "1995-01-01"}, 2, "--from does not belong to figures frequency-chart"},
        {{"frequency", "--period", "all"}, 2, "--period takes 2y, 1y, 6m, 3m, 6w, not 'all'"},
        {{"skipping", "--period", "2w"}, 2, "--period takes 2y, 1y, 6m, 3m, 6w or all, not '2w'"},
        {{"frequency", "--kind", "mega"}, 2, "--kind takes regular or bonus, not 'mega'"},
        {{"regression", "--number", "46"}, 2, "--number takes a number from 1 to 45, not '46'"},
        {{"regression", "--number", "0"}, 2, "--number takes a number from 1 to 45, not '0'"},
        {{"regression", "--number", "7x"}, 2, "--number takes a number from 1 to 45, not '7x'"},
        {{"trend", "--from", "1995-02-30"}, 2, "--from takes a date YYYY-MM-DD, not '1995-02-30'"},
        {{"trend", "--from", "+995-02-03"}, 2, "--from takes a date YYYY-MM-DD, not '+995-02-03'"},
        {{"frequency-chart", "--to", "1995- 2-03"}, 2, "--to takes a date YYYY-MM-DD, not '1995- 2-03'"},
        {{"frequency", "--format", "xml"}, 2, "--format takes text, csv or json, not 'xml'"},
        {{"frequency", "--dry-run"}, 2, "unknown option '--dry-run' for figures"},
        {{"frequency", "--period"}, 2, "--period needs a value"},
        {{"trend", "--from", "1997-01-02"}, 1, "--from 1997-01-02: the history has no drawing on or after it"},
        {{"frequency-chart", "--to", "1992-04-21"}, 1, "--to 1992-04-21: the history has no drawing on or before it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        auto r = run.Figures("powerball-1992", c.args);
        EXPECT_EQ(r.code, c.code);
        // The message may stand anywhere in the error output, but it must carry the program's
        // name. Standard output must stay empty, so a refused call never passes for a table.
        EXPECT_NE(r.err.find("zemplor-data: " + c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    // The bonus kind of Mega Millions since 2025 has 24 numbers.
    auto r = run.Figures("megamillions-2025", {"skipping", "--kind", "bonus", "--number", "25"});
    EXPECT_NE(r.err.find("--number takes a number from 1 to 24, not '25'"), std::string::npos) << r.err;
}

TEST(FiguresCommand, TheTextTableKeepsItsColumns)
{
    FiguresRun run;
    auto r = run.Figures("powerball-2015", {"regression", "--kind", "bonus", "--number", "7"});
    ASSERT_EQ(r.code, 0) << r.err;
    std::istringstream in(r.out);
    std::string title, blank, header;
    std::getline(in, title);
    std::getline(in, blank);
    std::getline(in, header);
    EXPECT_EQ(title, "Regression Analyzer: Powerball, PowerBall Numbers, tested number 7");
    EXPECT_EQ(blank, "");
    // Position 0 means the header starts with the period column without indentation; the rows
    // below are held to the same.
    EXPECT_EQ(header.find("period"), 0u);
    // Every row ends its figures where the header ends its names.
    const std::size_t end_of_factor = header.size();
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        ++rows;
        EXPECT_EQ(line.size(), end_of_factor) << line;
        EXPECT_EQ(line.find(PeriodWord[rows]), 0u) << line;
    }
    EXPECT_EQ(rows, 5);
}

// CSV and JSON as a notebook reads them: pandas' read_csv and read_json (or, without pandas, the
// csv and json modules) give the same columns and values, and the figures the text table shows.
TEST(FiguresCommand, CsvAndJsonReadAsTheyAre)
{
    // The shell returns a non-zero status when python3 can't be started, and GTEST_SKIP then
    // leaves the test before any of the files are written.
    if (std::system("python3 -c '' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no python3";
    FiguresRun run;
    const std::vector<std::vector<std::string>> screens {
        {"frequency", "--period", "6w"},
        {"regression", "--number", "33"},
        {"conjunction", "--number", "5"},
        {"overdue", "--kind", "bonus"},
        {"patterns", "--number", "3"},
        {"skipping", "--number", "2", "--period", "all"},
        {"frequency-chart", "--to", "2020-06-01"},
        {"trend", "--from", "2024-01-01"},
    };
    for (const auto& args : screens) {
        SCOPED_TRACE(args.front());
        // Works on a copy of args, so each call adds its own --format to the same base options.
        // The failure check is an EXPECT because the lambda returns the output.
        auto with = [&](const char* format) {
            auto a = args;
            a.push_back(std::string("--format=") + format);
            auto r = run.Figures("powerball-2015", a);
            EXPECT_EQ(r.code, 0) << r.err;
            return r.out;
        };
        const auto csv = run.dir.Write("figures.csv", with("csv"));
        const auto json = run.dir.Write("figures.json", with("json"));
        // Error output is merged into the pipe, so a Python traceback ends up in printed and shows
        // in the failure message.
        const std::string command = "python3 " + std::string(ZEMPLOR_SOURCE_DIR) + "/tests/scripts/read_figures.py " + csv.string()
            + " " + json.string() + " 2>&1";
        std::string printed;
        if (FILE* p = ::popen(command.c_str(), "r")) {
            char buf[4096];
            // Reads until the script closes its output, before pclose waits for it to end. If
            // popen fails, printed stays empty and the last check of the loop reports it.
            while (std::size_t n = std::fread(buf, 1, sizeof buf, p))
                printed.append(buf, n);
            EXPECT_EQ(::pclose(p), 0) << printed;
        }
        const auto rows = CsvRows(with("csv"));
        ASSERT_FALSE(rows.empty());
        const std::string text = with("csv");
        const std::string columns = text.substr(0, text.find('\n'));
        // The script's output must begin with the header line and the row count, for regression
        // "columns period,..." and then "rows 5". Whatever it prints after that isn't compared
        // here.
        EXPECT_EQ(printed.find("columns " + columns + "\nrows " + std::to_string(rows.size()) + "\n"), 0u) << printed;
    }
}
