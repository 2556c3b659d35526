// CExtensionPropertiesDlg: the property list of one extension (layout 14003, list browser 4):
// everything the extension's host interfaces report, one name and value a row, for a menu
// command, a plug-in object, a tool or a script function library. Exactly one of the four is set
// before the dialog runs; the dialog holds one reference to it until it ends.
#pragma once

#include <cstdint>

#include "foundation/ui/KVDialog.h"
#include "korvane/Extension.h"
#include "korvane/IModuleFunctionList.h"
#include "korvane/KVIID.h"
#include "sdk/TXString.h"

namespace ShowModules {

class CExtensionPropertiesDlg : public KVFC::KVUI::KVDialog {
public:
    static constexpr short kLayoutID = 14003;
    static constexpr int32_t kPropertyList = 4;

    CExtensionPropertiesDlg();
    // Releases the library, the tool, the plug-in object and the menu command, in that order.
    ~CExtensionPropertiesDlg() override;

    // Each lets go of what the member held and keeps the object of the class id, when the
    // component model gives one.
    void SetMenuExtension(const KVIID& classID);
    void SetParametricExtension(const KVIID& classID);
    void SetToolExtension(const KVIID& classID);
    void SetFunctionLibrary(const KVIID& classID);

    void AddPropertyRow(const TXString& name, const TXString& value);
    void AddPropertyRowNumber(const TXString& name, int32_t value);

    // The value texts of the rows, for each kind's own numbers.
    static TXString MenuChunkTypeText(int32_t type);
    static TXString ParametricSubTypeText(int32_t subType);
    static TXString FieldTypeText(int32_t fieldType);
    static TXString ToolTypeText(int32_t toolType);
    static TXString BarDisplayText(int32_t barDisplay);
    static TXString FunctionParamTypeText(int32_t type);

protected:
    bool CreateDialogLayout() override;
    void OnInitializeContent() override;
    void OnDDXInitialize() override {}

private:
    void ShowMenuProperties();
    void ShowParametricProperties();
    void ShowToolProperties();
    void ShowFunctionLibraryProperties();

    Korvane::Extension::IExtensionMenu* fMenu = nullptr;
    Korvane::Extension::IExtensionParametric* fParametric = nullptr;
    Korvane::Extension::IExtensionTool* fTool = nullptr;
    Korvane::IModuleFunctionList* fLibrary = nullptr;
    int64_t fRowsNotShown = 0;  // rows the host's full list refused, told once the list is filled
};

}  // namespace ShowModules
