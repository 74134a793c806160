// Choosing the game on the command line of zemplor and zemplor-shot, and what the main screen
// then shows: the game's caption, picture and history, the entries in the game's own folder.
#include "TempDir.h"

#include "platform/gfx/Png.h"
#include "shell/AnalyzerWindow.h"
#include "shell/Driver.h"
#include "shell/ProgramArguments.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

using namespace zemplor;
using fixture::TempDir;

namespace {

// Checks how a game chosen by its id reaches the argument reader, the main screen and the
// screenshot tool. UserGames writes two definitions into a temporary folder and loads them into
// one static catalog, so a test that asks for lotto-america must build a UserGames first. The
// argument tests call ReadProgramArguments with string streams and compare the exit code, the
// output and the faults. The ChosenGame tests look the game up in that catalog and hand it to a
// Driver or to ProgramResources, while the DriverTool test goes through RunDriver without a
// catalog of its own.
const std::string kLottoAmerica = R"({"id": "lotto-america", "name": "Lotto America", "bonus_name": "Star Ball",
  "regular_max": 52, "bonus_max": 10, "first_draw": "2017-11-15", "schedule": ["Mon", "Wed", "Sat"]})";

// A catalog read from a folder of this test's own: one good definition and one bad.
class UserGames {
public:
    // Both files must be in the folder before Load reads it. The second definition has a
    // regular_max of 80, above the limit of 70, so the catalog leaves it out and the tests expect
    // a report naming that field.
    UserGames()
    {
        m_dir.Write("lotto.json", kLottoAmerica);
        m_dir.Write("bad.json", R"({"id": "bad", "name": "Bad", "bonus_name": "B", "regular_max": 80})");
        s_catalog = GameCatalog::Load(m_dir.path());
    }
    // ReadProgramArguments is handed this function by name, with no object to go with it, which is
    // why the catalog is static. Until a UserGames has been built it returns a default-constructed
    // catalog.
    static const GameCatalog& Catalog() { return s_catalog; }
    // Gives the full path of a definition as the report prints it, so that the expected text can
    // be built although the folder's name differs from run to run.
    [[nodiscard]] std::string Path(const std::string& name) const { return (m_dir / name).string(); }

private:
    TempDir m_dir;
    static inline GameCatalog s_catalog;
};

// The version as the project declares it in CMakeLists.txt.
std::string ProjectVersion()
{
    // Reading the number from the build file keeps the --version rows right when the project's
    // version is raised.
    std::ifstream in(std::string(ZEMPLOR_SOURCE_DIR) + "/CMakeLists.txt");
    std::stringstream text;
    text << in.rdbuf();
    std::smatch m;
    // The match keeps iterators into the string it searched, so the text needs a named copy that
    // lives as long as m does.
    const std::string s = text.str();
    EXPECT_TRUE(std::regex_search(s, m, std::regex(R"(project\(zemplor VERSION ([0-9.]+))")));
    // EXPECT_TRUE records a failure but goes on. After a failed search m is empty, and the size
    // check keeps m[1] from being read as if it had matched.
    return m.size() > 1 ? m[1].str() : "";
}

gfx::Framebuffer Resource(const std::string& name)
{
    auto fb = gfx::read_png(std::string(ZEMPLOR_SOURCE_DIR) + "/resources/" + name);
    EXPECT_TRUE(fb) << name;
    // A picture that cannot be read has already failed the test above; the empty framebuffer lets
    // the remaining checks run instead of dereferencing nothing.
    return fb ? *fb : gfx::Framebuffer {};
}

} // namespace

TEST(ProgramArguments, OptionsAndWrongUsage)
{
    UserGames games;
    struct Case {
        std::vector<std::string> args;
        bool start;
        int exit_code;
        std::string game;   // the game chosen, "" for the default
        std::string out;    // a part of what is printed
        std::string err;    // a part of the faults
    };
    // Three kinds of row: the program starts with exit code 0, it prints something and ends with
    // 0, or the usage is wrong and it ends with 2. The id 'bad' counts as unknown because its
    // definition was left out of the catalog.
    const Case cases[] = {
        {{}, true, 0, "", "", ""},
        {{"--game", "megamillions-2025"}, true, 0, "megamillions-2025", "", ""},
        {{"--game=powerball-2015"}, true, 0, "powerball-2015", "", ""},
        {{"--game", "powerball-1992"}, true, 0, "powerball-1992", "", ""},
        {{"--game", "lotto-america"}, true, 0, "lotto-america", "", ""},
        {{"--help"}, false, 0, "", "usage: zemplor [--game ID]", ""},
        {{"-h"}, false, 0, "", "--list-games", ""},
        {{"--version"}, false, 0, "", "zemplor " + ProjectVersion() + "\n", ""},
        {{"--game", "bad"}, false, 2, "", "", "zemplor: no game 'bad' (zemplor --list-games lists them)\nusage: zemplor"},
        {{"--game"}, false, 2, "", "", "zemplor: --game needs a game's id"},
        {{"--game="}, false, 2, "", "", "zemplor: --game needs a game's id"},
        {{"--game", "powerball-2015", "--game", "megamillions-2025"}, false, 2, "", "", "--game given twice"},
        {{"--frobnicate"}, false, 2, "", "", "zemplor: unknown argument '--frobnicate'\nusage: zemplor"},
        {{"draws.txt"}, false, 2, "", "", "zemplor: unknown argument 'draws.txt'"},
        {{"--list-games", "--game", "powerball-2015"}, false, 2, "", "", "--list-games takes no --game"},
    };
    for (const auto& c : cases) {
        std::string joined;
        for (const auto& a : c.args)
            joined += a + " ";
        SCOPED_TRACE(joined);
        std::ostringstream out, err;
        auto start = ReadProgramArguments(c.args, out, err, UserGames::Catalog, "/nonexistent-zemplor");
        EXPECT_EQ(start.start, c.start);
        EXPECT_EQ(start.exit_code, c.exit_code);
        // No chosen game is a null pointer here, written as "" so that it compares with the table.
        EXPECT_EQ(start.game ? start.game->game.id : "", c.game);
        // An empty expectation is found at position 0 of whatever was printed, so a row with ""
        // for out demands nothing of the output.
        EXPECT_NE(out.str().find(c.out), std::string::npos) << out.str();
        // Only a look into the catalog (for a game) reports the definition it left out.
        if (c.err.empty() && c.game.empty()) {
            // The substring check below would let an empty err pass with faults printed, so rows
            // without a game are held to silence here. Rows that choose a game are exempt, since
            // bad.json may be reported then.
            EXPECT_EQ(err.str(), "");
        }
        EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
    }
}

TEST(ProgramArguments, ListGamesGivesOneLinePerGameAndNamesADefinitionLeftOut)
{
    UserGames games;
    TempDir data;
    // The default game's entries count with its drawings; a store of another game's is its own.
    data.Write("draws.txt", "1997-01-04 3 17 22 35 41 9\n1997-01-08 1 2 3 4 5 6\n");
    // An empty store gives the user's game no drawings, which the last line shows as 0 and "none
    // yet".
    data.Write("games/lotto-america/draws.txt", "");
    std::ostringstream out, err;
    auto start = ReadProgramArguments({"--list-games"}, out, err, UserGames::Catalog, data.path());
    EXPECT_FALSE(start.start);
    EXPECT_EQ(start.exit_code, 0);
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // Stops the test on a wrong count, before the lines are picked out by position.
    ASSERT_EQ(lines.size(), UserGames::Catalog().Games().size());
    // 493 is the 491 drawings of the built-in history and the two written to draws.txt above, the
    // later of which gives the last date.
    EXPECT_EQ(lines.front(), "powerball-1992       Powerball        5 of 1-45 + PowerBall 1-45       493 drawings  last 1997-01-08");
    // Still 1390, as in the main screen test below: the two entries in draws.txt went to
    // powerball-1992 alone.
    EXPECT_EQ(lines[6], "powerball-2015       Powerball        5 of 1-69 + PowerBall 1-26      1390 drawings  last 2026-08-05");
    EXPECT_EQ(lines.back(), "lotto-america        Lotto America    5 of 1-52 + Star Ball 1-10         0 drawings  none yet");
    // Comparing the whole text also shows that the report comes once and that nothing else is
    // printed with it.
    EXPECT_EQ(err.str(), "zemplor: game left out: " + games.Path("bad.json")
                             + ": field 'regular_max': must be a whole number from 5 to 70, not 80\n");
}

TEST(ChosenGame, TheMainScreenNamesTheGameAndTheEntriesHaveTheirOwnFolder)
{
    UserGames games;
    TempDir data;
    struct Case {
        std::string id;
        std::string caption;
        int drawings;
        std::string store; // inside the data directory
    };
    const Case cases[] = {
        {"powerball-1992", "'Powerball' Zemplor", 491, ""},
        {"powerball-2015", "'Powerball 2015' Zemplor", 1390, "games/powerball-2015"},
        {"megamillions-2025", "'Mega Millions 2025' Zemplor", 140, "games/megamillions-2025"},
        {"lotto-america", "'Lotto America' Zemplor", 0, "games/lotto-america"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const CatalogGame* game = UserGames::Catalog().Find(c.id);
        ASSERT_NE(game, nullptr);
        Driver driver(Driver::Options {36000, data.path(), game});
        EXPECT_EQ(driver.program().history.game(), game->game);
        EXPECT_EQ(driver.program().history.DrawCount(), c.drawings);
        // The default game keeps its entries in the data directory itself. It is compared apart
        // because joining an empty name to a std::filesystem path adds a trailing separator, and
        // the two paths would then differ.
        EXPECT_EQ(driver.program().DataDir, c.store.empty() ? data.path() : data / c.store);
        ASSERT_NE(driver.shell().main_window(), nullptr);
        EXPECT_EQ(driver.shell().main_window()->caption(), c.caption);
        std::ostringstream out;
        // Step returns the text of a fault, so an empty string means that the step was carried
        // out.
        EXPECT_EQ(driver.Step({"state"}, out), "");
        EXPECT_NE(out.str().find("\"front\": \"" + c.caption + "\""), std::string::npos) << out.str();
    }
}

TEST(ChosenGame, ThePictureIsTheGamesOwn)
{
    UserGames games;
    // The lambda returns the picture by value; the driver that owns the resources is gone once it
    // returns.
    auto picture_of = [](const std::string& id) {
        Driver driver(Driver::Options {36000, std::filesystem::path {}, UserGames::Catalog().Find(id)});
        return driver.shell().resources().picture();
    };
    const gfx::Framebuffer powerball = Resource("BITMAP_1.png");
    EXPECT_TRUE(picture_of("powerball-1992") == powerball);
    EXPECT_TRUE(picture_of("powerball-2015") == powerball);
    EXPECT_TRUE(picture_of("megamillions-2017") == Resource("BITMAP_MEGA.png"));
    EXPECT_TRUE(picture_of("megamillions-2025") == Resource("BITMAP_MEGA.png"));

    // A game of the user's own: the balls as drawn, and its name written in black below them.
    const gfx::Framebuffer balls = Resource("BITMAP_GAME.png");
    const gfx::Framebuffer named = picture_of("lotto-america");
    // The loop takes its bounds from one picture and reads both, so equal sizes must be settled
    // first.
    ASSERT_EQ(named.width(), balls.width());
    ASSERT_EQ(named.height(), balls.height());
    int changed_above = 0, black_below = 0;
    for (int y = 0; y < named.height(); ++y)
        for (int x = 0; x < named.width(); ++x) {
            // Rows 0 to 99 must equal the ball picture pixel for pixel. From row 100 down only
            // black pixels are counted, and the low bound of 100 proves that something is written
            // there without fixing the shape of the letters.
            if (y < 100)
                changed_above += named.pixel(x, y) != balls.pixel(x, y) ? 1 : 0;
            else
                black_below += named.pixel(x, y) == gfx::colors::Black ? 1 : 0;
        }
    EXPECT_EQ(changed_above, 0);
    EXPECT_GT(black_below, 100);
}

// The page carries Powerball's picture only and hands the program another game's PNG as it
// fetched it: the main screen must show what the built-in one shows, the name of a game of the
// user's own written in as well; bytes that are no PNG leave no picture rather than a wrong one.
TEST(ChosenGame, APictureHandedInIsTheBuiltInOne)
{
    UserGames games;
    const auto bytes = [](const std::string& name) { return TempDir::Read(std::string(ZEMPLOR_SOURCE_DIR) + "/resources/" + name + ".png"); };
    struct Case {
        const char* id;
        const char* picture;
    };
    // lotto649-1982 has no definition written by this test, yet it takes BITMAP_GAME just as
    // lotto-america does.
    const Case cases[] = {
        {"powerball-1992", "BITMAP_1"},
        {"powerball-2015", "BITMAP_1"},
        {"megamillions-2025", "BITMAP_MEGA"},
        {"lotto649-1982", "BITMAP_GAME"},
        {"lotto-america", "BITMAP_GAME"},
    };
    for (const Case& c : cases) {
        const Game& game = UserGames::Catalog().Find(c.id)->game;
        EXPECT_EQ(PictureName(game), c.picture) << c.id;
        EXPECT_TRUE(PictureBuiltIn(c.picture)) << c.picture; // the desktop carries every picture
        const std::string png = bytes(c.picture);
        // Empty bytes would not stand for a picture handed in, so the comparison below would prove
        // nothing.
        ASSERT_FALSE(png.empty()) << c.picture;
        const ProgramResources built_in(game), handed_in(game, png);
        // Two null pictures could compare equal, so this check must stand beside the comparison
        // with the built-in one.
        EXPECT_FALSE(handed_in.picture().is_null()) << c.id;
        EXPECT_TRUE(handed_in.picture() == built_in.picture()) << c.id;
        EXPECT_TRUE(ProgramResources(game, "not a picture").picture().is_null()) << c.id;
    }
}

TEST(DriverTool, UsageVersionAndTheGame)
{
    TempDir data;
    struct Case {
        std::vector<std::string> args;
        int exit_code;
        std::string out;
        std::string err;
    };
    // Exit code 2 stands for a command line that is refused and 1 for a step that fails while
    // running. The last two rows look for drawCount and front as one piece of text, so the order
    // and spacing of these fields in the state output are held as well.
    const Case cases[] = {
        {{"--help"}, 0, "usage: zemplor-shot [--clock SECONDS] [--data-dir DIR] [--game ID] [--] STEP...", ""},
        {{"--version"}, 0, "zemplor-shot " + ProjectVersion() + "\n", ""},
        {{}, 2, "", "zemplor-shot: no steps\nusage: zemplor-shot"},
        {{"--clock", "100"}, 2, "", "zemplor-shot: no steps"},
        {{"--frobnicate", "state"}, 2, "", "zemplor-shot: unknown option '--frobnicate'\nusage:"},
        {{"--game", "nope", "state"}, 2, "", "zemplor-shot: no game 'nope'"},
        {{"--game"}, 2, "", "zemplor-shot: --game needs a game's id"},
        {{"--data-dir", data.path().string(), "frobnicate"}, 2, "", "step 1 'frobnicate': unknown step 'frobnicate'\nusage:"},
        {{"--data-dir", data.path().string(), "state", "click 1"}, 2, "", "step 2 'click 1': step 'click' takes 2 operand(s)"},
        // A step that fails as it runs is a failure, not wrong usage.
        {{"--data-dir", data.path().string(), "button 4242"}, 1, "", "no push button 4242"},
        {{"--data-dir", data.path().string(), "--game", "megamillions-2025", "state"}, 0,
         "\"drawCount\": 140, \"front\": \"'Mega Millions 2025' Zemplor\"", ""},
        {{"--data-dir", data.path().string(), "state"}, 0, "\"drawCount\": 491, \"front\": \"'Powerball' Zemplor\"", ""},
    };
    for (const auto& c : cases) {
        std::string joined;
        for (const auto& a : c.args)
            joined += a + " ";
        SCOPED_TRACE(joined);
        std::ostringstream out, err;
        EXPECT_EQ(RunDriver(c.args, out, err), c.exit_code) << err.str();
        EXPECT_NE(out.str().find(c.out), std::string::npos) << out.str();
        EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
    }
}
