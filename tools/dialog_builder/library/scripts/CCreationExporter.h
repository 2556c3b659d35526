// Writes, for every control of a layout in relation order, the one script statement that creates
// it in the dialog (chosen by the control's type through the visitor), plus the style and colour
// statements of a plain static text. The same object writes the Dravel or the Python form.
#pragma once

#include <cstdarg>

#include "sdk/TXString.h"
#include "tools/dialog_builder/controls/IControlVisitor.h"
#include "tools/dialog_builder/library/walks/ILayoutListeners.h"

namespace RavidiDorodur::Library::DVExporter {

class CScriptLineWriter;
struct SExportContext;

class CCreationExporter : public IElementsListener, public Controls::IControlVisitor {
public:
    CCreationExporter(CScriptLineWriter& writer, SExportContext* context, bool python);
    void OnElement(Controls::CDBControl* control) override;

    QB_CONTROL_VISITS_DECLARED

    // The name of a control in a creation line: with `asID` a left control is item 12605; with
    // `asString` (and keyed strings) the name is quoted as a string key.
    TXString FormatControlID(const Controls::CControlData* data, bool asID, bool asString) const;

private:
    // Ends a template of four blanks and a call: ";" in Dravel, "dv." in front in Python (at the
    // template's own indent), and the left control's name as a comment at the end in Python.
    void EmitLine(const Controls::CControlData* data, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void WriteDirect(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The label argument: the variable of a "$name(text)" label, else GetStr of the STRID.
    TXString LabelArg(const Controls::CControlData* data, bool paneName = false) const;
    TXString ID(const Controls::CControlData* data) const { return FormatControlID(data, true, false); }
    TXString Value(const TXString& text) const;
    TXString Literal(const TXString& text);
    const char* Truth(bool on) const;
    const char* Nil() const;
    void WriteStaticTextStyle(const Controls::CControlData* data);

    bool fPython;
    CScriptLineWriter& fWriter;
    SExportContext* fContext;
};

}  // namespace RavidiDorodur::Library::DVExporter
