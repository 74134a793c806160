// Single instance with real processes: a second start while one runs exits 0 at once, and a start
// holds the lock only once its window exists.
#include "shell/SingleInstance.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::filesystem::path FreshDir(const char* name)
{
    auto dir = std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

#ifdef ZEMPLOR_APP
// Starts the real program. The lock is taken once the window exists: with SDL's offscreen driver
// asked for, there is a window without a display, so the start comes to the lock; with no display
// and no driver asked for, it ends with 1 before.
pid_t Spawn(const std::filesystem::path& runtime_dir, bool offscreen, const char* game = nullptr,
            const std::filesystem::path& err_file = "/dev/null")
{
    pid_t pid = fork();
    if (pid == 0) {
        setenv("XDG_RUNTIME_DIR", runtime_dir.c_str(), 1);
        setenv("XDG_DATA_HOME", (runtime_dir / "data").c_str(), 1);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        if (offscreen)
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        else
            unsetenv("SDL_VIDEODRIVER");
        std::freopen(err_file.c_str(), "w", stderr);
        if (game)
            execl(ZEMPLOR_APP, ZEMPLOR_APP, "--game", game, static_cast<char*>(nullptr));
        else
            execl(ZEMPLOR_APP, ZEMPLOR_APP, static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

int ExitCode(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int StartProgram(const std::filesystem::path& runtime_dir, bool offscreen, const char* game = nullptr)
{
    return ExitCode(Spawn(runtime_dir, offscreen, game));
}

// Whether process pid holds the lock in dir, as the kernel lists it (without taking it to see).
bool HoldsLock(pid_t pid, const std::filesystem::path& dir, const char* game)
{
    const std::string name = game ? "zemplor-" + std::string(game) + ".lock" : std::string("zemplor.lock");
    struct stat st {};
    if (stat((dir / name).c_str(), &st) != 0)
        return false;
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream in(line);
        std::string number, kind, mode, access, holder, where;
        in >> number >> kind >> mode >> access >> holder >> where;
        if (kind == "FLOCK" && holder == std::to_string(pid) && where.ends_with(":" + std::to_string(st.st_ino)))
            return true;
    }
    return false;
}

// A start that finds the lock free runs on and comes to hold it; false when it ends first or
// does not come to it in a while.
bool RunsAndHoldsTheLock(const std::filesystem::path& dir, const char* game = nullptr)
{
    pid_t pid = Spawn(dir, true, game);
    bool held = false;
    for (int i = 0; i < 2000 && !held; ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return false;
        held = HoldsLock(pid, dir, game);
        if (!held)
            usleep(10000);
    }
    kill(pid, SIGKILL);
    ExitCode(pid);
    return held;
}

TEST(SingleInstance, SecondStartExitsAtOnceWhileOneRuns)
{
    auto dir = FreshDir("zemplor-lock");
    {
        zemplor::SingleInstance running(dir);
        ASSERT_TRUE(running.acquired());
        // It says why on standard error, and ends as the lone start would not.
        const auto err = dir / "err.txt";
        EXPECT_EQ(ExitCode(Spawn(dir, true, nullptr, err)), 0);
        std::ifstream in(err);
        std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(said, "zemplor: powerball-1992 is already open (one copy of a game runs at a time)\n");
    }
    // Nobody holds it now: a start without a display stops for want of one, and takes no lock;
    // one with a window goes on and holds it.
    EXPECT_EQ(StartProgram(dir, false), 1);
    EXPECT_TRUE(zemplor::SingleInstance(dir).acquired());
    EXPECT_TRUE(RunsAndHoldsTheLock(dir));
}

TEST(SingleInstance, EachGameHasItsOwnLock)
{
    auto dir = FreshDir("zemplor-games-lock");
    {
        zemplor::SingleInstance mega(dir, "megamillions-2025");
        ASSERT_TRUE(mega.acquired());
        EXPECT_EQ(StartProgram(dir, true, "megamillions-2025"), 0);
        // Another game, and the default one named or not, still start.
        EXPECT_TRUE(RunsAndHoldsTheLock(dir, "powerball-2015"));
        EXPECT_TRUE(RunsAndHoldsTheLock(dir));
    }
    {
        zemplor::SingleInstance running(dir);
        ASSERT_TRUE(running.acquired());
        EXPECT_EQ(StartProgram(dir, true, "powerball-1992"), 0);
        EXPECT_TRUE(RunsAndHoldsTheLock(dir, "megamillions-2025"));
    }
}

TEST(SingleInstance, StaleLockFileNeverBlocks)
{
    auto dir = FreshDir("zemplor-stale");
    std::ofstream(dir / "zemplor.lock") << "left by a crashed run\n";
    EXPECT_TRUE(RunsAndHoldsTheLock(dir));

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


// Without XDG_RUNTIME_DIR the lock goes into the temporary folder only when the folder there is
// one of the user's own that nobody else may enter; anything another user could have left there
// sends it to a folder in the user's own cache.
TEST(SingleInstance, TheLockFolderIsOneThatNoOtherUserCanTouch)
{
    const auto root = FreshDir("zemplor-lockdir");
    const auto own = root / "cache" / "zemplor";
    const std::string name = "zemplor-" + std::to_string(getuid());
    struct Case {
        const char* what;
        void (*prepare)(const std::filesystem::path& shared);
        bool shared_used;
    };
    const Case cases[] = {
        {"missing: made, for the user alone", [](const std::filesystem::path&) {}, true},
        {"a private folder of the user's", [](const std::filesystem::path& p) { mkdir(p.c_str(), 0700); }, true},
        {"a folder anyone may write in", [](const std::filesystem::path& p) {
             mkdir(p.c_str(), 0700);
             chmod(p.c_str(), 0777);
         }, false},
        {"a folder the group may read", [](const std::filesystem::path& p) {
             mkdir(p.c_str(), 0700);
             chmod(p.c_str(), 0750);
         }, false},
        {"a link to a folder elsewhere", [](const std::filesystem::path& p) {
             std::filesystem::create_directories(p.parent_path() / "elsewhere");
             chmod((p.parent_path() / "elsewhere").c_str(), 0700);
             std::filesystem::create_directory_symlink(p.parent_path() / "elsewhere", p);
         }, false},
        {"a file", [](const std::filesystem::path& p) { std::ofstream(p) << "x"; }, false},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // Another user's private folder of that name, made first: only root can make one to try.
    if (getuid() == 0)
        all.push_back({"another user's folder", [](const std::filesystem::path& p) {
                           mkdir(p.c_str(), 0700);
                           EXPECT_EQ(chown(p.c_str(), 65534, 65534), 0);
                       }, false});
    for (const auto& c : all) {
        SCOPED_TRACE(c.what);
        const auto temp = root / "tmp";
        std::filesystem::remove_all(temp);
        std::filesystem::remove_all(root / "cache");
        std::filesystem::create_directories(temp);
        c.prepare(temp / name);
        const auto dir = zemplor::SingleInstance::LockDirFrom(nullptr, temp, own);
        EXPECT_EQ(dir, c.shared_used ? temp / name : own);
        struct stat st {};
        ASSERT_EQ(lstat(dir.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 077, 0u);
        EXPECT_TRUE(zemplor::SingleInstance(dir).acquired());
    }
    EXPECT_EQ(zemplor::SingleInstance::LockDirFrom("/run/user/1000", root / "tmp", own), "/run/user/1000");
    std::filesystem::remove_all(root);
}

TEST(SingleInstance, TheLockFileIsNeverALink)
{
    auto dir = FreshDir("zemplor-lock-link");
    const auto target = dir / "somewhere-else";
    std::filesystem::create_symlink(target, dir / "zemplor.lock");
    zemplor::SingleInstance instance(dir);
    EXPECT_FALSE(std::filesystem::exists(target)) << "the lock followed a link";
    std::filesystem::remove_all(dir);
}

TEST(SingleInstance, OtherOpenGamesAreCountedWithoutTouchingTheirLocks)
{
    auto dir = FreshDir("zemplor-others");
    EXPECT_EQ(zemplor::SingleInstance::OthersRunning(dir, "powerball-2015"), 0);
    {
        zemplor::SingleInstance first(dir);
        EXPECT_EQ(zemplor::SingleInstance::OthersRunning(dir, "powerball-2015"), 1);
        EXPECT_EQ(zemplor::SingleInstance::OthersRunning(dir, zemplor::DefaultGameId), 0);
        zemplor::SingleInstance mega(dir, "megamillions-2025");
        EXPECT_EQ(zemplor::SingleInstance::OthersRunning(dir, "powerball-2015"), 2);
        // Counting took no lock: the game counted still holds its own alone.
        EXPECT_FALSE(zemplor::SingleInstance(dir, "megamillions-2025").acquired());
    }
    // Their files stay behind, but nobody holds them.
    EXPECT_EQ(zemplor::SingleInstance::OthersRunning(dir, "powerball-2015"), 0);
    std::filesystem::remove_all(dir);
}

} // namespace
