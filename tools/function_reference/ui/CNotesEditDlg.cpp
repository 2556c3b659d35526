/*
 * Works on a copy of the notes, keyed by tag, whose line breaks are turned into CR LF on the way
 * in and back into "[[BR]]" by WriteNotesTo. The list box shows the tags in map order. Selecting
 * one fills the tag, text, comment and mark-up fields through ShowNote. Each edit event writes
 * straight into the copy: the tag field renames, and the text and comment fields store their text.
 * Add and Delete change the map and refill the list. Renaming, adding and deleting are enabled
 * only when internal tools are on.
 */
#include "tools/function_reference/ui/CNotesEditDlg.h"

#include "foundation/ui/CStandardEditTextBoxDlg.h"
#include "foundation/ui/KVAlerts.h"
#include "foundation/ui/KVEditTextCtrl.h"
#include "foundation/ui/KVListBoxCtrl.h"
#include "sdk/InternalToolsGate.h"
#include "sdk/TXResStr.h"

namespace DVFR::UI {
namespace {

constexpr short kNotesStrings = 22002;

// For example, "a[[BR]]b" shows as "a", CR LF, "b".
TXString StoredToShown(TXString text) {
    text.Replace("[[BR]]", "\r\n");
    return text;
}

TXString ShownToStored(TXString text) {
    // CR LF is replaced first, so one pair becomes a single marker rather than two. Then LF CR, a
    // lone CR and a lone LF are replaced. For example, "a", CR LF, "b" gives "a[[BR]]b".
    text.Replace("\r\n", "[[BR]]");
    text.Replace("\n\r", "[[BR]]");
    text.Replace("\r", "[[BR]]");
    text.Replace("\n", "[[BR]]");
    return text;
}

TXString NotesString(short index) { return TXIndexedResStr(kNotesStrings, index, 2); }

}  // namespace

CNotesEditDlg::CNotesEditDlg(const Data::NotesMap& notes) {
    for (const auto& [tag, note] : notes) {
        Data::SNote shown = note;
        shown.Text = StoredToShown(note.Text);
        shown.Comment = StoredToShown(note.Comment);
        // Keyed by the note's own Tag field rather than the source map's key.
        fNotes.emplace(note.Tag, shown);
    }
}

CNotesEditDlg::~CNotesEditDlg() = default;

void CNotesEditDlg::WriteNotesTo(Data::NotesMap& target) const {
    // Cleared first, so notes deleted in the dialog are also gone from `target`.
    target.clear();
    for (const auto& [tag, note] : fNotes) {
        Data::SNote stored = note;
        stored.Text = ShownToStored(note.Text);
        stored.Comment = ShownToStored(note.Comment);
        target.emplace(tag, stored);
    }
}

bool CNotesEditDlg::CreateDialogLayout() { return CreateDialogLayoutFromRsrc(kLayoutID); }

void CNotesEditDlg::OnInitializeContent() {
    KVDialog::OnInitializeContent();
    FillTagList();
}

bool CNotesEditDlg::GetSelectedTag(TXString& tag) {
    KVFC::KVUI::KVListBoxCtrl* list = GetListBoxCtrlByID(kTagListID);
    if (!list) return false;
    const int32_t selected = list->GetSelectedIndex();
    if (selected < 0) return false;
    list->GetItemText(selected, tag);
    return true;
}

void CNotesEditDlg::FillTagList() {
    KVFC::KVUI::KVListBoxCtrl* list = GetListBoxCtrlByID(kTagListID);
    if (!list) return;
    TXString remembered;
    // The selection is read before the list is emptied. It is then found again by a
    // case-insensitive tag match; with no match, SelectIndex(-1) leaves nothing selected.
    const bool hadSelection = GetSelectedTag(remembered);
    list->DeleteAllItems();
    int32_t select = -1;
    int32_t index = 0;
    for (const auto& [tag, note] : fNotes) {
        list->AddItem(tag);
        // The index counts in map order, which is the order the items were just added in.
        if (hadSelection && tag.CompareNoCase(remembered.GetCharPtr()) == 0) select = index;
        ++index;
    }
    list->SelectIndex(select);
}

void CNotesEditDlg::ShowNote(const TXString& tag) {
    auto found = fNotes.find(tag);
    // An unknown tag leaves the fields as they were.
    if (found == fNotes.end()) return;
    GetEditTextCtrlByID(kTagID)->SetEditText(found->second.Tag);
    GetEditTextCtrlByID(kTextID)->SetMultilineEditText(found->second.Text);
    GetEditTextCtrlByID(kCommentID)->SetMultilineEditText(found->second.Comment);
    ShowMarkup(tag);
}

void CNotesEditDlg::ShowMarkup(const TXString& tag) {
    auto found = fNotes.find(tag);
    if (found == fNotes.end()) return;
    TXString markup;
    // Built from the map key; for example, the tag "Foo" gives "[[note:Foo]]".
    markup.Format("[[note:%s]]", found->first.GetCharPtr());
    GetEditTextCtrlByID(kMarkupID)->SetEditText(markup);
}

void CNotesEditDlg::OnUpdateUI() {
    KVDialog::OnUpdateUI();
    TXString tag;
    const bool selected = GetSelectedTag(tag);
    // With internal tools off, the tag, Add and Delete controls are disabled, so notes cannot be
    // renamed, added or deleted. With them on, Add is left as the base class leaves it.
    if (IsInternalToolsEnabled()) {
        EnableControl(kDeleteID, selected);
        EnableControl(kTagID, selected);
    } else {
        EnableControl(kTagID, false);
        EnableControl(kAddID, false);
        EnableControl(kDeleteID, false);
    }
    // The mark-up, text and comment fields work only on a selected note.
    EnableControl(kMarkupID, selected);
    EnableControl(kTextID, selected);
    EnableControl(kCommentID, selected);
}

void CNotesEditDlg::RenameSelectedNote() {
    TXString oldTag;
    if (!GetSelectedTag(oldTag)) return;
    auto found = fNotes.find(oldTag);
    if (found == fNotes.end()) return;
    TXString newTag;
    GetEditTextCtrlByID(kTagID)->GetEditText(newTag);
    // If the new tag finds the selected note itself, the rename goes ahead.
    auto holder = fNotes.find(newTag);
    // An empty tag would be lost when the notes are saved, and a tag another note holds would
    // drop one of the two: the note keeps its key, and the field shows it again.
    if (newTag.GetLength() == 0 || (holder != fNotes.end() && holder != found)) {
        GetEditTextCtrlByID(kTagID)->SetEditText(found->second.Tag);
        return;
    }
    // Copied before erase, since erasing invalidates `found`.
    Data::SNote note = found->second;
    note.Tag = newTag;
    fNotes.erase(found);
    fNotes.emplace(newTag, note);
    KVFC::KVUI::KVListBoxCtrl* list = GetListBoxCtrlByID(kTagListID);
    // The item text is changed in place, so the list keeps its selected index.
    list->SetItemText(list->GetSelectedIndex(), newTag);
}

void CNotesEditDlg::OnAddNote() {
    // Asks again after each refused tag, until a new tag is accepted or the user cancels.
    for (;;) {
        KVFC::KVUI::CStandardEditTextBoxDlg ask(NotesString(30), NotesString(32), NotesString(30), NotesString(1),
                                                NotesString(2));
        // An empty tag cannot be saved: OK waits for one.
        ask.SetAllowEmpty(false);
        if (ask.RunLayoutDialog("NotesEditAdd") != 1) return;
        const TXString tag = ask.GetText();
        // The tag must be non-empty and must not already be present in the map.
        if (tag.GetLength() != 0 && fNotes.find(tag) == fNotes.end()) {
            Data::SNote note;
            note.Tag = tag;
            fNotes.emplace(tag, note);
            FillTagList();
            KVFC::KVUI::KVListBoxCtrl* list = GetListBoxCtrlByID(kTagListID);
            // After FillTagList, the list follows map order, so the new tag's position in the map
            // is its list index.
            int32_t index = 0;
            for (const auto& entry : fNotes) {
                if (entry.first.CompareNoCase(tag.GetCharPtr()) == 0) break;
                ++index;
            }
            list->SelectIndex(index);
            ShowNote(tag);
            return;
        }
        // Tells the user the tag was refused, then the loop asks again.
        KVFC::KVUI::AlertInform(NotesString(33), "");
    }
}

void CNotesEditDlg::DispatchEvent(int32_t controlID, KVFC::KVUI::KVDialogEventArgs&) {
    TXString tag;
    switch (controlID) {
        case kTagListID:
            if (GetSelectedTag(tag)) ShowNote(tag);
            break;
        // The tag field's event renames the selected note to the field's text.
        case kTagID: RenameSelectedNote(); break;
        case kMarkupID:
            if (GetSelectedTag(tag)) ShowMarkup(tag);
            break;
        case kTextID:
        case kCommentID: {
            // Edits are stored into the copy only for a note that is selected and present.
            if (!GetSelectedTag(tag)) break;
            auto found = fNotes.find(tag);
            if (found == fNotes.end()) break;
            TXString text;
            // As the item's string: the multi-line handle holds only the code page's bytes.
            GetEditTextCtrlByID(controlID)->GetEditText(text);
            (controlID == kTextID ? found->second.Text : found->second.Comment) = text;
            break;
        }
        case kAddID: OnAddNote(); break;
        case kDeleteID: {
            // Nothing is deleted unless the question answers 1. The selection is read after the
            // answer.
            if (KVFC::KVUI::AlertQuestion(NotesString(29), "", 0, "", "", "", "") != 1) break;
            if (!GetSelectedTag(tag)) break;
            fNotes.erase(tag);
            // Clearing the selection first means FillTagList finds nothing to reselect.
            GetListBoxCtrlByID(kTagListID)->SelectIndex(-1);
            FillTagList();
            break;
        }
        default: break;
    }
}

}  // namespace DVFR::UI
