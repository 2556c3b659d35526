// The wrappers' name cache: a hit for every spelling the host takes for the same name, a miss for
// any other name (also one that hashes alike), through growth past its first table and name
// room, a text with a zero byte inside, and keys kept across other changes.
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

struct LookupCase {
    const char* name;
    int64_t expected;  // -2: not cached
};

template <size_t N>
void ExpectLookups(const FieldIndexCache& cache, const LookupCase (&cases)[N]) {
    for (const LookupCase& c : cases) {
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

TEST(FieldIndexCacheTest, NamesMatchAsTheHostMatchesThem) {
    FieldIndexCache cache;
    Remember(cache, "Width", 3);
    Remember(cache, "Missing", -1);
    Remember(cache, "\xC4rger", 5);  // a byte above ASCII keeps its case
    const LookupCase cases[] = {{"Width", 3},  {"WIDTH", 3},    {"wIdTh", 3},     {"Widt", -2},       {"Widths", -2},
                          {"missing", -1}, {"\xC4rger", 5}, {"\xE4rger", -2}, {"\xC4RGER", 5}, {"", -2}};
    ExpectLookups(cache, cases);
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

// Every length around the word boundaries, and bytes that differ from a letter's case only in
// the bit the hash leaves out: the compare tells them apart.
TEST(FieldIndexCacheTest, EveryLengthAndLookAlikeBytes) {
    FieldIndexCache cache;
    const std::string letters = "AbCdEfGhIjKlMnOpQrStUvWxYz";
    for (size_t length = 1; length <= 20; ++length) Remember(cache, letters.substr(0, length), static_cast<int64_t>(length));
    for (size_t length = 1; length <= 20; ++length) {
        SCOPED_TRACE(length);
        std::string other = letters.substr(0, length);
        for (char& c : other) c = static_cast<char>(c ^ 0x20);  // every letter in the other case
        const int64_t* found = Lookup(cache, other.c_str());
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(*found, static_cast<int64_t>(length));
        other.back() = '@';  // 0x40: 'A' and '`' are 0x41 and 0x60
        EXPECT_EQ(Lookup(cache, other.c_str()), nullptr);
    }
    Remember(cache, "Size[1]", 1);
    Remember(cache, "Door 1", 2);
    // '{' and '}' differ from '[' and ']' in that bit alone, as '\x11' from '1'.
    const LookupCase cases[] = {{"SIZE[1]", 1}, {"size{1}", -2}, {"Size[\x11]", -2}, {"DOOR 1", 2}, {"door \x11", -2}};
    ExpectLookups(cache, cases);
}

// A text whose bytes stop at a zero before its length is the name up to the zero, as the host
// reads it, within a word and past the first.
TEST(FieldIndexCacheTest, ANameEndsAtItsFirstZeroByte) {
    FieldIndexCache cache;
    Remember(cache, "Wid", 1);
    Remember(cache, "Parameter 12", 2);
    const TXString shortOne("Wid\0th", 6);
    const TXString longOne("PARAMETER 12\0 and more", 23);
    FieldIndexCache::Key key;
    const int64_t* found = cache.Find(shortOne, key);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(*found, 1);
    EXPECT_EQ(key.length, 3u);
    found = cache.Find(longOne, key);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(*found, 2);
    EXPECT_EQ(key.length, 12u);
}

// Long names fill the name room before the table: it grows on its own, and every name stays.
TEST(FieldIndexCacheTest, LongNamesOutgrowTheNameRoom) {
    FieldIndexCache cache;
    const auto name = [](int i, char x) { return std::string(static_cast<size_t>(50 + i % 40), x) + std::to_string(i); };
    for (int i = 0; i < 60; ++i) Remember(cache, name(i, 'x'), i);
    EXPECT_EQ(cache.Size(), 60u);
    for (int i = 0; i < 60; ++i) {
        const std::string upper = name(i, 'X');
        const int64_t* found = Lookup(cache, upper.c_str());
        ASSERT_NE(found, nullptr) << i;
        EXPECT_EQ(*found, i);
    }
}

// A key holds the place its search ended on only while the cache is unchanged: two searches
// before their adds, or an add after the cache was emptied, still file every name.
TEST(FieldIndexCacheTest, KeysKeptAcrossOtherChanges) {
    FieldIndexCache cache;
    Remember(cache, "Width", 1);
    const TXString depth("Depth"), height("Height"), length("Length");
    FieldIndexCache::Key depthKey, heightKey, lengthKey;
    ASSERT_EQ(cache.Find(depth, depthKey), nullptr);
    ASSERT_EQ(cache.Find(height, heightKey), nullptr);
    cache.Add(depth, depthKey, 2);
    cache.Add(height, heightKey, 3);
    ASSERT_EQ(cache.Find(length, lengthKey), nullptr);
    cache.Clear();
    cache.Add(length, lengthKey, 4);
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(Lookup(cache, "Width"), nullptr);
    ASSERT_NE(Lookup(cache, "LENGTH"), nullptr);
    EXPECT_EQ(*Lookup(cache, "LENGTH"), 4);
    Remember(cache, "Depth", 5);
    Remember(cache, "Height", 6);
    for (const auto& [name, index] : {std::pair{"depth", 5}, std::pair{"height", 6}, std::pair{"length", 4}}) {
        const int64_t* found = Lookup(cache, name);
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(*found, index) << name;
    }
}

}  // namespace
