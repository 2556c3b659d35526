#include "tools/dialog_builder/CExtToolDBRenumber.h"

#include <new>

#include "foundation/plugin_support/KVTool_EventSink.h"

namespace RavidiDorodur {

namespace {
// The tool's type and flags; its texts, icon and versions, and a sink that handles its
// messages, are completed when the tool is built.
const KVFC::PluginSupport::SToolDefinitionByID kDefinition = {
    0, nullptr, {1, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 1, 900, 0, 0, 0, 0, 0, 16, 0, 0, nullptr, "", ""};
}  // namespace

const KVIID* CExtToolDBRenumber::GetClassID() {
    static constexpr KVIID kClassID = "{E6359C55-4506-478C-9120-69F6190589FA}"_kviid;
    return &kClassID;
}

CExtToolDBRenumber::CExtToolDBRenumber(HostCallbackPtr callback) : KVExtensionTool(callback, kDefinition) {}

CExtToolDBRenumber::~CExtToolDBRenumber() = default;

TXString& CExtToolDBRenumber::GetUniversalName() {
    fUniversalName = "DBTool";
    return fUniversalName;
}

int32_t CExtToolDBRenumber::QueryExtensionValue() { return 1; }

Korvane::Extension::IToolEventSink* CExtToolDBRenumber::CreateToolEventSink(IKVUnknown* parent) {
    return new (std::nothrow) KVFC::PluginSupport::KVToolEmpty_EventSink(parent);
}

}  // namespace RavidiDorodur
