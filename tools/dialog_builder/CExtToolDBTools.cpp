#include "tools/dialog_builder/CExtToolDBTools.h"

#include <new>

#include "foundation/plugin_support/KVTool_EventSink.h"

namespace RavidiDorodur {

namespace {
// The tool's type and flags; its texts, icon and versions, and a sink that handles its
// messages, are completed when the tool is built.
const KVFC::PluginSupport::SToolDefinitionByID kDefinition = {
    0, nullptr, {1, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 1, 900, 0, 0, 0, 0, 0, 16, 0, 0, nullptr, "", ""};
}  // namespace

const KVIID* CExtToolDBTools::GetClassID() {
    static constexpr KVIID kClassID = "{8C9F6045-E2D1-42C9-BF60-0051752C1E38}"_kviid;
    return &kClassID;
}

CExtToolDBTools::CExtToolDBTools(HostCallbackPtr callback) : KVExtensionTool(callback, kDefinition) {}

CExtToolDBTools::~CExtToolDBTools() = default;

TXString& CExtToolDBTools::GetUniversalName() {
    fUniversalName = "DBTools";
    return fUniversalName;
}

int32_t CExtToolDBTools::QueryExtensionValue() { return 1; }

Korvane::Extension::IToolEventSink* CExtToolDBTools::CreateToolEventSink(IKVUnknown* parent) {
    return new (std::nothrow) KVFC::PluginSupport::KVToolEmpty_EventSink(parent);
}

}  // namespace RavidiDorodur
