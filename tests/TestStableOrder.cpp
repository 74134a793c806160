// The program's one stable sort: items in order, and items of which neither goes before the
// other as they came (the store keeps the last of two lines of a date by that order).
#include "history/StableOrder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Item {
    int key;
    char tag;
};

std::string Tags(const std::vector<Item>& items)
{
    std::string out;
    for (const auto& i : items)
        out += i.tag;
    return out;
}

} // namespace

TEST(StableOrder, SortsByKeyAndKeepsTiesInTheirOrder)
{
    struct Case {
        std::vector<Item> items;
        std::string want;
    };
    const std::vector<Case> cases {
        {{}, ""},
        {{{5, 'a'}}, "a"},
        {{{1, 'a'}, {2, 'b'}, {3, 'c'}}, "abc"},
        {{{3, 'a'}, {2, 'b'}, {1, 'c'}}, "cba"},
        {{{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}, {2, 'e'}}, "bdace"},
        {{{7, 'a'}, {7, 'b'}, {7, 'c'}, {7, 'd'}}, "abcd"},
        {{{-1, 'a'}, {0, 'b'}, {-5, 'c'}, {0, 'd'}, {-1, 'e'}}, "caebd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        auto items = c.items;
        zemplor::StableSort(items, [](const Item& a, const Item& b) { return a.key < b.key; });
        EXPECT_EQ(Tags(items), c.want);
    }
}

TEST(StableOrder, KeepsTiesInOrderInALongListOfFewKeys)
{
    // Long enough that the sort merges runs rather than inserting one by one.
    std::vector<Item> items;
    for (int i = 0; i < 1000; ++i)
        items.push_back({(i * 7919) % 13, char(i % 128)});
    const auto order = zemplor::StableOrder(items.size(), [&](std::size_t a, std::size_t b) { return items[a].key < items[b].key; });
    ASSERT_EQ(order.size(), items.size());
    for (std::size_t i = 1; i < order.size(); ++i) {
        const Item& a = items[order[i - 1]];
        const Item& b = items[order[i]];
        ASSERT_LE(a.key, b.key) << "at " << i;
        if (a.key == b.key) {
            ASSERT_LT(order[i - 1], order[i]) << "ties out of their order at " << i;
        }
    }
}
