// CNotesEditDlg: edits one map of the reference's notes (the reference's own or a locale's): the
// tags in a list, the selected note's tag, text and comment, and the mark-up that refers to it
// in a documentation text. It works on its own copy, with line breaks as CR LF; the caller takes
// the notes back with WriteNotesTo after OK, line breaks as the stored mark-up. Tags are never
// empty and never shared by two notes (ignoring case).
#pragma once

#include <cstdint>

#include "foundation/ui/KVDialog.h"
#include "sdk/TXString.h"
#include "tools/function_reference/data/CItemData.h"

namespace DVFR::UI {

class CNotesEditDlg : public KVFC::KVUI::KVDialog {
public:
    static constexpr short kLayoutID = 22002;
    static constexpr int32_t kTagListID = 4;
    static constexpr int32_t kTagID = 6;
    static constexpr int32_t kMarkupID = 8;
    static constexpr int32_t kTextID = 10;
    static constexpr int32_t kCommentID = 12;
    static constexpr int32_t kAddID = 13;
    static constexpr int32_t kDeleteID = 14;

    explicit CNotesEditDlg(const Data::NotesMap& notes);
    ~CNotesEditDlg() override;

    // Empties `target`, then puts every note in with its line breaks as "[[BR]]".
    void WriteNotesTo(Data::NotesMap& target) const;

    const Data::NotesMap& GetNotes() const { return fNotes; }

protected:
    bool CreateDialogLayout() override;
    void OnInitializeContent() override;
    void OnDDXInitialize() override {}
    void OnUpdateUI() override;
    void DispatchEvent(int32_t controlID, KVFC::KVUI::KVDialogEventArgs& eventArgs) override;

    void FillTagList();
    void ShowNote(const TXString& tag);
    void ShowMarkup(const TXString& tag);
    void OnAddNote();

private:
    // The text of the selected list item; false when none is selected.
    bool GetSelectedTag(TXString& tag);
    void RenameSelectedNote();

    Data::NotesMap fNotes;
};

}  // namespace DVFR::UI
