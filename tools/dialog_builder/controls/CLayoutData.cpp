/*
 * Keeps the dialog-level record of a designed dialog on its layer and converts it to and from a
 * serializer tree. CSerializableData handles the attached block. Reading finds the first block of
 * the tag, skips the host's leading bytes and hands the tree to Deserialize. Saving builds the
 * tree with Serialize, attaches a new block, then deletes the older blocks of the tag. CLayoutData
 * puts its fields in six groups, each value at a fixed index beside a key, and reads them back by
 * group id and index only. Texts are written as UTF-8; on reading they become characters when they
 * decode as UTF-8, and stay as their stored bytes otherwise.
 */
#include "tools/dialog_builder/controls/CLayoutData.h"

#include <climits>
#include <cstring>
#include <string>

#include "sdk/HXClassAttributes.h"
#include "sdk/HXMemory.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HostCallback.h"
#include "sdk/TXResStr.h"
#include "tools/dialog_builder/BuilderStrings.h"
#include "tools/dialog_builder/controls/CControlData.h"
#include "tools/dialog_builder/controls/ExchangeSort.h"
#include "win/TextCodec.h"

namespace RavidiDorodur::Controls {

namespace {

using KVFC::Tools::KVDataSerializer;
using Group = KVDataSerializer::CGroup;
using Value = KVDataSerializer::CValue;

// Groups of the layer record and their children.
constexpr int32_t kGroupLayoutData = 4352;
// Deserialize finds groups by these ids and values by their indexes, and saved records carry both.
// Changing an id or an index leaves that part of every older record unread.
constexpr int32_t kGroupVisual = 4353;
constexpr int32_t kGroupTables = 4354;
constexpr int32_t kGroupTable = 4355;
constexpr int32_t kGroupString = 4356;
constexpr int32_t kGroupVariables = 4357;
constexpr int32_t kGroupVariable = 4358;
constexpr int32_t kGroupCode = 4359;
constexpr int32_t kGroupResourceExport = 4360;

// Index of the default dialog title among the builder's strings; Normalize loads it only when the
// title is empty.
constexpr short kDefaultTitleIndex = 38;

// Texts are kept as the UTF-8 of their characters, so that none outside the code page is lost.
// A record of code-page bytes written before reads as it did: such bytes beyond ASCII are not
// well-formed UTF-8.
void PutText(Group* group, int32_t index, const char* key, const TXString& text) {
    // Every text this file writes passes through UTF8Form, so the form a record holds is settled
    // here, not by how the text was held in memory.
    group->SetValue(Value(group->GetContext(), UTF8Form(text)), index, key);
}

// ASCII bytes read the same either way and come back unchanged. Other bytes are decoded strictly
// as UTF-8: the first call, with no buffer, asks for the count of UTF-16 units, and the second
// fills a buffer of that size. A decode error, a count that differs between the two calls, or a
// length the call's int count cannot hold returns the bytes as they were, to be read as code-page
// text.
TXString FromStoredText(const TXString& bytes) {
    const char* chars = bytes.GetCharPtr();
    const size_t length = bytes.GetLength();
    bool ascii = true;
    for (size_t i = 0; i < length && ascii; ++i) ascii = static_cast<unsigned char>(chars[i]) < 0x80;
    if (ascii || length > INT32_MAX) return bytes;
    const auto count = static_cast<int32_t>(length);
    const int32_t units =
        Win::MultiByteToWideChar(Win::kCodePageUTF8, Win::kMultiByteErrorInvalidChars, chars, count, nullptr, 0);
    // Zero units means the bytes are not well-formed UTF-8, as with a lone byte 0xE9 ending a
    // text.
    if (units <= 0) return bytes;
    std::u16string wide(static_cast<size_t>(units), u'\0');
    if (Win::MultiByteToWideChar(Win::kCodePageUTF8, Win::kMultiByteErrorInvalidChars, chars, count, wide.data(),
                                 units) != units)
        return bytes;
    return TXString(wide.c_str());
}
void PutFlag(Group* group, int32_t index, const char* key, bool flag) {
    group->SetValue(Value(group->GetContext(), static_cast<Uint8>(flag ? 1 : 0)), index, key);
}
void PutNumber(Group* group, int32_t index, const char* key, uint32_t number) {
    group->SetValue(Value(group->GetContext(), static_cast<Uint32>(number)), index, key);
}

// Values are found by index; a missing one reads as 0 or as the empty text.
TXString GetText(const Group* group, int32_t index) {
    return group->HasValue(index) ? FromStoredText(group->GetValue(index).GetString()) : TXString();
}
// Any nonzero byte reads as true, although PutFlag only writes 0 or 1.
bool GetFlag(const Group* group, int32_t index) { return group->HasValue(index) && group->GetValue(index).GetUint8() != 0; }
uint32_t GetNumber(const Group* group, int32_t index) {
    return group->HasValue(index) ? group->GetValue(index).GetUint32() : 0;
}

}  // namespace

CSerializableData::~CSerializableData() = default;

bool CSerializableData::LoadFromObject(QNObjectHandle object, uint32_t tag) {
    QNObjectHandle block = HX_FindAuxData(gCurrentHostCallback, object, static_cast<int32_t>(tag));
    if (!block) return false;
    uint64_t size = 0;
    // The handle's size includes the host's leading bytes, which are skipped before the tree is
    // read.
    HX_GetHandleSize(gCurrentHostCallback, reinterpret_cast<HXHandle>(block), &size);
    const char* bytes = *reinterpret_cast<HXHandle>(block);
    // A block shorter than the host's bytes, or a handle without memory, is refused before any
    // field changes.
    if (size < kAuxDataHostBytes || !bytes) return false;
    KVFC::Tools::KVDataSerializer tree;
    if (!tree.LoadFromMemory(bytes + kAuxDataHostBytes, size - kAuxDataHostBytes)) return false;
    // The answer is Deserialize's. For CLayoutData it is true only when the main layout group is
    // present, even if other groups were already read.
    return Deserialize(tree);
}

bool CSerializableData::SaveToObject(QNObjectHandle object, uint32_t tag) const {
    KVFC::Tools::KVDataSerializer tree;
    Serialize(tree);
    const uint64_t size = tree.GetDataSize();
    // An empty tree attaches nothing, and the blocks already there stay.
    if (size == 0) return false;
    QNObjectHandle block = HX_NewAuxData(gCurrentHostCallback, object, static_cast<int32_t>(tag), size + kAuxDataHostBytes);
    if (!block) return false;
    // The tree is written after the host's leading bytes, at the same offset LoadFromObject reads
    // from.
    tree.SaveToMemory(*reinterpret_cast<HXHandle>(block) + kAuxDataHostBytes);
    // The host appends the new block: the older ones stand before it.
    for (int guard = 0; guard < 1 << 16; ++guard) {
        // Each pass finds the first block of the tag and deletes it, until that first block is the
        // new one, which LoadFromObject will then find first. The guard of 65536 passes ends the
        // loop if the new block never comes first.
        QNObjectHandle first = HX_FindAuxData(gCurrentHostCallback, object, static_cast<int32_t>(tag));
        if (!first || first == block) break;
        HX_DeleteAuxObject(gCurrentHostCallback, first, object);
    }
    return true;
}

// These are the texts of a new layout. Deserialize replaces them with empty texts when their group
// is present but lacks the value.
CLayoutData::CLayoutData()
    : kOKTextID("OK"),
      kOKHelpID("Accepts the dialog data."),
      kCancelTextID("Cancel"),
      kCancelHelpID("Cancels the dialog data."),
      kControlsPrefix("k"),
      kResConstPrefix("kStr_"),
      kResourceRoot("PluginModule_resource_file_kvr") {}

CLayoutData::~CLayoutData() = default;

void CLayoutData::Serialize(KVDataSerializer& tree) const {
    // The index of each value is what Deserialize reads it by; the key only names it in the tree.
    Group* data = tree.AddGroup(kGroupLayoutData, "CLayoutData");
    PutText(data, 0, "kNameID", kNameID);
    PutText(data, 1, "kTitleID", kTitleID);
    PutText(data, 2, "kOKTextID", kOKTextID);
    PutText(data, 3, "kOKHelpID", kOKHelpID);
    PutText(data, 4, "kCancelTextID", kCancelTextID);
    PutText(data, 5, "kCancelHelpID", kCancelHelpID);
    PutFlag(data, 6, "kHasHelpBoxID", kHasHelpBoxID);
    PutNumber(data, 7, "kStrStartID", kStrStartID);
    PutFlag(data, 8, "kHelpStrInTableID", kHelpStrInTableID);
    PutNumber(data, 9, "kHelpStrStartID", kHelpStrStartID);
    PutFlag(data, 10, "kResizableWidthID", kResizableWidthID);
    PutFlag(data, 11, "kResizableHeightID", kResizableHeightID);
    PutText(data, 12, "kNamespaceID", kNamespaceID);
    PutNumber(data, 13, "kLeftControlID", 0);
    PutFlag(data, 14, "kInsertResIncludesInR", kInsertResIncludesInR);
    PutFlag(data, 15, "kAltStringSupport", kAltStringSupport);

    Group* resources = tree.AddGroup(kGroupResourceExport, "ResourceExport");
    PutFlag(resources, 0, "kExportIndexedResource", kExportIndexedResource);
    PutText(resources, 1, "kResourceRoot", kResourceRoot);

    Group* visual = tree.AddGroup(kGroupVisual, "VisualProprs");
    PutFlag(visual, 0, "kShowControlIDs", kShowControlIDs);
    PutText(visual, 1, "kControlsPrefix", kControlsPrefix);
    PutText(visual, 2, "kResConstPrefix", kResConstPrefix);

    Group* code = tree.AddGroup(kGroupCode, "CLayoutData1");
    PutText(code, 0, "fPrecodeEdit", fPrecodeEdit);
    PutText(code, 1, "fFunctionsEdit", fFunctionsEdit);

    Group* tableGroup = tree.AddGroup(kGroupTables, "Tables");
    PutFlag(tableGroup, 0, "AddToDlgRes", AddToDlgRes);
    // Each table becomes a Table child holding one String child per name and constant, in vector
    // order. Deserialize rebuilds them from the groups FindGroups returns.
    for (const SStringTable& table : tables) {
        Group* t = tableGroup->AddGroup(kGroupTable, "Table");
        PutNumber(t, 0, "TableID", table.TableID);
        PutText(t, 1, "TableName", table.TableName);
        for (const auto& [name, constant] : table.strings) {
            Group* s = t->AddGroup(kGroupString, "String");
            PutText(s, 0, "Name", name);
            PutText(s, 1, "Constant", constant);
        }
    }

    Group* variableGroup = tree.AddGroup(kGroupVariables, "Variables");
    for (const SPlatformVariable& variable : variables) {
        Group* v = variableGroup->AddGroup(kGroupVariable, "Variable");
        PutText(v, 0, "Name", variable.Name);
        PutText(v, 1, "Type", variable.Type);
        PutText(v, 2, "WinValue", variable.WinValue);
        PutText(v, 3, "MacValue", variable.MacValue);
    }
}

// Groups written by earlier versions may be missing: a missing group leaves its fields as they were.
bool CLayoutData::Deserialize(const KVDataSerializer& tree) {
    // Tables and variables are emptied before any group is looked up, so a record without those
    // groups leaves them empty. The other fields keep their values when their group is missing.
    tables.clear();
    variables.clear();
    const Group* data = tree.FindGroup(kGroupLayoutData);
    // In a group that is present, a missing value still overwrites its field, with the empty text,
    // 0 or false.
    if (data) {
        kNameID = GetText(data, 0);
        kTitleID = GetText(data, 1);
        kOKTextID = GetText(data, 2);
        kOKHelpID = GetText(data, 3);
        kCancelTextID = GetText(data, 4);
        kCancelHelpID = GetText(data, 5);
        kHasHelpBoxID = GetFlag(data, 6);
        kStrStartID = GetNumber(data, 7);
        kHelpStrInTableID = GetFlag(data, 8);
        kHelpStrStartID = GetNumber(data, 9);
        kResizableWidthID = GetFlag(data, 10);
        kResizableHeightID = GetFlag(data, 11);
        kNamespaceID = GetText(data, 12);
        kInsertResIncludesInR = GetFlag(data, 14);
        kAltStringSupport = GetFlag(data, 15);
    }
    if (const Group* resources = tree.FindGroup(kGroupResourceExport)) {
        kExportIndexedResource = GetFlag(resources, 0);
        kResourceRoot = GetText(resources, 1);
    }
    if (const Group* visual = tree.FindGroup(kGroupVisual)) {
        kShowControlIDs = GetFlag(visual, 0);
        kControlsPrefix = GetText(visual, 1);
        kResConstPrefix = GetText(visual, 2);
    }
    if (const Group* code = tree.FindGroup(kGroupCode)) {
        fPrecodeEdit = GetText(code, 0);
        fFunctionsEdit = GetText(code, 1);
    }
    if (const Group* tableGroup = tree.FindGroup(kGroupTables)) {
        AddToDlgRes = GetFlag(tableGroup, 0);
        std::vector<Group*> found;
        tableGroup->FindGroups(found, kGroupTable);
        for (const Group* t : found) {
            SStringTable table;
            table.TableID = GetNumber(t, 0);
            table.TableName = GetText(t, 1);
            std::vector<Group*> strings;
            t->FindGroups(strings, kGroupString);
            for (const Group* s : strings) table.strings.emplace_back(GetText(s, 0), GetText(s, 1));
            tables.push_back(std::move(table));
        }
    }
    if (const Group* variableGroup = tree.FindGroup(kGroupVariables)) {
        std::vector<Group*> found;
        variableGroup->FindGroups(found, kGroupVariable);
        for (const Group* v : found)
            variables.push_back(SPlatformVariable{GetText(v, 0), GetText(v, 1), GetText(v, 2), GetText(v, 3)});
    }
    // Only the main group decides the answer; the others are optional.
    return data != nullptr;
}

void CLayoutData::Normalize() {
    // On the characters, as a control's name: an edit of the bytes would rebuild the name from its
    // code page and lose whatever the code page lacks.
    std::u16string name = CharactersOf(kNameID);
    // The name is rewritten only when a blank was replaced, so a name without blanks keeps the
    // TXString it had; "My Dialog" becomes "My_Dialog".
    bool blanks = false;
    for (char16_t& c : name)
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
            c = u'_';
            blanks = true;
        }
    if (blanks) kNameID = TXString(name.c_str());
    // The empty check comes after the blank replacement, so a name of blanks only, such as two
    // spaces, becomes "__" rather than "dlg".
    if (kNameID.GetLength() == 0) kNameID = "dlg";
    // A title that is not empty is never replaced.
    if (kTitleID.GetLength() == 0) LoadResourceStringInto(kTitleID, kBuilderStrings, kDefaultTitleIndex, 2);
}

void CLayoutData::LoadFromLayer(QNObjectHandle layer) {
    const int16_t variable170 = 7;
    const int32_t variable169 = 0;
    const uint8_t variable163 = 1;
    // These three variables are set before every read, whether or not the layer holds a record.
    HX_SetProgramVariable(gCurrentHostCallback, 170, &variable170);
    HX_SetProgramVariable(gCurrentHostCallback, 169, &variable169);
    HX_SetProgramVariable(gCurrentHostCallback, 163, &variable163);
    // The answer is dropped. A layer without a record, or with an unreadable one, leaves every
    // field as it was. A record lacking the main group still clears tables and variables and reads
    // its other groups.
    LoadFromObject(layer, kLayoutDataTag);
}

void CLayoutData::UseUTF8Texts() {
    // The list holds each TXString field of the class. A text field added later must join it, or
    // that field keeps its old form while the others turn to UTF-8.
    for (TXString* text : {&kNameID, &kNamespaceID, &kTitleID, &kOKTextID, &kOKHelpID, &kCancelTextID, &kCancelHelpID,
                           &kControlsPrefix, &kResConstPrefix, &fPrecodeEdit, &fFunctionsEdit, &kResourceRoot})
        *text = UTF8Form(*text);
    for (SStringTable& table : tables) {
        table.TableName = UTF8Form(table.TableName);
        for (auto& [name, constant] : table.strings) {
            name = UTF8Form(name);
            constant = UTF8Form(constant);
        }
    }
    for (SPlatformVariable& variable : variables)
        for (TXString* text : {&variable.Name, &variable.Type, &variable.WinValue, &variable.MacValue})
            *text = UTF8Form(*text);
}

bool CLayoutData::SaveToLayer(QNObjectHandle layer) const { return SaveToObject(layer, kLayoutDataTag); }

// Only checks that a block of the tag exists, not that it can be read: LoadFromObject may still
// fail on it.
bool CLayoutData::HasLayoutData(QNObjectHandle layer) {
    return HX_FindAuxData(gCurrentHostCallback, layer, static_cast<int32_t>(kLayoutDataTag)) != nullptr;
}

// The exchange sort's order by table id.
void CLayoutData::SetTables(const std::vector<SStringTable>& given) {
    tables = given;
    // Tables are ordered by TableID, and GetTables returns them in that order.
    ExchangeSort(tables, [](const SStringTable& table) { return table.TableID; });
}

}  // namespace RavidiDorodur::Controls
