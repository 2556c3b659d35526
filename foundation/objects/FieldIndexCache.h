// FieldIndexCache: the field indexes a field-list wrapper has already asked the host for, by name.
// Names match as the host matches them (ASCII letters without case, up to the first zero byte);
// a lookup hashes the name once and compares bytes only on a hash match, and the names are kept
// together in one buffer, so neither a hit nor a new entry converts or allocates per call.
// Every cache is dropped when the module changes any field list (a field added to or removed from
// a format through any handler): an index remembered before the change may name another field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TXString;

namespace KVFC::KVObjects {

class FieldIndexCache {
public:
    // The cached answer for the name; null when the host was not asked yet. `key` receives what
    // Add needs to file the name without hashing it again.
    struct Key {
        uint64_t hash = 0;
        size_t length = 0;
    };
    const int64_t* Find(const TXString& name, Key& key) const;
    // Remembers the host's answer for a name Find did not know; may throw std::bad_alloc, leaving
    // the cache as it was.
    void Add(const TXString& name, const Key& key, int64_t index);
    // Empties the cache; it then answers for the field lists as they are now.
    void Clear();
    size_t Size() const { return fEntries.size(); }
    // Empties the cache when a field list changed since it was last emptied.
    void DropIfStale() {
        if (fGeneration != sGeneration) Clear();
    }
    // Called for every change of a field list the module makes.
    static void NoteFieldListChange() { ++sGeneration; }
    // Whether two names are one to the host (ASCII letters without case).
    static bool SameName(const char* a, const char* b);

private:
    struct Entry {
        uint64_t hash;
        size_t offset;  // of the name in fNames
        size_t length;
        int64_t index;
    };
    static constexpr size_t kFirstRoom = 64;
    static uint64_t HashOf(const char* name, size_t& length);
    const Entry* FindEntry(const char* name, uint64_t hash) const;
    void Place(size_t entry);

    std::vector<Entry> fEntries;
    std::vector<uint32_t> fSlots;  // open addressing over fEntries: entry + 1, 0 empty
    std::string fNames;
    uint64_t fGeneration = sGeneration;
    // Field lists change on the host's thread only, inside the handlers' lock.
    static inline uint64_t sGeneration = 0;
};

}  // namespace KVFC::KVObjects
