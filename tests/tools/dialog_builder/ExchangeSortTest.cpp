// The builder's exchange-sort order: the same order as the exchange sort itself (for each position
// i, every later entry strictly smaller than entry i's is swapped with it at once), equal keys
// included, at a cost that grows as the list does rather than as its square.
#include "tools/dialog_builder/controls/ExchangeSort.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using RavidiDorodur::Controls::ExchangeSort;

struct SItem {
    int key;
    size_t origin;  // its place before the sort, to tell equal keys apart
};

// The exchange sort as written out: the order the builder's lists have always had.
std::vector<SItem> ByPairs(std::vector<SItem> items) {
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j)
            if (items[j].key < items[i].key) std::swap(items[i], items[j]);
    return items;
}

std::vector<SItem> Items(const std::vector<int>& keys) {
    std::vector<SItem> items;
    for (size_t i = 0; i < keys.size(); ++i) items.push_back({keys[i], i});
    return items;
}

std::string Show(const std::vector<SItem>& items) {
    std::string text;
    for (const SItem& item : items) text += std::to_string(item.key) + "#" + std::to_string(item.origin) + " ";
    return text;
}

TEST(ExchangeSortTest, EqualKeysEndInTheExchangeSortsOrder) {
    std::mt19937 random(7);
    std::vector<std::vector<int>> cases = {
        {}, {1}, {2, 1}, {1, 1}, {3, 1, 2, 1, 3}, {2, 2, 1, 1}, {5, 4, 3, 2, 1}, {1, 2, 3}, {4, 1, 4, 1, 4, 1},
    };
    // Long lists of few keys, in random and in falling order, where the order of equal keys moves most.
    for (int spread : {2, 3, 8, 40}) {
        std::uniform_int_distribution<int> key(0, spread - 1);
        for (size_t n : {17u, 64u, 300u}) {
            std::vector<int> keys(n);
            for (int& k : keys) k = key(random);
            cases.push_back(keys);
            std::vector<int> falling(n);
            for (size_t i = 0; i < n; ++i) falling[i] = static_cast<int>((n - i) / 3 % static_cast<size_t>(spread));
            cases.push_back(falling);
        }
    }
    for (const std::vector<int>& keys : cases) {
        std::vector<SItem> sorted = Items(keys);
        ExchangeSort(sorted, [](const SItem& item) { return item.key; });
        EXPECT_EQ(Show(sorted), Show(ByPairs(Items(keys))));
    }
}

// Keys compared as what the key function gives: unsigned ids put a negative id after the others.
TEST(ExchangeSortTest, KeysAreComparedAsTheKeyFunctionGivesThem) {
    std::vector<int64_t> ids = {5, -1, 4, 4, 0};
    ExchangeSort(ids, [](int64_t id) { return static_cast<uint64_t>(id); });
    EXPECT_EQ(ids, (std::vector<int64_t>{0, 4, 4, 5, -1}));
}

// The key function is asked once an item, whatever the order: distinct keys in falling order and
// many equal keys, where the exchange sort compares every pair.
TEST(ExchangeSortTest, EachItemsKeyIsTakenOnce) {
    for (bool distinct : {true, false}) {
        SCOPED_TRACE(distinct ? "distinct" : "repeated");
        const size_t n = 20000;
        std::vector<SItem> items;
        for (size_t i = 0; i < n; ++i) items.push_back({static_cast<int>(distinct ? n - i : i % 3), i});
        size_t asked = 0;
        ExchangeSort(items, [&asked](const SItem& item) {
            ++asked;
            return item.key;
        });
        EXPECT_EQ(asked, n);
        for (size_t i = 1; i < n; ++i) ASSERT_LE(items[i - 1].key, items[i].key) << i;
    }
}

}  // namespace
