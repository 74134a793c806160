// The "Is It Chance?" screen: every text apart from the others and inside the screen for games
// of every size and history length, the bar of a number that stands out in red with the band
// across the chart, and the way in from the main screen's Tools and back.
#include "AnalysisFixture.h"
#include "BarScreensTextCheck.h"
// After the gtest helpers, whose `testing` it would hide.
#include "GameFixture.h"
#include "TempDir.h"
#include "analyses/Palette.h"
#include "chance/ChanceReport.h"
#include "chance/FairDrawing.h"
#include "history/NumberKind.h"
#include "screens/ChanceScreen.h"
#include "shell/Driver.h"
#include "store/GameCatalog.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zemplor {
namespace {

using fixture::BoxInside;
using fixture::ButtonRects;
using fixture::ProgramWith;

gfx::Framebuffer Render(Program& program, TextLog& log)
{
    gfx::Framebuffer fb(638, 440, palette::LightGrey);
    gfx::DeviceContext dc(fb, {0, 0}, fb.rect());
    chance_screen::PaintWithTexts(dc, program, &log);
    return fb;
}

TEST(ChanceScreen, EveryTextStaysApartAndInsideForEveryGame)
{
    struct Case {
        std::string name;
        History history;
    };
    const std::vector<Case> cases {
        {"powerball-1992", GameHistory(*FindGame("powerball-1992"))},
        {"powerball-2015", GameHistory(*FindGame("powerball-2015"))},
        {"megamillions-2017", GameHistory(*FindGame("megamillions-2017"))},
        {"megamillions-2025", GameHistory(*FindGame("megamillions-2025"))},
        {"no drawing yet", testing::MakeHistory(testing::SeventyNumberGame(), 0)},
        {"one drawing", testing::MakeHistory(testing::SeventyNumberGame(), 1)},
        {"three drawings", testing::MakeHistory(testing::ThreeDrawsAWeekGame(), 3)},
    };
    for (const Case& c : cases) {
        for (int kind : {Regular, PowerBall}) {
            for (int period = 1; period <= 6; ++period) {
                SCOPED_TRACE(::testing::Message() << c.name << ", kind " << kind << ", period " << period);
                Program program = ProgramWith(c.history);
                ChanceScreenType().open(program);
                program.state.NumberKind = kind;
                program.state.TimePeriod = period;
                TextLog log;
                const gfx::Framebuffer fb = Render(program, log);
                EXPECT_TRUE(fixture::TextsApartAndInside(log, BoxInside, ButtonRects(ChanceScreenType())));
                for (const WrittenText& t : log) {
                    EXPECT_TRUE(fixture::ShownWhole(fb, t, palette::LightGrey));
                    EXPECT_EQ(t.text.find("nan"), std::string::npos) << t.text;
                }
            }
        }
    }
}

TEST(ChanceScreen, ANumberOutsideTheBandIsRedAndNamed)
{
    // 17 in every one of 300 fair drawings of 5 of 70 (in place of their first number when they
    // lack it): 17 stands far outside the band, every other number inside it.
    const Game game = testing::SeventyNumberGame();
    const History history = testing::MakeHistory(game, 300);
    std::vector<DrawRecord> draws;
    std::vector<CivilDate> dates;
    FairDrawing fair(ChanceDrum {1, 70, 5}, 3);
    for (int k = 0; k < history.DrawCount(); ++k) {
        std::vector<std::uint8_t> places;
        fair.Draw(places);
        DrawRecord r {};
        for (int i = 0; i < 5; ++i)
            r.n[std::size_t(i)] = std::uint8_t(places[std::size_t(i)] + 1);
        if (std::find(r.n.begin(), r.n.begin() + 5, 17) == r.n.begin() + 5)
            r.n[0] = 17;
        r.n[5] = 1;
        draws.push_back(r);
        dates.push_back(history.DateOf(k));
    }
    Program program = ProgramWith(History(game, ArchiveTable(draws), dates));
    ChanceScreenType().open(program);
    program.state.TimePeriod = 6;
    TextLog log;
    const gfx::Framebuffer fb = Render(program, log);
    const ChanceReport r = MakeChanceReport(program.history, ChanceKind::RegularNumbers, 6);
    ASSERT_EQ(r.numbers.standing_out, std::vector<int> {17});
    auto logged = [&](const std::string& text) {
        return std::find_if(log.begin(), log.end(), [&](const WrittenText& t) { return t.text == text; }) != log.end();
    };
    EXPECT_TRUE(logged("17 stands out after adjustment"));
    // Along the chart's foot: red under 17's column only, blue under the others.
    const gfx::Rect f = chance_screen::ChartFrame;
    int red = 0, blue = 0;
    for (int x = f.left + 2; x < f.right; ++x) {
        red += fb.pixel(x, f.bottom - 2) == palette::Red;
        blue += fb.pixel(x, f.bottom - 2) == palette::Blue;
    }
    EXPECT_GT(red, 0);
    EXPECT_GT(blue, 60 * red); // 69 other bars of the same width
    // The band's dotted upper line crosses the chart below 17's bar top.
    int magenta = 0;
    for (int y = f.top; y < f.bottom; ++y)
        magenta += fb.pixel(f.right - 2, y) == palette::Magenta || fb.pixel(f.right - 3, y) == palette::Magenta;
    EXPECT_GE(magenta, 2);
}

TEST(ChanceScreen, ToolsOpensItAndExitReturns)
{
    const fixture::TempDir dir;
    std::ostringstream out, err;
    const int code = RunDriver({"--data-dir", dir.path().string(), "--clock", "36000", "command 1201", "state", "command 1012",
                                "command 106", "state", "button 1013", "state"},
                               out, err);
    ASSERT_EQ(code, 0) << err.str();
    const std::string s = out.str();
    EXPECT_NE(s.find("\"screenState\": 14"), std::string::npos) << s;
    EXPECT_NE(s.find("\"timePeriod\": 6"), std::string::npos) << s;
    EXPECT_NE(s.rfind("\"screenState\": 0"), std::string::npos) << s;
    EXPECT_GT(s.rfind("\"screenState\": 0"), s.find("\"screenState\": 14")) << s;
}

} // namespace
} // namespace zemplor
