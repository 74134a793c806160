// "Update Results..." of the main screen, driven headlessly with the real download against the
// tests' own server: the Tools items are greyed while it runs, a dialog shows it, the result
// ends in a message box, and the history the screens read holds the new drawings at once.
#include "PublishedResults.h"
#include "ResultsServer.h"
#include "TempDir.h"

#include "platform/ui/Desktop.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/StaticControls.h"
#include "shell/AnalyzerWindow.h"
#include "shell/Driver.h"
#include "store/GameCatalog.h"
#include "update/CurlDownload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <thread>

namespace zemplor {
namespace {

using fixture::TempDir;

class UpdateResultsFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_dir / "serve");
        auto shipped = fixture::ReadShipped("powerball-2015.txt");
        m_dir.Write("serve/pb.csv", fixture::PublishedFile(shipped, fixture::Layout::Powerball, fixture::Order::NewestFirst));
        m_server = std::make_unique<fixture::ResultsServer>(m_dir / "serve", m_dir / "requests.log");
        ASSERT_GT(m_server->port(), 0);
        // Powerball as it is built in, its history cut after 1300 drawings, its source the server.
        const CatalogGame& builtin = *FindGame("powerball-2015");
        m_game = builtin;
        m_game.game.id = "my-powerball";
        m_game.builtin = false;
        m_game.draws.resize(1300);
        m_game.dates.resize(1300);
    }

    // The driver is not moved: its shell refers to its program.
    std::unique_ptr<Driver> Start(const std::string& path)
    {
        m_game.source = m_server->Url(path);
        auto driver = std::make_unique<Driver>(Driver::Options {36000, m_dir / "data", &m_game});
        driver->shell().SetResultsDownload([](const DownloadRequest& r, const DownloadProgress& p) { return CurlDownload(r, p); },
                                           &m_game);
        return driver;
    }

    static void Step(Driver& driver, std::initializer_list<std::string> words)
    {
        std::ostringstream out;
        ASSERT_EQ(driver.Step(std::vector<std::string>(words), out), "");
    }

    // Gives the loop its turns (the wake events a desktop would bring) until the download ends.
    static void RunLoop(Driver& driver)
    {
        for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
             driver.shell().ResultsUpdateRunning() && std::chrono::steady_clock::now() < until;) {
            driver.shell().application().wake_hook();
            driver.Paint();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_FALSE(driver.shell().ResultsUpdateRunning());
    }

    static std::vector<std::optional<bool>> Tools(Driver& driver)
    {
        std::vector<std::optional<bool>> out;
        for (int item : {1201, 1202, 1203})
            out.push_back(driver.shell().main_window()->menu()->is_enabled(item));
        return out;
    }

    static std::string FrontText(Driver& driver)
    {
        std::string text;
        for (const auto& c : driver.Front()->controls())
            if (auto* t = dynamic_cast<const ui::StaticText*>(c.get()))
                text += t->text();
        return text;
    }

    std::filesystem::path Store() { return m_dir / "data/games/my-powerball/draws.txt"; }

    TempDir m_dir;
    std::unique_ptr<fixture::ResultsServer> m_server;
    CatalogGame m_game;
};

TEST_F(UpdateResultsFlowTest, NewDrawingsReachTheScreensAtOnceAndTheResultIsTold)
{
    auto started = Start("/file/pb.csv");
    Driver& driver = *started;
    ASSERT_EQ(driver.program().history.DrawCount(), 1300);
    Step(driver, {"command", "1203"});
    EXPECT_EQ(driver.Front()->caption(), "Update Results");
    EXPECT_NE(FrontText(driver).find("Downloading the results of Powerball from 127.0.0.1"), std::string::npos);
    const std::vector<std::optional<bool>> greyed(3, false), enabled(3, true);
    EXPECT_EQ(Tools(driver), greyed);
    Step(driver, {"command", "1203"}); // a second start while it runs does nothing
    RunLoop(driver);

    const History whole = GameHistory(*FindGame("powerball-2015"));
    EXPECT_EQ(FrontText(driver), "90 new drawings, " + FormatIsoDate(whole.DateOf(1300)) + " to 2026-08-05.");
    EXPECT_EQ(Tools(driver), enabled);
    const History& now = driver.program().history;
    ASSERT_EQ(now.DrawCount(), whole.DrawCount());
    for (int k = 0; k < whole.DrawCount(); ++k)
        ASSERT_EQ(now.Archive()[k], whole.Archive()[k]) << k;
    EXPECT_TRUE(std::filesystem::exists(Store()));
    const std::string stored = TempDir::Read(Store());
    EXPECT_EQ(std::count(stored.begin(), stored.end(), '\n'), 90) << stored;
}

TEST_F(UpdateResultsFlowTest, CancelDuringAStallWritesNothingAndLeavesTheHistory)
{
    auto started = Start("/stall");
    Driver& driver = *started;
    Step(driver, {"command", "1203"});
    ASSERT_EQ(driver.Front()->caption(), "Update Results");
    for (int i = 0; i < 10; ++i) {
        driver.shell().application().wake_hook();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(driver.shell().ResultsUpdateRunning()) << "the stalled download ended by itself";
    Step(driver, {"key", "Enter"}); // the dialog's Cancel
    RunLoop(driver);
    EXPECT_EQ(FrontText(driver), "Cancelled; nothing written.");
    EXPECT_EQ(driver.program().history.DrawCount(), 1300);
    EXPECT_FALSE(std::filesystem::exists(Store()));
}

TEST_F(UpdateResultsFlowTest, AFaultyFileIsToldWithItsReasonAndNothingChanges)
{
    auto started = Start("/html");
    Driver& driver = *started;
    Step(driver, {"command", "1203"});
    RunLoop(driver);
    EXPECT_NE(FrontText(driver).find("the source sent a web page, not a file of results"), std::string::npos) << FrontText(driver);
    EXPECT_EQ(driver.program().history.DrawCount(), 1300);
    EXPECT_FALSE(std::filesystem::exists(Store()));
}

} // namespace
} // namespace zemplor

namespace zemplor {
namespace {

// Where the download is refused, the user's own copy of the file goes the same way.
TEST_F(UpdateResultsFlowTest, AFileBroughtByHandIsImportedByTheSameRulesFromTheMainScreenOnly)
{
    auto started = Start("/file/pb.csv");
    Driver& driver = *started;
    const std::string file = TempDir::Read(m_dir / "serve/pb.csv");

    Step(driver, {"button", "1000"}); // the Frequency Analyzer covers the main screen
    driver.shell().ImportResultsFile(file);
    EXPECT_EQ(FrontText(driver), "Go back to the main screen to import a file of results.");
    EXPECT_EQ(driver.program().history.DrawCount(), 1300);
    Step(driver, {"key", "Enter"});
    Step(driver, {"button", "1013"});

    std::string wrong = file;
    wrong.replace(wrong.find("\r\n") + 2, 2, "13"); // the newest drawing's month: no drawing day then
    driver.shell().ImportResultsFile(wrong);
    EXPECT_NE(FrontText(driver).find("The source's file does not agree with the history; nothing written."), std::string::npos)
        << FrontText(driver);
    EXPECT_EQ(driver.program().history.DrawCount(), 1300);
    Step(driver, {"key", "Enter"});

    driver.shell().ImportResultsFile(file);
    EXPECT_EQ(FrontText(driver), "90 new drawings, " + FormatIsoDate(GameHistory(*FindGame("powerball-2015")).DateOf(1300))
                                     + " to 2026-08-05.");
    EXPECT_EQ(driver.program().history.DrawCount(), 1390);
}

} // namespace
} // namespace zemplor
