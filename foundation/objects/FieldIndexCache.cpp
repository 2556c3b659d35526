#include "foundation/objects/FieldIndexCache.h"

#include <cstring>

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

}  // namespace

// The folded bytes up to the first zero byte, taken eight at a time and mixed by multiplication;
// `length` gets their count.
uint64_t FieldIndexCache::HashOf(const char* name, size_t& length) {
    length = std::strlen(name);
    uint64_t hash = 0x9E3779B97F4A7C15ull ^ length;
    size_t at = 0;
    for (; at + 8 <= length; at += 8) {
        uint64_t word;
        std::memcpy(&word, name + at, 8);
        hash = (hash ^ FoldedWord(word)) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 32;
    }
    if (at < length) {
        // The last eight bytes (overlapping the words taken) in one load; a shorter name byte by
        // byte, as a partial copy to memory and a word read back would stall.
        uint64_t word = 0;
        if (length >= 8) {
            std::memcpy(&word, name + length - 8, 8);
        } else {
            for (size_t i = 0; i < length; ++i) word |= static_cast<uint64_t>(static_cast<unsigned char>(name[i])) << (8 * i);
        }
        hash = (hash ^ FoldedWord(word)) * 0xFF51AFD7ED558CCDull;
    }
    // The high half depends on every byte: folded into the low bits the table's slot is taken from.
    hash ^= hash >> 32;
    hash *= 0xC4CEB9FE1A85EC53ull;
    hash ^= hash >> 29;
    return hash;
}

const FieldIndexCache::Entry* FieldIndexCache::FindEntry(const char* name, uint64_t hash) const {
    if (fSlots.empty()) return nullptr;
    const size_t mask = fSlots.size() - 1;
    for (size_t slot = static_cast<size_t>(hash) & mask;; slot = (slot + 1) & mask) {
        const uint32_t at = fSlots[slot];
        if (at == 0) return nullptr;
        const Entry& entry = fEntries[at - 1];
        if (entry.hash != hash) continue;
        const char* stored = fNames.data() + entry.offset;
        size_t i = 0;
        while (i < entry.length && Folded(static_cast<unsigned char>(stored[i])) == Folded(static_cast<unsigned char>(name[i])))
            ++i;
        if (i == entry.length && name[i] == 0) return &entry;
    }
}

const int64_t* FieldIndexCache::Find(const TXString& name, Key& key) const {
    const char* text = name.GetCharPtr();
    key.hash = HashOf(text, key.length);
    const Entry* entry = FindEntry(text, key.hash);
    return entry ? &entry->index : nullptr;
}

void FieldIndexCache::Place(size_t entry) {
    const size_t mask = fSlots.size() - 1;
    size_t slot = static_cast<size_t>(fEntries[entry].hash) & mask;
    while (fSlots[slot] != 0) slot = (slot + 1) & mask;
    fSlots[slot] = static_cast<uint32_t>(entry + 1);
}

void FieldIndexCache::Add(const TXString& name, const Key& key, int64_t index) {
    // Everything that can fail comes before the first change. At most half the slots in use
    // keeps the probes short; a wrapper asks for tens of names, so room for that many comes at once.
    std::vector<uint32_t> slots;
    if ((fEntries.size() + 1) * 2 > fSlots.size()) slots.assign(fSlots.empty() ? 2 * kFirstRoom : fSlots.size() * 2, 0);
    if (fEntries.capacity() == 0) fEntries.reserve(kFirstRoom);
    fEntries.reserve(fEntries.size() + 1);
    if (fNames.capacity() < kFirstRoom * 16) fNames.reserve(kFirstRoom * 16);
    const size_t offset = fNames.size();
    fNames.append(name.GetCharPtr(), key.length);
    fEntries.push_back({key.hash, offset, key.length, index});
    if (slots.empty()) return Place(fEntries.size() - 1);
    fSlots.swap(slots);
    for (size_t i = 0; i < fEntries.size(); ++i) Place(i);
}

void FieldIndexCache::Clear() {
    fEntries.clear();
    fSlots.clear();
    fNames.clear();
    fGeneration = sGeneration;
}

bool FieldIndexCache::SameName(const char* a, const char* b) {
    for (;; ++a, ++b) {
        if (Folded(static_cast<unsigned char>(*a)) != Folded(static_cast<unsigned char>(*b))) return false;
        if (*a == 0) return true;
    }
}

}  // namespace KVFC::KVObjects
