#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace zemplor {

// The positions 0..count-1 in the order `before(context, a, b)` gives (true: position a goes
// before position b), positions of which neither goes before the other kept as they came. Every
// stable order of the program is this one sort: each std::stable_sort of its own would bring its
// kilobytes of code into the page.
[[nodiscard]] std::vector<std::size_t> StableOrder(std::size_t count, bool (*before)(const void* context, std::size_t a, std::size_t b),
                                                   const void* context);

// The same, by before(a, b) on positions.
template <class Before>
[[nodiscard]] std::vector<std::size_t> StableOrder(std::size_t count, const Before& before)
{
    return StableOrder(
        count, [](const void* context, std::size_t a, std::size_t b) { return (*static_cast<const Before*>(context))(a, b); }, &before);
}

// Sorts items by before(item, item), items of which neither goes before the other kept in their order.
template <class T, class Before>
void StableSort(std::vector<T>& items, const Before& before)
{
    const auto order = StableOrder(items.size(), [&](std::size_t a, std::size_t b) { return before(items[a], items[b]); });
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(items[i]));
    items = std::move(sorted);
}

} // namespace zemplor
