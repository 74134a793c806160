// The files zemplor-data writes and reads that are not plain files of the user's: devices,
// pipes, the files of the data folder, and the permissions of what it creates; and the messages
// it gives about them.
#include "DataCommandRun.h"
#include "TempDir.h"
#include "store/EntryStore.h"

#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace zemplor;
using zemplor::fixture::Data;
using zemplor::fixture::TempDir;

namespace {

const std::string kContinuation = std::string(ZEMPLOR_SOURCE_DIR) + "/data/draws-1997-continuation.txt";

mode_t ModeOf(const std::filesystem::path& p)
{
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st.st_mode;
}

// Sets the umask for one scope.
class Umask {
public:
    explicit Umask(mode_t mask) : m_saved(::umask(mask)) { }
    ~Umask() { ::umask(m_saved); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t m_saved;
};

// The reading end of a named pipe, open before anything writes into it (so a writer's open does
// not wait), read at once afterwards: what was written fits the pipe's buffer.
class FifoReader {
public:
    explicit FifoReader(const std::filesystem::path& fifo) : m_fd(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) { }
    ~FifoReader()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;
    std::string Text()
    {
        std::string out;
        char buf[4096];
        for (ssize_t n; (n = ::read(m_fd, buf, sizeof buf)) > 0;)
            out.append(buf, std::size_t(n));
        return out;
    }

private:
    int m_fd;
};

std::string Shell(const std::string& command, int& status)
{
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p)
        return out;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
        out.append(buf, n);
    status = ::pclose(p);
    return out;
}

} // namespace

TEST(ExportTargets, WhatIsNotARegularFileIsWrittenThroughAndNeverReplaced)
{
    TempDir dir;
    const std::string data = (dir / "data").string();
    const std::string csv = Data({"--data-dir", data, "export"}).out;
    ASSERT_FALSE(csv.empty());

    // A named pipe takes the history as a stream and stays a pipe.
    auto fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    FifoReader reader(fifo);
    auto run = Data({"--data-dir", data, "export", fifo.string()});
    EXPECT_EQ(run.code, ExitOk) << run.err;
    EXPECT_EQ(reader.Text(), csv);
    EXPECT_TRUE(S_ISFIFO(ModeOf(fifo)));

    // Character devices, named or behind a link: written into, left as they are.
    std::filesystem::create_symlink("/dev/null", dir / "null-link");
    for (const std::filesystem::path& device : {std::filesystem::path("/dev/null"), dir / "null-link"}) {
        SCOPED_TRACE(device.string());
        run = Data({"--data-dir", data, "export", device.string()});
        EXPECT_EQ(run.code, ExitOk) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(S_ISCHR(ModeOf("/dev/null")));
    }
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "null-link"));

    // A device that takes nothing is a failure, told once with the system's reason.
    run = Data({"--data-dir", data, "export", "/dev/full"});
    EXPECT_EQ(run.code, ExitRefused);
    EXPECT_EQ(run.err, "zemplor-data: /dev/full: cannot write it: No space left on device\n");
    EXPECT_TRUE(S_ISCHR(ModeOf("/dev/full")));

    // A directory is refused as it is, and nothing is left in it.
    std::filesystem::create_directories(dir / "folder");
    run = Data({"--data-dir", data, "export", (dir / "folder").string()});
    EXPECT_EQ(run.code, ExitRefused);
    EXPECT_EQ(run.err, "zemplor-data: " + (dir / "folder").string() + ": it is a directory; nothing written\n");
    EXPECT_TRUE(std::filesystem::is_empty(dir / "folder"));

    // The real program's standard output named as a file, into a pipe.
    int status = -1;
    const std::string piped = Shell("ASAN_OPTIONS=detect_leaks=0 " + std::string(ZEMPLOR_DATA_TOOL) + " --data-dir " + data
                                        + " export /dev/stdout | cat",
                                    status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(piped, csv);
}

TEST(ExportTargets, NoFileOfTheDataFolderIsWrittenOverWhateverItsName)
{
    TempDir dir;
    const auto data = dir / "data";
    const std::string mine = "1997-01-04 1 12 16 25 29 43\n";
    const std::string theirs = "2026-08-08 1 2 3 4 5 6\n";
    dir.Write("data/draws.txt", mine);
    dir.Write("data/draws.txt.bak-20261224-101010", "# old\n" + mine);
    dir.Write("data/games/powerball-2015/draws.txt", theirs);
    dir.Write("data/games/powerball-2015/notes.txt", "kept by a tool\n");
    std::filesystem::create_directories(dir / "work");
    std::filesystem::create_symlink(data / "games" / "powerball-2015" / "draws.txt", dir / "work" / "link.txt");
    std::filesystem::create_symlink(data / "games", dir / "work" / "games-folder");
    std::filesystem::create_symlink(data / "games" / "not-yet.txt", dir / "work" / "dangling.txt");
    std::filesystem::create_hard_link(data / "draws.txt.bak-20261224-101010", dir / "work" / "hard.txt");
    auto before = dir.Contents();

    const std::string cwd = std::filesystem::current_path().string();
    std::filesystem::current_path(dir / "work");
    struct Case {
        std::vector<std::string> options;
        std::string file;
    };
    const Case cases[] = {
        {{}, (data / "games" / "powerball-2015" / "draws.txt").string()},
        {{"--game", "powerball-2015"}, (data / "draws.txt").string()},
        {{}, (data / "draws.txt.bak-20261224-101010").string()},
        {{}, (data / "games" / "powerball-2015" / "notes.txt").string()},
        {{}, (data / "games" / "powerball-2015" / "new.csv").string()},
        {{}, "../data/games/../games/powerball-2015/draws.txt"},
        {{}, "link.txt"},
        {{}, "games-folder/powerball-2015/draws.txt"},
        {{}, "dangling.txt"},
        {{}, "hard.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> args {"--data-dir", data.string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.insert(args.end(), {"export", "--format", "txt", c.file});
        auto run = Data(args);
        EXPECT_EQ(run.code, ExitRefused);
        EXPECT_EQ(run.err, "zemplor-data: " + c.file + ": this file is kept in the folder of the stored entries; nothing written (export to a file outside it)\n");
    }
    // Beside them, a file of the user's is written as always.
    auto run = Data({"--data-dir", data.string(), "export", "mine.csv"});
    EXPECT_EQ(run.code, ExitOk) << run.err;
    std::filesystem::current_path(cwd);
    std::filesystem::remove(dir / "work" / "mine.csv");
    EXPECT_EQ(dir.Contents(), before);
}

TEST(FileModes, NewFilesFollowTheUmaskAndAReplacedStoreKeepsItsMode)
{
    struct Case {
        mode_t umask;
        mode_t mode;
    };
    for (const Case c : {Case {077, 0600}, Case {022, 0644}, Case {027, 0640}}) {
        SCOPED_TRACE(c.umask);
        TempDir dir;
        const std::string data = (dir / "data").string();
        Umask mask(c.umask);
        auto run = Data({"--data-dir", data, "export", (dir / "history.csv").string()});
        ASSERT_EQ(run.code, ExitOk) << run.err;
        EXPECT_EQ(ModeOf(dir / "history.csv") & 07777, c.mode);
        run = Data({"--data-dir", data, "import", kContinuation});
        ASSERT_EQ(run.code, ExitOk) << run.err;
        EXPECT_EQ(ModeOf(dir / "data" / "draws.txt") & 07777, c.mode);
    }

    // A store replaced by an import keeps the mode the user gave it, whatever the umask.
    TempDir dir;
    dir.Write("data/draws.txt", "1997-01-04 1 12 16 25 29 43\n");
    ::chmod((dir / "data" / "draws.txt").c_str(), 0640);
    Umask mask(077);
    auto run = Data({"--data-dir", (dir / "data").string(), "import", kContinuation});
    ASSERT_EQ(run.code, ExitOk) << run.err;
    EXPECT_EQ(ModeOf(dir / "data" / "draws.txt") & 07777, mode_t(0640));
}

TEST(HistoryInput, CheckAndImportReadPipesAndDevicesAsStreams)
{
    const std::string text = TempDir::Read(kContinuation);
    // A named pipe with its writer on another thread (a reader that leaves early must not end the test).
    auto saved_handler = std::signal(SIGPIPE, SIG_IGN);
    for (const std::string command : {"check", "import"}) {
        SCOPED_TRACE(command);
        TempDir dir;
        auto fifo = dir / "pipe";
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << text; });
        auto run = Data({"--data-dir", (dir / "data").string(), command, fifo.string()});
        writer.join();
        EXPECT_EQ(run.code, ExitOk) << run.err;
        EXPECT_NE(run.out.find(command == "check" ? "would import 86 drawings" : "imported 86 new"), std::string::npos)
            << run.out;
    }
    std::signal(SIGPIPE, saved_handler);

    // A stream without an end is refused at the size limit, as a large file is.
    TempDir dir;
    auto run = Data({"--data-dir", (dir / "data").string(), "check", "/dev/zero"});
    EXPECT_EQ(run.code, ExitRefused);
    EXPECT_EQ(run.err, "zemplor-data: /dev/zero: it is too large to be a history of drawings\n");

    // The real program, given process substitution and its own standard input by name.
    for (const std::string& input : {"<(cat " + kContinuation + ")", "/dev/stdin < " + kContinuation}) {
        SCOPED_TRACE(input);
        int status = -1;
        const std::string out = Shell("bash -c 'ASAN_OPTIONS=detect_leaks=0 " + std::string(ZEMPLOR_DATA_TOOL) + " --data-dir "
                                          + (dir / "data").string() + " check " + input + "'",
                                      status);
        EXPECT_EQ(status, 0);
        EXPECT_NE(out.find("would import 86 drawings"), std::string::npos) << out;
    }
}

namespace {

// How often `line` names `path` itself: where it is not the start of a longer path (a file in
// the folder `path`, `path`.bak).
int Namings(const std::string& line, const std::string& path)
{
    int n = 0;
    for (auto at = line.find(path); at != std::string::npos; at = line.find(path, at + 1)) {
        const std::size_t end = at + path.size();
        const char next = end < line.size() ? line[end] : ' ';
        if (!std::isalnum(static_cast<unsigned char>(next)) && next != '/' && next != '.' && next != '-' && next != '_')
            ++n;
    }
    return n;
}

} // namespace

TEST(ToolMessages, EveryLineBeginsWithTheProgramsNameOnceAndNamesAPathOnce)
{
    TempDir dir;
    const std::string prefix = "zemplor-data: ";
    auto path = [&](const std::string& name) { return (dir / name).string(); };
    // Stores of every kind: one with a refused line, one that cannot be read, one whose folder
    // cannot be made, one whose link leads where no folder can be, one whose target cannot be written.
    dir.Write("refusing/draws.txt", "1997-01-04 1 12 16 25 29 43\n1997-01-08 1 2\n");
    std::filesystem::create_directories(dir / "unreadable" / "draws.txt");
    dir.Write("afile", "not a folder\n");
    std::filesystem::create_directories(dir / "dangling");
    std::filesystem::create_symlink(dir / "afile" / "x" / "draws.txt", dir / "dangling" / "draws.txt");
    std::filesystem::create_directories(dir / "unwritable");
    std::filesystem::create_symlink("/proc/self/draws.txt", dir / "unwritable" / "draws.txt");
    std::filesystem::create_directories(dir / "folder");
    const std::string bad = dir.Write("bad.txt", "1997-01-04 1 12 16 25 29 43\n1997-01-07 1 2 3 4 5 6\n").string();
    const std::string empty = dir.Write("empty.txt", "# nothing yet\n").string();
    const std::string bad_tickets = dir.Write("tickets.txt", "1 2 3 4 5 6\n1 1 2\n").string();
    const std::string missing = path("missing.txt");
    const std::string refusing = path("refusing"), unreadable = path("unreadable");

    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string input;
        int code;
        std::string says; // a piece of the message, so that the case reaches the path it is for
    };
    const Case cases[] = {
        {"export, a store with a refused line", {"--data-dir", refusing, "export"}, "", ExitOk, "draws.txt:2: stored entry not used"},
        {"export, a store that cannot be read", {"--data-dir", unreadable, "export"}, "", ExitOk, "could not be read (it is a directory)"},
        {"export into a folder", {"--data-dir", refusing, "export", path("folder")}, "", ExitRefused, "it is a directory; nothing written"},
        {"export into no folder", {"--data-dir", refusing, "export", path("none/x.csv")}, "", ExitRefused, "does not exist"},
        {"export over the store", {"--data-dir", refusing, "export", path("refusing/draws.txt")}, "", ExitRefused, "the store of entries itself"},
        {"export into the data folder", {"--data-dir", refusing, "export", path("refusing/notes.txt")}, "", ExitRefused, "kept in the folder"},
        {"export into a full device", {"--data-dir", refusing, "export", "/dev/full"}, "", ExitRefused, "cannot write it: No space left"},
        {"check, refused lines", {"--data-dir", refusing, "check", bad}, "", ExitRefused, "bad.txt:2: date 1997-01-07"},
        {"check, refused lines of standard input", {"--data-dir", refusing, "check", "-"}, "1997-01-08 1 2\n", ExitRefused, "(standard input):1:"},
        {"check, no such file", {"--data-dir", refusing, "check", missing}, "", ExitRefused, "no such file"},
        {"check, no drawings", {"--data-dir", refusing, "check", empty}, "", ExitRefused, "no drawings in the file"},
        {"check, a store that cannot be read", {"--data-dir", unreadable, "check", kContinuation}, "", ExitRefused, "import would refuse it"},
        {"import, refused lines", {"--data-dir", refusing, "import", bad}, "", ExitRefused, "bad.txt: nothing imported"},
        {"import, no drawings", {"--data-dir", refusing, "import", empty}, "", ExitRefused, "no drawings in the file; nothing imported"},
        {"import, a store that cannot be read", {"--data-dir", unreadable, "import", kContinuation}, "", ExitRefused, "the file is kept as it is"},
        {"import, a folder that cannot be made", {"--data-dir", path("afile/sub"), "import", kContinuation}, "", ExitRefused,
            "cannot create the directory"},
        {"import, a store linked into no folder", {"--data-dir", path("dangling"), "import", kContinuation}, "", ExitRefused,
            "cannot open the directory"},
        {"import, a store that cannot be written", {"--data-dir", path("unwritable"), "import", kContinuation}, "", ExitRefused,
            "cannot create a file in /proc/self"},
        {"tickets, no such file", {"--data-dir", refusing, "tickets", missing}, "", ExitRefused, "cannot be read"},
        {"tickets, refused lines", {"--data-dir", refusing, "tickets", bad_tickets}, "", ExitRefused, "tickets.txt:2: not a ticket"},
        {"tickets, none", {"--data-dir", refusing, "tickets", "-"}, "", ExitRefused, "no tickets in the file"},
        {"tickets, a store that cannot be read", {"--data-dir", unreadable, "tickets", "-"}, "", ExitRefused, "drawings are checked"},
        {"chance, a store with a refused line", {"--data-dir", refusing, "chance", "--format", "csv"}, "", ExitOk, "stored entry not used"},
        {"chance, a store that cannot be read", {"--data-dir", unreadable, "chance", "--format", "csv"}, "", ExitOk, "could not be read"},
        {"chance, wrong usage", {"chance", "--kind", "odd"}, "", ExitUsage, "--kind takes regular or bonus"},
        {"figures, a store with a refused line", {"--data-dir", refusing, "figures", "frequency"}, "", ExitOk, "stored entry not used"},
        {"figures, a store that cannot be read", {"--data-dir", unreadable, "figures", "frequency"}, "", ExitOk, "could not be read"},
        {"figures, wrong usage", {"figures"}, "", ExitUsage, "figures needs a SCREEN"},
        {"update, an address refused", {"--data-dir", refusing, "update", "--source", "file:///etc/passwd"}, "", ExitRefused, "https://"},
        {"update, a store that cannot be read", {"--data-dir", unreadable, "update", "--source", "http://127.0.0.1:1/results.csv"}, "",
            ExitRefused, "could not be read"},
        {"update, no such game", {"--game", "no-such-game", "update"}, "", ExitUsage, "no game 'no-such-game'"},
        {"wrong usage", {"--bogus", "export"}, "", ExitUsage, "unknown option '--bogus'"},
        {"no such game", {"--game", "no-such-game", "export"}, "", ExitUsage, "no game 'no-such-game'"},
    };
    // Paths that messages name: the stores, their folders, the files given.
    std::vector<std::vector<std::string>> paths {{bad}, {empty}, {bad_tickets}, {missing}, {path("folder")}, {path("none/x.csv")},
                                                 {kContinuation}};
    for (const std::string store : {"refusing", "unreadable", "dangling", "unwritable", "afile/sub"})
        paths.push_back({path(store), path(store + "/draws.txt")}); // a store and its folder are one place to name
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto run = Data(c.args, c.input);
        EXPECT_EQ(run.code, c.code) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        std::istringstream lines(run.err);
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("usage: "))
                continue; // the usage line after a wrong one is not a message
            EXPECT_TRUE(line.starts_with(prefix)) << line;
            EXPECT_EQ(line.find(prefix, 1), std::string::npos) << line;
            for (const auto& place : paths) {
                int n = 0;
                for (const auto& p : place)
                    n += Namings(line, p);
                EXPECT_LE(n, 1) << line;
            }
        }
    }
}
