/*
 * Shows the properties of extensions as rows of a two-column Name/Value list. Before the dialog
 * runs, the caller passes class ids to the setters; each setter queries its interface and keeps
 * one reference, which is released by the next call to that setter or by the destructor. When the
 * content is initialized, the list gets its columns and then one section of rows for each
 * extension held, in the order menu, parametric, tool, function library. Rows the list refuses are
 * counted and reported through a single alert at the end. The number-to-text helpers turn
 * enumerated values into constant names, or into an "Unknown (n)" text when no name matches.
 */
#include "tools/utilities/module_inspector/CExtensionPropertiesDlg.h"

#include <utility>

#include "foundation/ui/KVListBrowserCtrl.h"
#include "sdk/KCOM.h"
#include "sdk/TXStringArray.h"
#include "tools/utilities/module_inspector/ExtensionKinds.h"

namespace ShowModules {

namespace {

// Formats one int32 into a new text; it builds both row values and indexed row names such as
// "Item[3].title".
TXString FormattedNumber(const char* format, int32_t value) {
    TXString text;
    text.Format(format, value);
    return text;
}

// Any nonzero byte reads "TRUE", so 2 shows the same as 1.
TXString Flag(uint8_t value) { return value ? "TRUE" : "FALSE"; }

// Numbered names: "prefix" + names[n], or the fallback formatted with the number.
TXString NameOf(int32_t value, std::initializer_list<std::pair<int32_t, const char*>> names, const char* prefix,
                const char* fallback) {
    // A linear search in which the first matching pair wins. For example,
    // ParametricSubTypeText(20) gives "kParametricSubType_Rectangular", while 25 matches nothing
    // and falls through to "Unknown (25)".
    for (const auto& [number, name] : names) {
        if (number == value) {
            TXString text(prefix);
            text += name;
            return text;
        }
    }
    return FormattedNumber(fallback, value);
}


// Releases the reference held and clears the member before querying, so a query that does not
// answer kKCOMOk leaves the member null rather than pointing at the object just released.
template <class I>
void Take(I*& member, const KVIID& classID) {
    if (member) member->Release();
    member = nullptr;
    void* out = nullptr;
    if (KCOMQueryInterface(classID, &out) == kKCOMOk) member = static_cast<I*>(out);
}

template <class I>
void Drop(I*& member) {
    // The member is cleared before Release is called, so it never holds a pointer to an object
    // that has already been let go.
    if (member) std::exchange(member, nullptr)->Release();
}

}  // namespace

CExtensionPropertiesDlg::CExtensionPropertiesDlg() = default;

CExtensionPropertiesDlg::~CExtensionPropertiesDlg() {
    Drop(fLibrary);
    Drop(fTool);
    Drop(fParametric);
    Drop(fMenu);
}

// Calling a setter again replaces the earlier extension of that kind; the dialog holds at most one
// extension of each of the four kinds.
void CExtensionPropertiesDlg::SetMenuExtension(const KVIID& classID) { Take(fMenu, classID); }
void CExtensionPropertiesDlg::SetParametricExtension(const KVIID& classID) { Take(fParametric, classID); }
void CExtensionPropertiesDlg::SetToolExtension(const KVIID& classID) { Take(fTool, classID); }
void CExtensionPropertiesDlg::SetFunctionLibrary(const KVIID& classID) { Take(fLibrary, classID); }

bool CExtensionPropertiesDlg::CreateDialogLayout() { return CreateDialogLayoutFromRsrc(kLayoutID); }

void CExtensionPropertiesDlg::OnInitializeContent() {
    // The base class's content is set up first. Without the property list, nothing is shown and no
    // alert is raised.
    KVDialog::OnInitializeContent();
    KVFC::KVUI::KVListBrowserCtrl* list = GetListBrowserCtrlByID(kPropertyList);
    if (!list) return;
    list->AddColumn("Name", 200);
    list->AddColumn("Value", 500);
    // A section is written only for a kind whose query succeeded, so several kinds can share the
    // list one after another.
    if (fMenu) ShowMenuProperties();
    if (fParametric) ShowParametricProperties();
    if (fTool) ShowToolProperties();
    if (fLibrary) ShowFunctionLibraryProperties();
    // All refused rows are reported together and the count is then reset, so a later
    // initialization starts again from zero.
    KVFC::KVUI::KVListBrowserCtrl::AlertRowsNotShown(fRowsNotShown);
    fRowsNotShown = 0;
}

void CExtensionPropertiesDlg::AddPropertyRow(const TXString& name, const TXString& value) {
    KVFC::KVUI::KVListBrowserCtrl* list = GetListBrowserCtrlByID(kPropertyList);
    if (!list) return;
    const int32_t row = list->AddRow(name, 0);
    // A negative row means the list did not take the row; the row is counted for the alert and its
    // value is dropped.
    if (row < 0) {
        ++fRowsNotShown;
        return;
    }
    // The name sits in column 0 (set by AddRow); the value goes into column 1 of the same row.
    list->GetItem(row, 1).SetItemText(value);
}

void CExtensionPropertiesDlg::AddPropertyRowNumber(const TXString& name, int32_t value) {
    AddPropertyRow(name, FormattedNumber("%d", value));
}

TXString CExtensionPropertiesDlg::MenuChunkTypeText(int32_t type) {
    // These names are complete, so the prefix is empty.
    return NameOf(type, {{0, "eMenuChunkType_Regular"}, {1, "eMenuChunkType_Dynamic"}, {2, "eMenuChunkType_DynamicVariable"}},
                  "", "Unknown (%d)");
}

TXString CExtensionPropertiesDlg::ParametricSubTypeText(int32_t subType) {
    return NameOf(subType, {{0, "Point"}, {10, "Linear"}, {20, "Rectangular"}, {30, "2DPath"}, {40, "3DPath"}, {50, "Custom"}},
                  "kParametricSubType_", "Unknown (%d)");
}

TXString CExtensionPropertiesDlg::FieldTypeText(int32_t fieldType) {
    // Numbers 12 and 13 have no entry here, so they fall through to the fallback text.
    return NameOf(fieldType,
                  {{1, "LongInt"}, {2, "Boolean"}, {3, "Real"}, {4, "Text"}, {5, "Calculation"}, {6, "Handle"},
                   {7, "CoordDisp"}, {8, "PopUp"}, {9, "Radio"}, {10, "CoordLocX"}, {11, "CoordLocY"},
                   {14, "StaticText"}, {15, "ControlPoint"}, {16, "DimStdPopUp"}, {17, "PrecisionPopUp"},
                   {18, "ClassesPopup"}, {19, "LayersPopup"}, {20, "Angle"}, {21, "Area"}, {22, "Volume"}},
                  "kField", "Unkonwn (%d)");
}

TXString CExtensionPropertiesDlg::ToolTypeText(int32_t toolType) {
    return NameOf(toolType,
                  {{0, "Normal"}, {1, "DefaultPoint"}, {2, "DefaultLine"}, {3, "DefaultBox"}, {4, "Default2DPath"},
                   {5, "Default3DPath"}},
                  "eExtensionToolType_", "Unknown (%d)");
}

TXString CExtensionPropertiesDlg::BarDisplayText(int32_t barDisplay) {
    // The name comes from BarDisplayName; when it gives none, the raw number is shown as unknown.
    const char* name = BarDisplayName(barDisplay);
    if (!name) return FormattedNumber("Unknown (%d)", barDisplay);
    TXString text("kToolBarDisplay_");
    text += name;
    return text;
}

TXString CExtensionPropertiesDlg::FunctionParamTypeText(int32_t type) {
    static constexpr const char* kNames[] = {
        nullptr, "kIntegerArgType", "kIntegerVarArgType", "kLongArgType", "kLongVarArgType", "kRealArgType",
        "kRealVarArgType", "kAngleArgType", "kDistanceArgType", "kPointArgType", "kGlobalPointArgType",
        "kGlobalPointVarArgType", "k3DPointArgType", "k3DPointVarArgType", "kVectorArgType", "kVectorVarArgType",
        "kBooleanArgType", "kBooleanVarArgType", "kStringArgType", "kStringVarArgType", "kCharArgType",
        "kCharVarArgType", "kCharDynarrayArgType", "kCharDynarrayVarArgType", "kCharArrayVarArgType",
        "kHandleArgType", "kHandleVarArgType", "kColorArgType", "kColorVarArgType", "kStyleArgType",
        "kPointRecArgType", "kPointRecVarArgType", "kPoint3DRecArgType", "kPoint3DRecVarArgType",
        "kRGBColorRecArgType", "kRGBColorRecVarArgType", "kProcedureArgType", "kFunctionkArgType", nullptr, nullptr,
        "kIntegerInOutArgType", "kLongInOutArgType", "kBooleanInOutArgType", "kRealInOutArgType",
        "kHandleInOutArgType", "kStringInOutArgType", "kCharDynarrayInOutArgType", "kGlobalPointInOutArgType",
        "kVectorInOutArgType"};
    // The number is always shown in parentheses, and the name is added only when the index lies in
    // the table and its entry is not null. For example, 5 gives "(5) kRealArgType", while 0, 38,
    // 39 and anything from 49 up give just "(n) ".
    TXString text = FormattedNumber("(%d) ", type);
    if (type >= 0 && type < static_cast<int32_t>(std::size(kNames)) && kNames[type]) text += kNames[type];
    return text;
}

void CExtensionPropertiesDlg::ShowMenuProperties() {
    AddPropertyRow("Title", fMenu->GetTitle());
    AddPropertyRow("Category", fMenu->GetCategory());
    AddPropertyRow("HelpText", fMenu->GetHelpText());
    AddPropertyRow("ContextualHelpID", fMenu->GetContextualHelp(-1));
    // Zero-initialized, so a getter that writes nothing shows 0.
    int16_t needs = 0, needsNot = 0, created = 0, modified = 0, retired = 0;
    fMenu->GetNeedsFlags(&needs, &needsNot);
    fMenu->GetVersionInfo(&created, &modified, &retired);
    // Passed through uint16_t, so a negative flag word shows unsigned (-1 shows as 65535); the
    // version numbers below are shown signed.
    AddPropertyRow("Flags: Needs", FormattedNumber("%d", static_cast<uint16_t>(needs)));
    AddPropertyRow("Flags: Needs Not", FormattedNumber("%d", static_cast<uint16_t>(needsNot)));
    AddPropertyRow("Version: Created", FormattedNumber("%d", created));
    AddPropertyRow("Version: Modified", FormattedNumber("%d", modified));
    AddPropertyRow("Version: Retired", FormattedNumber("%d", retired));

    // Each provider sink found is released once its rows are written; the cast relies on the sink
    // answering for the interface id that was asked.
    if (Korvane::Extension::IEventSink* sink = fMenu->GetEventSink(Korvane::Extension::IID_MenuChunkProvider)) {
        auto* provider = static_cast<Korvane::Extension::IMenuChunk2Provider*>(sink);
        AddPropertyRow("--- IMenuChunk2Provider --------------------", TXString());
        AddPropertyRow("Type", MenuChunkTypeText(provider->GetChunkType()));
        const uint64_t count = provider->GetItemCount();
        for (uint64_t i = 0; i < count; ++i) {
            // The index is narrowed to int32 for both the provider's getters and the row labels.
            const int32_t index = static_cast<int32_t>(i);
            AddPropertyRow(FormattedNumber("Item[%d].title", index), provider->GetItemText(index));
            AddPropertyRow(FormattedNumber("Item[%d].helpID", index), provider->GetItemContextualHelp(index));
            AddPropertyRow(FormattedNumber("Item[%d].help", index), provider->GetItemHelpText(index));
        }
        provider->Release();
    }
    // Queried separately from the provider above, so both sections can appear, one or neither.
    if (Korvane::Extension::IEventSink* sink = fMenu->GetEventSink(Korvane::Extension::IID_MenuChunkProviderFirst)) {
        auto* provider = static_cast<Korvane::Extension::IMenuChunkProvider*>(sink);
        AddPropertyRow("--- IMenuChunkProvider --------------------", TXString());
        const uint64_t count = provider->GetItemCount();
        for (uint64_t i = 0; i < count; ++i) {
            const int32_t index = static_cast<int32_t>(i);
            AddPropertyRow(FormattedNumber("    Item[%d].title", index), provider->GetItemText(index));
            AddPropertyRow(FormattedNumber("    Item[%d].helpID", index), provider->GetItemContextualHelp(index));
        }
        provider->Release();
    }
}

void CExtensionPropertiesDlg::ShowParametricProperties() {
    AddPropertyRow("LocalizedName", fParametric->GetLocalizedName());
    AddPropertyRow("ObjectType", ParametricSubTypeText(fParametric->GetSubType()));
    uint8_t onMove = 0, onRotate = 0, onEdge = 0, noBreak = 0, halfBreak = 0, hideCaps = 0;
    fParametric->GetResetFlags(&onMove, &onRotate);
    fParametric->GetWallInsertFlags(&onEdge, &noBreak, &halfBreak, &hideCaps);
    AddPropertyRow("OnMove", Flag(onMove));
    AddPropertyRow("OnRotate", Flag(onRotate));
    AddPropertyRow("No Break;", Flag(noBreak));
    AddPropertyRow("Half Break", Flag(halfBreak));
    AddPropertyRow("Hide Caps", Flag(hideCaps));

    Korvane::Extension::IEventSink* sink = fParametric->GetEventSink(Korvane::Extension::IID_ParametricParamsProvider);
    // Without a parameters provider the section ends with the flag rows.
    if (!sink) return;
    auto* provider = static_cast<Korvane::Extension::IParametricParamsProvider*>(sink);
    AddPropertyRow("--- IParametricParamsProvider --------------------", TXString());
    const uint64_t count = provider->GetParamCount();
    for (uint64_t i = 0; i < count; ++i) {
        AddPropertyRow(FormattedNumber("Param[%d] -----", static_cast<int32_t>(i)), TXString());
        TXString universalName;
        int32_t fieldType = 0;
        // Output arguments start empty or zero, so a parameter the provider does not describe
        // shows blanks and field type 0, which reads as unknown.
        provider->GetParamInfo(i, universalName, fieldType);
        AddPropertyRow("  UniversalName", universalName);
        AddPropertyRow("  Type", FieldTypeText(fieldType));
        AddPropertyRow("  Name", provider->GetParamLocalizedName(i));
        TXString imperial, metric;
        provider->GetParamDefaultImperial(i, imperial);
        provider->GetParamDefaultMetric(i, metric);
        AddPropertyRow("  Def value (Imperial)", imperial);
        AddPropertyRow("  Def value (Metric)", metric);
        TXStringArray universalNames(0, 10), displayNames(0, 10);
        provider->GetParamChoices(i, universalNames, displayNames);
        // The choice rows follow the display names; a longer universal-name list has its extra
        // entries left out.
        for (size_t j = 0; j < displayNames.GetSize(); ++j) {
            const int32_t choice = static_cast<int32_t>(j);
            // A choice without a universal name shows an empty text.
            AddPropertyRow(FormattedNumber("      choice[%d].universal_name", choice),
                           j < universalNames.GetSize() ? universalNames.GetAt(j) : TXString());
            AddPropertyRow(FormattedNumber("      choice[%d].display_name", choice), displayNames.GetAt(j));
        }
    }
    provider->Release();
}

void CExtensionPropertiesDlg::ShowToolProperties() {
    AddPropertyRow("Type", ToolTypeText(fTool->GetToolType()));
    AddPropertyRow("Title", fTool->GetTitle());
    AddPropertyRow("Category", fTool->GetCategory());
    AddPropertyRow("HelpText", fTool->GetHelpText());
    AddPropertyRow("Message", fTool->GetMessage());
    AddPropertyRow("ContextualHelpID", fTool->GetContextualHelpID());
    AddPropertyRow("ParametricName", fTool->GetParametricName());
    // Pairs of row name and flag value, each shown as 1 or 0.
    const std::pair<const char*, bool> flags[] = {
        {"PickAndUpdate", fTool->GetPickAndUpdate()},     {"NeedScreenPlane", fTool->GetNeedsScreenPlane()},
        {"Need3DProjection", fTool->GetNeeds3DProjection()}, {"Use2DCursor", fTool->GetUse2DCursor()},
        {"ConstrainCursor", fTool->GetConstrainCursor()}, {"NeedPerspective", fTool->GetNeedPerspective()},
        {"ShowScreenHints", fTool->GetShowScreenHints()}, {"NeedsPlanarContext", fTool->GetNeedsPlanarContext()}};
    for (const auto& [name, value] : flags) AddPropertyRow(name, FormattedNumber("%d", value ? 1 : 0));
    AddPropertyRow("WaitMoveDistance", FormattedNumber("%d", fTool->GetWaitMoveDistance()));
    AddPropertyRow("ConstraintFlags", FormattedNumber("%d", fTool->GetConstraintFlags()));
    AddPropertyRow("BarDisplay", BarDisplayText(fTool->GetBarDisplay()));
    AddPropertyRow("MinimumCompatibleVersion", FormattedNumber("%d", fTool->GetMinCompatibleVersion()));
    int16_t created = 0, modified = 0, retired = 0;
    fTool->GetVersionInfo(&created, &modified, &retired);
    // Shown as unsigned 16-bit numbers, so -1 appears as 65535.
    AddPropertyRow("Version: Created", FormattedNumber("%d", static_cast<uint16_t>(created)));
    AddPropertyRow("Version: Modified", FormattedNumber("%d", static_cast<uint16_t>(modified)));
    AddPropertyRow("Version: Retired", FormattedNumber("%d", static_cast<uint16_t>(retired)));
    TXString iconSpec, imageSpec;
    fTool->GetIconSpec(iconSpec);
    fTool->GetImageSpec(imageSpec);
    AddPropertyRow("IconSpec", iconSpec);
    AddPropertyRow("DefaultCursorImageSpec", imageSpec);
}

void CExtensionPropertiesDlg::ShowFunctionLibraryProperties() {
    // A count of zero or less writes only the FunctionsCount row.
    const int32_t count = fLibrary->GetFunctionCount();
    AddPropertyRow("FunctionsCount", FormattedNumber("%d", count));
    for (int32_t f = 0; f < count; ++f) {
        AddPropertyRow(FormattedNumber("funcIndex=%d -------------------------------------------", f), TXString());
        TXString name, category, description;
        fLibrary->GetFunctionName(f, name);
        fLibrary->GetFunctionCategory(f, category);
        fLibrary->GetFunctionDescription(f, description);
        AddPropertyRow("  FunctionName", name);
        AddPropertyRow("  FunctionCategory", category);
        AddPropertyRow("  FunctionDescription", description);
        AddPropertyRow("  FunctionVersion", FormattedNumber("%d", fLibrary->GetFunctionVersion(f)));
        AddPropertyRow("  FunctionScope", FormattedNumber("%d", fLibrary->GetFunctionScope(f)));
        AddPropertyRow("  FunctionHasReturnValue", fLibrary->HasReturnValue(f) ? "true" : "false");
        const int32_t parameters = fLibrary->GetParameterCount(f);
        for (int32_t p = 0; p < parameters; ++p) {
            const int32_t type = fLibrary->GetParameterType(f, p);
            // A parameter of type 0 gets no rows at all, neither its name nor its type; that
            // matches the empty first entry of the type-name table.
            if (type == 0) continue;
            TXString parameterName;
            fLibrary->GetParameterName(f, p, parameterName);
            AddPropertyRow(FormattedNumber("      Param[%d].name", p), parameterName);
            AddPropertyRow(FormattedNumber("      Param[%d].type", p), FunctionParamTypeText(type));
        }
    }
}

}  // namespace ShowModules
