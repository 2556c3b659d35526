/*
 * Lists the user's version-control clients and lets the user pick one. The constructor runs a
 * generated Python script through the script runner, reads the stored value "perforceClientList"
 * and splits it into lines. OnInitializeContent fills the list box with those lines and preselects
 * the line whose second word matches the current client. Choosing a row replaces fClient with that
 * row's second word, and OK is enabled only while a row is selected. If there is no runner, the
 * script cannot be built or the value cannot be read, the list stays empty.
 */
#include "tools/function_reference/ui/CDlgListOfPerforceClients.h"

#include "foundation/ui/KVListBoxCtrl.h"
#include "foundation/ui/KVStaticTextCtrl.h"
#include "korvane/IScriptRunner.h"
#include "sdk/KCOM.h"
#include "sdk/KVVariant.h"
#include "sdk/TXResStr.h"
#include "sdk/TextSplitting.h"

namespace DVFR::UI {

CDlgListOfPerforceClients::CDlgListOfPerforceClients(const Data::SPerforceConnection& connection)
    : fUser(connection.User), fClient(connection.Client) {
    KCOMPtr<Korvane::IScriptRunner> runner(Korvane::IID_ScriptRunner);
    if (!runner) return;
    // The values travel as literals and "p4" as an argument list: no user name reaches a shell.
    TXString script;
    if (!Data::BuildPerforceClientListScript(connection, script)) return;
    runner->RunScript(script, Korvane::kScriptPython);
    KVVariant value;
    // A nonzero result means no value was stored, and fLines stays empty.
    if (runner->GetStoredValue("perforceClientList", value) != 0) return;
    SplitStringAtChars(value.ToText(), fLines, "\n", 1);
}

CDlgListOfPerforceClients::~CDlgListOfPerforceClients() = default;

bool CDlgListOfPerforceClients::CreateDialogLayout() { return CreateDialogLayoutFromKVR(kLayoutPath); }

void CDlgListOfPerforceClients::OnInitializeContent() {
    KVDialog::OnInitializeContent();
    TXString caption;
    caption.Format(TXResStr("DlgListOfPerforceClients", "kListTxt", 2).GetCharPtr(), fUser.GetCharPtr());
    GetStaticTextCtrlByID(kCaptionID)->SetText(caption);
    KVFC::KVUI::KVListBoxCtrl* list = GetListBoxCtrlByID(kListID);
    if (!list) return;
    int32_t select = -1;
    for (size_t i = 0; i < fLines.size(); ++i) {
        list->AddItem(fLines[i]);
        std::vector<TXString> words;
        SplitStringAtChars(fLines[i], words, " ", 1);
        // The comparison ignores case: the line "Client dev-box root" matches the client
        // "DEV-BOX". The loop does not stop at a match, so the last matching line is the one
        // selected.
        if (words.size() >= 2 && words[1].CompareNoCase(fClient.GetCharPtr()) == 0) select = static_cast<int32_t>(i);
    }
    list->SelectIndex(select);
}

void CDlgListOfPerforceClients::OnUpdateUI() {
    KVDialog::OnUpdateUI();
    KVFC::KVUI::KVListBoxCtrl* list = GetListBoxCtrlByID(kListID);
    // OK is enabled only while some line is selected.
    EnableDefaultButton(list && list->GetSelectedIndex() >= 0);
}

void CDlgListOfPerforceClients::DispatchEvent(int32_t controlID, KVFC::KVUI::KVDialogEventArgs&) {
    if (controlID != kListID) return;
    KVFC::KVUI::KVListBoxCtrl* list = GetListBoxCtrlByID(kListID);
    const int32_t selected = list ? list->GetSelectedIndex() : -1;
    if (selected < 0) return;
    TXString line;
    list->GetItemText(selected, line);
    std::vector<TXString> words;
    SplitStringAtChars(line, words, " ", 1);
    // A line with fewer than two words leaves fClient unchanged.
    if (words.size() >= 2) fClient = words[1];
}

}  // namespace DVFR::UI
