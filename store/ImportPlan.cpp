/*
 * Compares the drawings read from a history file with the current history, and writes the
 * differences into the store. PlanImport keys the good lines by drawing index, sorts them into
 * unchanged, changed and added, and collects refused lines and the first gap as problems.
 * WriteImport then appends the plan's changes to the stored lines and replaces the store file. It
 * does not look at the plan's problems, so a caller has to check ok() before writing.
 */
#include "store/ImportPlan.h"

#include "history/DrawNumbers.h"
#include "history/StableOrder.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

namespace zemplor {

int ImportPlan::Added() const
{
    return int(std::count_if(changes.begin(), changes.end(), [](const ImportChange& c) { return c.added; }));
}

// Works as a subtraction because PlanImport stores only added or differing drawings in `changes`,
// never unchanged ones.
int ImportPlan::Changed() const { return int(changes.size()) - Added(); }

bool SameDrawing(const DrawRecord& a, const DrawRecord& b, const Game& game)
{
    // The order a kind's numbers were recorded in is no part of the drawing.
    auto sorted = [](NumberList list) {
        // The list is a copy, so the records keep their order. Only the first `size` entries are
        // sorted, but the whole of `values` is compared.
        std::sort(list.values.begin(), list.values.begin() + list.size);
        return list.values;
    };
    return sorted(RegularNumbers(a, game)) == sorted(RegularNumbers(b, game))
        && sorted(BonusNumbers(a, game)) == sorted(BonusNumbers(b, game));
}

namespace {

// The drawing index a refused store line was meant for, when its date can be read.
std::optional<int> IndexOfStoredLine(const History& history, const StoredLine& line)
{
    if (line.kind == StoredLine::Kind::Drawing)
        return line.draw.index;
    const std::string_view text = line.text;
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return std::nullopt;
    // The date with numbers the game takes, to find its index.
    const Game& game = history.game();
    // Ten characters are the length of YYYY-MM-DD. The line's own numbers may be why it was
    // refused, so they are replaced by made-up ones. With five regular numbers and one bonus from
    // the same drum the text becomes "1997-11-01 1 2 3 4 5 6"; with a separate drum the bonus
    // starts at bonus_min instead.
    std::string dated(text.substr(first, 10));
    for (int i = 1; i <= game.regular_count; ++i)
        dated += ' ' + std::to_string(i);
    for (int i = 0; i < game.bonus_count; ++i)
        dated += ' ' + std::to_string(game.bonus_same_drum ? game.regular_count + 1 + i : game.bonus_min + i);
    auto parsed = history.ReadLine(dated);
    if (auto* draw = std::get_if<ParsedDraw>(&parsed))
        return draw->index;
    return std::nullopt;
}

// "; the store holds ... but refuses it ..." for the first drawing of from..to that the store
// refuses, or empty.
std::string RefusedInStore(const History& history, const std::vector<StoredLine>& store, int from, int to)
{
    const StoredLine* first = nullptr;
    int first_index = 0;
    int more = 0;
    for (const auto& line : store) {
        if (!line.Refused())
            continue;
        auto index = IndexOfStoredLine(history, line);
        if (!index || *index < from || *index > to)
            continue;
        // Store lines may come in any order, so the lowest index is kept for the message and a
        // displaced one is counted in `more`.
        if (!first || *index < first_index) {
            if (first)
                ++more;
            first = &line;
            first_index = *index;
        } else {
            ++more;
        }
    }
    if (!first)
        return {};
    std::string out = "; the stored entries hold the drawing of " + FormatIsoDate(history.DateOf(first_index)) + " on line "
        + std::to_string(first->number) + " but refuse it (" + first->reason + ")";
    if (more > 0)
        out += ", and " + std::to_string(more) + (more == 1 ? " more drawing" : " more drawings") + " of the gap";
    return out;
}

} // namespace

ImportPlan PlanImport(const History& current, const std::vector<HistoryLine>& lines, const std::vector<StoredLine>& store)
{
    ImportPlan plan;
    // Iterating in ascending index order is what makes the gap check below work; emplace leaves an
    // earlier entry in place when an index repeats.
    std::map<int, const HistoryLine*> by_index; // the first line of each drawing
    for (const auto& line : lines) {
        if (line.kind == HistoryLine::Kind::Refused)
            plan.problems.push_back({line.number, line.reason});
        else if (line.kind == HistoryLine::Kind::Drawing)
            by_index.emplace(line.draw.index, &line);
    }
    plan.drawings = int(by_index.size());

    // The index the next new drawing must have. With 10 current drawings and 10, 11 and 13 in the
    // file, 10 and 11 are added, `next` becomes 12, and 13 is reported as leaving a gap at 12.
    int next = current.DrawCount();
    for (const auto& [index, line] : by_index) {
        ImportChange change;
        change.line = line->number;
        change.draw = line->draw;
        if (index < current.DrawCount()) {
            change.old = current.Archive()[index];
            if (SameDrawing(change.old, line->draw.record, current.game())) {
                ++plan.unchanged;
                continue;
            }
        } else {
            // New drawings must go on from the latest one without a hole.
            if (index != next) {
                std::string missing = FormatIsoDate(current.DateOf(next));
                if (index - 1 > next)
                    missing = "the drawings from " + missing + " to " + FormatIsoDate(current.DateOf(index - 1)) + " are";
                else
                    missing = "the drawing of " + missing + " is";
                plan.problems.push_back({line->number, "the drawing of " + FormatIsoDate(line->draw.date) + " leaves a gap: "
                        + missing + " missing ("
                        + (current.DrawCount() == 0 ? std::string("the history has no drawing yet")
                                                    : "the history ends on " + FormatIsoDate(current.DateOf(current.LatestDraw())))
                        + RefusedInStore(current, store, next, index - 1) + ")"});
                // Later indices are higher still and lie beyond the same hole, so one report is
                // enough. Changes gathered so far stay in the plan.
                break;
            }
            change.added = true;
            ++next;
        }
        plan.changes.push_back(change);
    }
    // The gap was added after all the refusals, so sorting puts it back in file line order.
    StableSort(plan.problems, [](const ImportProblem& a, const ImportProblem& b) { return a.line < b.line; });
    return plan;
}

ImportWrite WriteImport(const std::filesystem::path& file, const StoreFile& store, const ImportPlan& plan,
                        const WriteOptions& options, const Game& game)
{
    ImportWrite out;
    // Without the stored lines, a write would replace the file with the imported changes alone.
    if (!store.error.empty()) {
        out.error = "the stored entries could not be read (" + store.error + "); the file is kept as it is";
        return out;
    }
    std::vector<StoredLine> lines = store.lines;
    for (const auto& change : plan.changes)
        lines.push_back(StoredLine::MakeDrawing(change.draw, game));
    WriteOptions write = options;
    // Overrides the caller's setting: a backup is asked for exactly when there was a store to
    // keep.
    write.keep_backup = store.exists;
    WriteResult written = WriteStoreFile(file, NormalizedStore(std::move(lines)), write, game);
    out.ok = written.ok;
    out.error = written.error;
    out.backup = written.backup;
    return out;
}

} // namespace zemplor
