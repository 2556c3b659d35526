/*
 * Saves the active layer's dialog layout as an XML tree and rebuilds a layout from one. Export
 * writes a "LayoutData" element for the layout record and a "Controls" element with one "Control"
 * per parametric object, each keeping only the parameters that differ from a built-in default
 * table. Import checks the root, refuses a layout that would push the layer past its control
 * limit, and saves the record to the layer. It then creates the objects, fills in their
 * parameters, gives imported UUIDs that clash with the layer's fresh ones, and resets every new
 * object. The string and file entry points catch allocation failure and compare TXString's
 * failed-block count before and after, so a text that may have come out short counts as a failure.
 */
#include "tools/dialog_builder/library/xml/CXMLSerializator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <cstdint>
#include <set>
#include <string>

#include "foundation/math/KVPoint2D.h"
#include "foundation/math/KVPoint3D.h"
#include "foundation/math/KVTransformMatrix.h"
#include "foundation/objects/KVLayerObj.h"
#include "foundation/objects/KVObjectIterator.h"
#include "foundation/objects/KVParametricObj.h"
#include "foundation/tools/CProgressDlg.h"
#include "foundation/tools/CUUID.h"
#include "foundation/ui/KVAlerts.h"
#include "korvane/IBinaryFile.h"
#include "korvane/IFileChooser.h"
#include "korvane/IFileIdentifier.h"
#include "korvane/ISDK.h"
#include "sdk/HXClassAttributes.h"
#include "sdk/HXColorsClassesLayers.h"
#include "sdk/HXTraversal.h"
#include "sdk/HXVertices.h"
#include "sdk/KCOM.h"
#include "sdk/TXResStr.h"
#include "tools/dialog_builder/controls/CControlData.h"
#include "tools/dialog_builder/controls/CDBControl.h"
#include "tools/dialog_builder/controls/CLayerControlIndex.h"
#include "tools/dialog_builder/controls/CLayoutData.h"
#include "tools/dialog_builder/controls/DBControlTables.h"
#include "tools/dialog_builder/library/walks/ExportSupport.h"

namespace RavidiDorodur::Library::Serializator {

using Controls::CLayoutData;
using Korvane::IXMLNode;
using KVFC::KVObjects::KVParametricObj;

// Case-insensitive ordering for the sets and maps below, so UUIDs and names that differ only in
// case count as one key.
bool SNoCaseLess::operator()(const TXString& a, const TXString& b) const {
    return a.CompareNoCase(b.GetCharPtr()) < 0;
}

namespace {

struct SDefaultParam {
    const char* name;
    const char* value;
};

// Export leaves out a parameter whose value equals its entry here, and import fills an absent
// parameter back in from the same entry. Changing an entry therefore changes how files that lacked
// that parameter are read.
const SDefaultParam kDefaultParams[] = {
    {"__locked", "false"},
    {"type", "kStaticText"},
    {"label", ""},
    {"value", ""},
    {"bValue", "false"},
    {"helpText", ""},
    {"horzOffset", "0"},
    {"vertOffset", "0"},
    {"alignGroup", "0"},
    {"alignEdge", "kRight"},
    {"alignMode", "kResize"},
    {"visible", "true"},
    {"enabled", "true"},
    {"bindLeft", "kFixed"},
    {"bindRight", "kFixed"},
    {"bindTop", "kFixed"},
    {"bindBottom", "kFixed"},
    {"sizeToText", "true"},
    {"ctrlWidth", "16"},
    {"ctrlHeight", "16"},
    {"ctrlLinesCnt", "1"},
    {"realEditType", "kEditRealType_RealNumber"},
    {"multiSelect", "false"},
    {"margin", "1"},
    {"renderMode", "kWireframe"},
    {"viewMode", "kTopPlan"},
    {"hasFrame", "false"},
    {"isLeftCtrl", "false"},
    {"__RightUUID", ""},
    {"__BottomUUID", ""},
    {"__arrAlignments", ""},
    {"imagePICT", "false"},
    {"createCondition", ""},
    {"staticStyleType", "0"},
    {"staticTextStyle", "kRegStyle"},
    {"staticTextColor", "0:0:0"},
    {"popupResourceType", "Generic"},
};

// Texts are compared exactly: a text setting or parameter may differ from another only in case,
// or only in characters the code page spells alike.
bool SameText(const TXString& a, const TXString& b) {
    // Comparing lengths first makes texts of different lengths differ before SameCharacters is
    // consulted.
    return a.GetLength() == b.GetLength() && Controls::SameCharacters(a, b);
}

bool SameNoCase(const TXString& a, const TXString& b) { return a.EqualNoCase(b); }

// Written in upper case. ReadBoolElement accepts "TRUE" in any case, so values edited by hand
// still read back.
TXString BoolText(bool value) { return TXString(value ? "TRUE" : "FALSE"); }

TXString IntText(int32_t value) {
    TXString text;
    text.AppendInt(value);
    return text;
}

// On success the new node is adopted. On failure any node the host handed back is released, and an
// empty pointer is returned. A null parent also gives an empty pointer, so a failed parent turns
// every AddChild below it into a no-op that callers test for.
KCOMPtr<IXMLNode> AddChild(IXMLNode* parent, const char* name) {
    KCOMPtr<IXMLNode> child;
    IXMLNode* raw = nullptr;
    if (parent && parent->AddChildNode(TXString(name), &raw) == 0) child.Adopt(raw);
    else if (raw) raw->Release();
    return child;
}

KCOMPtr<IXMLNode> FindChild(IXMLNode* parent, const char* name) {
    KCOMPtr<IXMLNode> child;
    IXMLNode* raw = nullptr;
    if (parent && parent->FindChildNode(TXString(name), &raw) == 0) child.Adopt(raw);
    else if (raw) raw->Release();
    return child;
}

KCOMPtr<IXMLNode> NextSibling(IXMLNode* node) {
    KCOMPtr<IXMLNode> next;
    IXMLNode* raw = nullptr;
    if (node && node->GetNextSiblingNode(&raw) == 0) next.Adopt(raw);
    else if (raw) raw->Release();
    return next;
}

bool ReadAttribute(IXMLNode* node, const char* name, TXString& value) {
    return node && node->GetNodeAttributeValue(TXString(name), value) == 0;
}

// Calls `visit` for the first child of that name and every following sibling element.
template <class Visit>
void ForEachFrom(IXMLNode* parent, const char* firstName, Visit visit) {
    KCOMPtr<IXMLNode> current = FindChild(parent, firstName);
    while (current) {
        visit(current.Get());
        current = NextSibling(current.Get());
    }
}

// Clamps before converting so that an out-of-range double never reaches the cast. For example,
// 12.9 gives 12, -12.9 gives -12, and 3e9 gives INT32_MAX. NaN fails both comparisons and gives
// INT32_MIN.
int32_t TruncatedCoordinate(double value) {
    if (!(value > -2147483648.0)) return INT32_MIN;
    if (!(value < 2147483648.0)) return INT32_MAX;
    return static_cast<int32_t>(std::trunc(value));
}

// Reads a file's bytes as a text through the host's byte file; a size past 2 GiB is refused.
bool ReadFileText(Korvane::IFileIdentifier* file, TXString& text) {
    KCOMPtr<Korvane::IBinaryFile> bytes(Korvane::IID_BinaryFile);
    if (!bytes || bytes->Open(file, true, false, false, false) != 0) return false;
    uint64_t size = 0;
    // A size of 2^31 bytes or more is refused before any memory is reserved. A size of 0 skips the
    // read and gives an empty text and true.
    bool ok = bytes->GetFileSize(&size) == 0 && size < (uint64_t(1) << 31);
    std::string read;
    if (ok && size > 0) {
        read.resize(static_cast<size_t>(size));
        uint64_t count = size;
        ok = bytes->Read(0, &count, read.data()) == 0;
        // Read updates `count` to the bytes it delivered, so a short read trims the buffer instead
        // of leaving zeros at the end.
        read.resize(static_cast<size_t>(std::min(count, size)));
    }
    bytes->Close();
    if (!ok) return false;
    text = TXString(read.data(), read.size());
    // Accepts a text whose length equals the bytes read, or equals the bytes before the first NUL,
    // whichever is shorter; any other length gives false.
    return text.GetLength() == std::min(read.size(), std::strlen(read.c_str()));
}

TXString WithPath(short list, short index, const TXString& path) {
    TXString text = TXIndexedResStr(list, index, 2);
    text.AppendCString(path.GetCharPtr());
    return text;
}

}  // namespace

CXMLSerializator::CXMLSerializator() {
    const uint8_t on = 1;
    HX_SetProgramVariable(gCurrentHostCallback, 163, &on);
    // fDefaults is filled once from kDefaultParams, and both WriteLayout and ReadControls look
    // parameters up in it by name.
    for (const SDefaultParam& row : kDefaultParams) fDefaults.emplace(TXString(row.name), TXString(row.value));
}

CXMLSerializator::~CXMLSerializator() = default;

// ---- values ----

void CXMLSerializator::WriteBoolElement(const TXString& name, IXMLNode* parent, bool value, bool defaultValue) {
    // A value equal to its default writes no element, and reading an absent element returns that
    // same default, so the round trip holds. For example, HasHelp true writes nothing, while false
    // writes <HasHelp>FALSE</HasHelp>.
    if (SameNoCase(BoolText(value), BoolText(defaultValue))) return;
    KCOMPtr<IXMLNode> child;
    IXMLNode* raw = nullptr;
    if (parent->AddChildNode(name, &raw) == 0 && raw) {
        child.Adopt(raw);
        child->SetNodeValue(BoolText(value));
    }
}

void CXMLSerializator::WriteIntElement(const TXString& name, IXMLNode* parent, int32_t value, int32_t defaultValue) {
    // The values are compared as their decimal texts, which amounts to comparing the integers.
    if (SameNoCase(IntText(value), IntText(defaultValue))) return;
    KCOMPtr<IXMLNode> child;
    IXMLNode* raw = nullptr;
    if (parent->AddChildNode(name, &raw) == 0 && raw) {
        child.Adopt(raw);
        child->SetNodeValue(IntText(value));
    }
}

void CXMLSerializator::WriteTextElement(const TXString& name, IXMLNode* parent, const TXString& value,
                                        const TXString& defaultValue) {
    // Texts are compared exactly, so "Ok" against a default of "OK" is written out.
    if (SameText(value, defaultValue)) return;
    KCOMPtr<IXMLNode> child;
    IXMLNode* raw = nullptr;
    if (parent->AddChildNode(name, &raw) == 0 && raw) {
        child.Adopt(raw);
        child->SetNodeValue(value);
    }
}

bool CXMLSerializator::ReadBoolElement(const TXString& name, IXMLNode* parent, bool defaultValue) {
    KCOMPtr<IXMLNode> child = FindChild(parent, name.GetCharPtr());
    TXString text;
    if (!child || child->GetNodeValue(text) != 0) return defaultValue;
    // Any value other than "TRUE" in some case reads as false, so "yes" or "1" gives false. A
    // missing element, or one whose value cannot be read, gives the default.
    return text.CompareNoCase("TRUE") == 0;
}

int32_t CXMLSerializator::ReadIntElement(const TXString& name, IXMLNode* parent, int32_t defaultValue) {
    KCOMPtr<IXMLNode> child = FindChild(parent, name.GetCharPtr());
    TXString text;
    if (!child || child->GetNodeValue(text) != 0) return defaultValue;
    return text.ToInt();
}

TXString CXMLSerializator::ReadTextElement(const TXString& name, IXMLNode* parent, const TXString& defaultValue) {
    KCOMPtr<IXMLNode> child = FindChild(parent, name.GetCharPtr());
    TXString text;
    if (!child || child->GetNodeValue(text) != 0) return defaultValue;
    return text;
}

// ---- the layout record ----

void CXMLSerializator::WriteLayoutData(const CLayoutData& data, IXMLNode* node) {
    if (!node) return;
    // The defaults passed here must match those in ReadLayoutData. For example, StringsStartID
    // 11000 is omitted on write and read back as 11000; a mismatch would silently change the
    // omitted values.
    WriteTextElement("Name", node, data.kNameID, "");
    WriteTextElement("Namespace", node, data.kNamespaceID, "");
    WriteTextElement("Title", node, data.kTitleID, "");
    WriteTextElement("OKText", node, data.kOKTextID, "");
    WriteTextElement("OKHelpText", node, data.kOKHelpID, "");
    WriteTextElement("CancelText", node, data.kCancelTextID, "");
    WriteTextElement("CancelHelpText", node, data.kCancelHelpID, "");
    WriteBoolElement("HasHelp", node, data.kHasHelpBoxID, true);
    WriteBoolElement("ResizableWidth", node, data.kResizableWidthID, true);
    WriteBoolElement("ResizableHeight", node, data.kResizableHeightID, true);
    WriteIntElement("StringsStartID", node, static_cast<int32_t>(data.kStrStartID), 11000);
    WriteBoolElement("HelpStrsInTable", node, data.kHelpStrInTableID, false);
    WriteIntElement("HelpStrStartID", node, static_cast<int32_t>(data.kHelpStrStartID), 11001);
    WriteTextElement("ControlPrefix", node, data.kControlsPrefix, "k");
    WriteBoolElement("ShowControlIDs", node, data.GetShowControlIDs(), true);
    WriteBoolElement("TablesAddToDlgRes", node, data.AddToDlgRes, false);
    WriteBoolElement("ExportXMLinDV", node, data.GetExportXMLInScript(), true);
    WriteBoolElement("ExportResourcesInR", node, data.GetInsertResIncludes(), true);
    WriteTextElement("ResurseConstantPrefix", node, data.kResConstPrefix, "kStr_");
    WriteTextElement("Precode", node, data.fPrecodeEdit, "");
    WriteTextElement("Functions", node, data.fFunctionsEdit, "");
    WriteBoolElement("AltStringSupport", node, data.kAltStringSupport, false);
    WriteTextElement("ResourceRoot", node, data.kResourceRoot, "");

    // A "ResTables" element appears only when there is at least one table. Each Table carries ID
    // and Name attributes and a "Values" child with one "Value" per string. The Constant attribute
    // is written only when the constant is not empty.
    const std::vector<Controls::SStringTable> tables = data.GetTables();
    if (!tables.empty()) {
        KCOMPtr<IXMLNode> tablesNode = AddChild(node, "ResTables");
        for (const Controls::SStringTable& table : tables) {
            KCOMPtr<IXMLNode> tableNode = AddChild(tablesNode.Get(), "Table");
            if (!tableNode) continue;
            tableNode->SetNodeAttributeValue("ID", IntText(static_cast<int32_t>(table.TableID)));
            tableNode->SetNodeAttributeValue("Name", table.TableName);
            KCOMPtr<IXMLNode> values = AddChild(tableNode.Get(), "Values");
            for (const auto& [name, constant] : table.strings) {
                KCOMPtr<IXMLNode> value = AddChild(values.Get(), "Value");
                if (!value) continue;
                value->SetNodeValue(name);
                if (constant.GetLength() > 0) value->SetNodeAttributeValue("Constant", constant);
            }
        }
    }
    const std::vector<Controls::SPlatformVariable> variables = data.GetVariables();
    if (!variables.empty()) {
        KCOMPtr<IXMLNode> varsNode = AddChild(node, "Vars");
        for (const Controls::SPlatformVariable& variable : variables) {
            // Variables with an empty Name are skipped. WinValue and MacValue are written only
            // when they are not empty, and a missing one reads back as "".
            if (variable.Name.GetLength() == 0) continue;
            KCOMPtr<IXMLNode> varNode = AddChild(varsNode.Get(), "Var");
            if (!varNode) continue;
            auto text = [&](const char* name, const TXString& value) {
                if (KCOMPtr<IXMLNode> child = AddChild(varNode.Get(), name)) child->SetNodeValue(value);
            };
            text("Name", variable.Name);
            text("Type", variable.Type);
            if (variable.WinValue.GetLength() > 0) text("WinValue", variable.WinValue);
            if (variable.MacValue.GetLength() > 0) text("MacValue", variable.MacValue);
        }
    }
}

void CXMLSerializator::ReadLayoutData(CLayoutData& data, IXMLNode* node) {
    // Every missing element reads as the same default that WriteLayoutData omits, so a sparse file
    // yields a complete record.
    data.kNameID = ReadTextElement("Name", node, "");
    data.kNamespaceID = ReadTextElement("Namespace", node, "");
    data.kTitleID = ReadTextElement("Title", node, "");
    data.kOKTextID = ReadTextElement("OKText", node, "");
    data.kOKHelpID = ReadTextElement("OKHelpText", node, "");
    data.kCancelTextID = ReadTextElement("CancelText", node, "");
    data.kCancelHelpID = ReadTextElement("CancelHelpText", node, "");
    data.kHasHelpBoxID = ReadBoolElement("HasHelp", node, true);
    data.kResizableWidthID = ReadBoolElement("ResizableWidth", node, true);
    data.kResizableHeightID = ReadBoolElement("ResizableHeight", node, true);
    data.kStrStartID = static_cast<uint32_t>(ReadIntElement("StringsStartID", node, 11000));
    data.kHelpStrInTableID = ReadBoolElement("HelpStrsInTable", node, false);
    data.kHelpStrStartID = static_cast<uint32_t>(ReadIntElement("HelpStrStartID", node, 11001));
    data.kControlsPrefix = ReadTextElement("ControlPrefix", node, "k");
    data.SetShowControlIDs(ReadBoolElement("ShowControlIDs", node, true));
    data.AddToDlgRes = ReadBoolElement("TablesAddToDlgRes", node, false);
    data.SetExportXMLInScript(ReadBoolElement("ExportXMLinDV", node, true));
    data.SetInsertResIncludes(ReadBoolElement("ExportResourcesInR", node, true));
    data.kResConstPrefix = ReadTextElement("ResurseConstantPrefix", node, "kStr_");
    data.fPrecodeEdit = ReadTextElement("Precode", node, "");
    data.fFunctionsEdit = ReadTextElement("Functions", node, "");
    data.kAltStringSupport = ReadBoolElement("AltStringSupport", node, false);
    data.kResourceRoot = ReadTextElement("ResourceRoot", node, "");

    // The tables are replaced only when "ResTables" is present; without it, `data` keeps whatever
    // tables it had.
    if (KCOMPtr<IXMLNode> tablesNode = FindChild(node, "ResTables")) {
        std::vector<Controls::SStringTable> tables;
        ForEachFrom(tablesNode.Get(), "Table", [&](IXMLNode* tableNode) {
            Controls::SStringTable table;
            TXString id;
            // A table without an ID attribute keeps the default TableID of SStringTable; a Name
            // that cannot be read leaves TableName as constructed.
            if (ReadAttribute(tableNode, "ID", id)) table.TableID = static_cast<uint32_t>(id.ToInt());
            ReadAttribute(tableNode, "Name", table.TableName);
            if (KCOMPtr<IXMLNode> values = FindChild(tableNode, "Values"))
                ForEachFrom(values.Get(), "Value", [&](IXMLNode* value) {
                    TXString name;
                    TXString constant;
                    value->GetNodeValue(name);
                    ReadAttribute(value, "Constant", constant);
                    table.strings.emplace_back(name, constant);
                });
            tables.push_back(std::move(table));
        });
        data.SetTables(tables);
    }
    if (KCOMPtr<IXMLNode> varsNode = FindChild(node, "Vars")) {
        std::vector<Controls::SPlatformVariable> variables;
        ForEachFrom(varsNode.Get(), "Var", [&](IXMLNode* varNode) {
            Controls::SPlatformVariable variable;
            variable.Name = ReadTextElement("Name", varNode, "");
            variable.Type = ReadTextElement("Type", varNode, "");
            variable.WinValue = ReadTextElement("WinValue", varNode, "");
            variable.MacValue = ReadTextElement("MacValue", varNode, "");
            // On read, a variable is kept only when both Name and Type are non-empty.
            if (variable.Name.GetLength() > 0 && variable.Type.GetLength() > 0) variables.push_back(variable);
        });
        data.SetVariables(variables);
    }
}

// ---- the tree ----

bool CXMLSerializator::WriteLayout(Korvane::IXMLDocumentFile* document) {
    if (!document) return false;
    // The record is loaded fresh from the active layer and normalized, so the file reflects the
    // layer rather than any layout being edited.
    const QNObjectHandle layer = KVFC::KVObjects::KVLayerObj::GetActiveLayer();
    CLayoutData data;
    data.LoadFromLayer(layer);
    data.Normalize();
    if (document->CreateNewDocument("RavidiDorodur") != 0) return false;
    KCOMPtr<IXMLNode> root;
    {
        IXMLNode* raw = nullptr;
        if (document->GetRootNode(&raw) != 0 || !raw) return false;
        root.Adopt(raw);
    }
    if (KCOMPtr<IXMLNode> layoutNode = AddChild(root.Get(), "LayoutData")) WriteLayoutData(data, layoutNode.Get());
    KCOMPtr<IXMLNode> controls = AddChild(root.Get(), "Controls");
    // When the Controls element cannot be added, the document still counts as written, holding
    // only the layout record.
    if (!controls) return true;
    for (KVFC::KVObjects::KVObjectIterator it = KVFC::KVObjects::KVLayerObj(layer).GetMemberIterator(); *it; ++it) {
        // Every parametric object on the layer is written, whatever its kind. Its name attribute
        // lets ReadControls create the same kind again.
        if (!KVParametricObj::IsParametricObject(*it)) continue;
        KVParametricObj object(*it);
        KCOMPtr<IXMLNode> control = AddChild(controls.Get(), "Control");
        if (!control) continue;
        TransformMatrix matrix{};
        HX_GetEntityMatrix(gCurrentHostCallback, *it, &matrix);
        control->SetNodeAttributeValue("name", object.GetUniversalName());
        // Only the matrix's offsets are stored, truncated toward zero, so a control at x = 12.7 is
        // written as "12".
        control->SetNodeAttributeValue("x", IntText(TruncatedCoordinate(matrix.xOff)));
        control->SetNodeAttributeValue("y", IntText(TruncatedCoordinate(matrix.yOff)));
        const int16_t count = object.GetParamCount();
        for (int16_t i = 0; i < count; ++i) {
            const TXString name = object.GetParamName(i);
            const TXString value = object.GetParamValue(i);
            auto found = fDefaults.find(name);
            if (found != fDefaults.end()) {
                // Text parameters must match their default exactly to be left out. Other
                // parameters match without regard to case, so "KRIGHT" counts as the default
                // "kRight".
                const bool exact = object.GetParamType(i) == kFieldText;
                if (exact ? SameText(value, found->second) : SameNoCase(value, found->second)) continue;
            }
            KCOMPtr<IXMLNode> parameter = AddChild(control.Get(), "Parameter");
            if (!parameter) continue;
            parameter->SetNodeAttributeValue("Name", name);
            parameter->SetNodeValue(value);
        }
    }
    return true;
}

bool CXMLSerializator::ReadLayout(Korvane::IXMLDocumentFile* document, const TXString& sourceName) {
    // Cleared first so that ReadFile never reports the counts of an earlier, refused import.
    fRefusedCounts.reset();
    if (!document) return false;
    KCOMPtr<IXMLNode> root;
    {
        IXMLNode* raw = nullptr;
        if (document->GetRootNode(&raw) != 0 || !raw) return false;
        root.Adopt(raw);
    }
    TXString rootName;
    // The root name is compared without regard to case, and a file with a different root is
    // refused before anything changes.
    if (root->GetNodeName(rootName) != 0 || rootName.CompareNoCase("RavidiDorodur") != 0) return false;
    KCOMPtr<IXMLNode> layoutNode = FindChild(root.Get(), "LayoutData");
    if (!layoutNode) return false;

    // A layout the layer cannot hold is refused before the layer changes or any control is made.
    KCOMPtr<IXMLNode> controls = FindChild(root.Get(), "Controls");
    if (controls && !FitsLayer(controls.Get())) return false;

    CLayoutData data;
    ReadLayoutData(data, layoutNode.Get());
    const int32_t sourceNumber = sourceName.ToInt();
    // Indexed resources are turned on only when the source name is a number of 1 or more that
    // equals the layout's StringsStartID. For example, a script with the base name "11000" and
    // StringsStartID 11000 gives true, and "11001" gives false.
    data.kExportIndexedResource = sourceNumber >= 1 && static_cast<uint32_t>(sourceNumber) == data.kStrStartID;
    data.Normalize();
    // A record the layer could not take is a failed import, not a layout of defaults.
    if (!data.SaveToLayer(KVFC::KVObjects::KVLayerObj::GetActiveLayer())) return false;

    if (controls) ReadControls(controls.Get());
    return true;
}

// Counts what the import would make (every element from the first "Control" on, as ReadControls
// makes them) with the controls already on the layer: both whole, for the alert that names them.
bool CXMLSerializator::FitsLayer(IXMLNode* controls) {
    // onLayer counts only control objects already on the layer. inLayout counts every element from
    // the first "Control" on, as ReadControls makes them. A total exactly equal to
    // kMaxLayerControls still fits.
    SControlCounts counts;
    for (KVFC::KVObjects::KVObjectIterator it =
             KVFC::KVObjects::KVLayerObj(KVFC::KVObjects::KVLayerObj::GetActiveLayer()).GetMemberIterator();
         *it; ++it)
        if (KVParametricObj::IsParametricObject(*it, Controls::kControlObjectName)) ++counts.onLayer;
    for (KCOMPtr<IXMLNode> current = FindChild(controls, "Control"); current; current = NextSibling(current.Get()))
        ++counts.inLayout;
    if (counts.onLayer + counts.inLayout <= Controls::kMaxLayerControls) return true;
    // The counts are kept only when the layout is refused, so ReadFile can show the specific alert
    // with numbers.
    fRefusedCounts = counts;
    return false;
}

void CXMLSerializator::ReadControls(IXMLNode* controls) {
    const QNObjectHandle layer = KVFC::KVObjects::KVLayerObj::GetActiveLayer();
    // The UUIDs of the controls already on the layer: an imported one that repeats one of them
    // is renamed, with every imported reference to it.
    std::set<TXString, SNoCaseLess> existingUUIDs;
    // Only control objects contribute UUIDs here; other parametric objects on the layer are not
    // considered.
    for (KVFC::KVObjects::KVObjectIterator it = KVFC::KVObjects::KVLayerObj(layer).GetMemberIterator(); *it; ++it)
        if (KVParametricObj::IsParametricObject(*it, Controls::kControlObjectName)) {
            const TXString uuid = KVParametricObj(*it).GetParamString(TXString("__UUID"));
            if (uuid.GetLength() > 0) existingUUIDs.insert(uuid);
        }

    KVFC::Tools::CProgressDlg progress;
    progress.Open("Importing Layout", false);
    progress.SetMessage("Importing the Controls...");
    progress.BeginPhase(10, 2);

    // One slot per "Control" element, null where the host could not make the object, so every
    // element keeps its own object in the second pass.
    std::vector<QNObjectHandle> created;
    std::map<TXString, QNObjectHandle, SNoCaseLess> firstOfName;
    // The first pass only creates and places objects. The first object of each name is made new at
    // the origin, and later ones of that name are duplicates of it, added to the layer. A missing
    // name attribute means a control, and a missing x or y means 0.
    ForEachFrom(controls, "Control", [&](IXMLNode* element) {
        TXString name;
        if (!ReadAttribute(element, "name", name)) name = Controls::kControlObjectName;
        TXString text;
        const double x = ReadAttribute(element, "x", text) ? text.ToReal() : 0.0;
        const double y = ReadAttribute(element, "y", text) ? text.ToReal() : 0.0;
        QNObjectHandle object = nullptr;
        auto first = firstOfName.find(name);
        if (first == firstOfName.end()) {
            KVParametricObj made(name, KVFC::Math::KVPoint2D(0, 0), 0.0);
            object = made.GetHandle();
            if (object) firstOfName.emplace(name, object);
        } else if (gSDK) {
            object = gSDK->DuplicateObject(first->second);
            if (object) gSDK->AddObjectToContainer(object, layer);
        }
        // The placement matrix is set on every object that was made, including the first of its
        // name, moving it from the origin to x and y.
        if (object && gSDK) {
            const KVFC::Math::KVTransformMatrix matrix(KVFC::Math::KVPoint3D(x, y, 0));
            gSDK->SetObjectMatrix(object, matrix.GetTransformMatrix());
        }
        // A null slot is pushed too, so slot k keeps belonging to the k-th element.
        created.push_back(object);
    });
    progress.Step();

    size_t k = 0;
    // The second pass walks the same elements in the same order as the first, and `k` pairs each
    // one with its slot. Elements whose object could not be made are skipped.
    ForEachFrom(controls, "Control", [&](IXMLNode* element) {
        if (k >= created.size()) return;
        const QNObjectHandle handle = created[k++];
        if (!handle) return;
        std::map<TXString, TXString, SNoCaseLess> values;
        ForEachFrom(element, "Parameter", [&](IXMLNode* parameter) {
            TXString name;
            TXString value;
            if (ReadAttribute(parameter, "Name", name) && parameter->GetNodeValue(value) == 0)
                values.emplace(name, value);
        });
        KVParametricObj object(handle);
        const int16_t count = object.GetParamCount();
        // For each parameter of the object, the XML value is used if present, else the
        // default-table value, else the parameter is left as the object was made. For example, a
        // control with no "visible" Parameter gets "true".
        for (int16_t j = 0; j < count; ++j) {
            const TXString name = object.GetParamName(j);
            TXString value;
            if (auto found = values.find(name); found != values.end())
                value = found->second;
            else if (auto fallback = fDefaults.find(name); fallback != fDefaults.end())
                value = fallback->second;
            else
                continue;
            const int32_t type = object.GetParamType(j);
            // A coordinate value without a unit mark gets "mm" appended, so "25" becomes "25mm". A
            // value containing '"', '\'' or 'm' is left as written.
            if ((type == kFieldCoordDisp || type == kFieldCoordLocX || type == kFieldCoordLocY) &&
                value.FindChar('"') < 0 && value.FindChar('\'') < 0 && value.FindChar('m') < 0)
                value.AppendCString("mm");
            const TXString current = object.GetParamValue(j);
            // Only values that differ from the current one are written. Text parameters go through
            // WriteExactText, and the rest through SetParamValue.
            const bool same = type == kFieldText ? SameText(value, current) : SameNoCase(value, current);
            if (!same) {
                if (type == kFieldText)
                    Controls::WriteExactText(object, name, value);
                else
                    object.SetParamValue(j, value);
            }
        }
    });

    // Imported UUIDs that repeat one on the layer get fresh ones, and the imported references
    // follow them.
    std::map<TXString, TXString, SNoCaseLess> renamed;
    for (QNObjectHandle handle : created) {
        if (!handle || !KVParametricObj::IsParametricObject(handle, Controls::kControlObjectName)) continue;
        KVParametricObj object(handle);
        const TXString uuid = object.GetParamString(TXString("__UUID"));
        // A UUID is renamed only when it clashes with one already on the layer and has not been
        // mapped yet, so each clashing UUID gets exactly one fresh value.
        if (uuid.GetLength() == 0 || existingUUIDs.count(uuid) == 0 || renamed.count(uuid) != 0) continue;
        const TXString fresh = KVFC::Tools::CUUID().ToString();
        renamed.emplace(uuid, fresh);
        object.SetParamString(TXString("__UUID"), fresh);
    }
    if (!renamed.empty()) {
        for (QNObjectHandle handle : created) {
            if (!handle) continue;
            const bool control = KVParametricObj::IsParametricObject(handle, Controls::kControlObjectName);
            const bool link = KVParametricObj::IsParametricObject(handle, Controls::kLinkObjectName);
            if (!control && !link) continue;
            KVParametricObj object(handle);
            static const char* const kControlFields[] = {"__RightUUID", "__BottomUUID"};
            static const char* const kLinkFields[] = {"ParentObj", "RelatedObj"};
            // Controls keep their neighbour references in __RightUUID and __BottomUUID, and links
            // keep theirs in ParentObj and RelatedObj. Each reference to a renamed UUID is
            // rewritten through the same map, matching without regard to case.
            for (const char* field : control ? kControlFields : kLinkFields) {
                auto found = renamed.find(object.GetParamString(TXString(field)));
                if (found != renamed.end()) object.SetParamString(TXString(field), found->second);
            }
        }
    }
    progress.Step();
    progress.EndPhase();

    // The regenerations keep names, UUIDs and ids unique through one index of the layer.
    std::vector<QNObjectHandle> queued;
    for (QNObjectHandle handle : created)
        if (handle && KVParametricObj::IsParametricObject(handle, Controls::kControlObjectName)) queued.push_back(handle);
    // Begin is given the new controls before the ResetObject loop below, which runs the
    // regenerations the index is meant for.
    Controls::CLayerControlIndex::Begin(layer, queued);

    progress.SetMessage("Resetting the Imported Controls...");
    progress.BeginPhase(90, static_cast<int32_t>(created.size()));
    for (QNObjectHandle handle : created) {
        // Every created object is reset, not just the controls, and the progress bar steps once
        // for each slot, null ones included.
        if (handle) KVFC::KVObjects::KVObject::ResetObject(handle);
        progress.Step();
    }
    progress.EndPhase();
    progress.Close();
}

// ---- texts ----

bool CXMLSerializator::ExportToString(TXString& text) {
    try {
        // An allocation failure anywhere in the write leaves `text` empty and returns false
        // instead of throwing to the caller.
        return WriteString(text);
    } catch (const std::bad_alloc&) {
        text.Clear();
        return false;
    }
}

bool CXMLSerializator::WriteString(TXString& text) {
    text.Clear();
    // A text that lost a block to a failed allocation would write a shortened value.
    const uint64_t lostBefore = TXString::FailedBlockRequests();
    KCOMPtr<Korvane::IXMLDocumentFile> document(Korvane::IID_XMLDocumentFile);
    // A rise in the failed-block count during WriteLayout means some value may have been written
    // short, so the document is not serialized.
    if (!document || !WriteLayout(document.Get()) || TXString::FailedBlockRequests() != lostBefore) return false;
    CStringXMLData buffer;
    if (document->WriteToBuffer(&buffer, 0) != 0) return false;
    text = buffer.GetString();
    // The copy must keep the buffer's full length, and no block may have failed meanwhile;
    // otherwise `text` is cleared.
    if (text.GetLength() == buffer.GetString().GetLength() && TXString::FailedBlockRequests() == lostBefore) return true;
    text.Clear();
    return false;
}

bool CXMLSerializator::ImportFromString(const TXString& xml, const TXString& sourceName) {
    KCOMPtr<Korvane::IXMLDocumentFile> document(Korvane::IID_XMLDocumentFile);
    if (!document) return false;
    // The buffer reads from `xml` as the parser pulls the document; sourceName then decides the
    // indexed-resource setting in ReadLayout.
    CStringXMLData buffer(&xml);
    if (document->ReadFromBuffer(&buffer, 0) != 0) return false;
    return ReadLayout(document.Get(), sourceName);
}

bool CXMLSerializator::ExtractScriptBlock(const TXString& script, bool python, TXString& xml) {
    xml.Clear();
    const int64_t begin = script.Find("<BEGIN_XML>");
    const int64_t end = script.Find("<END_XML>");
    // The end marker must follow the begin marker; one before it would give a negative length.
    if (begin < 0 || end <= 0 || end <= begin) return false;
    // The piece starts one character past the begin marker's '<', and the search below skips the
    // rest of the marker to the first tag of the XML. The piece ends just before "<END_XML>".
    TXString piece = script.Mid(static_cast<size_t>(begin + 1), static_cast<size_t>(end - begin - 1));
    const int64_t open = piece.FindChar('<');
    if (open < 0) return false;
    piece.Delete(0, static_cast<size_t>(open));
    if (piece.GetLength() == 0) return false;
    if (python) {
        // Each line's "# " prefix goes with its line break, so continued texts keep no blank.
        piece.Replace("\r\n# ", "\r\n");
        piece.Replace("\n# ", "\n");
        piece.Replace("\r# ", "\r");
        piece.Replace("#", "");
        piece.Replace("%NUM", "#");
    }
    // Braces are stored as %LB and %RB in both script forms and are restored last.
    piece.Replace("%LB", "{");
    piece.Replace("%RB", "}");
    xml = piece;
    return xml.GetLength() == piece.GetLength();
}

// ---- files ----

void CXMLSerializator::ExportToFile() {
    try {
        // An allocation failure during the export becomes a critical alert rather than an
        // exception leaving the command.
        WriteFile();
    } catch (const std::bad_alloc&) {
        KVFC::KVUI::AlertCritical(TXIndexedResStr(kXMLStrings, kXMLExportFailed, 2), "");
    }
}

void CXMLSerializator::WriteFile() {
    CLayoutData data;
    data.LoadFromLayer(KVFC::KVObjects::KVLayerObj::GetActiveLayer());
    data.Normalize();
    KCOMPtr<Korvane::IFileChooser> chooser(Korvane::IID_FileChooser);
    if (!chooser) return;
    // The save dialog proposes the layout's name, with "xml" as the extension and filter.
    chooser->SetDefaultFileName(data.kNameID);
    chooser->SetDefaultExtension("xml");
    chooser->SetTitle(TXIndexedResStr(kXMLStrings, kXMLExportTitle, 2));
    chooser->AddFilter("xml", TXIndexedResStr(kXMLStrings, kXMLExportFilter, 2));
    chooser->EndFilters();
    chooser->SetFlag(false);
    if (chooser->RunSaveDialog() != 0) return;
    KCOMPtr<Korvane::IFileIdentifier> file;
    {
        Korvane::IFileIdentifier* raw = nullptr;
        if (chooser->GetSelectedFile(0, &raw) != 0 || !raw) {
            if (raw) raw->Release();
            return;
        }
        file.Adopt(raw);
    }
    if (DVExporter::RefuseReadOnly(file.Get())) return;
    // The path is captured before writing, so a failure alert can name the file.
    const TXString path = DVExporter::FullPathOf(file.Get());
    // A text that lost a block to a failed allocation would write a shortened value.
    const uint64_t lostBefore = TXString::FailedBlockRequests();
    KCOMPtr<Korvane::IXMLDocumentFile> document(Korvane::IID_XMLDocumentFile);
    // The conditions short-circuit, so the file is written only after the layout built completely
    // and no string block failed. Otherwise the target is never touched.
    const bool written = document && WriteLayout(document.Get()) && TXString::FailedBlockRequests() == lostBefore &&
                         document->WriteToFile(file.Get(), 0) == 0;
    if (written)
        KVFC::KVUI::AlertInform(TXIndexedResStr(kXMLStrings, kXMLExportWritten, 2), "", false);
    else
        KVFC::KVUI::AlertCritical(WithPath(kXMLStrings, kXMLExportFailed, path), "");
}

void CXMLSerializator::ImportFromFile() {
    // Document updates stay off for the whole import and are turned back on even after an
    // allocation failure; the selection is cleared first.
    HX_EnableDocumentUpdates(gCurrentHostCallback, false);
    try {
        ReadFile();
    } catch (const std::bad_alloc&) {
        KVFC::KVUI::AlertCritical(TXIndexedResStr(kXMLStrings, kXMLImportFailed, 2),
                                  TXIndexedResStr(kXMLStrings, kXMLImportAdvice, 2));
    }
    HX_DeselectAll(gCurrentHostCallback);
    HX_EnableDocumentUpdates(gCurrentHostCallback, true);
}

void CXMLSerializator::ReadFile() {
    KCOMPtr<Korvane::IFileChooser> chooser(Korvane::IID_FileChooser);
    KCOMPtr<Korvane::IFileIdentifier> file;
    if (chooser) {
        chooser->SetTitle(TXIndexedResStr(kXMLStrings, kXMLImportTitle, 2));
        // The extension decides the path. "xml" is read directly with an empty source name. "dv"
        // and "py" have the block cut out of the script and use the file's base name as the source
        // name. Any other extension leaves ok false and ends in the failure alert.
        chooser->AddFilter("xml;dv;py", TXIndexedResStr(kXMLStrings, kXMLImportFilter, 2));
        chooser->EndFilters();
        chooser->SetFlag(false);
        Korvane::IFileIdentifier* raw = nullptr;
        if (chooser->RunOpenDialog() == 0 && chooser->GetSelectedFile(0, &raw) == 0 && raw)
            file.Adopt(raw);
        else if (raw)
            raw->Release();
    }
    if (file) {
        // A text that lost a block to a failed allocation leaves the import incomplete.
        const uint64_t lostBefore = TXString::FailedBlockRequests();
        bool ok = false;
        TXString extension;
        file->GetFileExtension(extension);
        KCOMPtr<Korvane::IXMLDocumentFile> document(Korvane::IID_XMLDocumentFile);
        if (document) {
            if (extension.CompareNoCase("xml") == 0) {
                ok = document->ReadFromFile(file.Get()) == 0 && ReadLayout(document.Get(), "");
            } else if (extension.CompareNoCase("dv") == 0 || extension.CompareNoCase("py") == 0) {
                TXString baseName;
                TXString script;
                TXString xml;
                file->GetFileBaseName(baseName);
                if (ReadFileText(file.Get(), script) &&
                    ExtractScriptBlock(script, extension.CompareNoCase("py") == 0, xml)) {
                    CStringXMLData buffer(&xml);
                    ok = document->ReadFromBuffer(&buffer, 0) == 0 && ReadLayout(document.Get(), baseName);
                }
            }
        }
        // A refused layout gets the alert with the limit and the two counts. Any other failure, or
        // a successful import during which a string block failed, gets the general alert with the
        // path.
        if (!ok && fRefusedCounts) {
            // The layout is sound, but too large for the layer: say so, with the numbers.
            using KVFC::KVUI::AlertCountText;
            TXString text;
            text.Format(TXIndexedResStr(kXMLStrings, kXMLImportTooManyControls, 2).GetCharPtr(),
                        AlertCountText(static_cast<int64_t>(Controls::kMaxLayerControls)).c_str(),
                        AlertCountText(static_cast<int64_t>(fRefusedCounts->inLayout)).c_str(),
                        AlertCountText(static_cast<int64_t>(fRefusedCounts->onLayer)).c_str());
            KVFC::KVUI::AlertCritical(text, "");
        } else if (!ok || TXString::FailedBlockRequests() != lostBefore) {
            KVFC::KVUI::AlertCritical(WithPath(kXMLStrings, kXMLImportFailed, DVExporter::FullPathOf(file.Get())),
                                      TXIndexedResStr(kXMLStrings, kXMLImportAdvice, 2));
        }
    }
}

}  // namespace RavidiDorodur::Library::Serializator
