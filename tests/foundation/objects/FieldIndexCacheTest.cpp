// The wrappers' name cache: a hit for every spelling the host takes for the same name, a miss for
// any other name, through growth past its first table.
#include "foundation/objects/FieldIndexCache.h"

#include <gtest/gtest.h>

#include <string>

#include "sdk/TXString.h"

namespace {

using KVFC::KVObjects::FieldIndexCache;

const int64_t* Lookup(const FieldIndexCache& cache, const char* name) {
    FieldIndexCache::Key key;
    return cache.Find(TXString(name), key);
}

void Remember(FieldIndexCache& cache, const std::string& name, int64_t index) {
    FieldIndexCache::Key key;
    const TXString text(name.c_str());
    ASSERT_EQ(cache.Find(text, key), nullptr) << name;
    cache.Add(text, key, index);
}

TEST(FieldIndexCacheTest, NamesMatchAsTheHostMatchesThem) {
    FieldIndexCache cache;
    Remember(cache, "Width", 3);
    Remember(cache, "Missing", -1);
    Remember(cache, "\xC4rger", 5);  // a byte above ASCII keeps its case
    struct Case {
        const char* name;
        int64_t expected;  // -2: not cached
    };
    const Case cases[] = {{"Width", 3},  {"WIDTH", 3},    {"wIdTh", 3},     {"Widt", -2},       {"Widths", -2},
                          {"missing", -1}, {"\xC4rger", 5}, {"\xE4rger", -2}, {"\xC4RGER", 5}, {"", -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t* found = Lookup(cache, c.name);
        if (c.expected == -2) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(*found, c.expected);
        }
    }
}

TEST(FieldIndexCacheTest, GrowsAndEmpties) {
    FieldIndexCache cache;
    for (int i = 0; i < 500; ++i) Remember(cache, "Parameter " + std::to_string(i), i);
    EXPECT_EQ(cache.Size(), 500u);
    for (int i = 0; i < 500; ++i) {
        const std::string upper = "PARAMETER " + std::to_string(i);
        const int64_t* found = Lookup(cache, upper.c_str());
        ASSERT_NE(found, nullptr) << i;
        EXPECT_EQ(*found, i);
    }
    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_EQ(Lookup(cache, "Parameter 1"), nullptr);
    Remember(cache, "Parameter 1", 7);
    EXPECT_EQ(*Lookup(cache, "parameter 1"), 7);
}

TEST(FieldIndexCacheTest, AChangedFieldListDropsEveryCacheOnce) {
    FieldIndexCache before, untouched;
    Remember(before, "Width", 3);
    Remember(untouched, "Width", 3);
    untouched.DropIfStale();
    EXPECT_EQ(untouched.Size(), 1u) << "no change, nothing dropped";
    FieldIndexCache::NoteFieldListChange();
    FieldIndexCache after;  // made after the change: current
    Remember(after, "Depth", 1);
    for (FieldIndexCache* cache : {&before, &untouched}) {
        cache->DropIfStale();
        EXPECT_EQ(cache->Size(), 0u);
        Remember(*cache, "Width", 2);
        cache->DropIfStale();
        EXPECT_EQ(*Lookup(*cache, "width"), 2) << "filled again after the change: kept";
    }
    after.DropIfStale();
    EXPECT_EQ(*Lookup(after, "DEPTH"), 1);
}

}  // namespace
