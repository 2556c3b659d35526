#include "foundation/objects/FieldIndexCache.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "sdk/TXString.h"

namespace KVFC::KVObjects {
namespace {

inline unsigned char Folded(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;

// Eight bytes with the ASCII capitals among them made small, all at once.
inline uint64_t FoldedWord(uint64_t word) {
    const uint64_t low = word & ~kHighBits;
    const uint64_t atLeastA = low + (0x80 - 'A') * kOnes;
    const uint64_t pastZ = low + (0x80 - 'Z' - 1) * kOnes;
    const uint64_t capitals = atLeastA & ~pastZ & ~word & kHighBits;
    return word | (capitals >> 2);
}

inline uint64_t LoadWord(const void* at) {
    uint64_t word;
    std::memcpy(&word, at, 8);
    return word;
}

// The high bit of the first zero byte set (bits above it may be set too).
inline uint64_t ZeroBytes(uint64_t word) { return (word - kOnes) & ~word & kHighBits; }

// The `count` (0 to 7) bytes of a short name in one word, the rest zero, from loads that stay
// inside the name (a word copied to memory bytewise and read back would stall).
inline uint64_t ShortWord(const char* at, size_t count) {
    if (count >= 4) {
        uint32_t low, high;
        std::memcpy(&low, at, 4);
        std::memcpy(&high, at + count - 4, 4);
        return low | (static_cast<uint64_t>(high) << (8 * (count - 4)));
    }
    if (count == 0) return 0;
    const auto byte = [at](size_t i) { return static_cast<uint64_t>(static_cast<unsigned char>(at[i])) << (8 * i); };
    return byte(0) | byte(count / 2) | byte(count - 1);
}

// The last `length - at` (1 to 7) bytes of a name in one word, the rest zero: a longer name's
// last eight bytes shifted down past the bytes taken before.
inline uint64_t LastWord(const char* name, size_t length, size_t at) {
    const size_t count = length - at;
    return length >= 8 ? LoadWord(name + length - 8) >> (8 * (8 - count)) : ShortWord(name + at, count);
}

// The length of a name up to its first zero byte, looked for within `bound` bytes (the text's
// own length; its terminator follows them).
size_t LengthWithin(const char* name, size_t bound) {
    size_t at = 0;
    for (; at + 8 <= bound; at += 8)
        if (const uint64_t zeros = ZeroBytes(LoadWord(name + at))) return at + static_cast<size_t>(std::countr_zero(zeros)) / 8;
    if (at == bound) return bound;
    const uint64_t inside = (uint64_t{1} << (8 * (bound - at))) - 1;
    const uint64_t zeros = ZeroBytes(LastWord(name, bound, at)) & inside;
    return zeros ? at + static_cast<size_t>(std::countr_zero(zeros)) / 8 : bound;
}

// Whether a name matches one kept folded (of the same length).
bool MatchesKept(const unsigned char* kept, const char* name, size_t length) {
    size_t at = 0;
    for (; at + 8 <= length; at += 8)
        if (FoldedWord(LoadWord(name + at)) != LoadWord(kept + at)) return false;
    return at == length || FoldedWord(LastWord(name, length, at)) == LoadWord(kept + at);
}

}  // namespace

namespace {

// Bit 5 of every byte: the one an ASCII capital and its small letter differ in. Without it, a
// name hashes alike in any case (and so do a few other pairs of bytes, told apart on a compare).
constexpr uint64_t kCaseBits = 0x2020202020202020ull;

inline uint64_t Mix(uint64_t hash, uint64_t word) {
    hash = (hash ^ (word & ~kCaseBits)) * 0xFF51AFD7ED558CCDull;
    return hash ^ (hash >> 32);
}

// The hash of a name of `length` bytes; `zeros` gets the zero bytes found inside.
inline uint64_t HashOfWords(const char* name, size_t length, uint64_t& zeros) {
    uint64_t hash = 0x9E3779B97F4A7C15ull ^ length;
    zeros = 0;
    size_t at = 0;
    for (; at + 8 <= length; at += 8) {
        const uint64_t word = LoadWord(name + at);
        zeros |= ZeroBytes(word);
        hash = Mix(hash, word);
    }
    if (at < length) {
        const uint64_t word = LastWord(name, length, at);
        zeros |= ZeroBytes(word) & ((uint64_t{1} << (8 * (length - at))) - 1);
        hash = Mix(hash, word);
    }
    // Spread over the low bits the table's slot is taken from.
    hash *= 0xC4CEB9FE1A85EC53ull;
    hash ^= hash >> 29;
    return hash != 0 ? hash : 1;  // 0 marks a free slot
}

}  // namespace

// A text with a zero byte inside (rare): the name ends there.
void FieldIndexCache::HashWithZeroInside(const char* name, size_t bound, Key& key) {
    uint64_t zeros;
    key.length = LengthWithin(name, bound);
    key.hash = HashOfWords(name, key.length, zeros);
}

const int64_t* FieldIndexCache::Find(const TXString& name, Key& key) const {
    const char* text = name.GetCharPtr();
    // The text's own length is taken for the name's, and the loads confirm it.
    uint64_t zeros;
    key.length = name.GetLength();
    key.hash = HashOfWords(text, key.length, zeros);
    if (zeros != 0) HashWithZeroInside(text, key.length, key);
    key.stamp = fStamp;
    if (!fSlots) return nullptr;
    const size_t mask = fSlotCount - 1;
    const unsigned char* names = NameBytes();
    for (size_t at = static_cast<size_t>(key.hash) & mask;; at = (at + 1) & mask) {
        const Slot& slot = fSlots[at];
        if (slot.hash == 0) {
            key.slot = at;
            return nullptr;
        }
        if (slot.hash == key.hash && slot.length == key.length && MatchesKept(names + 8 * size_t{slot.offset}, text, key.length))
            return &slot.index;
    }
}

void FieldIndexCache::Place(Slot* slots, size_t slotCount, const Slot& slot) {
    const size_t mask = slotCount - 1;
    size_t at = static_cast<size_t>(slot.hash) & mask;
    while (slots[at].hash != 0) at = (at + 1) & mask;
    slots[at] = slot;
}

void FieldIndexCache::Regrow(size_t slotCount, size_t nameWords) {
    const size_t nameSlots = (8 * nameWords + sizeof(Slot) - 1) / sizeof(Slot);
    std::unique_ptr<Slot[]> block(new Slot[slotCount + nameSlots]);
    std::fill_n(block.get(), slotCount, Slot{});
    if (fSlots) {
        std::memcpy(block.get() + slotCount, NameBytes(), 8 * fNameWordsUsed);
        for (size_t i = 0; i < fSlotCount; ++i)
            if (fSlots[i].hash != 0) Place(block.get(), slotCount, fSlots[i]);
    }
    fSlots = std::move(block);
    fSlotCount = slotCount;
    ++fStamp;
    fNameWords = nameSlots * sizeof(Slot) / 8;
}

void FieldIndexCache::Add(const TXString& name, const Key& key, int64_t index) {
    const size_t length = key.length;
    const size_t words = WordsFor(length);
    // Everything that can fail comes before the first change.
    const bool slotsFull = (fCount + 1) * 2 > fSlotCount;
    const bool namesFull = fNameWordsUsed + words > fNameWords;
    if (slotsFull || namesFull) {
        // A name too long for the slot's fields (never filling the room) is not remembered: the
        // host is asked each time.
        if (length > UINT32_MAX || fNameWordsUsed + words > UINT32_MAX) return;
        Regrow(slotsFull ? std::max(kFirstSlots, 2 * fSlotCount) : fSlotCount,
               namesFull ? std::max({kFirstNameWords, 2 * fNameWords, fNameWordsUsed + words}) : fNameWords);
    }
    const char* text = name.GetCharPtr();
    unsigned char* kept = NameBytes() + 8 * fNameWordsUsed;
    size_t at = 0;
    for (; at + 8 <= length; at += 8) {
        const uint64_t word = FoldedWord(LoadWord(text + at));
        std::memcpy(kept + at, &word, 8);
    }
    if (at < length) {
        const uint64_t word = FoldedWord(LastWord(text, length, at));
        std::memcpy(kept + at, &word, 8);
    }
    const Slot slot{key.hash, index, static_cast<uint32_t>(fNameWordsUsed), static_cast<uint32_t>(length)};
    // Where Find's search ended, unless the table changed since.
    if (key.stamp == fStamp)
        fSlots[key.slot] = slot;
    else
        Place(fSlots.get(), fSlotCount, slot);
    fNameWordsUsed += words;
    ++fCount;
    ++fStamp;
}

void FieldIndexCache::Clear() {
    if (fSlots) std::fill_n(fSlots.get(), fSlotCount, Slot{});
    fCount = 0;
    fNameWordsUsed = 0;
    ++fStamp;
    fGeneration = sGeneration;
}

bool FieldIndexCache::SameName(const char* a, const char* b) {
    for (;; ++a, ++b) {
        if (Folded(static_cast<unsigned char>(*a)) != Folded(static_cast<unsigned char>(*b))) return false;
        if (*a == 0) return true;
    }
}

}  // namespace KVFC::KVObjects
