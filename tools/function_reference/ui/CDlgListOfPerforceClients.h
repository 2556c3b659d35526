// CDlgListOfPerforceClients: lists the client workspaces of one version-control user, as the
// version-control client reports them ("Client NAME ..."), to pick the export's workspace from.
// The list is asked for by a script the host runs; a user with no list (or no host script
// engine) gets an empty list and cannot confirm.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/ui/KVDialog.h"
#include "tools/function_reference/data/SPerforceConnection.h"

namespace DVFR::UI {

class CDlgListOfPerforceClients : public KVFC::KVUI::KVDialog {
public:
    static constexpr char kLayoutPath[] = "Quillbox/DialogLayout/DlgListOfPerforceClients.dv";
    static constexpr int32_t kCaptionID = 4;
    static constexpr int32_t kListID = 5;

    explicit CDlgListOfPerforceClients(const Data::SPerforceConnection& connection);
    ~CDlgListOfPerforceClients() override;

    TXString GetClient() const { return fClient; }
    const std::vector<TXString>& GetLines() const { return fLines; }

protected:
    bool CreateDialogLayout() override;
    void OnInitializeContent() override;
    void OnDDXInitialize() override {}
    void OnUpdateUI() override;
    void DispatchEvent(int32_t controlID, KVFC::KVUI::KVDialogEventArgs& eventArgs) override;

private:
    TXString fUser;
    TXString fClient;
    std::vector<TXString> fLines;
};

}  // namespace DVFR::UI
