// Writers of one store at once, as real processes: zemplor-data imports and the program's saves
// racing each other. Every one that says it saved must find its drawing in the store.
#include "TempDir.h"
#include "history/DrawLineFormat.h"
#include "store/EntryStore.h"
#include "store/StoreLock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace zemplor;
using zemplor::fixture::TempDir;
namespace fs = std::filesystem;

namespace {

// The sixth argument is the bonus number. The explicit casts are needed because braces refuse a
// narrowing from int, and they check no range, so the caller passes numbers that fit.
DrawRecord R(int a, int b, int c, int d, int e, int pb)
{
    return DrawRecord {{std::uint8_t(a), std::uint8_t(b), std::uint8_t(c), std::uint8_t(d), std::uint8_t(e), std::uint8_t(pb)}};
}

// A changed drawing that differs from drawing k of the built-in history.
DrawRecord ChangeOf(int k)
{
    // A fresh History holds the built-in drawings only, so the change is computed from the same
    // base in parent and child, whatever the store holds by then.
    DrawRecord r = History().Archive()[k];
    // Only the sixth number moves, by one, and 45 wraps to 1: 12 becomes 13, 45 becomes 1. The
    // result stays in 1..45, so it is a valid drawing, and it can't equal the built-in one.
    return r(6) == 45 ? R(r(1), r(2), r(3), r(4), r(5), 1) : R(r(1), r(2), r(3), r(4), r(5), r(6) + 1);
}

// Child processes that all wait at one gate, so that they start their work together.
class Racers {
public:
    // No byte is ever written to this pipe. The children block in a read, and end of file, which
    // comes once every copy of the write end is closed, lets them all go together.
    Racers() { EXPECT_EQ(::pipe(m_gate), 0); }
    // Open must come before Wait, or waitpid would block on children still held at the gate. Both
    // do nothing more when already called, so a test that returns early through an ASSERT still
    // reaps its children.
    ~Racers()
    {
        Open();
        Wait();
    }

    // A process that runs `work` once the gate opens and exits with what it returns.
    void Add(const std::function<int()>& work)
    {
        // The child gets a copy of the parent's memory, so `work` may capture by reference, but
        // nothing it changes there reaches the parent. Only its exit code, files and pipes do.
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child closes its own copy of the write end first, since a copy left open would keep
        // the gate shut for good. It leaves through _exit, so the destructors of the test's
        // objects and the rest of the test run don't happen a second time in the child.
        if (pid == 0) {
            ::close(m_gate[1]);
            char c;
            // A return of 0 is end of file, the open gate. Only a read interrupted by a signal is
            // tried again.
            while (::read(m_gate[0], &c, 1) < 0 && errno == EINTR) {
            }
            ::_exit(work());
        }
        m_pids.push_back(pid);
    }
    // A zemplor-data run, its output into files `log`.out and `log`.err.
    void AddDataTool(std::vector<std::string> args, const fs::path& log)
    {
        Add([args, log] {
            int out = ::open((log.string() + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int err = ::open((log.string() + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, 1);
            ::dup2(err, 2);
            // By convention the first argument is the program itself. The other pointers lead into
            // the strings of `args`, which the closure owns, so they are valid until execv
            // replaces the process.
            std::vector<char*> argv {const_cast<char*>(ZEMPLOR_DATA_TOOL)};
            for (const auto& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(ZEMPLOR_DATA_TOOL, argv.data());
            // Reached only if execv failed, since on success it does not return. The non-zero code
            // makes the test's check of exit codes fail.
            return 127;
        });
    }
    void Open()
    {
        // The -1 marks an end as closed, so that a second call, such as the destructor's, can't
        // close an unrelated descriptor that has since been given the same number.
        if (m_gate[1] >= 0) {
            ::close(m_gate[1]);
            m_gate[1] = -1;
        }
        if (m_gate[0] >= 0) {
            ::close(m_gate[0]);
            m_gate[0] = -1;
        }
    }
    // The exit codes, in the order the processes were added.
    std::vector<int> Wait()
    {
        std::vector<int> codes;
        for (pid_t pid : m_pids) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            // A child killed by a signal gives 128 plus the signal's number, for instance 137 for
            // signal 9, so a crash can't pass for exit code 0.
            codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
        }
        // The processes are reaped now; without this the destructor would wait for their ids
        // again.
        m_pids.clear();
        return codes;
    }

private:
    int m_gate[2] = {-1, -1};
    std::vector<pid_t> m_pids;
};

// Every changed drawing k must be in the history the store gives.
void ExpectStored(const fs::path& data_dir, const std::vector<int>& indices)
{
    // Reads the store back into a new history, as a fresh start would. The empty message checked
    // below means that the load had no refusal to tell of, and then each change is looked for by
    // its index.
    History h;
    auto report = LoadStoredEntries(h, data_dir);
    EXPECT_EQ(report.message, "");
    for (int k : indices)
        EXPECT_EQ(h.Archive()[k], ChangeOf(k)) << "the change of drawing " << k << " is lost";
}

// How the processes interleave is up to the scheduler, so a lost write may not show in a single
// round.
constexpr int kRounds = 4;
constexpr int kWriters = 8;

} // namespace

TEST(StoreRace, ImportsAtOnceLoseNothing)
{
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempDir dir;
        std::vector<int> indices;
        Racers racers;
        for (int i = 0; i < kWriters; ++i) {
            // Indices 100, 110 up to 170: each writer changes a drawing of its own, so no two
            // imports conflict and all eight changes must survive.
            const int k = 100 + 10 * i;
            indices.push_back(k);
            auto file = dir.Write("in-" + std::to_string(i) + ".txt", FormatDrawLine(k, ChangeOf(k)) + "\n");
            racers.AddDataTool({"--data-dir", (dir / "data").string(), "import", file.string()}, dir / ("log-" + std::to_string(i)));
        }
        racers.Open();
        // Wait also makes sure that all writers have ended before the store is read below.
        for (int code : racers.Wait())
            EXPECT_EQ(code, 0);
        ExpectStored(dir / "data", indices);
    }
}

TEST(StoreRace, TheProgramSavingWhileImportsRunLosesNothing)
{
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempDir dir;
        const fs::path data = dir / "data";
        std::vector<int> indices;
        Racers racers;
        for (int i = 0; i < kWriters / 2; ++i) {
            // A program started before the others wrote: its history is the store of then.
            const int k = 200 + 10 * i;
            indices.push_back(k);
            // Between this load and the commit other processes may write, so CommitEntry must add
            // to the store as it is by then and not write back what was loaded. A failed
            // expectation in a child would not reach the parent, so the outcome goes out as the
            // exit code.
            racers.Add([data, k] {
                History h;
                LoadStoredEntries(h, data);
                return CommitEntry(h, data, k, ChangeOf(k)).ok() ? 0 : 1;
            });
            // The imports take 300 to 330 and the saves 200 to 230, so the two kinds of writer
            // never touch the same drawing.
            const int j = 300 + 10 * i;
            indices.push_back(j);
            auto file = dir.Write("in-" + std::to_string(i) + ".txt", FormatDrawLine(j, ChangeOf(j)) + "\n");
            racers.AddDataTool({"--data-dir", data.string(), "import", file.string()}, dir / ("log-" + std::to_string(i)));
        }
        racers.Open();
        for (int code : racers.Wait())
            EXPECT_EQ(code, 0);
        ExpectStored(data, indices);
    }
}

TEST(StoreRace, AnImportWaitsForAnotherWriterAndGivesUpWithoutWriting)
{
    TempDir dir;
    const fs::path data = dir / "data";
    dir.Write("data/draws.txt", "1997-01-04 1 12 16 25 29 43\n");
    auto file = dir.Write("in.txt", FormatDrawLine(100, ChangeOf(100)) + "\n");
    const std::vector<std::string> import {"--data-dir", data.string(), "import", file.string()};

    struct Case {
        const char* what;
        bool released; // whether the other writer is done 300 ms after the import started
        int code;      // of the import
    };
    const Case cases[] = {
        {"a short write: the import waits for it", true, 0},
        {"a writer that does not finish: the import gives up", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same store, as the import of the first case adds a line to it.
        dir.Write("data/draws.txt", "1997-01-04 1 12 16 25 29 43\n");
        // Through `ready` the holder tells that it has the lock; the closing of the write end of
        // `release` tells it to finish.
        int ready[2], release[2];
        ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
        // The importer is forked while the parent still has release[1] open. Without O_CLOEXEC the
        // tool would keep a copy, and the holder would see no end of file while the tool itself
        // waits for the lock.
        ASSERT_EQ(::pipe2(release, O_CLOEXEC), 0);
        Racers holder;
        holder.Add([&] {
            ::close(ready[0]);
            ::close(release[1]);
            StoreLock lock(data);
            if (!lock.held())
                return 1;
            (void)!::write(ready[1], "x", 1);
            char x;
            while (::read(release[0], &x, 1) < 0 && errno == EINTR) {
            }
            return 0; // the lock goes with the process
        });
        ::close(ready[1]);
        ::close(release[0]);
        holder.Open();
        char x;
        // If the holder can't get the lock it exits without writing. As the parent has closed its
        // own write end, this read then returns 0 and the test stops instead of hanging.
        ASSERT_EQ(::read(ready[0], &x, 1), 1); // the lock is held now
        ::close(ready[0]);

        Racers importer;
        importer.AddDataTool(import, dir / "log");
        importer.Open();
        if (c.released) {
            ::usleep(300 * 1000);
            ::close(release[1]);
        }
        // In the second case the lock is released only after this wait, so the import meets it
        // held for its whole run and has to use up its 5 seconds.
        EXPECT_EQ(importer.Wait(), std::vector<int> {c.code});
        if (!c.released)
            ::close(release[1]);
        EXPECT_EQ(holder.Wait(), std::vector<int> {0});

        const std::string err = TempDir::Read(dir / "log.err");
        if (c.released) {
            EXPECT_EQ(err, "");
            ExpectStored(data, {100});
        } else {
            EXPECT_NE(err.find("is writing the stored entries in " + data.string() + " and did not finish within 5 seconds; "
                               "nothing imported"),
                      std::string::npos)
                << err;
            // Giving up must leave the store byte for byte as it was.
            EXPECT_EQ(TempDir::Read(data / "draws.txt"), "1997-01-04 1 12 16 25 29 43\n");
        }
    }
}

TEST(StoreRace, DataFoldersWhoseStoresLinkToOneFileShareItsLock)
{
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempDir dir;
        fs::create_directories(dir / "shared");
        for (const char* folder : {"a", "b"}) {
            fs::create_directories(dir / folder);
            // Both links name a target that does not exist yet, so the first writer has to create
            // it through the link. A lock that went by the folder's own path would differ between
            // the two and let their writers overlap.
            fs::create_symlink(dir / "shared" / "store.txt", dir / folder / "draws.txt");
        }
        std::vector<int> indices;
        Racers racers;
        for (int i = 0; i < kWriters; ++i) {
            const int k = 100 + 10 * i;
            indices.push_back(k);
            auto file = dir.Write("in-" + std::to_string(i) + ".txt", FormatDrawLine(k, ChangeOf(k)) + "\n");
            // Even writers go through one folder and odd ones through the other, yet each folder
            // must show all eight changes at the end.
            const fs::path data = dir / (i % 2 == 0 ? "a" : "b");
            racers.AddDataTool({"--data-dir", data.string(), "import", file.string()}, dir / ("log-" + std::to_string(i)));
        }
        racers.Open();
        for (int code : racers.Wait())
            EXPECT_EQ(code, 0);
        ExpectStored(dir / "a", indices);
        ExpectStored(dir / "b", indices);
        // A save that renamed a new file over the link would leave a plain file here and split the
        // one store in two.
        EXPECT_TRUE(fs::is_symlink(dir / "a" / "draws.txt"));
        EXPECT_TRUE(fs::is_symlink(dir / "b" / "draws.txt"));
    }
}

TEST(StoreRace, AnImportWhileTheProgramRunsIsNotReplacedByItsSave)
{
    // The program (a process of its own) starts, zemplor-data imports the drawing of January 4
    // meanwhile, and the program's save of January 4 with other numbers comes after.
    TempDir dir;
    const fs::path data = dir / "data";
    const std::string imported = "1997-01-04 1 12 16 25 29 43\n";
    auto file = dir.Write("in.txt", imported);
    int started[2], imported_pipe[2];
    ASSERT_EQ(::pipe2(started, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(imported_pipe, O_CLOEXEC), 0);
    Racers program;
    program.Add([&] {
        ::close(started[0]);
        ::close(imported_pipe[1]);
        // Nothing is stored yet, so this history ends at drawing 490, and January 4 is index 491,
        // the next one.
        History h;
        LoadStoredEntries(h, data);
        (void)!::write(started[1], "x", 1);
        char x;
        while (::read(imported_pipe[0], &x, 1) < 0 && errno == EINTR) {
        }
        auto saved = CommitEntry(h, data, 491, DrawRecord {{2, 12, 16, 25, 29, 43}});
        // It is not enough that the save fails: the error must name the date and the numbers
        // already stored.
        const bool told = saved.status == SaveResult::Status::Failed
            && saved.error.find("another drawing of 1997-01-04, 1 12 16 25 29 43") != std::string::npos;
        // The refused drawing must not stay in the history in memory either, so the count is still
        // 491.
        return told && h.DrawCount() == 491 ? 0 : 1;
    });
    ::close(started[1]);
    ::close(imported_pipe[0]);
    program.Open();
    char x;
    ASSERT_EQ(::read(started[0], &x, 1), 1);
    ::close(started[0]);

    Racers importer;
    importer.AddDataTool({"--data-dir", data.string(), "import", file.string()}, dir / "log");
    importer.Open();
    // The import has to be over before the pipe is closed below, because that close is what sends
    // the program on to its save.
    EXPECT_EQ(importer.Wait(), std::vector<int> {0}) << TempDir::Read(dir / "log.err");
    ::close(imported_pipe[1]);
    EXPECT_EQ(program.Wait(), std::vector<int> {0}) << "the save must stop and say so";
    EXPECT_EQ(TempDir::Read(data / "draws.txt"), imported);
}
