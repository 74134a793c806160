// The store reader of every built-in game, and of a game of any shape the input's first bytes
// make, given any bytes: reading never fails, the start's replay straight from the text gives
// what the full list of lines gives, and what a rewrite writes reads back as itself, with the
// same drawings.
#include "BuiltinHistories.h"
#include "FuzzTarget.h"

#include "history/History.h"
#include "store/EntryStore.h"
#include "store/GameCatalog.h"

#include <string_view>
#include <vector>

using namespace zemplor;

namespace {

// A game of a user's own, of the shape the first bytes give: ranges, draw days and a change of
// them, and no drawings yet, so that the dates of the lines that follow are all ahead of it.
History MadeUpGame(std::string_view& text)
{
    if (text.size() < 4)
        return History(DefaultGame(), ArchiveTable(), {});
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    Game game;
    game.id = "fuzz";
    game.name = "Fuzz";
    game.bonus_name = "Bonus";
    game.regular_max = LowestRegularMax + byte(0) % (HighestRegularMax - LowestRegularMax + 1);
    game.bonus_max = 1 + byte(1) % game.regular_max;
    const WeekdaySet first_days = WeekdaySet(byte(2) & 0x7f ? byte(2) & 0x7f : WednesdaySaturday);
    const WeekdaySet later_days = WeekdaySet(byte(3) & 0x7f ? byte(3) & 0x7f : first_days);
    CivilDate first {2000, 1, 2};
    while (!((first_days >> WeekdayOf(first)) & 1))
        first = CivilFromDays(DaysFromCivil(first) + 1);
    game.first_draw = first;
    game.schedule = DrawSchedule({{first, first_days}, {{2010, 6, 1}, later_days}});
    text.remove_prefix(4);
    return History(game, ArchiveTable(), {});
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
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<const History*> games;
    for (const History& history : zemplor::fuzz::BuiltinHistories())
        games.push_back(&history);
    std::string_view rest = text;
    const History made_up = MadeUpGame(rest);
    games.push_back(&made_up);
    for (const History* game : games) {
        const History& base = *game;
        if (game == &made_up)
            text = rest;
        StoreFile file;
        file.exists = true;
        file.bytes = std::string(text);
        file.lines = ParseStoreText(text, base);
        (void)RewriteText(RewrittenLines(file));
        (void)NeedsBackup(file);

        History read = base;
        std::vector<StoredLine> lines = file.lines;
        const ApplyReport applied = ApplyStoredLines(read, lines);

        // The start replays the text without the list, and must come to the same.
        History at_start = base;
        const StoreReplay replay = ReplayStoreText(at_start, text);
        const StoredLine* first = nullptr;
        for (const auto& line : lines)
            if (line.Refused() && (!first || line.number < first->number))
                first = &line;
        if (!SameDrawings(read, at_start) || replay.report.applied != applied.applied || replay.report.refused != applied.refused)
            zemplor::fuzz::Broken("the start's replay gives other drawings than the full list of lines");
        if (replay.first.number != (first ? first->number : 0) || (first && replay.first.reason != first->reason))
            zemplor::fuzz::Broken("the start's replay names another first refused line");

        // A rewrite keeps every drawing the file gives, and is written in its final form.
        const std::string written = FormatStoreText(NormalizedStore(file.lines), base.game());
        const std::vector<StoredLine> again = ParseStoreText(written, base);
        if (FormatStoreText(NormalizedStore(again), base.game()) != written)
            zemplor::fuzz::Broken("a rewritten store changes when it is rewritten again");
        History reread = base;
        std::vector<StoredLine> again_lines = again;
        ApplyStoredLines(reread, again_lines);
        if (!SameDrawings(read, reread))
            zemplor::fuzz::Broken("a rewritten store gives other drawings");
    }
    return 0;
}
