// The README's lists of what to install hold everything the CMake files require, and the Use
// paragraph names every package the run set of tools/packages.sh installs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// The path comes from a macro the build has to define, so the tests read the source tree and not a
// copy beside the program.
const std::filesystem::path kSource = ZEMPLOR_SOURCE_DIR;

// A file that can't be opened gives an empty string and no error, so the tests check that
// something was read before they rely on it.
std::string Read(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The text of a README section, from its heading to the next one of the same level.
std::string Section(const std::string& readme, const std::string& heading)
{
    // The newlines on both sides make the heading match as a whole line: "Use" does not find "##
    // Used".
    const auto start = readme.find("\n## " + heading + "\n");
    if (start == std::string::npos)
        return {};
    // Searching from start + 1 steps past the newline of the section's own heading, which would
    // otherwise match again and give an empty section. A "### " heading does not end the section,
    // since a space must follow the second #.
    const auto end = readme.find("\n## ", start + 1);
    return readme.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Every package, program or header a CMake file of the tree requires, by the name CMake gives it.
std::set<std::string> RequiredByCMake()
{
    std::set<std::string> out;
    // In find_package(ZLIB REQUIRED) group 1 is ZLIB. [^)]* also runs over line breaks but not
    // past the closing bracket, so REQUIRED has to belong to the same call.
    const std::regex package(R"(find_package\((\w+)[^)]*\bREQUIRED)");
    const std::regex module(R"(pkg_check_modules\(\w+ REQUIRED(?: IMPORTED_TARGET)? ([^)\s]+)\))");
    const std::regex program(R"(find_program\(\w+ (\S+) REQUIRED\))");
    const std::regex header(R"(find_path\(\w+ (\S+) [^)]*\bREQUIRED)");
    // The iterator is written out because skipping a directory needs a call on the iterator
    // itself, which a range-for would hide.
    for (auto it = std::filesystem::recursive_directory_iterator(kSource); it != std::filesystem::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && (name == "build" || name.starts_with(".") || name == "node_modules")) {
            // The directory has already been visited; this keeps the next ++it from descending
            // into it.
            it.disable_recursion_pending();
            continue;
        }
        if (name != "CMakeLists.txt")
            continue;
        const std::string text = Read(it->path());
        // Each pattern keeps the wanted name in group 1, so one loop serves all four. The matches
        // point into text, which therefore has to be a named string that outlives them.
        for (const auto* re : {&package, &module, &program, &header})
            for (std::sregex_iterator m(text.begin(), text.end(), *re), end; m != end; ++m)
                out.insert((*m)[1].str());
    }
    return out;
}

} // namespace

TEST(DependencyLists, WithoutDebianNamesEverythingTheBuildRequires)
{
    // How the README names what CMake looks for; a required name missing here is a list to update.
    const std::map<std::string, std::string> named {
        {"nlohmann_json", "nlohmann-json"}, {"nlohmann/json.hpp", "nlohmann/json.hpp"}, {"ZLIB", "zlib"},
        {"sdl2", "SDL2"}, {"gzip", "gzip"}, {"scdoc", "scdoc"}, {"GTest", "GoogleTest"},
        {"benchmark", "Google Benchmark"}, {"x11", "libX11"}, {"X11", "libX11 and libXext"}, {"boost/math/distributions/chi_squared.hpp", "Boost.Math"},
        {"boost/random/mersenne_twister.hpp", "Boost.Random"}, {"python3", "Python 3"}, {"CURL", "libcurl"},
    };
    std::string list = Section(Read(kSource / "README.md"), "Without Debian");
    std::replace(list.begin(), list.end(), '\n', ' ');
    // Each round removes one of two neighbouring spaces, so an indented continuation line joins
    // up: "Google", a line break, two spaces and "Benchmark" become "Google Benchmark".
    for (auto at = list.find("  "); at != std::string::npos; at = list.find("  "))
        list.erase(at, 1);
    ASSERT_FALSE(list.empty());
    const auto required = RequiredByCMake();
    // With no names found the loop below would pass without checking anything; two names known to
    // be required guard against that.
    EXPECT_TRUE(required.contains("ZLIB") && required.contains("sdl2")) << "the CMake files were not read";
    for (const auto& name : required) {
        SCOPED_TRACE(name);
        auto it = named.find(name);
        // The assertion has to come before it->second is read, because an unknown name gives
        // named.end().
        ASSERT_NE(it, named.end()) << "a CMake file requires " << name << ": name it in the README's \"Without Debian\"";
        EXPECT_NE(list.find(it->second), std::string::npos) << "\"Without Debian\" does not name " << it->second;
    }
}

TEST(DependencyLists, TheUseParagraphNamesThePackagesOfTheRunSet)
{
    const std::map<std::string, std::string> named {
        {"build-essential", "the compiler"}, {"cmake", "CMake"}, {"pkg-config", "pkg-config"}, {"libsdl2-dev", "SDL2"},
        {"libstb-dev", "stb headers"}, {"zlib1g-dev", "zlib"}, {"nlohmann-json3-dev", "nlohmann-json"}, {"scdoc", "scdoc"},
        {"libboost-math-dev", "Boost.Math"}, {"libboost-random-dev", "Boost.Random"}, {"libcurl4-openssl-dev", "libcurl"},
        {"ca-certificates", "CA certificates"}, {"libx11-dev", "Xlib"}, {"libxext-dev", "libXext"},
    };
    const std::string use = Section(Read(kSource / "README.md"), "Use");
    const auto from = use.find("packages.sh run");
    ASSERT_NE(from, std::string::npos);
    // Without a blank line after it the count is very large, and substr stops at the end of the
    // section.
    std::string paragraph = use.substr(from, use.find("\n\n", from) - from);
    std::replace(paragraph.begin(), paragraph.end(), '\n', ' '); // a name may break across lines

    std::string packages;
    FILE* p = ::popen(("sh '" + (kSource / "tools" / "packages.sh").string() + "' list run").c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[512];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
        packages.append(buf, n);
    // A script that fails halfway could still have printed part of the list, so its exit status
    // counts too.
    ASSERT_EQ(::pclose(p), 0);
    std::istringstream words(packages);
    for (std::string package; words >> package;) {
        SCOPED_TRACE(package);
        auto it = named.find(package);
        ASSERT_NE(it, named.end()) << "the run set installs " << package << ": name it in the README's Use paragraph";
        EXPECT_NE(paragraph.find(it->second), std::string::npos) << paragraph;
    }
    // Empty output would skip the loop and pass unnoticed.
    EXPECT_FALSE(packages.empty());
}
