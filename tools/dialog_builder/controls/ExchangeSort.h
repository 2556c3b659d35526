// ExchangeSort: the order several builder lists are kept in, that of an exchange sort (for each
// position i, every later entry j, in order, whose key is strictly smaller than entry i's is
// swapped with entry i at once), equal keys included, without its comparison of every pair.
// Header only.
#pragma once

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <type_traits>
#include <utility>
#include <vector>

namespace RavidiDorodur::Controls {

// Orders items as the exchange sort on keyOf(item) (compared with <) leaves them. Distinct keys
// cost a sort; equal keys cost, besides, the swaps the exchange sort would make, each found
// through a tree of the smallest key under every range of positions rather than by a scan.
template <class T, class KeyOf>
void ExchangeSort(std::vector<T>& items, KeyOf keyOf);

namespace ExchangeSortDetail {

// The positions of a list of keys, with the smallest key of each range of them.
template <class Key>
class CMinimumTree {
public:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    // keys by item; at: the item at each position.
    CMinimumTree(const std::vector<Key>& keys, const std::vector<size_t>& at) : fKeys(keys), fAt(at) {
        for (fLeaves = 1; fLeaves < at.size(); fLeaves *= 2) {
        }
        fTree.assign(2 * fLeaves, kNone);
        for (size_t p = 0; p < at.size(); ++p) fTree[fLeaves + p] = p;
        for (size_t node = fLeaves - 1; node >= 1; --node) fTree[node] = Smaller(fTree[2 * node], fTree[2 * node + 1]);
    }

    // The position's item changed.
    void Update(size_t position) {
        for (size_t node = (fLeaves + position) / 2; node >= 1; node /= 2)
            fTree[node] = Smaller(fTree[2 * node], fTree[2 * node + 1]);
    }

    // The first position from `from` on whose key is strictly smaller than key, or kNone.
    size_t FirstBelow(size_t from, const Key& key) const { return FirstBelow(1, 0, fLeaves, from, key); }

private:
    size_t Smaller(size_t a, size_t b) const {
        if (a == kNone) return b;
        if (b == kNone) return a;
        return KeyAt(b) < KeyAt(a) ? b : a;
    }
    const Key& KeyAt(size_t position) const { return fKeys[fAt[position]]; }
    size_t FirstBelow(size_t node, size_t low, size_t high, size_t from, const Key& key) const {
        if (high <= from || fTree[node] == kNone || !(KeyAt(fTree[node]) < key)) return kNone;
        if (high - low == 1) return low;
        const size_t middle = low + (high - low) / 2;
        const size_t left = FirstBelow(2 * node, low, middle, from, key);
        return left != kNone ? left : FirstBelow(2 * node + 1, middle, high, from, key);
    }

    const std::vector<Key>& fKeys;
    const std::vector<size_t>& fAt;
    size_t fLeaves = 1;
    std::vector<size_t> fTree;
};

}  // namespace ExchangeSortDetail

template <class T, class KeyOf>
void ExchangeSort(std::vector<T>& items, KeyOf keyOf) {
    using Key = std::decay_t<decltype(keyOf(items.front()))>;
    const size_t n = items.size();
    if (n < 2) return;
    std::vector<Key> keys;
    keys.reserve(n);
    for (const T& item : items) keys.push_back(keyOf(item));
    std::vector<size_t> at(n);  // the item at each position
    std::iota(at.begin(), at.end(), size_t{0});
    std::sort(at.begin(), at.end(), [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });
    bool distinct = true;
    for (size_t p = 1; p < n && distinct; ++p) distinct = keys[at[p - 1]] < keys[at[p]];
    if (!distinct) {
        // Pass i carries the item at i rightwards and trades it for every later item strictly
        // smaller than the one carried; what it carries at the end is position i's.
        std::iota(at.begin(), at.end(), size_t{0});
        ExchangeSortDetail::CMinimumTree<Key> tree(keys, at);
        for (size_t i = 0; i + 1 < n; ++i) {
            size_t carried = at[i];
            for (size_t p = tree.FirstBelow(i + 1, keys[carried]); p != tree.kNone;
                 p = tree.FirstBelow(p + 1, keys[carried])) {
                std::swap(at[p], carried);
                tree.Update(p);
            }
            at[i] = carried;
            tree.Update(i);
        }
    }
    std::vector<T> sorted;
    sorted.reserve(n);
    for (size_t item : at) sorted.push_back(std::move(items[item]));
    items = std::move(sorted);
}

}  // namespace RavidiDorodur::Controls
