// The folders are layers, and a file may include only from its own layer and those below it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Layer {
    std::string_view folder;
    // The lists are not transitive, so a layer has to name each folder it uses. "chance" may
    // include "analyses" and "history" but not "platform/gfx", although "analyses" itself may. An
    // entry can be a subfolder: "screens" lists "platform/gfx" and "platform/font", which keeps
    // "platform/ui" out of its reach.
    std::vector<std::string_view> may_include; // besides its own folder
};

// The order of the tree, from the bottom up. Folders not named here (app, tools, tests, bench, fuzz)
// may include anything.
const std::array<Layer, 10> kLayers {{
    {"platform", {}},
    {"resources", {"platform"}},
    {"history", {"platform/gfx"}},
    {"analyses", {"history", "platform/gfx", "platform/font"}},
    {"chance", {"analyses", "history"}},
    {"tickets", {"analyses", "history", "platform/gfx", "platform/font"}},
    {"store", {"history"}},
    {"update", {"store", "history"}},
    {"screens", {"chance", "tickets", "analyses", "store", "history", "platform/gfx", "platform/font"}},
    {"shell", {"screens", "chance", "tickets", "analyses", "update", "store", "history", "resources", "platform"}},
}};

// True when `path` lies below `folder`, compared as text. The slash after the prefix is what keeps
// "storefront/A.h" from counting as part of "store". A path equal to the folder name is not within
// it, and the size test comes first so that the index stays in range.
bool Within(std::string_view path, std::string_view folder)
{
    return path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/';
}

// Takes the first layer whose folder holds the path. No folder in kLayers lies inside another, so
// their order does not affect the result. The pointer leads into kLayers and is not to be freed;
// nullptr means a folder without rules, such as "tools".
const Layer* LayerOf(std::string_view path)
{
    for (const Layer& layer : kLayers)
        if (Within(path, layer.folder))
            return &layer;
    return nullptr;
}

// "file: include" for every quoted include of `text` (the file at `path`, relative to the top of
// the tree) that its layer may not use.
std::vector<std::string> UpwardIncludes(std::string_view path, std::string_view text)
{
    std::vector<std::string> found;
    const Layer* layer = LayerOf(path);
    if (!layer)
        return found;
    // The pattern is anchored at the line start, so an include behind "//" is skipped, as are
    // those in angle brackets. Being static, it is compiled once and not again for each file.
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::istringstream lines {std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, include))
            continue;
        const std::string target = m[1];
        // A target such as "../store/EntryStore.h" does contain a slash and starts with no layer's
        // folder, so it goes on to the check below and is reported.
        if (target.find('/') == std::string::npos || Within(target, layer->folder))
            continue; // a neighbour in the same folder
        // For an empty list any_of gives false, so "platform" can include nothing by path but its
        // own files.
        const bool allowed = std::any_of(layer->may_include.begin(), layer->may_include.end(),
                                         [&](std::string_view below) { return Within(target, below); });
        if (!allowed)
            found.push_back(std::string(path) + ": " + target);
    }
    return found;
}

TEST(Layers, EveryIncludeOfTheTreePointsDown)
{
    const fs::path top = ZEMPLOR_SOURCE_DIR;
    std::vector<std::string> upward;
    int files = 0;
    for (const Layer& layer : kLayers) {
        // The iterator throws if the folder does not exist, so a layer that is renamed or removed
        // on disk must also be changed in kLayers, or this test fails.
        for (const auto& entry : fs::recursive_directory_iterator(top / layer.folder)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
                continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            // Within compares with '/', so the path must be relative to the top and use forward
            // slashes on each platform, as in "store/EntryStore.cpp".
            const std::string relative = entry.path().lexically_relative(top).generic_string();
            auto more = UpwardIncludes(relative, text.str());
            upward.insert(upward.end(), more.begin(), more.end());
            ++files;
        }
    }
    // With no files read, `upward` would be empty too and the test would pass without having
    // checked anything.
    EXPECT_GT(files, 0) << "no source found under " << top;
    std::string list;
    for (const auto& u : upward)
        list += "\n  " + u;
    EXPECT_TRUE(upward.empty()) << "includes that point up against the layers:" << list;
}

// Feeds UpwardIncludes made-up text, because the test on the real tree would also pass if the
// check never found anything. The cases cover spaces around the '#', a trailing comment, a bare
// neighbour, a subfolder that is allowed next to one that is not, and a folder without rules.
TEST(Layers, TheCheckNamesAnUpwardIncludeAndPassesADownwardOne)
{
    struct Case {
        std::string_view path;
        std::string_view text;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases {
        {"history/DrawDate.cpp", "#include \"screens/Primitives.h\"\n", {"history/DrawDate.cpp: screens/Primitives.h"}},
        {"analyses/A.h", "  #  include \"shell/Shell.h\" // comment\n", {"analyses/A.h: shell/Shell.h"}},
        {"store/EntryStore.cpp", "#include \"analyses/Selection.h\"\n", {"store/EntryStore.cpp: analyses/Selection.h"}},
        {"update/ResultsUpdate.cpp", "#include \"screens/Program.h\"\n", {"update/ResultsUpdate.cpp: screens/Program.h"}},
        {"store/ImportPlan.cpp", "#include \"update/Download.h\"\n", {"store/ImportPlan.cpp: update/Download.h"}},
        {"shell/Shell.cpp", "#include \"update/ResultsUpdate.h\"\n", {}},
        {"screens/X.cpp", "#include \"platform/ui/Window.h\"\n", {"screens/X.cpp: platform/ui/Window.h"}},
        {"platform/gfx/Raster.cpp", "#include \"history/DrawRecord.h\"\n", {"platform/gfx/Raster.cpp: history/DrawRecord.h"}},
        {"screens/X.cpp", "#include \"screens/Program.h\"\n#include \"history/History.h\"\n#include <vector>\n", {}},
        {"shell/Shell.cpp", "#include \"platform/ui/Dialog.h\"\n#include \"resources/Menus.h\"\n", {}},
        {"analyses/A.cpp", "#include \"A.h\"\n", {}},
        {"tools/zemplor-shot.cpp", "#include \"shell/Driver.h\"\n", {}},
        {"tickets/TicketCheck.cpp", "#include \"store/EntryStore.h\"\n", {"tickets/TicketCheck.cpp: store/EntryStore.h"}},
        {"analyses/A.cpp", "#include \"tickets/Ticket.h\"\n", {"analyses/A.cpp: tickets/Ticket.h"}},
        {"screens/X.cpp", "#include \"tickets/TicketCheck.h\"\n#include \"analyses/Palette.h\"\n", {}},
        {"chance/GapTest.cpp", "#include \"chance/GapTest.h\"\n#include \"analyses/OverdueAnalysis.h\"\n", {}},
        {"chance/Scorecard.cpp", "#include \"store/EntryStore.h\"\n", {"chance/Scorecard.cpp: store/EntryStore.h"}},
        {"chance/ChanceTexts.cpp", "#include \"platform/gfx/Color.h\"\n", {"chance/ChanceTexts.cpp: platform/gfx/Color.h"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpwardIncludes(c.path, c.text), c.expected) << c.path << " with " << c.text;
}

} // namespace
