/*
 * Holds its own copy of the connection and lets the user edit its server port, user and client.
 * The constructor fills any of the three the caller left empty from the host's saved settings. DDX
 * binds them to the edit fields, and OK is enabled only while all three are non-empty. The values
 * are written back to saved settings when the dialog sets down. The client-list button runs the
 * client-list dialog and, on OK, takes its client. GetConnection copies the result out after the
 * dialog ends.
 */
#include "tools/function_reference/ui/CDlgPerforceConnectionInfo.h"

#include "korvane/ISDK.h"
#include "sdk/KCOM.h"
#include "tools/function_reference/ui/CDlgListOfPerforceClients.h"

namespace DVFR::UI {

CDlgPerforceConnectionInfo::CDlgPerforceConnectionInfo(const Data::SPerforceConnection& connection)
    : fConnection(connection) {
    // Pairs each field with its saved-settings key, so one loop loads all three.
    const struct {
        TXString* value;
        const char* key;
    } fields[] = {{&fConnection.Port, kConnectionPortKey},
                  {&fConnection.User, kConnectionUserKey},
                  {&fConnection.Client, kConnectionClientKey}};
    for (const auto& field : fields) {
        // A value the caller passed wins over the saved one; without gSDK nothing is loaded. If no
        // saved setting is found, the field stays empty.
        if (field.value->GetLength() != 0 || !gSDK) continue;
        TXString saved;
        if (gSDK->GetSavedSetting(kConnectionCategory, field.key, saved)) *field.value = saved;
    }
}

CDlgPerforceConnectionInfo::~CDlgPerforceConnectionInfo() = default;

// Only these three fields are written into `connection`.
void CDlgPerforceConnectionInfo::GetConnection(Data::SPerforceConnection& connection) const {
    connection.Port = fConnection.Port;
    connection.User = fConnection.User;
    connection.Client = fConnection.Client;
}

bool CDlgPerforceConnectionInfo::CreateDialogLayout() { return CreateDialogLayoutFromKVR(kLayoutPath); }

void CDlgPerforceConnectionInfo::OnDDXInitialize() {
    AddDDX_EditText(kPortID, &fConnection.Port, false);
    AddDDX_EditText(kUserID, &fConnection.User, false);
    AddDDX_EditText(kClientID, &fConnection.Client, false);
}

void CDlgPerforceConnectionInfo::OnUpdateUI() {
    KVDialog::OnUpdateUI();
    // For example, a port and user with an empty client keep OK disabled until a client is typed
    // or picked from the list.
    EnableDefaultButton(fConnection.Port.GetLength() != 0 && fConnection.User.GetLength() != 0 &&
                        fConnection.Client.GetLength() != 0);
}

// The values shown are kept however the dialog closes; the dialog's own place is not saved.
void CDlgPerforceConnectionInfo::OnSetDownEvent() {
    if (!gSDK) return;
    // Empty values are saved as they stand, so the next dialog's constructor may load an empty
    // value.
    gSDK->SetSavedSetting(kConnectionCategory, kConnectionPortKey, fConnection.Port);
    gSDK->SetSavedSetting(kConnectionCategory, kConnectionUserKey, fConnection.User);
    gSDK->SetSavedSetting(kConnectionCategory, kConnectionClientKey, fConnection.Client);
}

void CDlgPerforceConnectionInfo::DispatchEvent(int32_t controlID, KVFC::KVUI::KVDialogEventArgs&) {
    if (controlID != kClientListID) return;
    CDlgListOfPerforceClients clients(fConnection);
    // Only result 1 (OK) takes the chosen client; any other result leaves the current client as it
    // was.
    if (clients.RunLayoutDialog("DlgPerforceConnectionInfo") != 1) return;
    fConnection.Client = clients.GetClient();
    // Called after the member changes, so the client field is refreshed with the value just
    // picked.
    ExchangeDDX(true);
}

}  // namespace DVFR::UI
