// The build step that embeds the draw history refuses a bad data file and names the line.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The built-in file with one line replaced (line numbers from 1).
std::string BuiltinWith(int line_no, const std::string& replacement)
{
    std::ifstream in(std::string(ZEMPLOR_SOURCE_DIR) + "/data/draws-1992-1997.txt");
    std::string out, line;
    for (int n = 1; std::getline(in, line); ++n)
        out += (n == line_no ? replacement : line) + "\n";
    return out;
}

struct Run {
    int exit_code;
    std::string stderr_text;
};

Run Generate(const std::string& data)
{
    auto dir = std::filesystem::temp_directory_path() / ("zemplor-drawgen-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "in.txt") << data;
    std::string cmd = std::string(ZEMPLOR_DRAWGEN) + " " + (dir / "in.txt").string() + " " + (dir / "out.cpp").string() + " 2>&1";
    Run r {0, {}};
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 512> buf {};
    while (fgets(buf.data(), int(buf.size()), p))
        r.stderr_text += buf.data();
    int status = pclose(p);
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(DrawTableBuild, BuiltinFileIsAccepted)
{
    auto r = Generate(BuiltinWith(0, ""));
    EXPECT_EQ(r.exit_code, 0) << r.stderr_text;
}

TEST(DrawTableBuild, BadLinesFailTheBuildNamingTheLine)
{
    struct Case {
        int line;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {3, "1992-05-02 1 8 10 28 35 10", ":3: date 1992-05-02 out of sequence (expected 1992-04-29)"},
        {3, "1992-04-30 1 8 10 28 35 10", ":3: date 1992-04-30 is not a Wednesday or Saturday"},
        {100, "1993-04-03 1 8 10 28 46 10", ":100: number 46 outside 1..45"},
        {101, "1993-04-07 1 8 10 28 35 0", ":101: number 0 outside 1..45"},
        {7, "1992-05-13 3 6 13 33 3 37", ":7: regular number 3 repeated"},
        {8, "1992-05-16 2 9 19 28 30", ":8: expected a date and 6 numbers"},
        {9, "garbage", ":9: expected a date and 6 numbers"},
    };
    for (const auto& c : cases) {
        auto r = Generate(BuiltinWith(c.line, c.text));
        EXPECT_EQ(r.exit_code, 1) << c.text;
        EXPECT_NE(r.stderr_text.find(c.message), std::string::npos) << c.text << "\n" << r.stderr_text;
    }
}

} // namespace
