#pragma once

#include "history/History.h"
#include "store/EntryStore.h"
#include "store/HistoryImport.h"

#include <filesystem>
#include <string>
#include <vector>

namespace zemplor {

// What importing a history file would do to the current history (the built-in drawings with the
// stored entries applied): drawings equal to the current ones are left alone, changed ones and
// new ones after the latest are to be stored. Nothing is imported when any line is refused or
// the new drawings leave a gap after the latest one.

struct ImportChange {
    int line = 0; // line number in the imported file
    ParsedDraw draw;
    DrawRecord old; // the current drawing; empty for a new one
    bool added = false;
};

struct ImportProblem {
    int line = 0;
    std::string reason;
};

struct ImportPlan {
    int drawings = 0;  // good drawings in the file (repeats counted once)
    int unchanged = 0; // of them, equal to the current ones
    std::vector<ImportChange> changes; // in date order
    std::vector<ImportProblem> problems;

    [[nodiscard]] bool ok() const { return problems.empty(); }
    [[nodiscard]] int Added() const;
    [[nodiscard]] int Changed() const;
};

// Whether two records are the same drawing of the game: the same regular numbers, in any order,
// and the same bonus numbers, in any order. The order they are listed in is not part of the result.
[[nodiscard]] bool SameDrawing(const DrawRecord& a, const DrawRecord& b, const Game& game = DefaultGame());

// `store` are the lines of the store the current history was read from, refusals marked (as
// ApplyStoredLines leaves them): a gap whose drawings the store holds but refuses says so.
[[nodiscard]] ImportPlan PlanImport(const History& current, const std::vector<HistoryLine>& lines,
                                    const std::vector<StoredLine>& store = {});

struct ImportWrite {
    bool ok = false;
    std::string error;
    std::filesystem::path backup; // the previous store, kept
};

// Writes the plan's changes into the store `file` read as `store`, in one atomic replacement,
// keeping a copy of the previous file. Lines the store already holds stay, refused ones included.
[[nodiscard]] ImportWrite WriteImport(const std::filesystem::path& file, const StoreFile& store, const ImportPlan& plan,
                                      const WriteOptions& options = {}, const Game& game = DefaultGame());

} // namespace zemplor
