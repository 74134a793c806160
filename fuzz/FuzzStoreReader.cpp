// The store reader of every built-in game, given any bytes: reading never fails, and what a
// rewrite writes reads back as itself, with the same drawings.
#include "FuzzTarget.h"

#include "history/History.h"
#include "store/EntryStore.h"
#include "store/GameCatalog.h"

#include <string_view>
#include <vector>

using namespace zemplor;

namespace {

const std::vector<History>& Histories()
{
    static const std::vector<History> histories = [] {
        std::vector<History> out;
        const GameCatalog catalog = GameCatalog::Builtin();
        for (const auto& game : catalog.Games())
            out.push_back(GameHistory(game));
        return out;
    }();
    return histories;
}

bool SameDrawings(const History& a, const History& b)
{
    if (a.DrawCount() != b.DrawCount())
        return false;
    for (int k = 0; k < a.DrawCount(); ++k)
        if (a.Archive()[k] != b.Archive()[k])
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const History& base : Histories()) {
        StoreFile file;
        file.exists = true;
        file.bytes = std::string(text);
        file.lines = ParseStoreText(text, base);
        (void)RewriteText(RewrittenLines(file));
        (void)NeedsBackup(file);

        History read = base;
        std::vector<StoredLine> lines = file.lines;
        ApplyStoredLines(read, lines);

        // A rewrite keeps every drawing the file gives, and is written in its final form.
        const std::string written = FormatStoreText(NormalizedStore(file.lines));
        const std::vector<StoredLine> again = ParseStoreText(written, base);
        if (FormatStoreText(NormalizedStore(again)) != written)
            zemplor::fuzz::Broken("a rewritten store changes when it is rewritten again");
        History reread = base;
        std::vector<StoredLine> again_lines = again;
        ApplyStoredLines(reread, again_lines);
        if (!SameDrawings(read, reread))
            zemplor::fuzz::Broken("a rewritten store gives other drawings");
    }
    return 0;
}
