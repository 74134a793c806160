#pragma once

#include "history/DrawRecord.h"

#include <span>
#include <vector>

namespace zemplor {

// Every drawing since Day One in time order, index 0 to LatestDraw().
class ArchiveTable {
public:
    ArchiveTable() = default;
    explicit ArchiveTable(std::span<const DrawRecord> draws) : m_draws(draws.begin(), draws.end()) { }
    static ArchiveTable Builtin();

    [[nodiscard]] int DrawCount() const { return int(m_draws.size()); }
    [[nodiscard]] int LatestDraw() const { return DrawCount() - 1; }
    [[nodiscard]] const DrawRecord& operator[](int k) const { return m_draws[std::size_t(k)]; }
    // ArchiveTable(k, position), position 1..6.
    [[nodiscard]] int operator()(int k, int position) const { return m_draws[std::size_t(k)](position); }

    // Replaces drawing k (0..LatestDraw) or, for k = DrawCount, adds a new latest drawing.
    // Inline: replaying a store adds tens of thousands of drawings at start.
    void Store(int k, const DrawRecord& record)
    {
        if (k == DrawCount())
            m_draws.push_back(record);
        else if (k >= 0 && k < DrawCount())
            m_draws[std::size_t(k)] = record;
        else
            OutOfRange();
    }
    // Room for `count` drawings, so that storing up to them copies nothing.
    void Reserve(int count) { m_draws.reserve(std::size_t(count > 0 ? count : 0)); }

private:
    [[noreturn]] static void OutOfRange();

    std::vector<DrawRecord> m_draws;
};

} // namespace zemplor
