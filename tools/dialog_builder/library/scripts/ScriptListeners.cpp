/*
 * Four walk listeners that write per-control script lines. The constants exporter writes each
 * control's id line at once and keeps the help line of a left control for later. The alignments
 * exporter only gathers entries, which WriteAlignments sorts and writes in groups. The bindings
 * exporter writes its lines as each control arrives. The width groups exporter runs in two walks:
 * BeginDeclarations and a walk declare each width variable, then BeginComputation, a second walk
 * and WriteComputations produce lines that set each variable to the longest text of its controls.
 */
#include "tools/dialog_builder/library/scripts/ScriptListeners.h"

#include "tools/dialog_builder/controls/CControlData.h"
#include "tools/dialog_builder/controls/CDBControl.h"
#include "tools/dialog_builder/controls/ExchangeSort.h"
#include "tools/dialog_builder/library/walks/CNameTools.h"
#include "tools/dialog_builder/library/walks/CScriptLineWriter.h"
#include "tools/dialog_builder/library/walks/SExportContext.h"
#include "tools/dialog_builder/library/walks/ScriptLiterals.h"

namespace RavidiDorodur::Library::DVExporter {

namespace {

// A null control gives null data, and every OnElement below then returns without writing.
Controls::CControlData* DataOf(Controls::CDBControl* control) { return control ? control->GetData() : nullptr; }

// Pads with spaces up to `width` and never cuts: "OK" at width 5 becomes "OK   ", while a
// 7-character name at width 5 comes back unchanged.
TXString Padded(const TXString& text, size_t width) {
    if (text.GetLength() >= width) return text;
    return text + TXString(' ', width - text.GetLength());
}

}  // namespace

// ---- constants ----

CConstantExporter::CConstantExporter(CScriptLineWriter& writer, SExportContext* context, bool python)
    : fWriter(writer), fContext(context), fPython(python) {}

void CConstantExporter::OnElement(Controls::CDBControl* control) {
    const Controls::CControlData* data = DataOf(control);
    if (!data) return;
    const TXString& prefix = fContext->layout.kControlsPrefix;
    const TXString name = fContext->names.Control(*data);
    // The name column starts after the prefix's name form.
    const TXString padded = Padded(name, CNameTools(prefix).GetIdentifier().GetLength() + fNameWidth);
    // The id is narrowed to 32 bits to fit the %d of the written line.
    const int32_t id = static_cast<int32_t>(data->id);
    const bool indexed = fContext->layout.kExportIndexedResource;
    // An ordinary control gets only its constant line.
    if (!data->isLeftCtrl) {
        fWriter.Line(fPython ? "%s = %d" : "    %s = %d;", padded.GetCharPtr(), id);
        return;
    }
    // A left control's constant is marked in the script, and a help line for item 12605 is
    // prepared for the constants' caller.
    fWriter.Line(fPython ? "%s = %d\t# This is left control" : "    %s = %d;\t{This is left control}",
                 padded.GetCharPtr(), id);
    // With an indexed resource the help text is read by the control's constant through GetHelpStr;
    // otherwise it is looked up by the key '<name>_help'.
    const char* form;
    if (fPython)
        form = indexed ? "dv.SetHelpText(dialog, 12605, GetHelpStr(%s));" : "dv.SetHelpText(dialog, 12605, GetStr('%s_help'));";
    else
        form = indexed ? "SetHelpText(dialog, 12605, GetHelpStr(%s));" : "SetHelpText(dialog, 12605, GetStr('%s_help'));";
    TXString line;
    // Each left control overwrites the kept line, so the last one fed wins; if formatting fails,
    // the writer is marked failed and the previous line stays.
    if (FormatLine(line, form, name.GetCharPtr()))
        fLeftControlLine = line;
    else
        fWriter.MarkFailed();
}

// ---- alignments ----

CAlignmentsExporter::CAlignmentsExporter(SExportContext* context, bool python) : fPython(python), fContext(context) {}

// Left controls add nothing; any other control adds one entry per alignment it carries, so a
// control with two alignments appears twice.
void CAlignmentsExporter::OnElement(Controls::CDBControl* control) {
    const Controls::CControlData* data = DataOf(control);
    if (!data || data->isLeftCtrl) return;
    for (const Controls::SControlAlignment& alignment : data->alignments)
        fEntries.push_back(SEntry{alignment.group, alignment.edge, alignment.mode, fContext->names.Control(*data)});
}

void CAlignmentsExporter::WriteAlignments(CScriptLineWriter& writer) {
    // The exchange sort's order by the group's leading number: a group's entries stay together.
    Controls::ExchangeSort(fEntries, [](const SEntry& entry) { return entry.group.ToInt(); });
    // Indexed by the edge value; slot 0 doubles as the fallback for out-of-range edges.
    static const char* const kEdges[] = {"kRight", "kBottom", "kLeft", "kColumn"};
    for (size_t i = 0; i < fEntries.size(); ++i) {
        const SEntry& entry = fEntries[i];
        // An empty line starts each new group, with groups compared by text ignoring case.
        if (i > 0 && !fEntries[i - 1].group.EqualNoCase(entry.group)) writer.Empty();
        // Edges 1, 2 and 3 give kBottom, kLeft and kColumn; 0, negatives and anything above 3 fall
        // back to kRight.
        const char* edge = (entry.edge >= 1 && entry.edge <= 3) ? kEdges[entry.edge] : kEdges[0];
        // Only mode 1 shifts; every other mode value resizes.
        const char* mode = entry.mode == 1 ? "kShift" : "kResize";
        // The group text is written in its value form from the context's names, not as stored.
        const TXString group = fContext->names.Value(entry.group);
        writer.Line(fPython ? "    dv.AlignItemEdge( dialog, %s, %s, %s, %s );" : "    AlignItemEdge( dialog, %s, %s, %s, %s );",
                    entry.name.GetCharPtr(), edge, group.GetCharPtr(), mode);
    }
}

// ---- bindings ----

CDVBindingsExporter::CDVBindingsExporter(CScriptLineWriter& writer, SExportContext* context, bool python)
    : fPython(python), fWriter(writer), fContext(context) {}

// Left controls never get bindings.
void CDVBindingsExporter::OnElement(Controls::CDBControl* control) {
    const Controls::CControlData* data = DataOf(control);
    if (!data || data->isLeftCtrl) return;
    // This order (left, right, top, bottom) is the argument order of both written calls.
    const int32_t sides[4] = {data->bindLeft, data->bindRight, data->bindTop, data->bindBottom};
    bool any = false, proportional = false;
    // A side value of 1 binds the edge and 2 binds it proportionally; every other value leaves the
    // edge free.
    for (int32_t side : sides) {
        any = any || side == 1 || side == 2;
        proportional = proportional || side == 2;
    }
    // With no side at 1 or 2, the control gets no binding line at all.
    if (!any) return;
    const TXString name = fContext->names.Control(*data);
    auto bound = [&](int32_t side) { return TruthLiteral(side == 1 || side == 2, fPython); };
    fWriter.Line(fPython ? "    dv.SetEdgeBinding        ( dialog, %s, %s, %s, %s, %s )"
                         : "    SetEdgeBinding        ( dialog, %s, %s, %s, %s, %s );",
                 name.GetCharPtr(), bound(sides[0]), bound(sides[1]), bound(sides[2]), bound(sides[3]));
    // For example, sides {1, 0, 2, 0} write an edge binding of true, false, true, false, then a
    // proportional one of false, false, true, false.
    if (!proportional) return;
    auto prop = [&](int32_t side) { return TruthLiteral(side == 2, fPython); };
    fWriter.Line(fPython ? "    dv.SetProportionalBinding( dialog, %s, %s, %s, %s, %s )"
                         : "    SetProportionalBinding( dialog, %s, %s, %s, %s, %s );",
                 name.GetCharPtr(), prop(sides[0]), prop(sides[1]), prop(sides[2]), prop(sides[3]));
}

// ---- width groups ----

bool CControlWidthGroupsExporter::NoCaseLess::operator()(const TXString& a, const TXString& b) const {
    // Keys that differ only in case, such as "#Wid" and "#wid", fall into one group.
    return a.CompareNoCase(b.GetCharPtr()) < 0;
}

CControlWidthGroupsExporter::CControlWidthGroupsExporter(CScriptLineWriter& writer, SExportContext* context, bool python)
    : fWriter(writer), fContext(context), fPython(python) {}

// Clearing here makes each declaration walk start from no variables.
void CControlWidthGroupsExporter::BeginDeclarations() {
    fGroups.clear();
    fDeclaring = true;
    fComputing = false;
}

// Clears the declared names, so the computation walk rebuilds the groups from its own controls.
void CControlWidthGroupsExporter::BeginComputation() {
    fGroups.clear();
    fDeclaring = false;
    fComputing = true;
}

// Only controls whose width text carries the hash prefix belong to a width group; the rest are
// ignored.
void CControlWidthGroupsExporter::OnElement(Controls::CDBControl* control) {
    const Controls::CControlData* data = DataOf(control);
    if (!data) return;
    CNameTools width(data->ctrlWidth);
    if (!width.HasHashPrefix()) return;
    const TXString variable = fContext->names.Variable(width.GetVariableName());
    // In the declaring walk each variable is taken once, ignoring case. Dravel gets an INTEGER
    // declaration, while Python writes nothing but still records the name.
    if (fDeclaring) {
        if (fGroups.count(variable)) return;
        if (!fPython) fWriter.Line("    %s    : INTEGER;", variable.GetCharPtr());
        fGroups[variable];
        return;
    }
    // Outside both phases, controls are ignored.
    if (!fComputing) return;
    // Strings are keyed by name exactly when the script numbers none.
    const TXString name = fContext->names.Control(*data);
    TXString expression;
    // The expression fetches the control's text either by its constant or by its quoted name, e.g.
    // GetStr('Label1').
    const bool made = FormatLine(expression, fContext->layout.kExportIndexedResource ? "GetStr(%s)" : "GetStr('%s')",
                                 name.GetCharPtr());
    if (!made) {
        fWriter.MarkFailed();
        return;
    }
    fGroups[variable].push_back(expression);
}

// Groups come out in case-insensitive variable order. For expressions A and B, Dravel gets "w :=
// Len( A );" then "IF w < Len( B ) THEN w := Len( B );", leaving w at the longer length.
void CControlWidthGroupsExporter::WriteComputations() {
    if (!fComputing) return;
    bool wrote = false;
    for (const auto& [variable, expressions] : fGroups) {
        for (size_t i = 0; i < expressions.size(); ++i) {
            const char* v = variable.GetCharPtr();
            const char* e = expressions[i].GetCharPtr();
            if (i == 0)
                fWriter.Line(fPython ? "    %s = len( %s )" : "    %s := Len( %s );", v, e);
            else if (fPython)
                fWriter.Line("    if %s < len( %s ): %s = len( %s )", v, e, v, e);
            else
                fWriter.Line("    IF %s < Len( %s ) THEN %s := Len( %s );", v, e, v, e);
            wrote = true;
        }
    }
    // The trailing empty line appears only when a group wrote something, so an empty run leaves no
    // gap.
    if (wrote) fWriter.Empty();
}

}  // namespace RavidiDorodur::Library::DVExporter
