// The tests of chance on crafted histories: what a fair drawing gives, what a bias gives, a
// scorecard worked out by hand, and histories too short for some tests.
#include "GameFixture.h"

#include "analyses/FrequencyAnalysis.h"
#include "analyses/OverdueAnalysis.h"
#include "analyses/RegressionAnalysis.h"
#include "chance/ChancePeriod.h"
#include "chance/ChanceReport.h"
#include "chance/ChanceReportCache.h"
#include "chance/ChanceTexts.h"
#include "chance/FairDrawing.h"
#include "chance/MultipleTesting.h"
#include "chance/PickRules.h"
#include "history/NumberKind.h"
#include "store/GameCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace zemplor {
namespace {

using testing::MakeGame;

ChanceSample FairSample(const ChanceDrum& drum, int draws, std::uint64_t seed)
{
    ChanceSample s;
    s.drum = drum;
    s.draws = draws;
    FairDrawing fair(drum, seed);
    for (int d = 0; d < draws; ++d)
        fair.Draw(s.places);
    return s;
}

TEST(Chance, AdjustmentsForManyNumbersAgreeWithStatsmodels)
{
    // multipletests(p, method='holm') and method='fdr_bh'.
    struct Case {
        std::vector<double> p, holm, bh;
    };
    const std::vector<Case> cases {
        {{0.01, 0.04, 0.03, 0.2}, {0.04, 0.09, 0.09, 0.2}, {0.04, 0.16 / 3, 0.16 / 3, 0.2}},
        {{0.5, 0.5, 0.01}, {1.0, 1.0, 0.03}, {0.5, 0.5, 0.03}},
        {{0.001, 0.9}, {0.002, 0.9}, {0.002, 0.9}},
        {{}, {}, {}},
    };
    for (const Case& c : cases) {
        const auto holm = HolmAdjusted(c.p);
        const auto bh = BenjaminiHochbergAdjusted(c.p);
        ASSERT_EQ(holm.size(), c.p.size());
        for (std::size_t i = 0; i < c.p.size(); ++i) {
            EXPECT_NEAR(holm[i], c.holm[i], 1e-12) << "Holm, p[" << i << "]";
            EXPECT_NEAR(bh[i], c.bh[i], 1e-12) << "BH, p[" << i << "]";
        }
    }
}

TEST(Chance, FairDrawingsGiveNoMoreFalseAlarmsThanTheLevel)
{
    // 400 fair histories of 300 drawings of 5 of 45: each test may cry out in about 5 in 100 of
    // them (the numbers and trends: any number, after adjustment). The bound leaves three
    // standard errors of 400 trials.
    const ChanceDrum drum {1, 45, 5};
    constexpr int Histories = 400;
    const double bound = ChanceLevel + 3 * std::sqrt(ChanceLevel * (1 - ChanceLevel) / Histories);
    int evenness = 0, numbers = 0, gaps = 0, trends = 0, runs = 0, ljung = 0;
    for (int h = 0; h < Histories; ++h) {
        const ChanceSample s = FairSample(drum, 300, 1000 + std::uint64_t(h));
        evenness += TestEvenness(s).p < ChanceLevel;
        numbers += !TestNumbers(s).standing_out.empty();
        gaps += TestGaps(s).p < ChanceLevel;
        const TrendTest t = TestTrends(s);
        trends += !t.rising.empty() || !t.falling.empty();
        const DependenceTest d = TestDependence(s);
        runs += d.runs_p < ChanceLevel;
        ljung += d.ljung_p < ChanceLevel;
    }
    EXPECT_LE(evenness, bound * Histories);
    EXPECT_LE(numbers, bound * Histories);
    EXPECT_LE(gaps, bound * Histories);
    EXPECT_LE(trends, bound * Histories);
    EXPECT_LE(runs, bound * Histories);
    EXPECT_LE(ljung, bound * Histories);

    // Short periods too (3 months at three drawings a week), where a period cuts long gaps off
    // and the law of gaps must allow for it.
    int short_gaps = 0;
    for (int h = 0; h < Histories; ++h)
        short_gaps += TestGaps(FairSample(drum, 39, 5000 + std::uint64_t(h))).p < ChanceLevel;
    EXPECT_LE(short_gaps, bound * Histories);
}

TEST(Chance, ANumberDrawnThirtyPercentMoreOftenStandsOut)
{
    // 2,000 drawings of 5 of 45 in which 17 comes 30 % more often than its fair 1 in 9: when a
    // drawing lacks it, one of its numbers is swapped for it with chance 0.0375.
    const ChanceDrum drum {1, 45, 5};
    ChanceSample s;
    s.drum = drum;
    s.draws = 2000;
    FairDrawing fair(drum, 7);
    const std::uint8_t place = 17 - 1;
    for (int d = 0; d < s.draws; ++d) {
        std::vector<std::uint8_t> draw;
        fair.Draw(draw);
        if (std::find(draw.begin(), draw.end(), place) == draw.end() && fair.Uniform(0, 9999) < 375)
            draw[std::size_t(fair.Uniform(0, 4))] = place;
        s.places.insert(s.places.end(), draw.begin(), draw.end());
    }
    const NumberStandOut t = TestNumbers(s);
    EXPECT_EQ(t.standing_out, std::vector<int> {17});
    EXPECT_GT(t.numbers[16].count, t.adjusted_high);
    EXPECT_EQ(StandOutVerdict(t), "17 stands out after adjustment");
}

// One regular number of 1..3 and a bonus of 1..2 once a week: the regular numbers go 1, 2, 3,
// 1, 2, 3 ... and the bonus 1, 2, 1, 2 ...
History CyclicHistory(int draws)
{
    Game game = MakeGame(3, 2, DrawSchedule({{{2020, 1, 1}, WeekdaySet(1 << 3)}}), {2020, 1, 1});
    game.regular_count = 1;
    game.bonus_count = 1;
    std::vector<DrawRecord> records;
    std::vector<CivilDate> dates;
    CivilDate d = game.first_draw;
    for (int t = 0; t < draws; ++t) {
        records.push_back(DrawRecord {{std::uint8_t(t % 3 + 1), std::uint8_t(t % 2 + 1), 0, 0, 0, 0}});
        dates.push_back(d);
        d = game.schedule.NextAfter(d);
    }
    return History(game, ArchiveTable(records), dates);
}

TEST(Chance, TheScorecardOfACraftedHistoryIsTheCountWorkedOutByHand)
{
    // 110 drawings, a window of 104 (two years at one a week): drawings 104..109 are scored. In
    // every window the number about to come was drawn 34 times and the other two 35: COLD picks
    // it each time, HOT the lower of the others, never it. The 'OVERDUE' rating weighs the
    // recent segments more and also picks it; the steepest rising line (35, 0 and -35 in whole
    // units for the three numbers at drawing 104) points at the number after it.
    const History history = CyclicHistory(110);
    const Scorecard regular = ScoreRules(history, ChanceKind::RegularNumbers);
    ASSERT_TRUE(regular.available);
    EXPECT_EQ(regular.window, 104);
    EXPECT_EQ(regular.tickets, 6);
    struct Expect {
        PickRule rule;
        long matches;
    };
    for (const Expect& e : {Expect {PickRule::Hot, 0}, Expect {PickRule::Cold, 6}, Expect {PickRule::Overdue, 6},
                            Expect {PickRule::Trend, 0}})
        EXPECT_EQ(regular.rules[std::size_t(e.rule)].matches, e.matches) << PickRuleName(e.rule);
    // A fair drawing matches one pick of three a third of the time: mean 1/3, spread sqrt(2)/3.
    EXPECT_NEAR(regular.chance_rate, 1.0 / 3, 1e-15);
    EXPECT_NEAR(regular.chance_sd, std::sqrt(2.0) / 3, 1e-15);
    const RuleScore& cold = regular.rules[std::size_t(PickRule::Cold)];
    EXPECT_DOUBLE_EQ(cold.mean, 1.0);
    EXPECT_NEAR(cold.z, (1 - 1.0 / 3) / (std::sqrt(2.0) / 3 / std::sqrt(6.0)), 1e-12);
    EXPECT_DOUBLE_EQ(cold.low, 1.0); // every ticket matched: no spread
    EXPECT_DOUBLE_EQ(cold.high, 1.0);

    // The bonus: every window holds 52 of each, so HOT and COLD both pick the lower, 1, which
    // comes at the even drawings 104, 106 and 108; the rising line is always the other one's.
    const Scorecard bonus = ScoreRules(history, ChanceKind::Bonus);
    for (const Expect& e : {Expect {PickRule::Hot, 3}, Expect {PickRule::Cold, 3}, Expect {PickRule::Trend, 0}})
        EXPECT_EQ(bonus.rules[std::size_t(e.rule)].matches, e.matches) << "bonus " << PickRuleName(e.rule);

    // One drawing short of a scored one: no scorecard, and it says what it needs.
    const Scorecard short_one = ScoreRules(CyclicHistory(104), ChanceKind::RegularNumbers);
    EXPECT_FALSE(short_one.available);
    EXPECT_EQ(ScorecardHeading(short_one), "Scorecard: needs 105 drawings, has 104");
}

TEST(Chance, TheRulesPickWhatTheScreensShowForTheNextDrawing)
{
    // Walking forward, the picks for the drawing after the latest come from the screens' own
    // two-year figures: the Frequency Analyzer's counts, the 'OVERDUE' Chart's ratings and the
    // Regression Analyzer's two-year slopes.
    for (const char* id : {"powerball-1992", "powerball-2015"}) {
        const History history = GameHistory(*FindGame(id));
        const TwoYearTable& table = history.TwoYear();
        for (const auto& [kind, number_kind] : {std::pair {ChanceKind::RegularNumbers, Regular}, std::pair {ChanceKind::Bonus, PowerBall}}) {
            const ChanceSample sample = SampleOf(history, kind, history.DrawCount());
            const PickBoard board(sample, table.Draws(), history.game().schedule.CurrentDrawsPerWeek());
            const int t = sample.draws;
            const FrequencyAnalysis freq = AnalyzeFrequency(table, 1, number_kind);
            const OverdueAnalysis overdue = AnalyzeOverdue(table, number_kind);
            const std::vector<double> ratings = board.OverdueRatings(t);
            std::vector<double> slopes;
            for (int n = 1; n <= sample.drum.numbers; ++n) {
                EXPECT_EQ(board.Hits(n - 1, t - table.Draws(), t), freq.counts[std::size_t(n)]) << id << " " << n;
                EXPECT_EQ(ratings[std::size_t(n - 1)], overdue.raw_scores[std::size_t(n)]) << id << " " << n;
                slopes.push_back(AnalyzeRegression(table, n, number_kind).periods[0].slope);
            }
            auto best = [&](auto key) {
                std::vector<int> order(slopes.size());
                std::iota(order.begin(), order.end(), 0);
                std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key(a) > key(b); });
                order.resize(std::size_t(sample.drum.per_draw));
                std::sort(order.begin(), order.end());
                return order;
            };
            EXPECT_EQ(board.Picks(PickRule::Hot, t), best([&](int v) { return double(freq.counts[std::size_t(v + 1)]); })) << id;
            EXPECT_EQ(board.Picks(PickRule::Cold, t), best([&](int v) { return -double(freq.counts[std::size_t(v + 1)]); })) << id;
            EXPECT_EQ(board.Picks(PickRule::Overdue, t), best([&](int v) { return overdue.raw_scores[std::size_t(v + 1)]; })) << id;
            EXPECT_EQ(board.Picks(PickRule::Trend, t), best([&](int v) { return slopes[std::size_t(v)]; })) << id;
        }
    }
}

bool Finite(const ChanceReport& r)
{
    std::vector<double> all {r.evenness.statistic, r.evenness.p, r.evenness.expected, r.numbers.expected, r.gaps.statistic,
                             r.gaps.p, r.dependence.runs_z, r.dependence.runs_p, r.dependence.ljung_q, r.dependence.ljung_p,
                             r.scorecard.chance_rate, r.scorecard.chance_sd};
    for (const NumberCount& c : r.numbers.numbers)
        all.insert(all.end(), {c.p, c.p_holm, c.p_bh});
    for (const CurrentGap& g : r.gaps.current)
        all.insert(all.end(), {g.p_this, g.p_any});
    for (const NumberTrend& t : r.trends.numbers)
        all.insert(all.end(), {t.slope, t.t, t.p, t.p_holm, t.p_bh});
    for (const RuleScore& s : r.scorecard.rules)
        all.insert(all.end(), {s.mean, s.low, s.high, s.z, s.p});
    return std::all_of(all.begin(), all.end(), [](double x) { return std::isfinite(x); });
}

std::string AllTexts(const ChanceReport& r)
{
    std::string s = EvennessVerdict(r.evenness) + "|" + StandOutVerdict(r.numbers) + "|" + GapVerdict(r.gaps, r.drum) + "|" +
                    TrendVerdict(r.trends) + "|" + DependenceVerdict(r.dependence) + "|" + ScorecardHeading(r.scorecard);
    for (const RuleScore& rule : r.scorecard.rules)
        s += "|" + RuleScoreText(rule);
    return s;
}

TEST(Chance, ShortHistoriesGiveSensibleTextsAndNoNaN)
{
    struct Case {
        const char* what;
        History history;
        const char* evenness;
        const char* gaps;
    };
    const Game pb = testing::ThreeDrawsAWeekGame();
    const std::vector<Case> cases {
        {"no drawing", testing::MakeHistory(pb, 0), "No drawings to test", "No drawings to test"},
        {"one drawing", testing::MakeHistory(pb, 1), "(simulated", " not drawn in all 1 drawing; p = 1.00"},
        {"three drawings", testing::MakeHistory(pb, 3), "(simulated", "not drawn in all 3 drawings; p = 1.00"},
        {"Mega Millions since 2025", GameHistory(*FindGame("megamillions-2025")), "p", "drawings; p"},
        {"Mega Millions, 2017 to 2025", GameHistory(*FindGame("megamillions-2017")), "p", "drawings; p"},
    };
    for (const Case& c : cases) {
        for (ChanceKind kind : {ChanceKind::RegularNumbers, ChanceKind::Bonus}) {
            for (int period = 1; period <= WholeHistory; ++period) {
                const ChanceReport r = MakeChanceReport(c.history, kind, period);
                const std::string where = std::string(c.what) + ", period " + std::to_string(period);
                EXPECT_TRUE(Finite(r)) << where;
                const std::string texts = AllTexts(r);
                EXPECT_EQ(texts.find("nan"), std::string::npos) << where << ": " << texts;
                EXPECT_EQ(texts.find("inf"), std::string::npos) << where << ": " << texts;
                if (period == 1) {
                    EXPECT_NE(EvennessVerdict(r.evenness).find(c.evenness), std::string::npos) << where << ": " << EvennessVerdict(r.evenness);
                }
                EXPECT_NE(GapVerdict(r.gaps, r.drum).find(c.gaps), std::string::npos) << where;
            }
        }
    }
    // One drawing has no gaps between drawings, no trend and no order to test.
    const ChanceReport one = MakeChanceReport(testing::MakeHistory(pb, 1), ChanceKind::RegularNumbers, 1);
    EXPECT_FALSE(one.gaps.tested);
    EXPECT_EQ(TrendVerdict(one.trends), "Too few drawings for a trend");
    EXPECT_EQ(DependenceVerdict(one.dependence), "Too few drawings to test the order");
    EXPECT_EQ(ScorecardHeading(one.scorecard), "Scorecard: needs 313 drawings, has 1");
}

TEST(Chance, TheDrumOfEachShapeOfGame)
{
    struct Case {
        const char* what;
        int regular_max, bonus_max, k, m, bonus_min;
        bool same_drum;
        ChanceDrum regular, bonus;
    };
    const std::vector<Case> cases {
        {"5 of 45 and 1 of 45", 45, 45, 5, 1, 1, false, {1, 45, 5}, {1, 45, 1}},
        {"6 of 49 and a digit 0..9", 49, 9, 6, 1, 0, false, {1, 49, 6}, {0, 10, 1}},
        {"5 of 50 and 2 of 12", 50, 12, 5, 2, 1, false, {1, 50, 5}, {1, 12, 2}},
        {"7 of 35, 2 more from the same drum", 35, 35, 7, 2, 1, true, {1, 35, 7}, {1, 35, 2}},
        {"6 of 49, no bonus", 49, 1, 6, 0, 1, false, {1, 49, 6}, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        Game g = MakeGame(c.regular_max, c.bonus_max, DrawSchedule({{{2020, 1, 1}, WeekdaySet(1 << 3)}}), {2020, 1, 1});
        g.regular_count = c.k;
        g.bonus_count = c.m;
        g.bonus_min = c.bonus_min;
        g.bonus_same_drum = c.same_drum;
        for (const auto& [kind, want] : {std::pair {ChanceKind::RegularNumbers, c.regular}, std::pair {ChanceKind::Bonus, c.bonus}}) {
            const ChanceDrum d = DrumOf(g, kind);
            EXPECT_EQ(d.lowest, want.lowest) << c.what;
            EXPECT_EQ(d.numbers, want.numbers) << c.what;
            EXPECT_EQ(d.per_draw, want.per_draw) << c.what;
        }
    }
}

TEST(Chance, ABonusFromZeroCountsItsZero)
{
    // A digit 0..9 as the bonus: drawing t draws t mod 10, so every digit is drawn equally often.
    Game g = MakeGame(45, 9, DrawSchedule({{{2020, 1, 1}, WeekdaySet(1 << 3)}}), {2020, 1, 1});
    g.bonus_min = 0;
    std::vector<DrawRecord> records;
    std::vector<CivilDate> dates;
    CivilDate d = g.first_draw;
    for (int t = 0; t < 100; ++t) {
        records.push_back(DrawRecord {{1, 2, 3, 4, 5, StoredBonus(t % 10, g)}});
        dates.push_back(d);
        d = g.schedule.NextAfter(d);
    }
    const ChanceReport r = MakeChanceReport(History(g, ArchiveTable(records), dates), ChanceKind::Bonus, WholeHistory);
    ASSERT_EQ(r.numbers.numbers.size(), 10u);
    EXPECT_EQ(r.numbers.numbers.front().number, 0);
    EXPECT_EQ(r.numbers.numbers.front().count, 10);
    EXPECT_DOUBLE_EQ(r.evenness.statistic, 0.0); // exactly even
    EXPECT_EQ(r.gaps.current.front().gap, 9);   // 0 came last at drawing 90
}

TEST(Chance, PValuesReadAsPlainWords)
{
    struct Case {
        double p;
        const char* text;
    };
    for (const Case& c : {Case {0.4812, "0.48"}, Case {0.0123, "0.012"}, Case {0.0004, "< 0.001"}, Case {1.0, "1.00"}})
        EXPECT_EQ(PValueText(c.p), c.text);
    EvennessTest t;
    t.tested = true;
    t.p = 0.48;
    EXPECT_EQ(EvennessVerdict(t), "p = 0.48: as even as a fair drawing usually is");
    t.p = 0.0004;
    EXPECT_EQ(EvennessVerdict(t), "p < 0.001: less even than 19 fair drawings in 20");
    EXPECT_EQ(NumberListText({3, 17, 41}), "3, 17 and 41");
}

} // namespace
} // namespace zemplor

namespace zemplor {
namespace {

TEST(Chance, TheKeptReportFollowsTheHistoryKindAndPeriod)
{
    History history = GameHistory(*FindGame("powerball-1992"));
    ChanceReportCache cache;
    const int before = cache.For(history, ChanceKind::RegularNumbers, 1).numbers.numbers[0].count;
    EXPECT_EQ(cache.For(history, ChanceKind::Bonus, 1).kind, ChanceKind::Bonus);
    EXPECT_EQ(cache.For(history, ChanceKind::Bonus, WholeHistory).draws, 491);
    // The latest drawing changed to one with a 1 (and no other change of count): the count of 1
    // follows, though the drawings are as many as before.
    DrawRecord latest = history.Archive()[history.LatestDraw()];
    const bool had_one = std::find(latest.n.begin(), latest.n.begin() + 5, 1) != latest.n.begin() + 5;
    ASSERT_FALSE(had_one);
    latest.n[0] = 1;
    history.Store(history.LatestDraw(), latest);
    EXPECT_EQ(cache.For(history, ChanceKind::RegularNumbers, 1).numbers.numbers[0].count, before + 1);
    // A new drawing counts too.
    history.Store(history.DrawCount(), latest);
    EXPECT_EQ(cache.For(history, ChanceKind::RegularNumbers, WholeHistory).draws, 492);
}

} // namespace
} // namespace zemplor
