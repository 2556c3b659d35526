/*
 * Keeps one entry per parameter name, in a map ordered by LessNoCase, for editing several objects
 * at once. SetFirstObject clears the map and seeds it from the first object's names and value
 * texts. SetBitField marks integer entries whose bit groups are tracked. AddObject then compares
 * each further object with the stored texts and reference bits, clearing same flags and mask
 * groups. Dialog code reads and marks the flags, and WriteChangedValues copies changed values into
 * every object other than the first.
 */
#include "foundation/tools/KVSelectionSupport.h"

#include "foundation/objects/KVParametricObj.h"
#include "foundation/tools/NoCaseOrder.h"

namespace KVFC::Tools {
namespace {

using KVObjects::KVParametricObj;

// Compares text: values that differ only in case count as equal, but two spellings of one number
// do not.
bool EqualNoCase(const TXString& a, const TXString& b) { return a.CompareNoCase(b.GetCharPtr()) == 0; }

}  // namespace

KVSelectionSupport::KVSelectionSupport() : fEntries(&LessNoCase) {}

KVSelectionSupport::SParamEntry* KVSelectionSupport::Find(const TXString& name) {
    // An empty name never matches any entry.
    if (name.GetLength() == 0) return nullptr;
    auto found = fEntries.find(name);
    return found == fEntries.end() ? nullptr : &found->second;
}

const KVSelectionSupport::SParamEntry* KVSelectionSupport::Find(const TXString& name) const {
    return const_cast<KVSelectionSupport*>(this)->Find(name);
}

// ---- entries from objects ---------------------------------------------------------------------

bool KVSelectionSupport::SetFirstObject(QNObjectHandle object) {
    // The map is cleared first, so a refused object leaves no entries, and later AddObject and
    // ReadValues calls refuse as well.
    fEntries.clear();
    if (!KVParametricObj::IsParametricObject(object)) return false;
    fFirstObject = object;
    KVParametricObj parametric(object);
    const int16_t count = parametric.GetParamCount();
    for (int16_t index = 0; index < count; ++index) {
        SParamEntry entry;
        entry.name = parametric.GetParamName(index);
        entry.value = parametric.GetParamValue(index);
        // emplace keeps the first of two names that differ only in case.
        fEntries.emplace(entry.name, entry);
    }
    return true;
}

bool KVSelectionSupport::SetBitField(QNObjectHandle object, const TXString& name, const std::vector<uint32_t>& masks) {
    SParamEntry* entry = Find(name);
    if (!entry) return false;
    entry->bitField = true;
    // SetBitField belongs before the AddObject calls, because sameMask is reset here and any
    // differences found earlier would be forgotten.
    entry->referenceBits = KVParametricObj(object).GetParamLong(name);
    entry->masks = masks;
    // Every group agrees until a further object differs in it, as the whole value does.
    entry->sameMask = 0xFFFFFFFFu;
    return true;
}

bool KVSelectionSupport::AddObject(QNObjectHandle object) {
    // The first object is refused, so it is never compared with itself.
    if (!KVParametricObj::IsParametricObject(object) || object == fFirstObject || fEntries.empty()) return false;
    KVParametricObj parametric(object);
    const int16_t count = parametric.GetParamCount();
    for (int16_t index = 0; index < count; ++index) {
        SParamEntry* entry = Find(parametric.GetParamName(index));
        if (!entry) continue;
        if (!EqualNoCase(parametric.GetParamValue(index), entry->value)) entry->same = false;
        if (!entry->bitField || entry->masks.empty()) continue;
        const uint32_t value = static_cast<uint32_t>(parametric.GetParamLong(index));
        const uint32_t reference = static_cast<uint32_t>(entry->referenceBits);
        for (uint32_t group : entry->masks)
            if ((group & value) != (group & reference)) entry->sameMask &= ~group;
    }
    return true;
}

bool KVSelectionSupport::ReadValues(QNObjectHandle object) {
    if (!KVParametricObj::IsParametricObject(object) || fEntries.empty()) return false;
    KVParametricObj parametric(object);
    const int16_t count = parametric.GetParamCount();
    for (int16_t index = 0; index < count; ++index) {
        SParamEntry* entry = Find(parametric.GetParamName(index));
        if (!entry) continue;
        // Only values and reference bits are refreshed; the same and changed flags keep what they
        // held.
        entry->value = parametric.GetParamValue(index);
        if (entry->bitField) entry->referenceBits = parametric.GetParamLong(index);
    }
    return true;
}

bool KVSelectionSupport::WriteChangedValues(QNObjectHandle object) {
    if (!KVParametricObj::IsParametricObject(object) || object == fFirstObject || fEntries.empty()) return false;
    KVParametricObj parametric(object);
    bool written = false;
    for (auto& [name, entry] : fEntries) {
        const int16_t index = parametric.GetParamIndex(name);
        if (index == -1) continue;
        if (entry.bitField && !entry.masks.empty()) {
            // Each changed group takes the reference's bits, so a group of several bits (a
            // two-bit choice) gets its exact value.
            uint32_t value = static_cast<uint32_t>(parametric.GetParamLong(index));
            const uint32_t reference = static_cast<uint32_t>(entry.referenceBits);
            for (uint32_t group : entry.masks)
                if (group & entry.changedMask) value = (value & ~group) | (reference & group);
            parametric.SetParamLong(index, static_cast<int32_t>(value));
        } else if (entry.changed) {
            // Plain entries are written only when marked changed, and written reports these
            // writes.
            parametric.SetParamValue(index, entry.value);
            written = true;
        }
    }
    return written;
}

// ---- entries without objects ------------------------------------------------------------------

void KVSelectionSupport::AddParamValue(const TXString& name, const TXString& text) {
    if (SParamEntry* entry = Find(name)) {
        // A repeated name only compares: the stored text stays the first one given.
        if (!EqualNoCase(text, entry->value)) entry->same = false;
        return;
    }
    SParamEntry entry;
    entry.name = name;
    entry.value = text;
    fEntries.emplace(name, entry);
}

void KVSelectionSupport::AddParamValue(const TXString& name, int32_t value) {
    TXString text;
    text.Format("%d", value);
    AddParamValue(name, text);
}

void KVSelectionSupport::AddParamValue(const TXString& name, uint32_t value) {
    TXString text;
    // Printed through a signed cast, so 0xFFFFFFFF becomes "-1".
    text.Format("%d", static_cast<int32_t>(value));
    AddParamValue(name, text);
}

void KVSelectionSupport::AddParamValue(const TXString& name, double value) {
    TXString text;
    // Five decimals: 1.5 becomes "1.50000", and later values are compared with this text.
    text.Format("%.5f", value);
    AddParamValue(name, text);
}

void KVSelectionSupport::AddParam(const TXString& name, bool same) {
    if (SParamEntry* entry = Find(name)) {
        entry->same = same;
        return;
    }
    // A new entry made here has an empty value.
    SParamEntry entry;
    entry.name = name;
    entry.same = same;
    fEntries.emplace(name, entry);
}

bool KVSelectionSupport::AddParam(const TXString& name, const TXString& value, bool same, bool changed) {
    // Unlike the other AddParam, an existing name is left unchanged and false is answered.
    if (Find(name)) return false;
    SParamEntry entry;
    entry.name = name;
    entry.value = value;
    entry.same = same;
    entry.changed = changed;
    fEntries.emplace(name, entry);
    return true;
}

bool KVSelectionSupport::GetParamValue(const TXString& name, TXString& out) const {
    // out is emptied first, so an unknown name leaves it empty.
    out = TXString();
    const SParamEntry* entry = Find(name);
    if (!entry) return false;
    out = entry->value;
    return true;
}

bool KVSelectionSupport::SetParamValue(const TXString& name, const TXString& text) {
    if (SParamEntry* entry = Find(name)) entry->value = text;
    // True even when the name is unknown and nothing was stored.
    return true;
}

// ---- queries and marks ------------------------------------------------------------------------

bool KVSelectionSupport::HasParam(const TXString& name) const { return Find(name) != nullptr; }

bool KVSelectionSupport::QueryFlag(const SParamEntry& entry, bool flag, uint32_t mask, uint32_t bits) {
    // Example: sameMask 0xFFFFFFFC with bits 0x3 gives false, and with bits 0x4 gives true. Bits
    // 0, or a plain entry, give the bool flag.
    if (entry.bitField && bits != 0) return (bits & mask) != 0;
    return flag;
}

bool KVSelectionSupport::IsParamSame(const TXString& name, bool& same, uint32_t bits) const {
    // An unknown name reports same and answers false; IsParamChanged does the same for changed.
    same = true;
    const SParamEntry* entry = Find(name);
    if (!entry) return false;
    same = QueryFlag(*entry, entry->same, entry->sameMask, bits);
    return true;
}

bool KVSelectionSupport::IsParamChanged(const TXString& name, bool& changed, uint32_t bits) const {
    changed = true;
    const SParamEntry* entry = Find(name);
    if (!entry) return false;
    changed = QueryFlag(*entry, entry->changed, entry->changedMask, bits);
    return true;
}

bool KVSelectionSupport::GetParamChanged(const TXString& name) const {
    const SParamEntry* entry = Find(name);
    return entry && entry->changed;
}

void KVSelectionSupport::MarkFlag(SParamEntry& entry, bool& flag, uint32_t& mask, bool on, uint32_t bits) {
    flag = on;
    // The bool flag is set whatever bits are given. For a bit-field entry the bits are also added
    // to or removed from the mask.
    if (entry.bitField && bits != 0) mask = on ? (mask | bits) : (mask & ~bits);
}

bool KVSelectionSupport::SetParamSame(const TXString& name, bool same, uint32_t bits) {
    if (SParamEntry* entry = Find(name)) MarkFlag(*entry, entry->same, entry->sameMask, same, bits);
    return true;
}

bool KVSelectionSupport::SetParamChanged(const TXString& name, bool changed, uint32_t bits) {
    if (SParamEntry* entry = Find(name)) MarkFlag(*entry, entry->changed, entry->changedMask, changed, bits);
    return true;
}

}  // namespace KVFC::Tools
