// The command lines of zemplor, zemplor-shot and zemplor-data as a shell user meets them: output
// that cannot be written, pictures on standard output, the end of the options, arguments quoted
// short and safe.
#include "DataCommandRun.h"
#include "TempDir.h"

#include "platform/gfx/Png.h"
#include "shell/Driver.h"
#include "shell/ProgramArguments.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <sys/wait.h>

using namespace zemplor;
using fixture::Data;
using fixture::Outcome;
using fixture::TempDir;

namespace {

// Checks what the command-line programs print and return when output fails, when a picture goes to
// standard output and when arguments are odd or oversized. RunShell starts the built programs
// through a shell, which allows their output to be sent to a device that refuses it, and returns
// exit code and standard error in a Ran. The other tests stay in the process and call RunDriver,
// Data and ReadProgramArguments, the first and last of them with string streams. Files and stores
// go into a TempDir, and several runs within one test share its data folder.
struct Ran {
    int code = -1;
    std::string err;
};

// Runs a shell command with its standard error kept; the environment of a fresh user.
Ran RunShell(const TempDir& dir, const std::string& command)
{
    // The variables hold for this one command and keep it away from the settings and data of
    // whoever runs the tests. Leak detection is off so that a sanitizer build does not add its own
    // report or exit code to what is compared. The command brings its own redirection of standard
    // output.
    const std::string line = "env ASAN_OPTIONS=detect_leaks=0 XDG_CONFIG_HOME=" + (dir / "config").string()
        + " XDG_DATA_HOME=" + (dir / "data").string() + " " + command + " 2> " + (dir / "err.txt").string();
    const int status = std::system(line.c_str());
    Ran r;
    // std::system returns a wait status, not the exit code: on Linux an exit with 1 arrives as
    // 256, and WEXITSTATUS turns it back into 1. The code is -1 if the shell did not exit
    // normally.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // std::system has waited for the command, so the file is complete. The redirection empties it
    // at each run, so it holds the faults of this run only.
    r.err = TempDir::Read(dir / "err.txt");
    return r;
}

} // namespace

TEST(CommandLines, AResultThatCannotBeWrittenIsAFailureWithItsReason)
{
    TempDir dir;
    const std::string shot = ZEMPLOR_SHOT;
    struct Case {
        std::string command;
        std::string program;
    };
    // The rows cover plain options, steps that print text and a picture. The inner quotes keep a
    // step and its operand together as one argument.
    std::vector<Case> cases = {
        {shot + " --help", "zemplor-shot"},
        {shot + " --version", "zemplor-shot"},
        {shot + " --data-dir " + (dir / "data").string() + " state", "zemplor-shot"},
        {shot + " --data-dir " + (dir / "data").string() + " 'menu 12'", "zemplor-shot"},
        {shot + " --data-dir " + (dir / "data").string() + " 'shot -'", "zemplor-shot"},
    };
#ifdef ZEMPLOR_APP
    // These rows are added only in a build that names the main program; without it the test covers
    // zemplor-shot alone.
    for (const char* option : {"--help", "--version", "--list-games"})
        cases.push_back({std::string(ZEMPLOR_APP) + " " + option, "zemplor"});
#endif
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // On Linux a write to /dev/full fails with ENOSPC. Short output may wait in a buffer, so
        // the failure may come up only when the program flushes it at the end.
        auto full = RunShell(dir, c.command + " > /dev/full");
        EXPECT_EQ(full.code, 1);
        EXPECT_EQ(full.err, c.program + ": cannot write to standard output: No space left on device\n");
        // The same with somewhere to write is no failure.
        auto fine = RunShell(dir, c.command + " > /dev/null");
        // The same command must succeed here, which shows that the code 1 above came from the full
        // device and not from the command.
        EXPECT_EQ(fine.code, 0) << fine.err;
    }
}

TEST(CommandLines, APictureGoesToStandardOutputAloneAndNeverToATerminal)
{
    TempDir dir;
    const std::string data = (dir / "data").string();
    std::ostringstream out, err;
    // Both runs use the same clock, data folder and button, so the stream and the file can be
    // compared byte for byte. The step is one argument here and two in the next run; both forms
    // are accepted.
    ASSERT_EQ(RunDriver({"--clock", "100", "--data-dir", data, "button 1000", "shot -"}, out, err), 0) << err.str();
    ASSERT_EQ(RunDriver({"--clock", "100", "--data-dir", data, "button 1000", "shot", (dir / "f.png").string()}, std::cout, err), 0);
    EXPECT_EQ(out.str(), TempDir::Read(dir / "f.png"));
    // The dash must not have been taken for the name of a file in the current folder.
    EXPECT_FALSE(std::filesystem::exists("-"));

    std::ostringstream client;
    ASSERT_EQ(RunDriver({"--data-dir", data, "client-shot -"}, client, err), 0) << err.str();
    // Each str() makes a temporary that lives until the end of this statement, long enough for the
    // call. A pointer kept from it for a later line would dangle.
    auto picture = gfx::decode_png(reinterpret_cast<const std::uint8_t*>(client.str().data()), client.str().size());
    ASSERT_TRUE(picture);
    EXPECT_GT(picture->width(), 0);

    struct Case {
        std::vector<std::string> steps;
        bool terminal;
        std::string message;
    };
    // The terminal is a flag passed to RunDriver, so no real one is needed. The other rows put
    // text or a second picture beside the first, which would spoil the PNG for its reader.
    const Case refused[] = {
        {{"shot -"}, true, "zemplor-shot: a picture is not for a terminal"},
        {{"shot -", "state"}, false, "zemplor-shot: a picture written to standard output (-) must be all that is written there"},
        {{"menu 12", "client-shot -"}, false, "must be all that is written there"},
        {{"shot -", "shot -"}, false, "must be all that is written there"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.steps.front() + " " + c.steps.back());
        std::vector<std::string> args {"--data-dir", data};
        args.insert(args.end(), c.steps.begin(), c.steps.end());
        std::ostringstream o, e;
        EXPECT_EQ(RunDriver(args, o, e, c.terminal), 2);
        // Nothing may be written before the refusal, not even by 'menu 12', which stands ahead of
        // the picture in its row.
        EXPECT_EQ(o.str(), "");
        EXPECT_NE(e.str().find(c.message), std::string::npos) << e.str();
    }
}

TEST(CommandLines, OptionsEndAtTwoDashesAndADataFolderMustBeOne)
{
    TempDir dir;
    dir.Write("a-file", "not a folder\n");
    const std::string file = (dir / "a-file").string();
    std::ostringstream out, err;
    EXPECT_EQ(RunDriver({"--data-dir", (dir / "data").string(), "--", "state"}, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("\"screenState\": 0"), std::string::npos) << out.str();

    std::ostringstream o2, e2;
    EXPECT_EQ(RunDriver({"--data-dir", file, "state"}, o2, e2), 2);
    EXPECT_TRUE(e2.str().starts_with("zemplor-shot: --data-dir needs a folder, not '" + file + "'\nusage: zemplor-shot"))
        << e2.str();

    // The operands make each command complete, so the data folder is what remains to be refused.
    // The last row puts a further option between the folder and the command.
    const std::vector<std::vector<std::string>> uses {{"export"}, {"check", "-"}, {"chance"}, {"tickets", "-"}, {"figures", "overdue"},
                                                      {"--game", "powerball-2015", "update", "--dry-run"}};
    Outcome data;
    for (const auto& use : uses) {
        SCOPED_TRACE(use[0]);
        std::vector<std::string> args {"--data-dir", file};
        args.insert(args.end(), use.begin(), use.end());
        data = Data(args);
        EXPECT_EQ(data.code, ExitUsage);
        EXPECT_TRUE(data.err.starts_with("zemplor-data: --data-dir needs a directory, not '" + file + "'")) << data.err;
        EXPECT_EQ(data.out, "");
    }

    // A game that is not there is wrong usage, told with the usage line, whatever the command.
    const std::vector<std::vector<std::string>> commands {{"export"}, {"check", "-"}, {"import", "-"}, {"chance"}, {"tickets", "-"}};
    for (const auto& command : commands) {
        SCOPED_TRACE(command[0]);
        std::vector<std::string> args {"--game", "nosuch"};
        args.insert(args.end(), command.begin(), command.end());
        data = Data(args);
        EXPECT_EQ(data.code, ExitUsage);
        // The expected text runs across the line break, so the usage line must follow the message
        // directly.
        EXPECT_NE(data.err.find("zemplor-data: no game 'nosuch' (zemplor --list-games lists them)\nusage: zemplor-data "),
                  std::string::npos)
            << data.err;
    }
}

TEST(CommandLines, ArgumentsInMessagesAreCutAndEscaped)
{
    // ESC [2J clears a terminal and 07 rings its bell; a message that repeated them raw would act
    // on the reader's screen.
    const std::string control = "--bad\x1b[2J\x07";
    const std::string huge(50000, 'x');
    const std::string escaped = "--bad\\x1B[2J\\x07";
    // An argument is cut after 40 characters and three dots are added. In the second row below the
    // two dashes count too, which leaves room for 38 of the x's.
    const std::string cut = std::string(40, 'x') + "...";
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case shot[] = {
        {{control}, "zemplor-shot: unknown option '" + escaped + "'\n"},
        {{"--" + huge}, "zemplor-shot: unknown option '--" + std::string(38, 'x') + "...'\n"},
        {{"--clock", control}, "zemplor-shot: --clock needs seconds since midnight (0..86399), not '" + escaped + "'\n"},
        {{"--game", huge}, "zemplor-shot: no game '" + cut + "' (zemplor --list-games lists them)\n"},
        {{"--data-dir", "/nonexistent-zemplor", "frob\x1b"}, "zemplor-shot: step 1 'frob\\x1B': unknown step 'frob\\x1B'\n"},
        {{"--data-dir", "/nonexistent-zemplor", huge}, "zemplor-shot: step 1 '" + cut + "': unknown step '" + cut + "'\n"},
        {{"--data-dir", "/nonexistent-zemplor", "key", control}, "zemplor-shot: step 1 'key " + escaped + "': unknown key '"
                                                                      + escaped + "'\n"},
        // The FILE of a step shown whole is named once.
        {{"--data-dir", "/nonexistent-zemplor", "shot", "/nonexistent-zemplor/a.png"},
         "zemplor-shot: step 1 'shot /nonexistent-zemplor/a.png': cannot write it: No such file or directory\n"},
        {{"--data-dir", "/nonexistent-zemplor", "client-shot", "/nonexistent-zemplor/\x1b.png"},
         "zemplor-shot: step 1 'client-shot /nonexistent-zemplor/\\x1B.png': cannot write it: No such file or directory\n"},
    };
    for (const auto& c : shot) {
        SCOPED_TRACE(c.message);
        std::ostringstream out, err;
        // The table mixes wrong usage with files that cannot be written, which end with different
        // codes, so only a code other than 0 is asked for.
        EXPECT_NE(RunDriver(c.args, out, err), 0);
        // Takes the first line with its line break; usage text may follow. If there is no line
        // break, npos + 1 wraps to 0 and the empty result fails the comparison.
        const std::string first = err.str().substr(0, err.str().find('\n') + 1);
        EXPECT_EQ(first, c.message);
    }
    const Case program[] = {
        {{control}, "zemplor: unknown argument '" + escaped + "'\n"},
        {{huge}, "zemplor: unknown argument '" + cut + "'\n"},
        {{"--game", control}, "zemplor: no game '" + escaped + "' (zemplor --list-games lists them)\n"},
    };
    for (const auto& c : program) {
        SCOPED_TRACE(c.message);
        std::ostringstream out, err;
        auto start = ReadProgramArguments(c.args, out, err, SystemGameCatalog, "/nonexistent-zemplor");
        EXPECT_EQ(start.exit_code, 2);
        // The system's catalog may have something to report before the message, so the text is
        // taken from where the message begins. If neither form is there, substr throws
        // std::out_of_range and the test fails.
        const std::string first = err.str().substr(err.str().find("zemplor: unknown") != std::string::npos
                                                        ? err.str().find("zemplor: unknown")
                                                        : err.str().find("zemplor: no game"));
        EXPECT_EQ(first.substr(0, first.find('\n') + 1), c.message);
    }
}
