// FieldIndexCache: the field indexes a field-list wrapper has already asked the host for, by name.
// Names match as the host matches them (ASCII letters without case, up to the first zero byte);
// a lookup hashes the name once (letters taken without their case bit, so a hash never converts)
// and compares only on a hash match. The table and the names (kept folded to small letters, in
// whole words) share one block, made at the first name a wrapper asks for, so neither a hit nor
// a new entry allocates per call.
// Every cache is dropped when the module changes any field list (a field added to or removed from
// a format through any handler): an index remembered before the change may name another field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class TXString;

namespace KVFC::KVObjects {

class FieldIndexCache {
public:
    FieldIndexCache() = default;
    FieldIndexCache(const FieldIndexCache&) = delete;
    FieldIndexCache& operator=(const FieldIndexCache&) = delete;
    ~FieldIndexCache() = default;

    // The cached answer for the name; null when the host was not asked yet. `key` receives what
    // Add needs to file the name without hashing it again.
    struct Key {
        uint64_t hash = 0;
        size_t length = 0;
        size_t slot = 0;     // the free slot the search ended on, where Add files the name
        uint64_t stamp = 0;  // the cache's change count then: `slot` holds while it is unchanged
    };
    const int64_t* Find(const TXString& name, Key& key) const;
    // Remembers the host's answer for a name Find did not know; may throw std::bad_alloc, leaving
    // the cache as it was.
    void Add(const TXString& name, const Key& key, int64_t index);
    // Empties the cache (keeping its block); it then answers for the field lists as they are now.
    void Clear();
    size_t Size() const { return fCount; }
    // Empties the cache when a field list changed since it was last emptied.
    void DropIfStale() {
        if (fGeneration != sGeneration) Clear();
    }
    // Called for every change of a field list the module makes.
    static void NoteFieldListChange() { ++sGeneration; }
    // Whether two names are one to the host (ASCII letters without case).
    static bool SameName(const char* a, const char* b);

private:
    // One name's entry in the open-addressed table; a hash of 0 marks a free slot (no name hashes
    // to 0).
    struct Slot {
        uint64_t hash;
        int64_t index;
        uint32_t offset;  // of the folded name in the names area, in words
        uint32_t length;  // in bytes
    };
    // At most half the slots in use keeps the probes short; a wrapper asks for tens of names, so
    // room for that many comes with the first.
    static constexpr size_t kFirstSlots = 128;
    static constexpr size_t kFirstNameWords = 128;
    // Hashes into `key` a text with a zero byte inside its own length `bound`: the name's length
    // up to that byte and its hash.
    static void HashWithZeroInside(const char* name, size_t bound, Key& key);
    static size_t WordsFor(size_t length) { return (length + 7) / 8; }
    // The names area, read and written bytewise (memcpy) as it lies in the slots' storage.
    unsigned char* NameBytes() const { return reinterpret_cast<unsigned char*>(fSlots.get() + fSlotCount); }
    static void Place(Slot* slots, size_t slotCount, const Slot& slot);
    // Moves everything into a block with at least the room given; may throw, changing nothing.
    void Regrow(size_t slotCount, size_t nameWords);

    // fSlotCount slots, then fNameWords words of names, in one allocation.
    std::unique_ptr<Slot[]> fSlots;
    size_t fSlotCount = 0;
    size_t fNameWords = 0;
    size_t fCount = 0;
    size_t fNameWordsUsed = 0;
    uint64_t fStamp = 0;  // counts the changes of the table
    uint64_t fGeneration = sGeneration;
    // Field lists change on the host's thread only, inside the handlers' lock.
    static inline uint64_t sGeneration = 0;
};

}  // namespace KVFC::KVObjects
