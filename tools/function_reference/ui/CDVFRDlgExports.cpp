// The browser's export commands: the version-control connection, the progress window, the
// category check, the export itself and its messages.
#include <vector>

#include "foundation/ui/KVAlerts.h"
#include "foundation/ui/KVListBrowserCtrl.h"
#include "korvane/IProgressDialog.h"
#include "sdk/KCOM.h"
#include "sdk/TXResStr.h"
#include "tools/function_reference/data/CDVExport.h"
#include "tools/function_reference/data/CItemsProvider.h"
#include "tools/function_reference/ui/CDVFRDlg.h"
#include "tools/function_reference/ui/CDlgPerforceConnectionInfo.h"
#include "tools/function_reference/ui/CExportOptionsDlg.h"
#include "tools/function_reference/ui/CInfoDialog.h"

namespace DVFR::UI {
namespace {

// Looks up text `index` in the reference string list kReferenceStrings; the export titles and the
// first progress line are taken from it.
TXString ExportString(short index) { return TXIndexedResStr(Data::kReferenceStrings, index, 2); }

// A new reference for a callee that takes one over (the hub's checks and exports).
Korvane::IProgressDialog* HandOver(Korvane::IProgressDialog* progress) {
    // The callee takes over and later drops one reference, so one is added first while the
    // caller's KCOMPtr keeps its own. A null window passes through as null.
    if (progress) progress->AddRef();
    return progress;
}

// Asks the user to confirm the connection; true after OK, with the values taken.
bool ConfirmConnection(Data::SPerforceConnection& connection) {
    CDlgPerforceConnectionInfo dialog(connection);
    // Any result other than 1 counts as a refusal, and `connection` keeps the values it was built
    // with.
    if (dialog.RunLayoutDialog("PerforceConnectionInfo") != 1) return false;
    dialog.GetConnection(connection);
    return true;
}

}  // namespace

Korvane::IProgressDialog* CDVFRDlg::StartProgress(short title, uint16_t range) {
    Korvane::IProgressDialog* progress = nullptr;
    // A failed query or a null pointer both mean there is no progress window. Every caller checks
    // for null before calling Close.
    if (KCOMQueryInterface(Korvane::IID_ProgressDialog, reinterpret_cast<void**>(&progress)) != 0 || !progress)
        return nullptr;
    progress->SetTitle(ExportString(title));
    progress->SetCanCancel(true);
    progress->SetRange(range);
    progress->SetTextLine1(ExportString(1));
    progress->SetTextLine2("");
    progress->SetMessage("");
    // The reference from the query is returned as it is; callers Adopt it, so it is released
    // exactly once.
    return progress;
}

void CDVFRDlg::ShowMessages(const Data::CDVExport& hub, short title, const char* runName) {
    const std::vector<TXString> messages = hub.GetMessages();
    // No window is shown when the hub gathered no messages.
    if (messages.empty()) return;
    CInfoDialog dialog(ExportString(title), messages);
    dialog.RunLayoutDialog(runName);
}

void CDVFRDlg::ExportCode() {
    // The current entry is stored first, so the export reads the edits the user has just made.
    CommitCurrent();
    Data::SPerforceConnection connection;
    KCOMPtr<Korvane::IProgressDialog> progress;
    // Unlike the interface and method-definition exports, this export sets up the progress window
    // before it asks for the connection.
    progress.Adopt(StartProgress(2, 10));
    if (!ConfirmConnection(connection)) return;
    Data::CDVExport hub(connection);
    // Each call receives its own reference through HandOver. The export runs only when the
    // category check passes, but the messages are shown either way.
    if (hub.CheckCategories(*fProvider, HandOver(progress.Get())))
        hub.ExportCodeFiles(*fProvider, HandOver(progress.Get()));
    if (progress) progress->Close();
    ShowMessages(hub, 3, "DVFRExportCode");
}

void CDVFRDlg::ExportInterface() {
    CommitCurrent();
    Data::SPerforceConnection connection;
    if (!ConfirmConnection(connection)) return;
    KCOMPtr<Korvane::IProgressDialog> progress;
    progress.Adopt(StartProgress(2, 4));
    Data::CDVExport hub(connection);
    if (hub.CheckCategories(*fProvider, HandOver(progress.Get())))
        hub.ExportInterface(*fProvider, HandOver(progress.Get()));
    if (progress) progress->Close();
    ShowMessages(hub, 60, "DVFRExportDVInterface");
}

void CDVFRDlg::ExportMethodDefs() {
    CommitCurrent();
    Data::SPerforceConnection connection;
    if (!ConfirmConnection(connection)) return;
    KCOMPtr<Korvane::IProgressDialog> progress;
    progress.Adopt(StartProgress(25, 1));
    Data::CDVExport hub(connection);
    if (hub.CheckCategories(*fProvider, HandOver(progress.Get())))
        hub.ExportMethodDefs(*fProvider, HandOver(progress.Get()));
    if (progress) progress->Close();
    ShowMessages(hub, 60, "DVFRExportDEFFile");
}

void CDVFRDlg::ExportDocumentation() {
    CommitCurrent();
    CExportOptionsDlg options;
    // Any result other than 1 ends the command before any connection question or export.
    if (options.RunLayoutDialog("") != 1) return;
    const int32_t choice = options.GetChoice();
    Data::SPerforceConnection connection;
    // The connection's OK only decides whether its edits are taken; the export goes on.
    ConfirmConnection(connection);
    KCOMPtr<Korvane::IProgressDialog> progress;
    progress.Adopt(StartProgress(13, 10));
    Data::CDVExport hub(connection);
    // The selected names are gathered only after the category check has passed.
    if (hub.CheckCategories(*fProvider, HandOver(progress.Get()))) {
        std::vector<TXString> names;
        if (KVFC::KVUI::KVListBrowserCtrl* list = GetListBrowserCtrlByID(kEntryList)) {
            const int32_t rows = list->GetNumRows();
            int32_t selected = 0;
            for (int32_t row = 0; row < rows; ++row) {
                // Selected rows are counted so they can be compared with the total number of rows.
                if (!list->IsRowSelected(row)) continue;
                ++selected;
                const TXString name = list->GetItem(row, 0).GetItemText();
                // A row whose first-column text is empty still counts as selected but adds no
                // name.
                if (name.GetLength() != 0) names.push_back(name);
            }
            // Every row chosen chooses the entries the full list could not show as well.
            if (rows > 0 && selected == rows) names.insert(names.end(), fNamesNotShown.begin(), fNamesNotShown.end());
        }
        // Only these three choices take the name list. HTML, Python output and the obsolete table
        // always work on the whole provider.
        const bool byNames = choice == CExportOptionsDlg::kChoiceWikiPages ||
                             choice == CExportOptionsDlg::kChoiceWikiCategories ||
                             choice == CExportOptionsDlg::kChoiceSynonyms;
        bool run = true;
        if (byNames) {
            // For the name-based choices, an empty selection skips the export entirely, although
            // any messages are still shown. When names exist, any answer other than yes clears the
            // list.
            if (names.empty()) {
                run = false;
            } else if (KVFC::KVUI::AlertQuestion("Process only selected items?", "", 0, "yes", "no", "", "") != 1) {
                // The publisher then takes the entries of version 1900.
                names.clear();
            }
        }
        if (run) {
            // Any unknown choice does nothing.
            switch (choice) {
                case CExportOptionsDlg::kChoiceHTML: hub.ExportHTML(*fProvider, HandOver(progress.Get())); break;
                case CExportOptionsDlg::kChoiceWikiPages: hub.ExportWikiPages(*fProvider, names); break;
                case CExportOptionsDlg::kChoiceWikiCategories: hub.ExportWikiCategoryTable(*fProvider, names); break;
                case CExportOptionsDlg::kChoicePythonOut: hub.ExportPythonOut(*fProvider); break;
                case CExportOptionsDlg::kChoiceSynonyms: hub.ExportSearchSynonyms(*fProvider, names); break;
                case CExportOptionsDlg::kChoiceWikiObsoleteTable: hub.ExportWikiObsoleteTable(*fProvider); break;
                default: break;
            }
        }
    }
    // The window is closed after a failed check as well as after an export.
    if (progress) progress->Close();
    ShowMessages(hub, 14, "DVFRExportHTMLRef");
}

}  // namespace DVFR::UI
