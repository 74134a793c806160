// A process killed while it commits entries must leave the store whole: draws.txt is always one
// complete version, old or new, and loads; a temporary file left behind is never taken for it.
#include "history/DrawLineFormat.h"
#include "history/History.h"
#include "store/EntryStore.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <variant>

using namespace zemplor;

namespace {

namespace fs = std::filesystem;

constexpr int kBuiltIn = 491;
// Drawings the writer changes among the built-in ones, beside adding new ones.
constexpr int kFirstChanged = 100;
constexpr int kChanged = 7;

DrawRecord RecordFor(int i)
{
    DrawRecord r;
    for (int p = 0; p < 5; ++p)
        r.n[std::size_t(p)] = std::uint8_t((i * 7 + p * 9) % 45 + 1); // five different numbers
    r.n[5] = std::uint8_t(i % 45 + 1);
    return r;
}

// The writer: replays the store, then commits without end, two new drawings for each changed one.
[[noreturn]] void Writer(const fs::path& dir)
{
    History history;
    auto loaded = LoadStoredEntries(history, dir);
    if (!loaded.message.empty())
        ::_exit(2);
    for (int i = 0;; ++i) {
        int index = i % 3 == 2 ? kFirstChanged + i % kChanged : history.DrawCount();
        if (!CommitEntry(history, dir, index, RecordFor(i + history.DrawCount())).ok())
            ::_exit(3);
    }
}

std::string ReadBytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void SleepMicroseconds(long us)
{
    timespec t {us / 1000000, (us % 1000000) * 1000};
    while (::nanosleep(&t, &t) != 0) { }
}

class SaveKill : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "zemplor-kill-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(SaveKill, StoreIsAlwaysACompleteVersion)
{
    // The store holds one entry before the first writer starts, so there is always an old version.
    {
        History history;
        ASSERT_TRUE(CommitEntry(history, dir, kBuiltIn, RecordFor(0)).ok());
    }
    int previous_new = 1; // new drawings in the last version seen: versions never go back
    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const long delay_us = 1000 + (round * 7919L) % 29000; // 1 to 30 ms, spread over the rounds
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            Writer(dir);
        SleepMicroseconds(delay_us);
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The writer never stops by itself; an exit means it failed to load or to commit.
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited with " << WEXITSTATUS(status);

        // Only the store and the writer's temporary files are in the directory.
        for (const auto& e : fs::directory_iterator(dir)) {
            auto name = e.path().filename().string();
            EXPECT_TRUE(name == StoreFileName || name.starts_with(std::string(StoreFileName) + ".tmp-")) << name;
        }

        const std::string bytes = ReadBytes(StoreFilePath(dir));
        ASSERT_FALSE(bytes.empty());
        ASSERT_EQ(bytes.back(), '\n') << "a partial last line";
        // Every line a drawing, in date order: the new drawings without a gap after the built-in
        // ones, the changed ones among those the writer changes.
        std::istringstream in(bytes);
        int lines = 0, new_draws = 0, last_index = -1;
        for (std::string line; std::getline(in, line);) {
            ++lines;
            auto parsed = ParseDrawLine(line);
            ASSERT_TRUE(std::holds_alternative<ParsedDraw>(parsed)) << "line " << lines << ": '" << line << "'";
            int index = std::get<ParsedDraw>(parsed).index;
            EXPECT_GT(index, last_index) << "line " << lines;
            last_index = index;
            if (index >= kBuiltIn) {
                EXPECT_EQ(index, kBuiltIn + new_draws) << "line " << lines;
                ++new_draws;
            } else {
                EXPECT_GE(index, kFirstChanged);
                EXPECT_LT(index, kFirstChanged + kChanged);
            }
        }
        EXPECT_GE(new_draws, previous_new);
        previous_new = new_draws;
        // The file is exactly what the store writes for its own lines.
        EXPECT_EQ(FormatStoreText(NormalizedStore(ParseStoreText(bytes, History()))), bytes);

        // It loads in full, and a leftover temporary file adds nothing.
        History history;
        auto report = LoadStoredEntries(history, dir);
        EXPECT_EQ(report.message, "");
        EXPECT_EQ(report.refused, 0);
        EXPECT_EQ(report.applied, lines);
        EXPECT_EQ(history.DrawCount(), kBuiltIn + new_draws);
        EXPECT_EQ(ReadBytes(StoreFilePath(dir)), bytes) << "loading changed the file";
    }
    // The writers got somewhere: the store grew over the rounds.
    EXPECT_GT(previous_new, 1);
}

} // namespace
