#include "tools/utilities/help_ids/CListHelpIDsMenuCommand.h"

const KVIID* CListHelpIDsMenuCommand::GetClassID() {
    static constexpr KVIID kClassID = "{52298608-BD2E-44A6-9A6B-F25ACF1BB0E8}"_kviid;
    return &kClassID;
}

CListHelpIDsMenuCommand::CListHelpIDsMenuCommand(HostCallbackPtr callback) : KVExtensionMenu(callback) {}

CListHelpIDsMenuCommand::~CListHelpIDsMenuCommand() = default;

TXString& CListHelpIDsMenuCommand::GetUniversalName() {
    fUniversalName = "ListHelpIDs";
    return fUniversalName;
}

int32_t CListHelpIDsMenuCommand::QueryExtensionValue() { return 1; }
