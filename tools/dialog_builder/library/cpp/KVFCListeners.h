// The per-control lines of the C++ dialog class export, each from one listener of a layout
// traversal (controls in id order): CConstantExporter names each control's id (#define and enum
// lines), CDDXExporter declares and binds one member per value-carrying control, and
// CEventHandlersExporter declares, dispatches and defines one handler per push button. Names in
// the C++ text are the identifier form of the control's constant name, so a name such as
// "My_Name(2)" can never become a function-like macro. Lines are collected in memory; the caller
// writes a file only once all of it was made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/dialog_builder/controls/CLayoutData.h"
#include "tools/dialog_builder/controls/IControlVisitor.h"
#include "tools/dialog_builder/library/walks/CGeneratedNames.h"
#include "tools/dialog_builder/library/walks/ILayoutListeners.h"

namespace RavidiDorodur::Library::KVFCExporter {

// What every listener of one export reads: the DDX switch and the layer's normalized layout data.
struct SExportRecord {
    bool ddx = true;
    Controls::CLayoutData layout;
    // The identifiers of the export, built from its traverser before any line is made.
    mutable CGeneratedNames names;
};

// The exporters' one name form of a control name, as the C++ text uses it.
std::string CppName(const TXString& name);
// The dialog class the layout's name makes ("C" and the layout's generated name).
std::string ClassName(const SExportRecord& record);
// The body of a C++ string literal and the text of a one-line comment holding `text`, both through
// the quoting layer; std::bad_alloc, which every export reports, when the memory cannot be had.
std::string CppLiteral(const TXString& text);
std::string CppComment(const TXString& text);
// The bytes of a text.
std::string Bytes(const TXString& text);
// A printf format's text as one line of the export.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// `text` followed by blanks up to `width` characters.
std::string PadTo(std::string text, size_t width);

class CConstantExporter : public IElementsListener {
public:
    // File mode: one #define line per control into `lines`.
    CConstantExporter(std::vector<std::string>* lines, const SExportRecord& record);
    // Text mode: #define and enum lines, each followed by the separator.
    CConstantExporter(const std::string& separator, const SExportRecord& record);
    ~CConstantExporter() override;

    void OnElement(Controls::CDBControl* control) override;

    void SetNameWidth(size_t width) { fNameWidth = width; }
    const std::string& GetDefineText() const { return fDefineText; }
    const std::string& GetEnumText() const { return fEnumText; }
    uint64_t GetMaxID() const { return fMaxID; }

private:
    std::vector<std::string>* fLines = nullptr;
    const SExportRecord& fRecord;
    std::string fSeparator;
    size_t fNameWidth = 0;
    uint64_t fMaxID = 0;
    std::string fDefineText, fEnumText;
};

// Visits that write nothing, for the exporters that write for a few control types only.
class CSilentControlVisitor : public Controls::IControlVisitor {
public:
#define QB_VISIT_SILENT(kind) void Visit##kind(Controls::CControlData*) override {}
    QB_FOR_EACH_CONTROL_KIND(QB_VISIT_SILENT)
#undef QB_VISIT_SILENT
};

class CDDXExporter : public IElementsListener, public CSilentControlVisitor {
public:
    // Declaration mode: member declarations; else binding calls.
    CDDXExporter(std::vector<std::string>* lines, const SExportRecord& record, bool declarations);
    ~CDDXExporter() override;

    void OnElement(Controls::CDBControl* control) override;

    void VisitCheckBox(Controls::CControlData* data) override;
    void VisitRadioButton(Controls::CControlData* data) override;
    void VisitEditIntegerBox(Controls::CControlData* data) override;
    void VisitEditRealBox(Controls::CControlData* data) override;
    void VisitEditTextBox(Controls::CControlData* data) override;
    void VisitTextPopup(Controls::CControlData* data) override;
    void VisitMarkerPopup(Controls::CControlData* data) override;
    void VisitPatternPopup(Controls::CControlData* data) override;
    void VisitLWPopup(Controls::CControlData* data) override;
    void VisitLSPopup(Controls::CControlData* data) override;
    void VisitLineAttrPopup(Controls::CControlData* data) override;
    void VisitColorPopup(Controls::CControlData* data) override;
    void VisitSlider(Controls::CControlData* data) override;
    void VisitCheckGroup(Controls::CControlData* data) override;
    void VisitRadioGroup(Controls::CControlData* data) override;
    void VisitClassPopup(Controls::CControlData* data) override;

private:
    // One member of the type, or two with the suffixes, and the binding call `adder` with the
    // members in order and an optional last argument.
    void Member(Controls::CControlData* data, const char* adder, const char* type,
                const std::string& extraArgument = {});
    void TwoMembers(Controls::CControlData* data, const char* adder, const char* firstType, const char* firstSuffix,
                    const char* secondType, const char* secondSuffix);

    std::vector<std::string>* fLines;
    const SExportRecord& fRecord;
    bool fDeclarations;
};

class CEventHandlersExporter : public IElementsListener, public CSilentControlVisitor {
public:
    // Declaration mode: handler declarations; else dispatch mode: dispatch entries; else bodies.
    CEventHandlersExporter(std::vector<std::string>* lines, const SExportRecord& record, bool declarations,
                           bool dispatch);
    ~CEventHandlersExporter() override;

    void OnElement(Controls::CDBControl* control) override;
    void VisitPushButton(Controls::CControlData* data) override;

private:
    std::vector<std::string>* fLines;
    const SExportRecord& fRecord;
    bool fDeclarations;
    bool fDispatch;
};

}  // namespace RavidiDorodur::Library::KVFCExporter
