/*
 * Turns each control that a layout traversal hands to OnElement into the script call that creates
 * it. Accept picks the Visit method for the control's type; that method fills a call template and
 * passes it to EmitLine. EmitLine finishes the line for the chosen form and hands it to the shared
 * line writer: Dravel lines end with ';', Python lines get 'dv.' in front. A formatting or quoting
 * failure marks that writer failed. Control names, sizes and label variables are read from the
 * context's name table. Only a plain static text writes extra style and colour lines after its
 * creation call.
 */
#include "tools/dialog_builder/library/scripts/CCreationExporter.h"

#include <cstdio>
#include <string>

#include "tools/dialog_builder/controls/CControlData.h"
#include "tools/dialog_builder/controls/CDBControl.h"
#include "tools/dialog_builder/library/walks/CNameTools.h"
#include "tools/dialog_builder/library/walks/CScriptLineWriter.h"
#include "tools/dialog_builder/library/walks/SExportContext.h"
#include "tools/dialog_builder/library/walks/ScriptLiterals.h"

namespace RavidiDorodur::Library::DVExporter {

using Controls::CControlData;

namespace {

// Render codes by position in the render-mode choice list.
constexpr int32_t kRenderCodes[] = {0, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 17, 18};

}  // namespace

// Keeps the writer by reference and the context by pointer, so both must outlive the exporter;
// python fixes the output form of every line it writes.
CCreationExporter::CCreationExporter(CScriptLineWriter& writer, SExportContext* context, bool python)
    : fPython(python), fWriter(writer), fContext(context) {}

// A null control is skipped; otherwise Accept calls back the Visit method for the control's type,
// and that method writes the control's lines.
void CCreationExporter::OnElement(Controls::CDBControl* control) {
    if (control) control->Accept(this);
}

// The cases are checked in order, so the left-control case wins over asString. A left control
// (isLeftCtrl) asked for as an ID is item 12605: bare in Python, and in Dravel followed by a tab
// and its table name in braces, e.g. "12605\t{kOK} ". Otherwise asString puts the name in single
// quotes, e.g. 'kOK', unless the layout exports indexed resources. Any other request gets the bare
// table name.
TXString CCreationExporter::FormatControlID(const CControlData* data, bool asID, bool asString) const {
    const TXString name = fContext->names.Control(*data);
    TXString out;
    if (asID && data->isLeftCtrl) {
        if (fPython) return TXString("12605");
        FormatLine(out, "12605\t{%s} ", name.GetCharPtr());
        return out;
    }
    if (asString && !fContext->layout.kExportIndexedResource) {
        FormatLine(out, "'%s'", name.GetCharPtr());
        return out;
    }
    return name;
}

// Formats the template; if that fails, the writer is marked failed and no line is written. Dravel
// lines keep the template unchanged and gain a trailing ';'.
void CCreationExporter::EmitLine(const CControlData* data, const char* format, ...) {
    TXString line;
    va_list args;
    va_start(args, format);
    const bool made = FormatLineV(line, format, args);
    va_end(args);
    if (!made) {
        fWriter.MarkFailed();
        return;
    }
    if (!fPython) {
        line += ";";
        fWriter.Text(line);
        return;
    }
    // In Python, the template's leading blanks and tabs set the indent, each counting as one
    // space; trailing blanks are dropped and 'dv.' goes before the call. E.g. "    CreateCheckBox(
    // dialog, 12605, GetStr('kOK') )" for a left control named kOK becomes "    dv.CreateCheckBox(
    // dialog, 12605, GetStr('kOK') )  # kOK", because the Python ID carries no name of its own.
    std::string text(line.GetCharPtr(), line.GetLength());
    const size_t indent = text.find_first_not_of(" \t");
    const size_t last = text.find_last_not_of(" \t");
    // An all-blank line gives a four-space indent and just 'dv.'.
    std::string out(indent == std::string::npos ? 4 : indent, ' ');
    out += "dv.";
    if (indent != std::string::npos) out += text.substr(indent, last - indent + 1);
    // data may be null here; only a left control gets its name as the trailing comment.
    if (data && data->isLeftCtrl) {
        out += "  # ";
        out += fContext->names.Control(*data).GetCharPtr();
    }
    fWriter.Text(TXString(out.c_str()));
}

// Writes the formatted line unchanged, with neither ';' nor 'dv.'; VisitEditTextBox uses it for
// its branch lines. A formatting failure marks the writer failed.
void CCreationExporter::WriteDirect(const char* format, ...) {
    TXString line;
    va_list args;
    va_start(args, format);
    const bool made = FormatLineV(line, format, args);
    va_end(args);
    if (made)
        fWriter.Text(line);
    else
        fWriter.MarkFailed();
}

// Widths, heights, margins, line counts and real values are written through the name table's Value
// rather than copied from the control.
TXString CCreationExporter::Value(const TXString& text) const { return fContext->names.Value(text); }

// Quotes in the literal form of the current output. On failure the writer is marked failed, and
// the caller still writes its line with whatever out holds.
TXString CCreationExporter::Literal(const TXString& text) {
    TXString out;
    if (!QuoteLiteral(text, fPython ? ELiteralForm::kPython : ELiteralForm::kDravel, out)) fWriter.MarkFailed();
    return out;
}

const char* CCreationExporter::Truth(bool on) const { return TruthLiteral(on, fPython); }

const char* CCreationExporter::Nil() const { return fPython ? "None" : "NIL"; }

// A label with a dollar prefix becomes the table's variable for it; any other label is read by
// GetStr with the control's string key. paneName also asks FormatControlID for the ID form, so a
// left pane gets GetStr(12605\t{kOK} ) in Dravel and GetStr(12605) in Python; other controls get
// e.g. GetStr('kOK').
TXString CCreationExporter::LabelArg(const CControlData* data, bool paneName) const {
    CNameTools label(data->label);
    // The name as the name table took it, characters outside ASCII kept.
    if (label.HasDollarPrefix()) return fContext->names.Variable(label.GetVariableName());
    TXString out;
    FormatLine(out, "GetStr(%s)", FormatControlID(data, paneName, true).GetCharPtr());
    return out;
}

void CCreationExporter::VisitSeparator(CControlData* d) {
    EmitLine(d, "    CreateSeparator( dialog, %s, %s )", ID(d).GetCharPtr(), Value(d->ctrlWidth).GetCharPtr());
}

void CCreationExporter::VisitStaticText(CControlData* d) {
    // sizeToText sends "-1" through Value in place of ctrlWidth.
    const TXString width = d->sizeToText ? TXString("-1") : d->ctrlWidth;
    EmitLine(d, "    CreateStaticText( dialog, %s, %s, %s )", ID(d).GetCharPtr(), LabelArg(d).GetCharPtr(),
             Value(width).GetCharPtr());
    // Only a plain static text gets style and colour lines, and they are written after its
    // creation call.
    WriteStaticTextStyle(d);
}

// Compares staticTextStyle with the four names, ignoring case, and writes the matching position
// plus one (1 to 4). The names differ, so at most one style line is written, and an unknown style
// writes none.
void CCreationExporter::WriteStaticTextStyle(const CControlData* d) {
    static const char* const kStyles[] = {"kBoldStyle", "kItalicStyle", "kBoldItaStyle", "kUnderlinedStyle"};
    for (int32_t i = 0; i < 4; ++i)
        if (d->staticTextStyle.CompareNoCase(kStyles[i]) == 0)
            EmitLine(d, "    SetStaticTextStyle( dialog, %s, %d )", ID(d).GetCharPtr(), i + 1);
    // An empty colour text writes no colour line.
    if (d->staticTextColor.GetLength() == 0) return;
    // The colour is read as red:green:blue, and a missing part counts as 0; so "255:128" gives
    // 255, 128, 0 and "200" gives red 200 only.
    const std::string color(d->staticTextColor.GetCharPtr(), d->staticTextColor.GetLength());
    const size_t first = color.find(':');
    const size_t second = first == std::string::npos ? std::string::npos : color.find(':', first + 1);
    auto part = [&](size_t from, size_t to) {
        if (from == std::string::npos) return 0;
        return TXString(color.substr(from, to == std::string::npos ? std::string::npos : to - from).c_str()).ToInt();
    };
    const int32_t red = part(0, first);
    const int32_t green = first == std::string::npos ? 0 : part(first + 1, second);
    const int32_t blue = second == std::string::npos ? 0 : part(second + 1, std::string::npos);
    // Any part outside 0 to 255 drops the line, and so does 0:0:0.
    const bool inRange = red >= 0 && red <= 255 && green >= 0 && green <= 255 && blue >= 0 && blue <= 255;
    if (inRange && (red || green || blue))
        EmitLine(d, "    SetStaticTextColor( dialog, %s, %d, %d, %d)", ID(d).GetCharPtr(), red, green, blue);
}

namespace {
// A width whose integer value is negative, e.g. "-1", becomes "5"; other widths pass unchanged.
TXString FiveIfNegative(const TXString& width) { return width.ToInt() < 0 ? TXString("5") : width; }
}  // namespace

void CCreationExporter::VisitCenteredStaticText(CControlData* d) {
    EmitLine(d, "    CreateCenteredStaticText( dialog, %s, %s, %s )", ID(d).GetCharPtr(), LabelArg(d).GetCharPtr(),
             Value(FiveIfNegative(d->ctrlWidth)).GetCharPtr());
}

void CCreationExporter::VisitStyledStaticText(CControlData* d) {
    EmitLine(d, "    CreateStyledStatic( dialog, %s, %s, %s, %d )", ID(d).GetCharPtr(), LabelArg(d).GetCharPtr(),
             Value(FiveIfNegative(d->ctrlWidth)).GetCharPtr(), d->staticStyleType);
}

void CCreationExporter::VisitPushButton(CControlData* d) {
    EmitLine(d, "    CreatePushButton( dialog, %s, %s )", ID(d).GetCharPtr(), LabelArg(d).GetCharPtr());
}

// The colour button is created through CreateControl with fixed arguments; no label or size is
// read from the control.
void CCreationExporter::VisitColorButton(CControlData* d) {
    EmitLine(d, "    CreateControl( dialog, %s, 2, '', 0 )", ID(d).GetCharPtr());
}

void CCreationExporter::VisitCheckBox(CControlData* d) {
    EmitLine(d, "    CreateCheckBox( dialog, %s, %s )", ID(d).GetCharPtr(), LabelArg(d).GetCharPtr());
}

void CCreationExporter::VisitThreeStateCheckBox(CControlData* d) {
    EmitLine(d, "    CreateThreeStateCheckBox( dialog, %s, %s )", ID(d).GetCharPtr(), LabelArg(d).GetCharPtr());
}

void CCreationExporter::VisitRadioButton(CControlData* d) {
    EmitLine(d, "    CreateRadioButton( dialog, %s, %s )", ID(d).GetCharPtr(), LabelArg(d).GetCharPtr());
}

void CCreationExporter::VisitEditIntegerBox(CControlData* d) {
    // An empty value is written as 0; the integer value is written as stored, not through Value.
    const TXString value = d->value.GetLength() ? d->value : TXString("0");
    EmitLine(d, "    CreateEditInteger( dialog, %s, %s, %s )", ID(d).GetCharPtr(), value.GetCharPtr(),
             Value(d->ctrlWidth).GetCharPtr());
}

void CCreationExporter::VisitEditRealBox(CControlData* d) {
    const TXString value = d->value.GetLength() ? d->value : TXString("0");
    // realEditType is written plus one, e.g. 0 becomes 1; an empty value becomes 0 before Value.
    EmitLine(d, "    CreateEditReal( dialog, %s, %d, %s, %s )", ID(d).GetCharPtr(), d->realEditType + 1,
             Value(value).GetCharPtr(), Value(d->ctrlWidth).GetCharPtr());
}

void CCreationExporter::VisitEditTextBox(CControlData* d) {
    // A line count starting with '$' is a variable, so the choice is made when the script runs: it
    // tests the count against 1 and creates either a one-line edit or a box with that count. The
    // eight-blank templates indent each call one level inside the IF or if branch.
    const TXString& lines = d->ctrlLinesCnt;
    const TXString strid = FormatControlID(d, false, true);
    const TXString width = Value(d->ctrlWidth);
    if (lines.GetLength() && lines.GetCharPtr()[0] == '$') {
        const TXString count = Value(lines);
        WriteDirect(fPython ? "    if (%s) == 1:" : "    IF (%s) = 1 THEN BEGIN", count.GetCharPtr());
        EmitLine(d, "        CreateEditText( dialog, %s, GetStr(%s), %s )", ID(d).GetCharPtr(), strid.GetCharPtr(),
                 width.GetCharPtr());
        WriteDirect(fPython ? "    else:" : "    END ELSE");
        EmitLine(d, "        CreateEditTextBox( dialog, %s, GetStr(%s), %s, %s )", ID(d).GetCharPtr(), strid.GetCharPtr(),
                 width.GetCharPtr(), count.GetCharPtr());
        return;
    }
    // A literal count above 1 makes a box with that count; an empty count, 0 or 1 falls through to
    // a one-line edit.
    if (lines.GetLength() && lines.ToInt() > 1) {
        EmitLine(d, "    CreateEditTextBox( dialog, %s, GetStr(%s), %s, %s )", ID(d).GetCharPtr(), strid.GetCharPtr(),
                 width.GetCharPtr(), Value(lines).GetCharPtr());
        return;
    }
    EmitLine(d, "    CreateEditText( dialog, %s, GetStr(%s), %s )", ID(d).GetCharPtr(), strid.GetCharPtr(), width.GetCharPtr());
}

void CCreationExporter::VisitListBox(CControlData* d) {
    EmitLine(d, "    CreateListBox( dialog, %s, %s, %s )", ID(d).GetCharPtr(), Value(d->ctrlWidth).GetCharPtr(),
             Value(d->ctrlLinesCnt).GetCharPtr());
}

void CCreationExporter::VisitListBrowser(CControlData* d) {
    EmitLine(d, "    CreateLB( dialog, %s, %s, %s )", ID(d).GetCharPtr(), Value(d->ctrlWidth).GetCharPtr(),
             Value(d->ctrlLinesCnt).GetCharPtr());
}

void CCreationExporter::VisitTextPopup(CControlData* d) {
    EmitLine(d, "    CreatePullDownMenu( dialog, %s, %s )", ID(d).GetCharPtr(), Value(d->ctrlWidth).GetCharPtr());
}

// The enhanced popup's last argument is always true in the output's form.
void CCreationExporter::VisitTextEnhancedPopup(CControlData* d) {
    EmitLine(d, "    CreateEnhancedPullDownMenu( dialog, %s, %s, %s )", ID(d).GetCharPtr(), Value(d->ctrlWidth).GetCharPtr(),
             Truth(true));
}

void CCreationExporter::VisitMarkerPopup(CControlData* d) { EmitLine(d, "    CreateMarkerPopup( dialog, %s )", ID(d).GetCharPtr()); }
void CCreationExporter::VisitPatternPopup(CControlData* d) { EmitLine(d, "    CreatePatternPopup( dialog, %s )", ID(d).GetCharPtr()); }
void CCreationExporter::VisitLWPopup(CControlData* d) { EmitLine(d, "    CreateLineWeightPopup( dialog, %s )", ID(d).GetCharPtr()); }
void CCreationExporter::VisitLSPopup(CControlData* d) { EmitLine(d, "    CreateLineStylePopup( dialog, %s )", ID(d).GetCharPtr()); }
void CCreationExporter::VisitLineAttrPopup(CControlData* d) {
    EmitLine(d, "    CreateLineAttributePopup( dialog, %s )", ID(d).GetCharPtr());
}

void CCreationExporter::VisitColorPopup(CControlData* d) {
    EmitLine(d, "    CreateColorPopup( dialog, %s, %s )", ID(d).GetCharPtr(), Value(d->ctrlWidth).GetCharPtr());
}

void CCreationExporter::VisitImagePopup(CControlData* d) {
    // popupResourceType 1 makes a custom thumbnail popup; any other type makes a plain thumbnail
    // popup.
    if (d->popupResourceType == 1)
        EmitLine(d, "    CreateCustThumbPopup( dialog, %s, 1)", ID(d).GetCharPtr());
    else
        EmitLine(d, "    CreateThumbnailPopup( dialog, %s)", ID(d).GetCharPtr());
}

void CCreationExporter::VisitSlider(CControlData* d) {
    // An empty slider value is written as 0.
    const TXString value = d->value.GetLength() ? d->value : TXString("0");
    EmitLine(d, "    CreateControl( dialog, %s, 3, '', %s)", ID(d).GetCharPtr(), value.GetCharPtr());
}

// Every argument but the ID is fixed, whatever the control holds.
void CCreationExporter::VisitGradientSlider(CControlData* d) {
    EmitLine(d, "    CreateControl( dialog, %s, 11, '', 25)", ID(d).GetCharPtr());
}

void CCreationExporter::VisitStaticTextGroup(CControlData* d) {
    EmitLine(d, "    CreateGroupBox( dialog, %s, %s, %s )", ID(d).GetCharPtr(), LabelArg(d).GetCharPtr(), Truth(d->hasFrame));
}

void CCreationExporter::VisitCheckGroup(CControlData* d) {
    EmitLine(d, "    CreateCheckBoxGroupBox( dialog, %s, %s, %s )", ID(d).GetCharPtr(), LabelArg(d).GetCharPtr(),
             Truth(d->hasFrame));
}

void CCreationExporter::VisitRadioGroup(CControlData* d) {
    EmitLine(d, "    CreateRadioButtonGroupBox( dialog, %s, %s, %s )", ID(d).GetCharPtr(), LabelArg(d).GetCharPtr(),
             Truth(d->hasFrame));
}

void CCreationExporter::VisitPullDownMenuGroup(CControlData* d) {
    // Width comes before the label here, unlike in the other group boxes.
    EmitLine(d, "    CreatePullDownMenuGroupBox( dialog, %s, %s, %s, %s )", ID(d).GetCharPtr(), Value(d->ctrlWidth).GetCharPtr(),
             LabelArg(d).GetCharPtr(), Truth(d->hasFrame));
}

void CCreationExporter::VisitTabControl(CControlData* d) { EmitLine(d, "    CreateTabControl( dialog, %s )", ID(d).GetCharPtr()); }

// Both pane kinds become framed group boxes; paneName gives a left pane the ID form of the string
// key.
void CCreationExporter::VisitTabPane(CControlData* d) {
    EmitLine(d, "    CreateGroupBox( dialog, %s, %s, %s )", ID(d).GetCharPtr(), LabelArg(d, true).GetCharPtr(), Truth(true));
}

void CCreationExporter::VisitSwapControl(CControlData* d) { EmitLine(d, "    CreateSwapControl( dialog, %s )", ID(d).GetCharPtr()); }

void CCreationExporter::VisitSwapPane(CControlData* d) {
    EmitLine(d, "    CreateGroupBox( dialog, %s, %s, %s )", ID(d).GetCharPtr(), LabelArg(d, true).GetCharPtr(), Truth(true));
}

// value is written as its integer.
void CCreationExporter::VisitStandardIconControl(CControlData* d) {
    EmitLine(d, "    CreateStandardIconControl( dialog, %s, %d )", ID(d).GetCharPtr(), d->value.ToInt());
}

void CCreationExporter::VisitImagePanel(CControlData* d) {
    // With sizeToText, CreateImageControl2 gets zero sizes and the quoted image text. Otherwise
    // CreateImageControl takes height before width and a nil last argument.
    if (d->sizeToText)
        EmitLine(d, "    CreateImageControl2( dialog, %s, 0, 0, '%s')", ID(d).GetCharPtr(), Literal(d->value).GetCharPtr());
    else
        EmitLine(d, "    CreateImageControl( dialog, %s, %s, %s, %s )", ID(d).GetCharPtr(), Value(d->ctrlHeight).GetCharPtr(),
                 Value(d->ctrlWidth).GetCharPtr(), Nil());
}

void CCreationExporter::VisitSymbolDisplayControl(CControlData* d) {
    // renderMode 0 to 13 picks its entry of kRenderCodes, e.g. 7 gives 11, and any other value
    // gives 0. viewMode 0 to 14 is written plus 2, e.g. 3 gives 5; any other value gives 2, the
    // same as mode 0.
    const int32_t render = (d->renderMode >= 0 && d->renderMode < 14) ? kRenderCodes[d->renderMode] : 0;
    const int32_t view = (d->viewMode >= 0 && d->viewMode < 15) ? d->viewMode + 2 : 2;
    EmitLine(d, "    CreateSymbolDisplayControl( dialog, %s, '', %s, %s, %s, %d, %d )", ID(d).GetCharPtr(),
             Value(d->ctrlHeight).GetCharPtr(), Value(d->ctrlWidth).GetCharPtr(), Value(d->margin).GetCharPtr(), render, view);
}

void CCreationExporter::VisitCustomControl(CControlData* d) {
    EmitLine(d, "    CreateCustomControl( dialog, %s, %s, %s )", ID(d).GetCharPtr(), Value(d->ctrlWidth).GetCharPtr(),
             Value(d->ctrlHeight).GetCharPtr());
}

void CCreationExporter::VisitTreeControl(CControlData* d) {
    EmitLine(d, "    CreateTreeControl( dialog, %s, %s, %s )", ID(d).GetCharPtr(), Value(d->ctrlWidth).GetCharPtr(),
             Value(d->ctrlHeight).GetCharPtr());
}

// The image text is quoted in the output's literal form inside single quotes.
void CCreationExporter::VisitPushButtonIcon(CControlData* d) {
    EmitLine(d, "    CreateImagePushButton( dialog, %s, %s, '%s')", ID(d).GetCharPtr(), Value(d->ctrlWidth).GetCharPtr(),
             Literal(d->value).GetCharPtr());
}

void CCreationExporter::VisitClassPopup(CControlData* d) {
    EmitLine(d, "    CreateClassPullDownMenu( dialog, %s, %s )", ID(d).GetCharPtr(), Value(d->ctrlWidth).GetCharPtr());
}

void CCreationExporter::VisitDesignLayerPopup(CControlData* d) {
    EmitLine(d, "    CreateDesignLayerPullDownMenu( dialog, %s, %s )", ID(d).GetCharPtr(), Value(d->ctrlWidth).GetCharPtr());
}

void CCreationExporter::VisitSheetLayerPopup(CControlData* d) {
    EmitLine(d, "    CreateSheetLayerPullDownMenu( dialog, %s, %s )", ID(d).GetCharPtr(), Value(d->ctrlWidth).GetCharPtr());
}

void CCreationExporter::VisitImageControlPath(CControlData* d) {
    // Unlike VisitImagePanel, the sized form passes width before height, and both forms pass the
    // quoted path.
    if (d->sizeToText)
        EmitLine(d, "    CreateImageControl2( dialog, %s, 0, 0, '%s' )", ID(d).GetCharPtr(), Literal(d->value).GetCharPtr());
    else
        EmitLine(d, "    CreateImageControl2( dialog, %s, %s, %s, '%s' )", ID(d).GetCharPtr(), Value(d->ctrlWidth).GetCharPtr(),
                 Value(d->ctrlHeight).GetCharPtr(), Literal(d->value).GetCharPtr());
}

}  // namespace RavidiDorodur::Library::DVExporter
