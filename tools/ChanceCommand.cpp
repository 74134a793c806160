/*
 * Runs the chance subcommand from its argument words to its exit code. Parse turns the words into
 * Options; RunChanceCommand then settles the game, replays the stored entries over its history,
 * builds one ChanceReport and hands it to the text, CSV or JSON writer. The writers only read the
 * report, and each part of it carries its own flag telling whether that test could be made.
 * IsChanceCommand is a separate, lenient look at the same words: it finds the command word and
 * leaves judging the options to Parse.
 */
#include "tools/ChanceCommand.h"

#include "chance/ChancePeriod.h"
#include "chance/ChanceReport.h"
#include "chance/ChanceTexts.h"
#include "history/PeriodTable.h"
#include "store/DataDir.h"
#include "store/EntryStore.h"
#include "store/GameCatalog.h"
#include "store/MessageText.h"
#include "tools/CommandOptions.h"
#include "tools/DataCommand.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <sstream>

namespace zemplor {

namespace {

constexpr const char* UsageLine =
    "usage: zemplor-data [--data-dir DIR] [--game ID] chance [--kind regular|bonus] [--period 2y|1y|6m|3m|6w|all]"
    " [--format text|csv|json]\n";

struct Options {
    // Empty means the option was not given, here and for game: RunChanceCommand then takes the
    // default directory, or the history that History starts with. Parse refuses empty values for
    // both, so the two cases cannot be confused.
    std::string data_dir;
    std::string game;
    ChanceKind kind = ChanceKind::RegularNumbers;
    int period = 1;
    std::string format = "text";
};

// The options that take a value, in both spellings ("--kind bonus", "--kind=bonus").
bool TakesValue(const std::string& s)
{
    // --date-format is listed so that IsChanceCommand steps over its value. Parse has no branch
    // for it and refuses it as an unknown option.
    for (const char* name : {"--data-dir", "--game", "--kind", "--period", "--format", "--date-format"})
        if (s == name)
            return true;
    return false;
}

// Gives an empty text on success, else the reason for the first word that is wrong; o may then be
// partly filled and is not to be used. A repeated option overrides the earlier one, so "--kind
// bonus --kind=regular" ends as regular.
std::string Parse(const std::vector<std::string>& args, Options& o)
{
    bool command_seen = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        OptionWord word;
        // For "--kind bonus" this moves i onto "bonus", and the loop's own step then passes it.
        // Without that the value would be read as a word of its own.
        if (auto why = ReadOptionWord(args, i, TakesValue, word); !why.empty())
            return why;
        const auto& [s, value, has_value] = word;
        // Only the first "chance" is the command; a second one falls through to the last branch
        // and is refused as a FILE.
        if (s == "chance" && !command_seen) {
            command_seen = true;
        } else if (s == "--data-dir" && has_value) {
            if (auto why = DataDirProblem(value); !why.empty())
                return why;
            o.data_dir = value;
        } else if (s == "--game" && has_value) {
            if (value.empty())
                return "--game needs a game's id";
            o.game = value;
        } else if (s == "--kind" && has_value) {
            if (value != "regular" && value != "bonus")
                return "--kind takes regular or bonus, not '" + QuotedText(value) + "'";
            // The check above leaves just two values, so whatever is not bonus is regular.
            o.kind = value == "bonus" ? ChanceKind::Bonus : ChanceKind::RegularNumbers;
        } else if (s == "--period" && has_value) {
            const auto p = ChancePeriodOfKey(value);
            if (!p)
                return "--period takes 2y, 1y, 6m, 3m, 6w or all, not '" + QuotedText(value) + "'";
            o.period = *p;
        } else if (s == "--format" && has_value) {
            if (value != "text" && value != "csv" && value != "json")
                return "--format takes text, csv or json, not '" + QuotedText(value) + "'";
            o.format = value;
        } else if (s.starts_with("-")) {
            // The value has been split off by now, so "--foo=1" is reported as --foo.
            return "unknown option '" + QuotedText(s) + "' for chance";
        } else {
            return "chance takes no FILE, not '" + QuotedText(s) + "'";
        }
    }
    return {};
}

// Every figure written so that reading it back gives the same double.
std::string Exact(double x)
{
    // An infinity or NaN has no portable spelling in CSV, so its field stays empty.
    if (!std::isfinite(x))
        return "";
    char buf[40];
    // Seventeen significant digits are enough to tell any two doubles apart: 0.1 is written
    // 0.10000000000000001. Whole numbers stay plain, 1500 as 1500, which is why counts can take
    // this way too.
    std::snprintf(buf, sizeof buf, "%.17g", x);
    return buf;
}

std::string PeriodName(int period) { return period == WholeHistory ? "Whole History" : std::string(PeriodTable::MenuText(period)); }

std::string KindName(const ChanceReport& r) { return r.kind == ChanceKind::Bonus ? "bonus" : "regular"; }

// --- text ------------------------------------------------------------------

std::string Column(std::string s, std::size_t width) { return s.size() >= width ? s : std::string(width - s.size(), ' ') + s; }

// Each test gets a question, then its figures if it was made, then its verdict, which is printed
// either way so that an untested part still has an answer. Column only pads on the left; a text
// wider than its column is kept whole and pushes the rest of the row to the right.
void WriteText(const ChanceReport& r, const Game& game, std::ostream& out)
{
    out << game.name << " (" << game.id << "), " << (r.kind == ChanceKind::Bonus ? game.bonus_name + " numbers" : "regular numbers")
        << " (" << r.drum.per_draw << " of " << r.drum.lowest << "-" << r.drum.Highest() << "), " << PeriodName(r.period) << ": "
        << r.draws << (r.draws == 1 ? " drawing" : " drawings") << "\n\n";

    out << "Are the numbers drawn evenly?\n";
    if (r.evenness.tested)
        out << "  chi-square " << DecimalText(r.evenness.statistic, 2) << " on " << r.evenness.df << " degrees of freedom"
            << " (corrected by " << DecimalText(r.evenness.correction, 4) << "), expected " << DecimalText(r.evenness.expected, 2)
            << " per number\n";
    out << "  " << EvennessVerdict(r.evenness) << "\n\n";

    out << "Does any number stand out?\n";
    // Untested counts drop the whole table, and with it the gaps and trends of the single numbers,
    // which are shown nowhere else in this format.
    if (r.numbers.tested) {
        out << "  a fair drawing gives one number " << r.numbers.band_low << " to " << r.numbers.band_high
            << " drawings 95 times in 100; standing out after adjustment means below " << r.numbers.adjusted_low
            << " or above " << r.numbers.adjusted_high << "\n";
        out << "  number  count  expected        p     Holm       BH    gap  P(gap)  P(any)    trend/1000        p     Holm\n";
        // One index walks the counts, the current gaps and, when tested, the trends. The three
        // lists must therefore hold the same numbers in the same order, or a row would mix the
        // figures of different numbers.
        for (std::size_t i = 0; i < r.numbers.numbers.size(); ++i) {
            const NumberCount& c = r.numbers.numbers[i];
            const CurrentGap& g = r.gaps.current[i];
            // A number not drawn at all in the period gets a "+" after its gap: 12+ says that the
            // gap is at least 12, as its start is not in view.
            out << Column(std::to_string(c.number), 8) << Column(std::to_string(c.count), 7)
                << Column(DecimalText(r.numbers.expected, 2), 10) << Column(PValueText(c.p), 9)
                << Column(PValueText(c.p_holm), 9) << Column(PValueText(c.p_bh), 9)
                << Column(std::to_string(g.gap) + (g.never_drawn ? "+" : ""), 7) << Column(PValueText(g.p_this), 8)
                << Column(PValueText(g.p_any), 8);
            // Without trends the row ends after P(any), leaving the last three headed columns
            // blank.
            if (r.trends.tested) {
                const NumberTrend& t = r.trends.numbers[i];
                // The slope is kept per drawing and shown per thousand, as the heading says:
                // 0.00002 becomes 0.02. The CSV and JSON writers give it unscaled.
                out << Column(DecimalText(t.slope * 1000, 3), 14) << Column(PValueText(t.p), 9) << Column(PValueText(t.p_holm), 9);
            }
            out << (c.stands_out ? "  stands out" : "") << '\n';
        }
    }
    out << "  " << StandOutVerdict(r.numbers) << "\n\n";

    out << "Is an 'OVERDUE' number really overdue?\n";
    if (r.gaps.tested) {
        out << "  " << r.gaps.gaps << " gaps between drawings of a number against the geometric law (p = "
            << DecimalText(r.drum.Share(), 4) << "): chi-square " << DecimalText(r.gaps.statistic, 2) << " on " << r.gaps.df
            << " degrees of freedom, p = " << PValueText(r.gaps.p) << "\n";
        out << "  skipped  gaps  expected\n";
        // A negative c.to marks the open last class, written "20+" when it starts at 20; a closed
        // class is labelled by its lower end alone.
        for (const GapClass& c : r.gaps.classes)
            out << Column(std::to_string(c.from) + (c.to < 0 ? "+" : ""), 9) << Column(std::to_string(c.observed), 6)
                << Column(DecimalText(c.expected, 2), 10) << '\n';
    } else {
        out << "  too few gaps (" << r.gaps.gaps << ") for the law of gaps\n";
    }
    out << "  " << GapVerdict(r.gaps, r.drum) << "\n\n";

    out << "Is a trend real?\n  " << TrendVerdict(r.trends) << "\n\n";
    out << "Do drawings depend on the drawings before?\n";
    // The runs test and Ljung-Box are flagged separately, so either line can appear without the
    // other; the verdict below covers both.
    if (r.dependence.runs_tested)
        out << "  runs above and below the median: z = " << DecimalText(r.dependence.runs_z, 3) << ", p = " << PValueText(r.dependence.runs_p) << '\n';
    if (r.dependence.ljung_tested)
        out << "  Ljung-Box over " << r.dependence.lags << " lags: Q = " << DecimalText(r.dependence.ljung_q, 3)
            << ", p = " << PValueText(r.dependence.ljung_p) << '\n';
    out << "  " << DependenceVerdict(r.dependence) << "\n\n";

    const Scorecard& s = r.scorecard;
    out << ScorecardHeading(s) << '\n';
    if (s.available) {
        out << "  rule        matches   95% interval        z        p\n";
        // The padding is an unsigned subtraction, so a rule's name must have at most 10
        // characters. A longer one would wrap round to a huge width and the string could not be
        // built.
        for (const RuleScore& rule : s.rules)
            out << "  " << std::string(PickRuleName(rule.rule)) << std::string(10 - PickRuleName(rule.rule).size(), ' ')
                << Column(DecimalText(rule.mean, 4), 9) << Column(DecimalText(rule.low, 4) + " - " + DecimalText(rule.high, 4), 18)
                << Column(DecimalText(rule.z, 2), 9) << Column(PValueText(rule.p), 9) << '\n';
    }
}

// --- csv: one figure a row -------------------------------------------------

void WriteCsv(const ChanceReport& r, std::ostream& out)
{
    // One layout of four columns holds all tests, so readers pick rows by test, item and figure
    // and not by position. A test that was not made leaves its rows out, unlike in the JSON, where
    // it is null.
    out << "test,item,figure,value\n";
    // Nothing is quoted or escaped here: a text passed in must contain no comma, quote or line
    // break, or the row would fall apart.
    auto row = [&](const char* test, const std::string& item, const char* figure, const std::string& value) {
        out << test << ',' << item << ',' << figure << ',' << value << '\n';
    };
    // Flags come through here as 1 or 0 and counts as doubles, so that numeric values share the
    // one spelling that Exact gives.
    auto num = [&](const char* test, const std::string& item, const char* figure, double v) { row(test, item, figure, Exact(v)); };
    row("report", "", "game", r.game_id);
    row("report", "", "kind", KindName(r));
    row("report", "", "period", std::string(ChancePeriodKey(r.period)));
    num("report", "", "draws", r.draws);
    num("report", "", "lowest", r.drum.lowest);
    num("report", "", "numbers", r.drum.numbers);
    num("report", "", "per_draw", r.drum.per_draw);
    const EvennessTest& e = r.evenness;
    if (e.tested) {
        num("evenness", "", "expected", e.expected);
        num("evenness", "", "correction", e.correction);
        num("evenness", "", "statistic", e.statistic);
        num("evenness", "", "df", e.df);
        num("evenness", "", "p", e.p);
        num("evenness", "", "simulated", e.simulated ? 1 : 0);
        num("evenness", "", "simulations", e.simulations);
    }
    if (r.numbers.tested) {
        num("numbers", "", "expected", r.numbers.expected);
        num("numbers", "", "band_low", r.numbers.band_low);
        num("numbers", "", "band_high", r.numbers.band_high);
        num("numbers", "", "adjusted_low", r.numbers.adjusted_low);
        num("numbers", "", "adjusted_high", r.numbers.adjusted_high);
        for (const NumberCount& c : r.numbers.numbers) {
            const std::string n = std::to_string(c.number);
            num("number", n, "count", c.count);
            num("number", n, "p", c.p);
            num("number", n, "p_holm", c.p_holm);
            num("number", n, "p_bh", c.p_bh);
            num("number", n, "stands_out", c.stands_out ? 1 : 0);
        }
    }
    if (r.gaps.tested) {
        num("gaps", "", "gaps", r.gaps.gaps);
        num("gaps", "", "statistic", r.gaps.statistic);
        num("gaps", "", "df", r.gaps.df);
        num("gaps", "", "p", r.gaps.p);
        // The item is the same label as in the text table, "20" or "20+", which keeps the open
        // class apart from a closed one starting at the same number.
        for (const GapClass& c : r.gaps.classes) {
            const std::string item = std::to_string(c.from) + (c.to < 0 ? "+" : "");
            num("gap_class", item, "observed", c.observed);
            num("gap_class", item, "expected", c.expected);
        }
    }
    // Outside the test above on purpose of the data: the law of gaps may lack enough gaps to be
    // tested while the current gap of a number is still known.
    for (const CurrentGap& g : r.gaps.current) {
        const std::string n = std::to_string(g.number);
        num("current_gap", n, "gap", g.gap);
        num("current_gap", n, "never_drawn", g.never_drawn ? 1 : 0);
        num("current_gap", n, "p_this", g.p_this);
        num("current_gap", n, "p_any", g.p_any);
    }
    if (r.trends.tested) {
        num("trends", "", "df", r.trends.df);
        for (const NumberTrend& t : r.trends.numbers) {
            const std::string n = std::to_string(t.number);
            num("trend", n, "slope", t.slope);
            num("trend", n, "t", t.t);
            num("trend", n, "p", t.p);
            num("trend", n, "p_holm", t.p_holm);
            num("trend", n, "p_bh", t.p_bh);
        }
    }
    if (r.dependence.runs_tested) {
        num("runs", "", "z", r.dependence.runs_z);
        num("runs", "", "p", r.dependence.runs_p);
    }
    if (r.dependence.ljung_tested) {
        num("ljung_box", "", "lags", r.dependence.lags);
        num("ljung_box", "", "q", r.dependence.ljung_q);
        num("ljung_box", "", "p", r.dependence.ljung_p);
    }
    const Scorecard& s = r.scorecard;
    // Written even when no scorecard is available, so that a reader sees available = 0 together
    // with how much is needed.
    num("scorecard", "", "available", s.available ? 1 : 0);
    num("scorecard", "", "needed", s.needed);
    num("scorecard", "", "tickets", s.tickets);
    num("scorecard", "", "chance_rate", s.chance_rate);
    num("scorecard", "", "chance_sd", s.chance_sd);
    for (const RuleScore& rule : s.rules) {
        const std::string name(PickRuleName(rule.rule));
        num("rule", name, "matches", double(rule.matches));
        num("rule", name, "mean", rule.mean);
        num("rule", name, "low", rule.low);
        num("rule", name, "high", rule.high);
        num("rule", name, "z", rule.z);
        num("rule", name, "p", rule.p);
    }
}

// --- json ------------------------------------------------------------------

nlohmann::json Json(const ChanceReport& r)
{
    using nlohmann::json;
    // The top-level keys are present whatever was tested: a part that could not be tested is null,
    // and the scorecard tells by its own "available". The lists are built first and dropped if
    // their part turns out null. A number that is not finite is also dumped as null, where the CSV
    // has an empty field.
    json j;
    j["game"] = r.game_id;
    j["kind"] = KindName(r);
    j["period"] = std::string(ChancePeriodKey(r.period));
    j["draws"] = r.draws;
    j["drum"] = {{"lowest", r.drum.lowest}, {"numbers", r.drum.numbers}, {"per_draw", r.drum.per_draw}};
    const EvennessTest& e = r.evenness;
    // Both branches have to be of type json for the conditional to compile, hence json(nullptr).
    // The braced pairs become an object because each begins with a string.
    j["evenness"] = e.tested ? json {{"expected", e.expected}, {"correction", e.correction}, {"statistic", e.statistic},
                                     {"df", e.df}, {"p", e.p}, {"simulated", e.simulated}, {"simulations", e.simulations},
                                     {"verdict", EvennessVerdict(e)}}
                             : json(nullptr);
    // Started as an array so that an empty list is dumped as [] and not as null; the same holds
    // for classes and rules below.
    json numbers = json::array();
    // This loop runs without looking at the tested flags of counts and gaps, so r.gaps.current
    // must be at least as long as the list of counts even when neither was tested.
    for (std::size_t i = 0; i < r.numbers.numbers.size(); ++i) {
        const NumberCount& c = r.numbers.numbers[i];
        const CurrentGap& g = r.gaps.current[i];
        json n {{"number", c.number}, {"count", c.count}, {"p", c.p}, {"p_holm", c.p_holm}, {"p_bh", c.p_bh},
                {"stands_out", c.stands_out}, {"gap", g.gap}, {"never_drawn", g.never_drawn}, {"p_gap", g.p_this},
                {"p_any_gap", g.p_any}};
        // Trends are tested apart from the counts. Without them the number has no "trend" key at
        // all, rather than a null one.
        if (r.trends.tested) {
            const NumberTrend& t = r.trends.numbers[i];
            n["trend"] = {{"slope", t.slope}, {"t", t.t}, {"p", t.p}, {"p_holm", t.p_holm}, {"p_bh", t.p_bh}};
        }
        numbers.push_back(n);
    }
    // The two bounds of a band are numbers, not a string and a value, so the braces make a list:
    // "band": [low, high].
    j["numbers"] = r.numbers.tested ? json {{"expected", r.numbers.expected}, {"band", {r.numbers.band_low, r.numbers.band_high}},
                                            {"adjusted_band", {r.numbers.adjusted_low, r.numbers.adjusted_high}},
                                            {"standing_out", r.numbers.standing_out}, {"each", numbers},
                                            {"verdict", StandOutVerdict(r.numbers)}}
                                    : json(nullptr);
    json classes = json::array();
    // The open class has null as its upper end, so that a reader does not take the negative mark
    // for a real bound.
    for (const GapClass& c : r.gaps.classes)
        classes.push_back({{"from", c.from}, {"to", c.to < 0 ? json(nullptr) : json(c.to)}, {"observed", c.observed}, {"expected", c.expected}});
    j["gaps"] = r.gaps.tested ? json {{"gaps", r.gaps.gaps}, {"statistic", r.gaps.statistic}, {"df", r.gaps.df}, {"p", r.gaps.p},
                                      {"classes", classes}}
                              : json(nullptr);
    // Only the totals stand here; the slope and p-values of each number are in numbers.each, and
    // so are absent when the counts were not tested.
    j["trends"] = r.trends.tested ? json {{"df", r.trends.df}, {"rising", r.trends.rising}, {"falling", r.trends.falling},
                                          {"verdict", TrendVerdict(r.trends)}}
                                  : json(nullptr);
    const DependenceTest& d = r.dependence;
    j["runs"] = d.runs_tested ? json {{"z", d.runs_z}, {"p", d.runs_p}} : json(nullptr);
    j["ljung_box"] = d.ljung_tested ? json {{"lags", d.lags}, {"q", d.ljung_q}, {"p", d.ljung_p}} : json(nullptr);
    const Scorecard& s = r.scorecard;
    json rules = json::array();
    for (const RuleScore& rule : s.rules)
        rules.push_back({{"rule", std::string(PickRuleName(rule.rule))}, {"matches", rule.matches}, {"mean", rule.mean},
                         {"low", rule.low}, {"high", rule.high}, {"z", rule.z}, {"p", rule.p}});
    j["scorecard"] = {{"available", s.available}, {"window", s.window}, {"needed", s.needed}, {"tickets", s.tickets},
                      {"chance_rate", s.chance_rate}, {"chance_sd", s.chance_sd}, {"rules", rules}};
    return j;
}

} // namespace

// True when the first word that is neither an option nor an option's value is chance. The help and
// version words win wherever they stand, even in the place of a value.
bool IsChanceCommand(const std::vector<std::string>& args)
{
    // --help and --version are the program's, whatever the command.
    for (const std::string& s : args)
        if (s == "--help" || s == "-h" || s == "--version")
            return false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--")
            return i + 1 < args.size() && args[i + 1] == "chance";
        // The value has to be skipped, or "--game chance" would be taken for the command. The form
        // "--game=ID" is not in the list and needs no skip: it begins with a dash and is simply
        // passed over.
        if (TakesValue(args[i])) {
            ++i;
            continue;
        }
        if (!args[i].starts_with("-"))
            return args[i] == "chance";
    }
    return false;
}

// Wrong words and an unknown game end with ExitUsage before the store is read. After that the code
// is ExitOk unless the results cannot be written.
int RunChanceCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    Options o;
    if (auto why = Parse(args, o); !why.empty())
        return WrongUsage(why, UsageLine, err);
    History history;
    if (!o.game.empty()) {
        const CatalogGame* game = FindGame(o.game);
        if (!game) {
            TellNoGame(o.game, err);
            err << UsageLine;
            return ExitUsage;
        }
        history = GameHistory(*game);
    }
    // The history as the program opens it: the game's drawings and its stored entries.
    const auto dir = GameStoreDir(o.data_dir.empty() ? DefaultDataDir() : std::filesystem::path(o.data_dir), history.game());
    // Has to come before the report, which would otherwise miss the user's entries. Entries left
    // out are told on err but do not change the exit code.
    ReplayStoredEntries(history, dir, "only the game's own drawings are used", err);
    const ChanceReport report = MakeChanceReport(history, o.kind, o.period);
    // Parse let only three formats through, so the last branch is text.
    if (o.format == "json")
        out << Json(report).dump(2) << '\n';
    else if (o.format == "csv")
        WriteCsv(report, out);
    else
        WriteText(report, history.game(), out);
    // The flush inside decides the code: results lost on the way out turn success into a failure.
    return Delivered(ExitOk, out, err);
}

} // namespace zemplor
