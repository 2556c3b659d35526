/*
 * Turns each relation that the layout traversal reports into one or two placing statements, in
 * Dravel or, when fPython is set, in Python calls on dv. Relate stores the parent, element and
 * related control data and the kind (0 first group item, 1 right, 2 below). It then lets the
 * element's Accept call the Visit method for its type: tab and swap controls and their panes go to
 * WritePaneRelation, and every other type goes to WriteRelation. Conditions pass from one call to
 * the next through the inheritedCondition fields of the control data, so a first item's condition
 * reaches its neighbour only when the first-item relation is written before the neighbour's.
 */
#include "tools/dialog_builder/library/scripts/CObjectRelationsExporter.h"

#include "tools/dialog_builder/controls/CControlData.h"
#include "tools/dialog_builder/controls/CDBControl.h"
#include "tools/dialog_builder/library/walks/CNameTools.h"
#include "tools/dialog_builder/library/walks/CScriptLineWriter.h"
#include "tools/dialog_builder/library/walks/SExportContext.h"
#include "tools/dialog_builder/library/walks/ScriptLiterals.h"

namespace RavidiDorodur::Library::DVExporter {

CObjectRelationsExporter::CObjectRelationsExporter(CScriptLineWriter& writer, SExportContext* context, bool python)
    : fPython(python), fWriter(writer), fContext(context) {}

TXString CObjectRelationsExporter::Name(const Controls::CControlData* data) const {
    // A left control is addressed by its fixed item number instead of by a constant.
    if (data->isLeftCtrl) return TXString("12605");
    return fContext->names.Control(*data);
}

void CObjectRelationsExporter::Relate(int32_t kind, Controls::CDBControl* parent, Controls::CDBControl* element,
                                      Controls::CDBControl* related) {
    // parent may be null; element and related must not be null, because they are dereferenced
    // here, and the callers below check them.
    fParent = parent ? parent->GetData() : nullptr;
    fElement = element->GetData();
    fRelated = related->GetData();
    if (!fElement || !fRelated) return;
    fKind = kind;
    // Accept calls back the Visit method for the element's own type, which writes the line using
    // the state set above.
    element->Accept(this);
}

void CObjectRelationsExporter::OnFirstGroupItem(Controls::CDBControl* parent, Controls::CDBControl* group,
                                                Controls::CDBControl* item) {
    // Only a real group gets a first item. Unlike the neighbours below, this item may be a left
    // control.
    if (!group || !item || !group->IsGroup()) return;
    Relate(0, parent, group, item);
}

void CObjectRelationsExporter::OnRightItem(Controls::CDBControl* parent, Controls::CDBControl* control,
                                           Controls::CDBControl* right) {
    // A left control is never placed as a right or below neighbour.
    if (!control || !right || !right->GetData() || right->GetData()->isLeftCtrl) return;
    Relate(1, parent, control, right);
}

void CObjectRelationsExporter::OnBelowItem(Controls::CDBControl* parent, Controls::CDBControl* control,
                                           Controls::CDBControl* below) {
    if (!control || !below || !below->GetData() || below->GetData()->isLeftCtrl) return;
    Relate(2, parent, control, below);
}

void CObjectRelationsExporter::WriteRelation() {
    Controls::CControlData* e = fElement;
    Controls::CControlData* r = fRelated;
    TXString cond, neg;
    // cond comes from the related control's creation condition, so the statement runs only when
    // that control was created.
    if (r->createCondition.GetLength())
        FormatLine(cond, fPython ? "if (%s): " : "IF %s THEN ", r->createCondition.GetCharPtr());
    const bool inherited = e->inheritedCondition.GetLength() > 0;
    // An element that inherited a condition is itself the conditional first item of a group. Its
    // relation is written under that condition, and neg holds the opposite test for the fallback
    // below.
    if (inherited) {
        FormatLine(cond, fPython ? "if (%s): " : "IF %s THEN ", e->inheritedCondition.GetCharPtr());
        FormatLine(neg, fPython ? "if ((%s) == False): " : "IF NOT (%s) THEN ", e->inheritedCondition.GetCharPtr());
    }
    const TXString en = Name(e), rn = Name(r);
    if (fKind == 0) {
        fWriter.Line(fPython ? "    %sdv.SetFirstGroupItem( dialog, %s, %s )" : "    %sSetFirstGroupItem( dialog, %s, %s );",
                     cond.GetCharPtr(), en.GetCharPtr(), rn.GetCharPtr());
        // A conditional first item records its condition, with the group's name as owner, so the
        // relation from it to its neighbour can hand the group over.
        if (cond.GetLength()) {
            r->inheritedCondition = r->createCondition;
            r->inheritedConditionOwner = en;
        }
        return;
    }
    // The offsets go through names.Value, which turns them into script values.
    const TXString h = fContext->names.Value(r->horzOffset);
    const TXString v = fContext->names.Value(r->vertOffset);
    const char* form;
    if (fKind == 1)
        form = fPython ? "    %sdv.SetRightItem( dialog, %s, %s, %s, %s )" : "    %sSetRightItem( dialog, %s, %s, %s, %s );";
    else
        form = fPython ? "    %sdv.SetBelowItem( dialog, %s, %s, %s, %s )" : "    %sSetBelowItem( dialog, %s, %s, %s, %s );";
    fWriter.Line(form, cond.GetCharPtr(), en.GetCharPtr(), rn.GetCharPtr(), h.GetCharPtr(), v.GetCharPtr());
    if (!inherited) return;
    // A neighbour with the same condition (compared ignoring case) exists exactly when the element
    // does, so it simply takes over the inheritance and no fallback is needed.
    if (e->inheritedCondition.CompareNoCase(r->createCondition.GetCharPtr()) == 0) {
        r->inheritedCondition = e->inheritedCondition;
        r->inheritedConditionOwner = e->inheritedConditionOwner;
        return;
    }
    // Otherwise the neighbour becomes the group's first item when the condition is false. Example:
    // group G's first item A is created under x>0, and its right neighbour B always exists. The
    // lines are IF x>0 THEN SetFirstGroupItem( dialog, G, A ); then IF x>0 THEN SetRightItem(
    // dialog, A, B, h, v ); then IF NOT (x>0) THEN SetFirstGroupItem( dialog, G, B );.
    fWriter.Line(fPython ? "    %sdv.SetFirstGroupItem( dialog, %s, %s )" : "    %sSetFirstGroupItem( dialog, %s, %s );",
                 neg.GetCharPtr(), e->inheritedConditionOwner.GetCharPtr(), rn.GetCharPtr());
    // Clearing it means a second neighbour of the same element gets neither the condition nor a
    // second fallback.
    e->inheritedCondition.Clear();
}

void CObjectRelationsExporter::WritePaneRelation(bool tab, bool isPane) {
    Controls::CControlData* e = fElement;
    Controls::CControlData* r = fRelated;
    // A tab or swap control's right or below neighbour is placed like any other control.
    if (fKind != 0 && !isPane) {
        WriteRelation();
        return;
    }
    TXString cond;
    if (r->createCondition.GetLength()) FormatLine(cond, fPython ? "if (%s):" : "IF %s THEN ", r->createCondition.GetCharPtr());
    const char* call = tab ? "CreateTabPane" : "CreateSwapPane";
    // The Python lines of a swap control's panes keep the Dravel terminator, as do a tab
    // control's first pane; Python reads either.
    const bool semicolon = !fPython || !tab || (fKind == 0 && !isPane);
    const char* end = semicolon ? ";" : "";
    // The first control of a pane is placed as the pane's first item, without a condition.
    if (fKind == 0 && isPane) {
        fWriter.Line(fPython ? "    dv.SetFirstGroupItem( dialog, %s, %s )%s" : "    SetFirstGroupItem( dialog, %s, %s )%s",
                     Name(e).GetCharPtr(), Name(r).GetCharPtr(), end);
        return;
    }
    // A pane's neighbour is another pane, created on the pane's parent control. A tab or swap
    // control's first item is its first pane, created on the control itself. Without a parent, the
    // element's own name is used.
    const TXString owner = (fKind != 0 && fParent) ? Name(fParent) : Name(e);
    fWriter.Line(fPython ? "    %sdv.%s( dialog, %s, %s )%s" : "    %s%s( dialog, %s, %s )%s", cond.GetCharPtr(), call,
                 owner.GetCharPtr(), Name(r).GetCharPtr(), end);
}

// Tab and swap controls and their panes go through the pane writer.
void CObjectRelationsExporter::VisitTabControl(Controls::CControlData*) { WritePaneRelation(true, false); }
void CObjectRelationsExporter::VisitSwapControl(Controls::CControlData*) { WritePaneRelation(false, false); }
void CObjectRelationsExporter::VisitTabPane(Controls::CControlData*) { WritePaneRelation(true, true); }
void CObjectRelationsExporter::VisitSwapPane(Controls::CControlData*) { WritePaneRelation(false, true); }

// Every other control type writes an ordinary relation.
void CObjectRelationsExporter::VisitSeparator(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitStaticText(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitCenteredStaticText(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitStyledStaticText(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitPushButton(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitColorButton(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitCheckBox(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitThreeStateCheckBox(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitRadioButton(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitEditIntegerBox(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitEditRealBox(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitEditTextBox(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitListBox(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitListBrowser(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitTextPopup(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitTextEnhancedPopup(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitMarkerPopup(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitPatternPopup(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitLWPopup(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitLSPopup(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitLineAttrPopup(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitColorPopup(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitImagePopup(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitSlider(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitGradientSlider(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitStaticTextGroup(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitCheckGroup(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitRadioGroup(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitPullDownMenuGroup(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitStandardIconControl(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitImagePanel(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitSymbolDisplayControl(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitCustomControl(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitTreeControl(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitPushButtonIcon(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitClassPopup(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitDesignLayerPopup(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitSheetLayerPopup(Controls::CControlData*) { WriteRelation(); }
void CObjectRelationsExporter::VisitImageControlPath(Controls::CControlData*) { WriteRelation(); }

}  // namespace RavidiDorodur::Library::DVExporter
