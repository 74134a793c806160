// Single instance with real processes: a second start while one runs exits 0 at once.
#include "shell/SingleInstance.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::filesystem::path FreshDir(const char* name)
{
    auto dir = std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

#ifdef ZEMPLOR_APP
// Starts the real program with no display: it exits 1 saying so, unless another instance holds
// the lock, in which case it exits 0 before looking for a display.
int StartProgram(const std::filesystem::path& runtime_dir, const char* game = nullptr)
{
    pid_t pid = fork();
    if (pid == 0) {
        setenv("XDG_RUNTIME_DIR", runtime_dir.c_str(), 1);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        std::freopen("/dev/null", "w", stderr);
        if (game)
            execl(ZEMPLOR_APP, ZEMPLOR_APP, "--game", game, static_cast<char*>(nullptr));
        else
            execl(ZEMPLOR_APP, ZEMPLOR_APP, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SingleInstance, SecondStartExitsAtOnceWhileOneRuns)
{
    auto dir = FreshDir("zemplor-lock");
    {
        zemplor::SingleInstance running(dir);
        ASSERT_TRUE(running.acquired());
        EXPECT_EQ(StartProgram(dir), 0);
    }
    // Nobody holds it now: the start goes on (and stops for want of a display).
    EXPECT_EQ(StartProgram(dir), 1);
}

TEST(SingleInstance, EachGameHasItsOwnLock)
{
    auto dir = FreshDir("zemplor-games-lock");
    {
        zemplor::SingleInstance mega(dir, "megamillions-2025");
        ASSERT_TRUE(mega.acquired());
        EXPECT_EQ(StartProgram(dir, "megamillions-2025"), 0);
        // Another game, and the default one named or not, still start.
        EXPECT_EQ(StartProgram(dir, "powerball-2015"), 1);
        EXPECT_EQ(StartProgram(dir), 1);
    }
    {
        zemplor::SingleInstance running(dir);
        ASSERT_TRUE(running.acquired());
        EXPECT_EQ(StartProgram(dir, "powerball-1992"), 0);
        EXPECT_EQ(StartProgram(dir, "megamillions-2025"), 1);
    }
}

TEST(SingleInstance, StaleLockFileNeverBlocks)
{
    auto dir = FreshDir("zemplor-stale");
    std::ofstream(dir / "zemplor.lock") << "left by a crashed run\n";
    EXPECT_EQ(StartProgram(dir), 1);

    // A holder that dies without cleaning up releases the lock with it.
    pid_t pid = fork();
    if (pid == 0) {
        zemplor::SingleInstance held(dir);
        _exit(held.acquired() ? 0 : 3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    zemplor::SingleInstance after(dir);
    EXPECT_TRUE(after.acquired());
}
#endif

TEST(SingleInstance, SecondLockInOneProcessIsRefused)
{
    auto dir = FreshDir("zemplor-twice");
    zemplor::SingleInstance first(dir);
    zemplor::SingleInstance second(dir);
    EXPECT_TRUE(first.acquired());
    EXPECT_FALSE(second.acquired());
    zemplor::SingleInstance other_game(dir, "powerball-2015");
    zemplor::SingleInstance other_again(dir, "powerball-2015");
    EXPECT_TRUE(other_game.acquired());
    EXPECT_FALSE(other_again.acquired());
}

} // namespace
