// CDlgPerforceConnectionInfo: the user confirms the version-control connection (server, user,
// client workspace) before an export writes into the source tree; empty values are completed from
// the last confirmed ones, which the dialog keeps in the host's saved settings whenever it closes.
// A button opens the list of the user's workspaces to pick the client from.
#pragma once

#include <cstdint>

#include "foundation/ui/KVDialog.h"
#include "tools/function_reference/data/SPerforceConnection.h"

namespace DVFR::UI {

// The saved-settings category and keys of the last confirmed connection.
inline constexpr char kConnectionCategory[] = "Quillbox";
inline constexpr char kConnectionPortKey[] = "fConnInfo.fPort";
inline constexpr char kConnectionUserKey[] = "fConnInfo.fUser";
inline constexpr char kConnectionClientKey[] = "fConnInfo.fClient";

class CDlgPerforceConnectionInfo : public KVFC::KVUI::KVDialog {
public:
    static constexpr char kLayoutPath[] = "Quillbox/DialogLayout/DlgPerforceConnectionInfo.dv";
    static constexpr int32_t kPortID = 5;
    static constexpr int32_t kUserID = 7;
    static constexpr int32_t kClientID = 9;
    static constexpr int32_t kClientListID = 10;

    explicit CDlgPerforceConnectionInfo(const Data::SPerforceConnection& connection);
    ~CDlgPerforceConnectionInfo() override;

    void GetConnection(Data::SPerforceConnection& connection) const;

protected:
    bool CreateDialogLayout() override;
    void OnInitializeContent() override {}
    void OnDDXInitialize() override;
    void OnUpdateUI() override;
    void OnSetDownEvent() override;
    void DispatchEvent(int32_t controlID, KVFC::KVUI::KVDialogEventArgs& eventArgs) override;

private:
    Data::SPerforceConnection fConnection;
};

}  // namespace DVFR::UI
