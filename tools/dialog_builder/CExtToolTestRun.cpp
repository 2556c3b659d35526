#include "tools/dialog_builder/CExtToolTestRun.h"

#include <new>

#include "foundation/plugin_support/KVTool_EventSink.h"
#include "korvane/ISDK.h"
#include "sdk/HXTraversal.h"
#include "sdk/KCOM.h"
#include "tools/dialog_builder/library/CExportDVScript.h"
#include "tools/dialog_builder/library/CExportPYScript.h"
#include "tools/dialog_builder/library/CExportTestScript.h"
#include "tools/dialog_builder/library/CXMLSerializator.h"

namespace RavidiDorodur {

namespace {
// The tool's type and flags; its texts, icon and versions, and a sink that handles its
// messages, are completed when the tool is built.
const KVFC::PluginSupport::SToolDefinitionByID kDefinition = {
    0, nullptr, {1, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 1, 900, 0, 0, 0, 0, 0, 16, 0, 0, nullptr, "", ""};

// The mode bar's test run (group 0), the randomizer mode (group 3) and the layout import and
// script exports (group 4); every mode-bar event stands in one change bracket.
class CToolTestRun_EventSink : public KVFC::PluginSupport::KVTool_EventSink {
public:
    using KVTool_EventSink::KVTool_EventSink;

    void OnComplete() override {}

    void OnModeBarEvent(int32_t group, int32_t value, int32_t) override {
        if (gSDK) gSDK->OpenChangeBracket(21);
        switch (group) {
        case 0: {
            Library::DVExporter::CExportTestScript test;
            test.Run(fRandomizerMode == 1 || fRandomizerMode == 2 ? static_cast<int32_t>(fRandomizerMode) : 0);
            break;
        }
        case 3: fRandomizerMode = value; break;
        case 4:
            if (value == 1) {
                HX_EnableDocumentUpdates(gCurrentHostCallback, false);
                Library::Serializator::CXMLSerializator().ImportFromFile();
                HX_EnableDocumentUpdates(gCurrentHostCallback, true);
            } else if (value == 2) {
                Library::DVExporter::CExportDVScript().Export();
            } else if (value == 4) {
                Library::DVExporter::CExportPYScript().Export();
            }
            break;
        default: break;
        }
        if (gSDK) gSDK->CloseChangeBracket();
    }

private:
    int64_t fRandomizerMode = 0;
};

}  // namespace

const KVIID* CExtToolTestRun::GetClassID() {
    static constexpr KVIID kClassID = "{78528ED9-5A7C-4FA2-84BE-249DFDAB5A27}"_kviid;
    return &kClassID;
}

CExtToolTestRun::CExtToolTestRun(HostCallbackPtr callback) : KVExtensionTool(callback, kDefinition) {}

CExtToolTestRun::~CExtToolTestRun() = default;

TXString& CExtToolTestRun::GetUniversalName() {
    fUniversalName = "DBTestRun";
    return fUniversalName;
}

int32_t CExtToolTestRun::QueryExtensionValue() { return 1; }

Korvane::Extension::IToolEventSink* CExtToolTestRun::CreateToolEventSink(IKVUnknown* parent) {
    return new (std::nothrow) CToolTestRun_EventSink(parent);
}

}  // namespace RavidiDorodur
