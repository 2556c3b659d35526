// IFC parameter lists over fuzz-made fields: the input is split at newlines into field names and
// defaults (pairs) of an IFC format and a record of it; with the list on, every parameter entry
// points at fields that exist, every name looks up to an entry, and every read stays in range.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzHost.h"
#include "SimDocument.h"
#include "SimRecords.h"
#include "foundation/objects/ClassThreadLocker.h"
#include "foundation/objects/KVRecordFormatObj.h"
#include "foundation/objects/KVRecordObj.h"

using KVFC::KVObjects::KVRecordFormatObj;
using KVFC::KVObjects::KVRecordObj;

namespace {

template <class Wrapper>
void CheckList(const Wrapper& wrapper, int64_t rawCount) {
    if (!wrapper.IsParameterListInUse()) std::abort();
    const auto& entries = wrapper.GetParamEntries();
    if (wrapper.GetFieldCount() != static_cast<int64_t>(entries.size())) std::abort();
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& entry = entries[i];
        if (entry.fNameField < 0 || entry.fNameField >= rawCount) std::abort();
        if (entry.fTypeField != entry.fNameField + 1 || entry.fValueField != entry.fNameField + 2) std::abort();
        const int64_t found = wrapper.GetFieldIndex(entry.fName);
        if (found < 0 || found >= static_cast<int64_t>(entries.size())) std::abort();
        wrapper.GetFieldType(i);
        wrapper.GetFieldValue(i);
        wrapper.GetFieldValueBool(i);
        wrapper.GetFieldValueReal(i);
    }
    if (wrapper.GetFieldName(entries.size()).GetLength() != 0) std::abort();
    if (ClassThreadLocker::GetDepthForTesting() != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < size && parts.size() < 200; ++i) {
        if (data[i] == '\n')
            parts.emplace_back();
        else
            parts.back().push_back(static_cast<char>(data[i]));
    }
    ResetFuzzHost();
    KorvaneSim::SimRecords& records = KorvaneSim::GetRecords();
    const QNObjectHandle format = records.CreateFormat("ZRT_IfcFuzzed");
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        // Types cycle through text, integer and text, so name fields usually hold text.
        const int32_t type = (i / 2) % 3 == 1 ? 1 : 4;
        auto value = KorvaneSim::SimFieldValue::FromText(type, parts[i + 1]);
        records.AddField(format, parts[i], value ? *value : KorvaneSim::SimFieldValue::Empty(type), false);
    }
    KorvaneSim::SimDrawObject owner;
    owner.type = 3;
    const QNObjectHandle record = records.CreateRecord(format, KorvaneSim::GetDocument().Add(owner));
    const int64_t rawCount = static_cast<int64_t>(records.Format(format)->fields.size());
    CheckList(KVRecordFormatObj(format, true), rawCount);
    CheckList(KVRecordObj(record, true), rawCount);
    CheckFuzzHost();
    return 0;
}
