#include "store/ImportPlan.h"

#include <algorithm>
#include <array>
#include <map>

namespace zemplor {

int ImportPlan::Added() const
{
    return int(std::count_if(changes.begin(), changes.end(), [](const ImportChange& c) { return c.added; }));
}

int ImportPlan::Changed() const { return int(changes.size()) - Added(); }

bool SameDrawing(const DrawRecord& a, const DrawRecord& b)
{
    std::array<std::uint8_t, 5> ra {}, rb {};
    std::copy_n(a.n.begin(), 5, ra.begin());
    std::copy_n(b.n.begin(), 5, rb.begin());
    std::sort(ra.begin(), ra.end());
    std::sort(rb.begin(), rb.end());
    return ra == rb && a.PowerBall() == b.PowerBall();
}

ImportPlan PlanImport(const History& current, const std::vector<HistoryLine>& lines)
{
    ImportPlan plan;
    std::map<int, const HistoryLine*> by_index; // the first line of each drawing
    for (const auto& line : lines) {
        if (line.kind == HistoryLine::Kind::Refused)
            plan.problems.push_back({line.number, line.reason});
        else if (line.kind == HistoryLine::Kind::Drawing)
            by_index.emplace(line.draw.index, &line);
    }
    plan.drawings = int(by_index.size());

    int next = current.DrawCount();
    for (const auto& [index, line] : by_index) {
        ImportChange change;
        change.line = line->number;
        change.draw = line->draw;
        if (index < current.DrawCount()) {
            change.old = current.Archive()[index];
            if (SameDrawing(change.old, line->draw.record)) {
                ++plan.unchanged;
                continue;
            }
        } else {
            // New drawings must go on from the latest one without a hole.
            if (index != next) {
                std::string missing = FormatIsoDate(CivilDateOfDraw(next));
                if (index - 1 > next)
                    missing = "the drawings from " + missing + " to " + FormatIsoDate(CivilDateOfDraw(index - 1)) + " are";
                else
                    missing = "the drawing of " + missing + " is";
                plan.problems.push_back({line->number, "the drawing of " + FormatIsoDate(line->draw.date) + " leaves a gap: "
                        + missing + " missing (the history ends on " + FormatIsoDate(CivilDateOfDraw(current.LatestDraw()))
                        + ")"});
                break;
            }
            change.added = true;
            ++next;
        }
        plan.changes.push_back(change);
    }
    std::stable_sort(plan.problems.begin(), plan.problems.end(),
                     [](const ImportProblem& a, const ImportProblem& b) { return a.line < b.line; });
    return plan;
}

ImportWrite WriteImport(const std::filesystem::path& file, const StoreFile& store, const ImportPlan& plan,
                        const WriteOptions& options)
{
    ImportWrite out;
    if (!store.error.empty()) {
        out.error = "the stored entries could not be read (" + store.error + "); the file is kept as it is";
        return out;
    }
    std::vector<StoredLine> lines = store.lines;
    for (const auto& change : plan.changes)
        lines.push_back(StoredLine::MakeDrawing(change.draw.index, change.draw.record));
    WriteOptions write = options;
    write.keep_backup = store.exists;
    WriteResult written = WriteStoreFile(file, NormalizedStore(std::move(lines)), write);
    out.ok = written.ok;
    out.error = written.error;
    out.backup = written.backup;
    return out;
}

} // namespace zemplor
