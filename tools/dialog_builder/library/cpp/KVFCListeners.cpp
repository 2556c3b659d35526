/*
 * Holds the text helpers of the C++ export (byte copies, printf-style formatting, literal quoting,
 * padding) and three layout listeners. The constant listener writes one #define, and in text mode
 * also an enum entry, per control. The DDX listener writes a member declaration or an AddDDX
 * binding per control kind through the visitor. The event-handler listener writes push-button
 * handler declarations, dispatch entries or empty bodies. Each listener's mode is fixed at
 * construction, and in line mode it appends to the caller's vector.
 */
#include "tools/dialog_builder/library/cpp/KVFCListeners.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "tools/dialog_builder/controls/CControlData.h"
#include "tools/dialog_builder/controls/CDBControl.h"
#include "tools/dialog_builder/library/walks/CNameTools.h"
#include "tools/dialog_builder/library/walks/ScriptLiterals.h"

namespace RavidiDorodur::Library::KVFCExporter {

namespace {

// Written in place of a left control's own id. The define line prints it twice, once as a literal
// in the format text and once through value.
constexpr int32_t kLeftControlID = 12605;
// Member types are padded to this column so the member names line up.
constexpr size_t kMemberTypeWidth = 25;

// A whole number as the edit box's line count reads it; anything else counts as no number.
bool IsMultiLine(const TXString& linesCount) {
    // A count of 3 gives true. A count of 1, an empty text or 3 lines gives false, the last
    // because strtol stops before the space. Leading spaces are accepted, so " 3" is true.
    const std::string text = Bytes(linesCount);
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && end && *end == '\0' && value > 1;
}

// Types 1 to 4 pick the angle, dimension, X and Y kinds, and any other value, 0 included, gives
// the plain real kind.
const char* EditRealKind(int32_t realEditType) {
    switch (realEditType) {
        case 1: return "KVEditRealCtrl::kEditControlAngle";
        case 2: return "KVEditRealCtrl::kEditControlDimension";
        case 3: return "KVEditRealCtrl::kEditControlCoordinateX";
        case 4: return "KVEditRealCtrl::kEditControlCoordinateY";
        default: return "KVEditRealCtrl::kEditControlReal";
    }
}

}  // namespace

// Copies GetLength bytes, so zero bytes inside the text are kept.
std::string Bytes(const TXString& text) { return std::string(text.GetCharPtr(), text.GetLength()); }

// Measures first with a null buffer, then writes into a string of that length. The copied va_list
// is needed because the measuring pass uses up the first one. A negative length gives an empty
// string.
std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string out(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    // size plus one leaves room for the terminator vsnprintf writes, which std::string keeps just
    // past its last character.
    if (length > 0) std::vsnprintf(out.data(), out.size() + 1, format, again);
    va_end(again);
    return out;
}

std::string CppName(const TXString& name) { return Bytes(DVExporter::MakeIdentifier(name)); }

// The class name is C followed by the layout's name from the name table.
std::string ClassName(const SExportRecord& record) { return "C" + Bytes(record.names.Layout()); }

namespace {

std::string Quoted(const TXString& text, DVExporter::ELiteralForm form) {
    TXString out;
    // A quoting failure becomes bad_alloc, which the exporter's write and show paths catch and
    // report as out of memory.
    if (!DVExporter::QuoteLiteral(text, form, out)) throw std::bad_alloc();
    return Bytes(out);
}

}  // namespace

std::string CppLiteral(const TXString& text) { return Quoted(text, DVExporter::ELiteralForm::kCpp); }

std::string CppComment(const TXString& text) { return Quoted(text, DVExporter::ELiteralForm::kCppComment); }

// Never shortens a text: kOK padded to 20 gains 17 spaces, and a 25-character name comes back as
// it is.
std::string PadTo(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// ---- constants ------------------------------------------------------------------------------------

CConstantExporter::CConstantExporter(std::vector<std::string>* lines, const SExportRecord& record)
    : fLines(lines), fRecord(record) {}

// Text mode: each control's define and enum lines are each followed by the separator.
CConstantExporter::CConstantExporter(const std::string& separator, const SExportRecord& record)
    : fRecord(record), fSeparator(separator) {}

CConstantExporter::~CConstantExporter() = default;

// A control without a record is passed over, as every other exporter does.
void CConstantExporter::OnElement(Controls::CDBControl* control) {
    const Controls::CControlData* data = control ? control->GetData() : nullptr;
    if (!data) return;
    // The highest id is taken from the record before a left control's id is replaced, and custom
    // strings are numbered after it.
    if (data->id > fMaxID) fMaxID = data->id;
    // The name column starts after the prefix, as wide as the longest name.
    const size_t prefixWidth = CNameTools(fRecord.layout.kControlsPrefix).GetIdentifier().GetLength();
    // The name column is the prefix identifier's length plus the measured width, so prefix k with
    // width 20 pads every name to 21.
    const std::string name = PadTo(Bytes(fRecord.names.Control(*data)), prefixWidth + fNameWidth);
    const int32_t value = data->isLeftCtrl ? kLeftControlID : static_cast<int32_t>(data->id);
    std::string define, enumLine;
    if (data->isLeftCtrl) {
        define = Format("#define\t\t%s 12605\t// (%d) This is left control", name.c_str(), value);
        enumLine = Format("\t%s = 12605,\t// (%d) This is left control", name.c_str(), value);
    } else {
        define = Format("#define\t\t%s %d", name.c_str(), value);
        enumLine = Format("\t%s = %d,", name.c_str(), value);
    }
    // Line mode keeps only the define form, and the enum line is dropped.
    if (fLines) {
        fLines->push_back(std::move(define));
        return;
    }
    fDefineText += define + fSeparator;
    fEnumText += enumLine + fSeparator;
}

// ---- DDX --------------------------------------------------------------------------------------------

CDDXExporter::CDDXExporter(std::vector<std::string>* lines, const SExportRecord& record, bool declarations)
    : fLines(lines), fRecord(record), fDeclarations(declarations) {}

CDDXExporter::~CDDXExporter() = default;

void CDDXExporter::OnElement(Controls::CDBControl* control) {
    // Only a control with both data and a definition is visited, and the control's kind then picks
    // Member or TwoMembers below.
    if (control && control->GetData() && control->GetDefinition()) control->Accept(this);
}

void CDDXExporter::Member(Controls::CControlData* data, const char* adder, const char* type,
                          const std::string& extraArgument) {
    const std::string name = Bytes(fRecord.names.ControlStem(*data));
    // A declaration is the padded type and f plus the stem. For stem Show, the binding form reads
    // this->AddDDX_CheckButton( kShow, & fShow ) when the control's name is kShow.
    if (fDeclarations) {
        fLines->push_back(Format("\t%s f%s;", PadTo(type, kMemberTypeWidth).c_str(), name.c_str()));
        return;
    }
    const std::string id = Bytes(fRecord.names.Control(*data));
    // An empty extra argument is left out of the call rather than written as an empty slot.
    if (extraArgument.empty())
        fLines->push_back(Format("\tthis->%s( %s, & f%s );", adder, id.c_str(), name.c_str()));
    else
        fLines->push_back(Format("\tthis->%s( %s, & f%s, %s );", adder, id.c_str(), name.c_str(), extraArgument.c_str()));
}

void CDDXExporter::TwoMembers(Controls::CControlData* data, const char* adder, const char* firstType,
                              const char* firstSuffix, const char* secondType, const char* secondSuffix) {
    // The suffixes are appended to the stem, so a pattern popup with stem Fill gets fFillIndex and
    // fFillColor.
    const std::string name = Bytes(fRecord.names.ControlStem(*data));
    if (fDeclarations) {
        fLines->push_back(Format("\t%s f%s%s;", PadTo(firstType, kMemberTypeWidth).c_str(), name.c_str(), firstSuffix));
        fLines->push_back(Format("\t%s f%s%s;", PadTo(secondType, kMemberTypeWidth).c_str(), name.c_str(), secondSuffix));
        return;
    }
    const std::string id = Bytes(fRecord.names.Control(*data));
    fLines->push_back(Format("\tthis->%s( %s, & f%s%s, & f%s%s );", adder, id.c_str(), name.c_str(), firstSuffix,
                             name.c_str(), secondSuffix));
}

void CDDXExporter::VisitCheckBox(Controls::CControlData* data) { Member(data, "AddDDX_CheckButton", "bool"); }
void CDDXExporter::VisitRadioButton(Controls::CControlData* data) { Member(data, "AddDDX_RadioButton", "bool"); }
void CDDXExporter::VisitEditIntegerBox(Controls::CControlData* data) { Member(data, "AddDDX_EditInteger", "Sint32"); }
void CDDXExporter::VisitEditRealBox(Controls::CControlData* data) {
    // The real box's type number becomes one of the framework's kind constants, passed as the
    // third argument.
    Member(data, "AddDDX_EditReal", "double", EditRealKind(data->realEditType));
}
void CDDXExporter::VisitEditTextBox(Controls::CControlData* data) {
    // The multi-line flag is derived from the box's line count text.
    Member(data, "AddDDX_EditText", "TXString", IsMultiLine(data->ctrlLinesCnt) ? "true" : "false");
}
void CDDXExporter::VisitTextPopup(Controls::CControlData* data) { Member(data, "AddDDX_PulldownMenu", "short"); }
void CDDXExporter::VisitMarkerPopup(Controls::CControlData* data) {
    Member(data, "AddDDX_MarkerPopup", "SMarkerPopupValue");
}
void CDDXExporter::VisitPatternPopup(Controls::CControlData* data) {
    TwoMembers(data, "AddDDX_PatternPopup", "short", "Index", "Tools::CRGBColor", "Color");
}
void CDDXExporter::VisitLWPopup(Controls::CControlData* data) { Member(data, "AddDDX_LineWeightPopup", "short"); }
void CDDXExporter::VisitLSPopup(Controls::CControlData* data) { Member(data, "AddDDX_LineStylePopup", "short"); }
void CDDXExporter::VisitLineAttrPopup(Controls::CControlData* data) {
    TwoMembers(data, "AddDDX_LineAttribsPopup", "short", "LineStyle", "short", "LineWeight");
}
void CDDXExporter::VisitColorPopup(Controls::CControlData* data) {
    Member(data, "AddDDX_ColorPopup", "Tools::CRGBColor");
}
void CDDXExporter::VisitSlider(Controls::CControlData* data) { Member(data, "AddDDX_Slider", "Sint32"); }
void CDDXExporter::VisitCheckGroup(Controls::CControlData* data) { Member(data, "AddDDX_CheckGroupBox", "bool"); }
void CDDXExporter::VisitRadioGroup(Controls::CControlData* data) { Member(data, "AddDDX_RadioGroupBox", "bool"); }
void CDDXExporter::VisitClassPopup(Controls::CControlData* data) {
    TwoMembers(data, "AddDDX_ChooseClassPopup", "TXString", "Value", "short", "Selection");
}

// ---- event handlers ---------------------------------------------------------------------------------

CEventHandlersExporter::CEventHandlersExporter(std::vector<std::string>* lines, const SExportRecord& record,
                                               bool declarations, bool dispatch)
    : fLines(lines), fRecord(record), fDeclarations(declarations), fDispatch(dispatch) {}

CEventHandlersExporter::~CEventHandlersExporter() = default;

void CEventHandlersExporter::OnElement(Controls::CDBControl* control) {
    // Uses the same filter as the DDX listener: data and definition must both be present before
    // the visit.
    if (control && control->GetData() && control->GetDefinition()) control->Accept(this);
}

void CEventHandlersExporter::VisitPushButton(Controls::CControlData* data) {
    const std::string name = Bytes(fRecord.names.ControlStem(*data));
    // Declaration mode wins when both flags are set. For stem Apply, the dispatch line reads
    // ADD_DISPATCH_EVENT( kApply, OnApply ) when the control's name is kApply.
    if (fDeclarations) {
        fLines->push_back(Format("\tvoid\t\t\t\tOn%s(Sint32 controlID, KVDialogEventArgs& eventArgs);", name.c_str()));
    } else if (fDispatch) {
        const std::string id = Bytes(fRecord.names.Control(*data));
        fLines->push_back(Format("ADD_DISPATCH_EVENT( %s, On%s );", id.c_str(), name.c_str()));
    } else {
        // The body form writes an empty handler qualified by the class name, followed by a blank
        // line.
        const std::string dialog = ClassName(fRecord);
        fLines->push_back(Format("void %s::On%s(Sint32 controlID, KVDialogEventArgs& eventArgs)", dialog.c_str(),
                                 name.c_str()));
        fLines->push_back("{");
        fLines->push_back("}");
        fLines->push_back("");
    }
}

}  // namespace RavidiDorodur::Library::KVFCExporter
