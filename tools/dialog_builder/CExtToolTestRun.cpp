#include "tools/dialog_builder/CExtToolTestRun.h"

#include <new>

#include "foundation/plugin_support/KVTool_EventSink.h"

namespace RavidiDorodur {

namespace {
// The tool's type and flags; its texts, icon and versions, and a sink that handles its
// messages, are completed when the tool is built.
const KVFC::PluginSupport::SToolDefinitionByID kDefinition = {
    0, nullptr, {1, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 1, 900, 0, 0, 0, 0, 0, 16, 0, 0, nullptr, "", ""};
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
    return new (std::nothrow) KVFC::PluginSupport::KVToolEmpty_EventSink(parent);
}

}  // namespace RavidiDorodur
