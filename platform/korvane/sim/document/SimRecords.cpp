/*
 * Simulates the host's record formats, records and record field values for tests. A field value is
 * a SimFieldValue whose field type picks one of four kinds; it is read and written through the
 * TextForms text forms, and values of other types are converted through those texts. Formats are
 * named document objects. Each SimFormat keeps a case-insensitive name index that is rebuilt on
 * the next lookup after any change to its fields. Records are auxiliary objects of an owner, and
 * each record keeps one value per field of its format, in the format's order. The SimRecords store
 * keeps those values in step on adding and deleting fields, counts lookups, reads and live
 * interfaces, and logs pass-through slots. The reference-counted item, record and format
 * interfaces made by InstallRecords's factories all work through that store.
 */
#include "SimRecords.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

#include "SimDocument.h"
#include "SimFiles.h"
#include "SimHost.h"
#include "SimRecordTextForms.h"
#include "SimWorksheets.h"
#include "SimXMLChars.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXObjectOperations.h"
#include "sdk/HXTraversal.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"

namespace KorvaneSim {

using TextForms::ValueKind;

// ---- values ----------------------------------------------------------------------------------

SimFieldValue SimFieldValue::Empty(int32_t fieldType) {
    // Only the field type is set, so every other member keeps the default from the type's
    // declaration.
    SimFieldValue value;
    value.fieldType = fieldType;
    return value;
}

std::string SimFieldValue::DisplayText() const {
    switch (TextForms::KindOfFieldType(fieldType)) {
        case ValueKind::kLong: return TextForms::LongText(longValue);
        case ValueKind::kBool: return TextForms::BoolText(boolValue);
        case ValueKind::kReal:
            return TextForms::IsCoordinateFieldType(fieldType) ? TextForms::CoordText(realValue)
                                                                : TextForms::RealText(realValue);
        case ValueKind::kText: break;
    }
    return text;
}

// Starts from Empty, so only the member of the type's kind is set. Any text that does not parse
// gives nullopt and no value: for type 1, "+42" gives 42, but "4.2" is refused.
std::optional<SimFieldValue> SimFieldValue::FromText(int32_t fieldType, const std::string& text) {
    SimFieldValue value = Empty(fieldType);
    switch (TextForms::KindOfFieldType(fieldType)) {
        case ValueKind::kLong:
            if (auto v = TextForms::ParseLong(text)) value.longValue = *v; else return std::nullopt;
            break;
        case ValueKind::kBool:
            if (auto v = TextForms::ParseBool(text)) value.boolValue = *v; else return std::nullopt;
            break;
        case ValueKind::kReal: {
            auto v = TextForms::IsCoordinateFieldType(fieldType) ? TextForms::ParseCoord(text) : TextForms::ParseReal(text);
            if (v) value.realValue = *v; else return std::nullopt;
            break;
        }
        case ValueKind::kText:
            // The host keeps no text its document file cannot hold.
            if (!HoldsOnlyXMLChars(text)) return std::nullopt;
            value.text = text;
            break;
    }
    return value;
}

// Within one kind, the value is only retagged, so a real moved to a coordinate type keeps its
// number as millimetres. Across kinds it goes through text and the target type's parser, so it can
// fail: long 5 to real gives "5", then 5.0; text "yes" to boolean gives true.
std::optional<SimFieldValue> SimFieldValue::ConvertTo(int32_t type) const {
    if (TextForms::KindOfFieldType(type) == TextForms::KindOfFieldType(fieldType)) {
        SimFieldValue copy = *this;
        copy.fieldType = type;
        return copy;
    }
    // A length converts by its number, not its unit.
    if (TextForms::KindOfFieldType(fieldType) == ValueKind::kReal) return FromText(type, TextForms::RealText(realValue));
    return FromText(type, DisplayText());
}

namespace {

// The count of eight-byte words a name of this length fills: 9 bytes take 2 words, and an empty
// name takes 0.
size_t WordsOf(size_t length) { return (length + 7) / 8; }

// Up to eight bytes of a name as one word, the bytes past the name zero. `name` is the whole
// name, `at` where the word starts. Built in a register from loads inside the name (a word
// stored bytewise and read back whole would stall).
inline uint64_t NameWord(const char* name, size_t length, size_t at) {
    // `count` is how many name bytes remain from `at`. Every load stays inside the name's bytes,
    // so no byte past its end is read.
    const size_t count = length - at;
    uint64_t word = 0;
    if (count >= 8) {
        std::memcpy(&word, name + at, 8);
    } else if (length >= 8) {
        // The last eight bytes of the name, shifted down past those taken before.
        std::memcpy(&word, name + length - 8, 8);
        // Worked through for an 11-byte name at 8: count is 3, so bytes 3 to 10 are loaded, and a
        // shift of 40 bits leaves bytes 8 to 10 low with zeros above.
        word >>= 8 * (8 - count);
    } else {
        // A name shorter than eight bytes is too short for one whole load, so it is gathered byte
        // by byte, byte i going to bits 8*i.
        for (size_t i = 0; i < count; ++i) word |= static_cast<uint64_t>(static_cast<unsigned char>(name[at + i])) << (8 * i);
    }
    return word;
}

// A word with its ASCII capitals made small. Per byte, with its top bit forced on, subtracting a
// bound keeps the top bit when the low seven bits reach it (no borrow crosses into the next byte).
inline uint64_t LowerWord(uint64_t word) {
    constexpr uint64_t kTop = 0x8080808080808080ull;
    const uint64_t fromA = (word | kTop) - 0x4141414141414141ull;
    const uint64_t pastZ = (word | kTop) - 0x5B5B5B5B5B5B5B5Bull;
    // Traced for 'A' (0x41): 0xC1 minus 0x41 is 0x80 (top bit on, so at least 'A'), and 0xC1 minus
    // 0x5B is 0x66 (top bit off, so not past 'Z'). The byte's own top bit is off, so the mask byte
    // is 0x80; shifted down by 2 it is 0x20, and OR gives 0x61 'a'. For 'a', 0xE1 minus 0x5B keeps
    // the top bit on, so it is left as it is. Bytes of 0x80 and up are never changed.
    const uint64_t capitals = fromA & ~pastZ & ~word & kTop;
    return word | (capitals >> 2);
}

// The hash of a name that no case of its letters changes: each word is taken without bit 5 of
// its bytes (the bit a capital and its small letter differ in). Other bytes that differ in that
// bit alone hash alike too and are told apart by the compare.
inline uint64_t NameHash(const char* name, size_t length) {
    // The seed adds the length, so names whose words match only by their zero padding still hash
    // apart. Each word is mixed in by XOR, a multiply and a shift, and the end runs one more
    // multiply and shift so that the low bits used as the slot vary.
    uint64_t hash = 0x27D4EB2F165667C5ull + length;
    for (size_t at = 0; at < length; at += 8) {
        hash = (hash ^ (NameWord(name, length, at) & ~0x2020202020202020ull)) * 0x94D049BB133111EBull;
        hash ^= hash >> 31;
    }
    hash *= 0xBF58476D1CE4E5B9ull;
    return hash ^ (hash >> 29);
}

// Whether a name in any case is the one kept in lower case (of the same length).
inline bool MatchesLower(const char* name, size_t length, const uint64_t* lower) {
    // The caller has checked that the lengths are equal. The padding bytes are zero in both words,
    // since NameWord zeroes them and LowerWord leaves zero as it is. Bytes that are not letters
    // compare exactly, so '@' and '`' do not match.
    for (size_t at = 0, k = 0; at < length; at += 8, ++k)
        if (LowerWord(NameWord(name, length, at)) != lower[k]) return false;
    return true;
}

// The slot of a name in the format's index, or the free slot its search ended on.
inline SimFormat::NameSlot& NameSlotOf(SimFormat& format, const char* name, size_t length, uint64_t hash) {
    // Linear probing: the mask needs a power-of-two slot count, which FindField's bit_ceil gives.
    // A free slot (field 0) always ends the search, since the table always has more slots than
    // fields. It must only be called after FindField has built nameSlots.
    const size_t mask = format.nameSlots.size() - 1;
    for (size_t slot = static_cast<size_t>(hash) & mask;; slot = (slot + 1) & mask) {
        SimFormat::NameSlot& there = format.nameSlots[slot];
        if (there.field == 0) return there;
        if (there.hash == hash && there.length == length && MatchesLower(name, length, format.lowerNames.data() + there.offset))
            return there;
    }
}

}  // namespace

// Gives the 1-based index of the field whose name matches in any case, or 0 when none does. The
// index is rebuilt only when nameIndexValid is false, and AddField, DeleteField and RenameField
// set it false.
int16_t SimFormat::FindField(const char* fieldName, size_t length) {
    if (!nameIndexValid) {
        // At most a quarter of the slots in use, so that a search mostly ends on its first slot;
        // the first of two fields of one name (ignoring case) wins.
        size_t total = 0;
        for (const SimField& field : fields) total += WordsOf(field.name.size());
        lowerNames.assign(total, 0);
        // Worked through with three fields: 4*3+4 is 16, already a power of two, so there are 16
        // slots for 3 names.
        nameSlots.assign(std::bit_ceil(4 * fields.size() + 4), NameSlot{});
        size_t offset = 0;
        for (size_t i = 0; i < fields.size(); ++i) {
            const std::string& name = fields[i].name;
            const uint64_t hash = NameHash(name.data(), name.size());
            NameSlot& slot = NameSlotOf(*this, name.data(), name.size(), hash);
            // A second field of the same name (ignoring case) finds the first one's slot and is
            // left out of the index: with "Width" then "width", any lookup of "WIDTH" gives 1. Its
            // words are never written and the offset is not advanced, so the space reserved for it
            // stays unused.
            if (slot.field != 0) continue;
            for (size_t at = 0, k = 0; at < name.size(); at += 8, ++k)
                lowerNames[offset + k] = LowerWord(NameWord(name.data(), name.size(), at));
            // The slot stores i + 1, so that 0 keeps meaning a free slot and matches FindField's
            // "not found".
            slot = NameSlot{hash, static_cast<uint32_t>(offset), static_cast<uint32_t>(name.size()), static_cast<int16_t>(i + 1)};
            offset += WordsOf(name.size());
        }
        nameIndexValid = true;
    }
    // Lookups after the build only hash and probe; the query name is lowered word by word in
    // MatchesLower, so it is never copied.
    return NameSlotOf(*this, fieldName, length, NameHash(fieldName, length)).field;
}

// ---- store -----------------------------------------------------------------------------------

namespace {

// The longest name, in bytes, that CreateFormat accepts.
constexpr size_t kMaxObjectName = 63;

}  // namespace

QNObjectHandle SimRecords::CreateFormat(const std::string& name) {
    // One name space over every named kind.
    SimDocument& document = GetDocument();
    // A name held by any document object, of any kind, is refused, as are an empty name and one
    // over 63 bytes. Each refusal gives nullptr and adds nothing.
    if (name.empty() || name.size() > kMaxObjectName || document.FindByName(name)) return nullptr;
    SimDrawObject format;
    format.type = SimType::kRecordFormat;
    const QNObjectHandle handle = document.Add(format);
    // The name is set after Add, since only Add yields the handle that Peek turns back into the
    // stored object.
    document.SetName(document.Peek(handle), name);
    return handle;
}

// A name held by an object of another kind gives nullptr, not that object.
QNObjectHandle SimRecords::FindFormat(const std::string& name) {
    SimDrawObject* object = GetDocument().FindByName(name);
    return object && object->type == SimType::kRecordFormat ? object->Handle() : nullptr;
}

// This and the two lookups below check the kind: an unknown handle, or one of another type, gives
// null, so callers cannot mistake a record for a format.
SimDrawObject* SimRecords::FormatObject(QNObjectHandle handle) {
    SimDrawObject* object = GetDocument().Find(handle);
    return object && object->type == SimType::kRecordFormat ? object : nullptr;
}

SimFormat* SimRecords::Format(QNObjectHandle handle) {
    SimDrawObject* object = FormatObject(handle);
    return object ? &object->formatData : nullptr;
}

SimDrawObject* SimRecords::Record(QNObjectHandle handle) {
    SimDrawObject* object = GetDocument().Find(handle);
    return object && object->type == SimType::kRecord ? object : nullptr;
}

// Returns the new field's 1-based index, or 0 when the format is missing, the name is empty or
// taken in any case, the value's type is unknown or 1 to 22 except 12 and 13 is not met, or the
// count has reached INT16_MAX, so the index always fits an int16_t. The value gives both the
// field's type and its default.
int16_t SimRecords::AddField(QNObjectHandle handle, const std::string& name, const SimFieldValue& value, bool flag) {
    SimFormat* format = Format(handle);
    if (!format || name.empty() || !TextForms::IsKnownFieldType(value.fieldType) || format->fields.size() >= INT16_MAX)
        return 0;
    if (format->FindField(name.data(), name.size()) != 0) return 0;
    format->fields.push_back(SimField{name, value.fieldType, value, false, false, flag});
    format->nameIndexValid = false;
    // Each existing record of this format gets the default appended, keeping one value per field
    // in the format's order.
    for (SimDrawObject* record : GetDocument().LiveObjectsOfType(SimType::kRecord))
        if (record->definition == handle) record->values.push_back(value);
    return static_cast<int16_t>(format->fields.size());
}

// An index outside 1 to the field count is ignored. Later fields shift down by one, in the format
// and in every record: deleting field 2 of 4 makes the old field 3 field 2. A record with fewer
// values than the index is left as it is.
void SimRecords::DeleteField(QNObjectHandle handle, int16_t index) {
    SimFormat* format = Format(handle);
    if (!format || index < 1 || static_cast<size_t>(index) > format->fields.size()) return;
    format->fields.erase(format->fields.begin() + (index - 1));
    format->nameIndexValid = false;
    for (SimDrawObject* record : GetDocument().LiveObjectsOfType(SimType::kRecord))
        if (record->definition == handle && static_cast<size_t>(index) <= record->values.size())
            record->values.erase(record->values.begin() + (index - 1));
}

// Refused when another field already holds the name in any case. Renaming a field to itself in
// another case is allowed: for "width" at index 2, "Width" finds index 2 and passes. The name's
// length is not limited here.
bool SimRecords::RenameField(QNObjectHandle handle, int16_t index, const std::string& name) {
    SimFormat* format = Format(handle);
    if (!format || name.empty() || index < 1 || static_cast<size_t>(index) > format->fields.size()) return false;
    const int16_t holder = format->FindField(name.data(), name.size());
    if (holder != 0 && holder != index) return false;
    format->fields[static_cast<size_t>(index) - 1].name = name;
    format->nameIndexValid = false;
    return true;
}

// Needs both a format and an existing owner, and gives nullptr otherwise. The values are copies of
// the defaults at this moment, so later default changes never reach this record.
QNObjectHandle SimRecords::CreateRecord(QNObjectHandle formatHandle, QNObjectHandle owner) {
    SimFormat* format = Format(formatHandle);
    SimDrawObject* ownerObject = format ? GetDocument().Find(owner) : nullptr;
    if (!ownerObject) return nullptr;
    SimDrawObject record;
    record.type = SimType::kRecord;
    record.definition = formatHandle;
    for (const SimField& field : format->fields) record.values.push_back(field.defaultValue);
    return GetDocument().AddAux(record, ownerObject);
}

// Walks the owner's auxiliary chain in order and keeps only records; an unknown owner gives an
// empty list.
std::vector<QNObjectHandle> SimRecords::RecordsOf(QNObjectHandle owner) {
    std::vector<QNObjectHandle> records;
    const SimDrawObject* object = GetDocument().Find(owner);
    for (const SimDrawObject* a = object ? object->auxFirst : nullptr; a; a = a->next)
        if (a->type == SimType::kRecord) records.push_back(const_cast<SimDrawObject*>(a)->Handle());
    return records;
}

// A record answers with its format's data. Variable 900 (visibility, one byte, tag 0) is served
// only on the format object itself. Variable 1166 is served on either, for parametric formats
// only: a length byte capped at 254, then that many bytes, so a 300-byte name gives 254. Anything
// else returns false.
bool SimRecords::ReadObjectVariable(const SimDrawObject* object, int16_t variable, HXValueBlock& block) {
    const SimDrawObject* formatObject =
        object->type == SimType::kRecord ? GetDocument().Peek(object->definition) : object;
    if (!formatObject || formatObject->type != SimType::kRecordFormat) return false;
    const SimFormat& format = formatObject->formatData;
    if (variable == 900 && object->type == SimType::kRecordFormat) {
        std::memset(block.payload, 0, sizeof block.payload);
        block.payload[0] = format.visible ? 1 : 0;
        block.tag = 0;
        return true;
    }
    if (variable == 1166 && format.parametric) {
        // The selector hands code-page bytes: the kept UTF-8 is converted here.
        const std::string text = UTF8ToCodePage(format.localizedName);
        std::memset(block.payload, 0, sizeof block.payload);
        block.payload[0] = static_cast<uint8_t>(std::min<size_t>(text.size(), 254));
        std::memcpy(block.payload + 1, text.data(), block.payload[0]);
        block.tag = kValueBlockPascalString;
        return true;
    }
    return false;
}

// Only variable 900 on a format, with tag 0, is written; any non-zero first byte makes it visible.
bool SimRecords::WriteObjectVariable(SimDrawObject* object, int16_t variable, const HXValueBlock& block) {
    if (object->type != SimType::kRecordFormat || variable != 900 || block.tag != 0) return false;
    object->formatData.visible = block.payload[0] != 0;
    return true;
}

void SimRecords::Clear() {
    // Only the counters and logs are reset; formats and records in the document stay.
    fRecordNameLookups = 0;
    fFieldReads.clear();
    fPassThroughCalls.clear();
    // Live interfaces are not forgotten: a test that leaves one alive must still be told.
}

// One store for the whole process, made on first use, which is the one every interface below
// reports to.
SimRecords& GetRecords() {
    static SimRecords records;
    return records;
}

// ---- interface objects -----------------------------------------------------------------------

namespace {

// Counted like every host object: it ends at its last release.
template <class I>
class SimCounted : public I {
public:
    // The count starts at 1, so the caller of a factory owns the first reference. The store hears
    // of each birth and end, which lets it report interfaces still alive.
    SimCounted() { GetRecords().InterfaceMade(); }
    ~SimCounted() override { GetRecords().InterfaceEnded(); }
    int32_t AddRef() override { return ++fRefCount; }
    int32_t Release() override {
        const int32_t left = --fRefCount;
        // The count is kept in a local before the delete, so the value returned never reads the
        // deleted object.
        if (left == 0) delete this;
        return left;
    }

private:
    int32_t fRefCount = 1;
};

// One value of a field. Initialize clears it to an empty value of the given type and ignores both
// flags. Every getter leaves *out unchanged when it fails.
class SimRecordItem final : public SimCounted<Korvane::IRecordItem> {
public:
    SimFieldValue value;

    void Initialize(int32_t fieldType, bool, bool) override { value = SimFieldValue::Empty(fieldType); }
    void CopyValueFrom(Korvane::IRecordItem* other) override {
        // `other` is read as a SimRecordItem without a check, so only items from this file's
        // factory may be passed.
        if (other) value = static_cast<SimRecordItem*>(other)->value;
    }
    // The value exactly (UTF-16 inside where the code page lacks a character); the narrow bytes
    // are the caller's code page's. A text the caller's string has no room for is not delivered.
    bool GetText(TXString& out) override { return AssignKeptText(out, value.DisplayText()); }
    // Numbers convert directly, and booleans give 1 or 0. Text must be a whole decimal number:
    // "12mm" as text fails.
    bool GetReal(double* out) override {
        if (!out) return false;
        switch (Kind()) {
            case ValueKind::kReal: *out = value.realValue; return true;
            case ValueKind::kLong: *out = value.longValue; return true;
            case ValueKind::kBool: *out = value.boolValue ? 1.0 : 0.0; return true;
            case ValueKind::kText: break;
        }
        auto parsed = TextForms::ParseReal(value.text);
        if (parsed) *out = *parsed;
        return parsed.has_value();
    }
    // Zero is false and anything else true; text reads as true, false, yes, no or an integer.
    bool GetBool(bool* out) override {
        if (!out) return false;
        switch (Kind()) {
            case ValueKind::kBool: *out = value.boolValue; return true;
            case ValueKind::kLong: *out = value.longValue != 0; return true;
            case ValueKind::kReal: *out = value.realValue != 0.0; return true;
            case ValueKind::kText: break;
        }
        auto parsed = TextForms::ParseBool(value.text);
        if (parsed) *out = *parsed;
        return parsed.has_value();
    }
    // Reals truncate toward zero: 2.9 gives 2 and -2.9 gives -2. Magnitudes of 2147483648 and up,
    // and NaN (the comparison is false), are refused.
    bool GetLong(int32_t* out) override {
        if (!out) return false;
        switch (Kind()) {
            case ValueKind::kLong: *out = value.longValue; return true;
            case ValueKind::kBool: *out = value.boolValue ? 1 : 0; return true;
            case ValueKind::kReal:
                if (!(std::fabs(value.realValue) < 2147483648.0)) return false;
                *out = static_cast<int32_t>(value.realValue);
                return true;
            case ValueKind::kText: break;
        }
        auto parsed = TextForms::ParseLong(value.text);
        if (parsed) *out = *parsed;
        return parsed.has_value();
    }
    bool GetAsText(TXString& out) override { return GetText(out); }
    // Bytes in the ANSI code page.
    bool SetText(const char* chars, int64_t length) override {
        // The bytes are turned into UTF-8 and then parsed by the item's type, so "12.5" into an
        // integer item fails and leaves the value unchanged.
        if (!chars || length < 0) return false;
        return SetFromString(CodePageToUTF8(std::string_view(chars, static_cast<size_t>(length))));
    }
    // A coordinate's real is taken as millimetres. An integer item takes only a whole number in
    // range: 3.0 gives 3, and 3.5 is refused. Boolean and text items refuse any real.
    bool SetReal(double v) override {
        switch (Kind()) {
            case ValueKind::kReal:
                // No text of the host's reads as an infinity or a NaN: it keeps none.
                if (!std::isfinite(v)) return false;
                value.realValue = v;
                return true;
            case ValueKind::kLong:
                if (v != std::trunc(v) || !(std::fabs(v) < 2147483648.0)) return false;
                value.longValue = static_cast<int32_t>(v);
                return true;
            default: return false;
        }
    }
    // Integer items get 1 or 0; real and text items refuse.
    bool SetBool(bool v) override {
        switch (Kind()) {
            case ValueKind::kBool: value.boolValue = v; return true;
            case ValueKind::kLong: value.longValue = v ? 1 : 0; return true;
            default: return false;
        }
    }
    // A real item takes the integer as its number, and a boolean takes non-zero as true; text
    // items refuse.
    bool SetLong(int32_t v) override {
        switch (Kind()) {
            case ValueKind::kLong: value.longValue = v; return true;
            case ValueKind::kReal: value.realValue = v; return true;
            case ValueKind::kBool: value.boolValue = v != 0; return true;
            case ValueKind::kText: break;
        }
        return false;
    }
    // The string's exact UTF-16 when it holds it; one holding a surrogate without its partner is
    // refused. The text ends at its first zero, as its UTF-16 form does, whichever form the host
    // reads it from.
    bool SetFromText(const TXString& text) override {
        std::string utf8;
        if (!ToExactUTF8(text, utf8)) return false;
        // find gives npos when there is no zero, and min then keeps the whole text; "ab\0c" keeps
        // "ab".
        utf8.resize(std::min(utf8.size(), utf8.find('\0')));
        return SetFromString(utf8);
    }
    // Each pass-through slot only logs its number and arguments under "item" and answers 0.
    int64_t PassThrough5(int64_t a, int64_t b, int64_t c) override { return Pass(5, a, b, c); }
    int64_t PassThrough9(int64_t a, int64_t b, int64_t c) override { return Pass(9, a, b, c); }
    int64_t PassThrough12(int64_t a, int64_t b, int64_t c) override { return Pass(12, a, b, c); }
    int64_t PassThrough14(int64_t a, int64_t b, int64_t c) override { return Pass(14, a, b, c); }
    int64_t PassThrough17(int64_t a, int64_t b, int64_t c) override { return Pass(17, a, b, c); }
    int64_t PassThrough20(int64_t a, int64_t b, int64_t c) override { return Pass(20, a, b, c); }
    int64_t GetPointerValue() override { return Pass(21, 0, 0, 0); }
    void GetThreeValues(int64_t* first, int64_t* second, int64_t* third) override {
        Pass(22, reinterpret_cast<int64_t>(first), reinterpret_cast<int64_t>(second), reinterpret_cast<int64_t>(third));
    }
    // Answered true so that the wrappers' write-back runs.
    bool ChangeValue() override {
        Pass(23, 0, 0, 0);
        return true;
    }
    bool ChangeValueFrom(void* data, bool flag) override {
        Pass(24, reinterpret_cast<int64_t>(data), flag, 0);
        return true;
    }

private:
    ValueKind Kind() const { return TextForms::KindOfFieldType(value.fieldType); }
    // The value is replaced only when the text parses for the item's own type, so the field type
    // never changes here.
    bool SetFromString(const std::string& text) {
        auto parsed = SimFieldValue::FromText(value.fieldType, text);
        if (!parsed) return false;
        value = *parsed;
        return true;
    }
    int64_t Pass(int slot, int64_t a, int64_t b, int64_t c) {
        GetRecords().RecordPassThrough("item", slot, a, b, c);
        return 0;
    }
};

// The common slots of records and formats; `Target` finds the format whose fields answer.
template <class I>
class SimFieldList : public SimCounted<I> {
public:
    // The interface name labels this object's entries in the pass-through log.
    explicit SimFieldList(const char* interfaceName) : fInterfaceName(interfaceName) {}

    // Writes a length byte and then up to 255 bytes of the format's name, so the buffer needs 256
    // bytes; with no format it writes length 0.
    void GetName(unsigned char* name) override {
        if (!name) return;
        SimDrawObject* format = TargetObject();
        const std::string text = format ? format->name.substr(0, 255) : std::string();
        name[0] = static_cast<unsigned char>(text.size());
        std::memcpy(name + 1, text.data(), text.size());
    }
    // AddField stops at INT16_MAX fields, so the count always fits the cast.
    int16_t GetFieldCount() override {
        SimFormat* format = TargetFormat();
        return format ? static_cast<int16_t>(format->fields.size()) : 0;
    }
    // A bad index leaves `out` untouched.
    void GetFieldName(int16_t index, TXString& out) override {
        if (SimField* field = Field(index)) out.AssignChars(field->name.data(), field->name.size());
    }
    int16_t GetFieldIndex(const TXString& name) override {
        // Counted before the lookup, so lookups that find nothing, or no format, are counted too.
        OnNameLookup();
        SimFormat* format = TargetFormat();
        return format ? format->FindField(name.GetCharPtr(), name.GetLength()) : 0;
    }
    int32_t GetFieldType(int16_t index) override {
        SimField* field = Field(index);
        return field ? field->fieldType : 0;
    }
    // A bad index leaves both outputs untouched; null outputs are skipped one by one.
    void GetFieldFlags(int16_t index, bool* first, bool* second) override {
        SimField* field = Field(index);
        if (!field) return;
        if (first) *first = field->firstFlag;
        if (second) *second = field->secondFlag;
    }
    void SetFieldFlags(int16_t index, bool first, bool second) override {
        if (SimField* field = Field(index)) {
            field->firstFlag = first;
            field->secondFlag = second;
        }
    }
    void SetFormatOption(bool option) override {
        if (SimFormat* format = TargetFormat()) format->option = option;
    }
    bool IsParametric() override {
        SimFormat* format = TargetFormat();
        return format && format->parametric;
    }
    int64_t PassThrough8(int64_t a, int64_t b, int64_t c) override { return Pass(8, a, b, c); }
    int64_t PassThrough13(int64_t a, int64_t b, int64_t c) override { return Pass(13, a, b, c); }
    int64_t PassThrough14(int64_t a, int64_t b, int64_t c) override { return Pass(14, a, b, c); }
    int64_t PassThrough15(int64_t a, int64_t b, int64_t c) override { return Pass(15, a, b, c); }
    int64_t PassThrough16(int64_t a, int64_t b, int64_t c) override { return Pass(16, a, b, c); }
    int64_t PassThrough17(int64_t a, int64_t b, int64_t c) override { return Pass(17, a, b, c); }
    int64_t PassThrough18(int64_t a, int64_t b, int64_t c) override { return Pass(18, a, b, c); }
    int64_t PassThrough19(int64_t a, int64_t b, int64_t c) override { return Pass(19, a, b, c); }

protected:
    // The format object whose fields answer; null when none.
    virtual SimDrawObject* TargetObject() = 0;
    SimFormat* TargetFormat() {
        SimDrawObject* object = TargetObject();
        return object ? &object->formatData : nullptr;
    }
    virtual void OnNameLookup() {}
    // Fields are numbered from 1; 0, negatives or indexes past the count give null.
    SimField* Field(int16_t index) {
        SimFormat* format = TargetFormat();
        if (!format || index < 1 || static_cast<size_t>(index) > format->fields.size()) return nullptr;
        return &format->fields[static_cast<size_t>(index) - 1];
    }
    int64_t Pass(int slot, int64_t a, int64_t b, int64_t c) {
        GetRecords().RecordPassThrough(fInterfaceName, slot, a, b, c);
        return 0;
    }

private:
    const char* fInterfaceName;
};

// Like CopyValueFrom, it treats any item as a SimRecordItem, so items must come from this file.
SimFieldValue* ItemValue(Korvane::IRecordItem* item) { return item ? &static_cast<SimRecordItem*>(item)->value : nullptr; }

class SimRecordInterface final : public SimFieldList<Korvane::IRecord> {
public:
    SimRecordInterface() : SimFieldList("record") {}

    // Only logged; nothing is attached.
    void AttachTwo(QNObjectHandle first, QNObjectHandle second) override {
        Pass(20, reinterpret_cast<int64_t>(first), reinterpret_cast<int64_t>(second), 0);
    }
    // A handle that is not a record attaches to nothing. The record and its format are found
    // again only after the document deleted something: until then they stay in place.
    void Attach(QNObjectHandle record) override {
        fRecord = GetRecords().Record(record) ? record : nullptr;
        Resolve();
    }
    // The read is counted before the copy. The item's whole value is replaced, field type
    // included, so the item takes the record's field type.
    bool GetFieldValue(int16_t index, Korvane::IRecordItem* item, int64_t) override {
        SimDrawObject* record = AttachedRecord();
        SimFieldValue* out = ItemValue(item);
        if (!record || !out || index < 1 || static_cast<size_t>(index) > record->values.size()) return false;
        GetRecords().CountFieldRead(record->Handle(), index);
        *out = record->values[static_cast<size_t>(index) - 1];
        return true;
    }
    // The item's value is converted to the record field's type, and a failed conversion leaves the
    // record silently unchanged: item text "abc" into an integer field changes nothing, while a
    // real 2.0 becomes 2.
    void SetFieldValue(int16_t index, Korvane::IRecordItem* item, int64_t) override {
        SimDrawObject* record = AttachedRecord();
        SimFieldValue* in = ItemValue(item);
        if (!record || !in || index < 1 || static_cast<size_t>(index) > record->values.size()) return;
        SimFieldValue& target = record->values[static_cast<size_t>(index) - 1];
        if (auto converted = in->ConvertTo(target.fieldType)) target = *converted;
    }
    int64_t PassThrough24(int64_t a, int64_t b, int64_t c) override { return Pass(24, a, b, c); }
    // Pass always answers 0, so this always answers false.
    bool QueryRecord(int64_t argument) override { return Pass(25, argument, 0, 0) != 0; }

protected:
    // The cached format pointer is used only while the document's generation matches the one
    // Resolve saw.
    SimDrawObject* TargetObject() override {
        if (fEpoch != GetDocument().Generation()) Resolve();
        return fFormatEntry;
    }
    void OnNameLookup() override { GetRecords().CountRecordNameLookup(); }

private:
    SimDrawObject* AttachedRecord() {
        if (fEpoch != GetDocument().Generation()) Resolve();
        return fRecordEntry;
    }
    // The record is checked for its kind and the format found by its definition; if the record is
    // gone, both become null.
    void Resolve() {
        SimRecords& records = GetRecords();
        fEpoch = GetDocument().Generation();
        fRecordEntry = fRecord ? records.Record(fRecord) : nullptr;
        fFormatEntry = fRecordEntry ? records.FormatObject(fRecordEntry->definition) : nullptr;
    }

    // The attached handle; the two pointers below are its cached entries, valid for generation
    // fEpoch.
    QNObjectHandle fRecord = nullptr;
    SimDrawObject* fRecordEntry = nullptr;
    SimDrawObject* fFormatEntry = nullptr;
    uint64_t fEpoch = 0;
};

class SimRecordFormatInterface final : public SimFieldList<Korvane::IRecordFormat> {
public:
    SimRecordFormatInterface() : SimFieldList("format") {}

    void AttachWithValue(int64_t value, bool flag) override { Pass(20, value, flag, 0); }
    // A taken name makes nothing and attaches to nothing.
    void Create(const unsigned char* name) override {
        // The name is a length byte followed by that many bytes. A refused name leaves fFormat
        // null, so later calls act on no format.
        fFormat = name ? GetRecords().CreateFormat(std::string(reinterpret_cast<const char*>(name + 1), name[0])) : nullptr;
    }
    // A handle of another kind attaches to nothing.
    void Attach(QNObjectHandle format) override { fFormat = GetRecords().Format(format) ? format : nullptr; }
    // Only logged, with the attached handle.
    void InvokeOperation() override { Pass(23, reinterpret_cast<int64_t>(fFormat), 0, 0); }
    // The item's value gives the new field its type and default; a null item gives 0, as the store
    // does for its own refusals.
    int16_t AddField(const TXString& name, Korvane::IRecordItem* item, bool flag) override {
        SimFieldValue* value = ItemValue(item);
        if (!value) return 0;
        return GetRecords().AddField(fFormat, std::string(name.GetCharPtr(), name.GetLength()), *value, flag);
    }
    void DeleteField(int16_t index) override { GetRecords().DeleteField(fFormat, index); }
    // The item's whole value is replaced, field type included.
    bool GetFieldDefault(int16_t index, Korvane::IRecordItem* item) override {
        SimField* field = Field(index);
        SimFieldValue* out = ItemValue(item);
        if (!field || !out) return false;
        *out = field->defaultValue;
        return true;
    }
    // The default is converted to the field's type, and a failure is ignored; records already made
    // keep their values.
    void SetFieldDefault(int16_t index, Korvane::IRecordItem* item) override {
        SimField* field = Field(index);
        SimFieldValue* in = ItemValue(item);
        if (!field || !in) return;
        if (auto converted = in->ConvertTo(field->fieldType)) field->defaultValue = *converted;
    }
    int64_t PassThrough28(int64_t a, int64_t b, int64_t c) override { return Pass(28, a, b, c); }
    // Makes a new record on each call rather than finding one; no format or owner gives nullptr.
    QNObjectHandle AttachRecord(QNObjectHandle owner) override {
        return fFormat && owner ? GetRecords().CreateRecord(fFormat, owner) : nullptr;
    }
    int64_t PassThrough30(int64_t a, int64_t b, int64_t c) override { return Pass(30, a, b, c); }

protected:
    // Looked up on every call, with no cache, so a deleted format gives null at once.
    SimDrawObject* TargetObject() override { return fFormat ? GetRecords().FormatObject(fFormat) : nullptr; }

private:
    QNObjectHandle fFormat = nullptr;
};

template <class Object, class I>
SimHost::InterfaceFactory FreshObjectFactory() {
    return [](void** out) {
        *out = static_cast<I*>(new Object());
        return 0;
    };
}

}  // namespace

// The walks, names and variables of records and formats are served with the document's
// selectors (SimDocumentSelectors), which hand the record store's handles to it.
void InstallRecords(SimHost& host) {
    // Worksheet interfaces are installed by the same call, so one call sets up both.
    InstallWorksheets(host);
    host.ProvideInterface(Korvane::IID_RecordItem, FreshObjectFactory<SimRecordItem, Korvane::IRecordItem>());
    host.ProvideInterface(Korvane::IID_Record, FreshObjectFactory<SimRecordInterface, Korvane::IRecord>());
    host.ProvideInterface(Korvane::IID_RecordFormat, FreshObjectFactory<SimRecordFormatInterface, Korvane::IRecordFormat>());
}

// Clears the store's counters and logs only: formats, records and the live-interface count are
// kept.
void ResetRecords() { GetRecords().Clear(); }

}  // namespace KorvaneSim
