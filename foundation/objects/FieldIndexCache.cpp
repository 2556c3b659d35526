#include "foundation/objects/FieldIndexCache.h"

#include "sdk/TXString.h"

namespace KVFC::KVObjects {
namespace {

inline unsigned char Folded(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

}  // namespace

// FNV-1a over the folded bytes up to the first zero byte; `length` gets their count.
uint64_t FieldIndexCache::HashOf(const char* name, size_t& length) {
    uint64_t hash = 14695981039346656037ull;
    size_t n = 0;
    for (; name[n]; ++n) hash = (hash ^ Folded(static_cast<unsigned char>(name[n]))) * 1099511628211ull;
    length = n;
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
    // keeps the probes short; a wrapper asks for tens of names, so room for 32 comes at once.
    std::vector<uint32_t> slots;
    if ((fEntries.size() + 1) * 2 > fSlots.size()) slots.assign(fSlots.empty() ? 64 : fSlots.size() * 2, 0);
    if (fEntries.capacity() == 0) fEntries.reserve(32);
    fEntries.reserve(fEntries.size() + 1);
    if (fNames.capacity() < 32 * 16) fNames.reserve(32 * 16);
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
