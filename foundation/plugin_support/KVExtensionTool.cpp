/*
 * Builds a tool extension's answers from a constant definition record, whose four texts are looked
 * up either by strings file and key or by list and index, through helpers overloaded on the
 * record's type. Both public constructors delegate to one template constructor, which copies the
 * plain values before the lookups. The host asks for event sinks by interface id: the tool sink
 * comes from the subclass factory and is cached once made, while an extra sink goes through
 * KVExtraEventSink. When the reference count reaches zero, both sinks are ended.
 */
#include "foundation/plugin_support/KVExtensionTool.h"

#include "foundation/plugin_support/KVToolDefault_EventSink.h"
#include "foundation/plugin_support/KVTool_EventSink.h"
#include "sdk/HostBoundary.h"
#include "sdk/TXResStr.h"

namespace KVFC::PluginSupport {

using Korvane::Extension::IEventSink;
using Korvane::Extension::IID_ToolEventSink;

namespace {

// Passed as the last argument of both the named and the indexed lookup.
constexpr int32_t kToolTextMode = 1;

TXString ToolTextByName(const char* file, const char* key) {
    // A null file or key yields an empty text without calling into the resources.
    if (!file || !key) return TXString();
    return TXResStr(file, key, kToolTextMode);
}

// A text by list and index; none unless both are above 0.
TXString ToolTextByID(int16_t listID, int16_t index) {
    if (listID <= 0 || index <= 0) return TXString();
    return TXIndexedResStr(listID, index, kToolTextMode);
}

// The definition's texts, by strings file and key or by list and index (the help text by ID is
// a TEXT resource).
TXString TitleOf(const SToolDefinitionByName& d) { return ToolTextByName(d.titleFile, d.titleKey); }
TXString TitleOf(const SToolDefinitionByID& d) { return ToolTextByID(d.titleListID, d.titleIndex); }
TXString CategoryOf(const SToolDefinitionByName& d) { return ToolTextByName(d.categoryFile, d.categoryKey); }
TXString CategoryOf(const SToolDefinitionByID& d) { return ToolTextByID(d.categoryListID, d.categoryIndex); }
TXString MessageOf(const SToolDefinitionByName& d) { return ToolTextByName(d.messageFile, d.messageKey); }
TXString MessageOf(const SToolDefinitionByID& d) { return TXIndexedResStr(d.messageListID, d.messageIndex, kToolTextMode); }
TXString HelpTextOf(const SToolDefinitionByName& d) { return ToolTextByName(d.helpFile, d.helpKey); }
TXString HelpTextOf(const SToolDefinitionByID& d) { return TXIndexedResStr(d.helpTextID).GetValue(); }

}  // namespace

KVExtensionTool::KVExtensionTool(HostCallbackPtr callback, const SToolDefinitionByID& definition)
    : KVExtensionTool(callback, definition, 0) {}

KVExtensionTool::KVExtensionTool(HostCallbackPtr callback, const SToolDefinitionByName& definition)
    : KVExtensionTool(callback, definition, 0) {}

template <class Definition>
KVExtensionTool::KVExtensionTool(HostCallbackPtr callback, const Definition& definition, int)
    : fHostCallback(callback),
      fToolType(definition.toolType),
      fFlags(definition.flags),
      fWaitMoveDistance(definition.waitMoveDistance),
      fConstraintFlags(definition.constraintFlags),
      fBarDisplay(definition.barDisplay),
      fMinCompatibleVersion(definition.minCompatibleVersion),
      fIconSpec(definition.iconSpec),
      fCursorImageSpec(definition.cursorImageSpec),
      fCreated(definition.created),
      fModified(definition.modified),
      fRetired(definition.retired) {
    // The resource lookups below reach the host through the current callback.
    SetCurrentHostCallback(callback);
    fTitle = TitleOf(definition);
    fCategory = CategoryOf(definition);
    fMessage = MessageOf(definition);
    fHelpText = HelpTextOf(definition);
    // A null name or help id leaves that text empty.
    if (definition.parametricName) fParametricName = definition.parametricName;
    if (definition.contextualHelpID) fContextualHelpID = definition.contextualHelpID;
}

KVExtensionTool::~KVExtensionTool() = default;

void KVExtensionTool::GetIconSpec(TXString& out) {
    // Clears first, so a null spec answers an empty text rather than whatever the caller's string
    // held.
    out.Clear();
    if (fIconSpec) out.AppendCString(fIconSpec);
}

void KVExtensionTool::GetImageSpec(TXString& out) {
    out.Clear();
    if (fCursorImageSpec) out.AppendCString(fCursorImageSpec);
}

void KVExtensionTool::GetVersionInfo(int16_t* created, int16_t* modified, int16_t* retired) {
    // Each pointer may be null; that value is then not written.
    if (created) *created = fCreated;
    if (modified) *modified = fModified;
    if (retired) *retired = fRetired;
}

// Asked by the host: a sink or provider that cannot be made, whatever stopped it, is not given.
IEventSink* KVExtensionTool::GetEventSink(const KVIID& iid) {
    return CallFromHost(HostEntry::kEventSinkRequest, static_cast<IEventSink*>(nullptr), [&]() -> IEventSink* {
        // The subclass is asked for its extra sink id on the first request only, whatever id is
        // being asked for.
        fExtra.AskOnce([this](KVIID& extraID) { return QueryExtraEventSinkIID(extraID); });
        if (IsToolEventSinkIID(iid)) {
            // The cached sink is returned as is; the one reference added below stays with the
            // extension until OnRefCountZero deletes the sink.
            if (fToolEventSink) return fToolEventSink;
            // A factory that gives nothing is asked again on the next request, as a menu's is.
            fToolEventSink = CreateToolEventSink(this);
            if (!fToolEventSink) return nullptr;
            fToolEventSink->AddRef();
            // A default tool sink gets the universal name through InitDefaultTool, any other
            // KVTool_EventSink through SetUniversalName; a sink of neither type gets no name.
            if (auto* defaultSink = dynamic_cast<KVToolDefault_EventSink*>(fToolEventSink))
                defaultSink->InitDefaultTool(GetUniversalName());
            else if (auto* sink = dynamic_cast<KVTool_EventSink*>(fToolEventSink))
                sink->SetUniversalName(GetUniversalName());
            return fToolEventSink;
        }
        // Reached only when the id is not the tool sink's; Request adds a reference at each call.
        if (fExtra.Offers(iid)) return fExtra.Request([this] { return CreateExtraEventSink(); });
        return nullptr;
    });
}

void KVExtensionTool::OnRefCountZero() {
    // The tool sink goes before the extra sink, and the pointer is cleared so a later request
    // would make a new one.
    delete fToolEventSink;
    fToolEventSink = nullptr;
    fExtra.End();
}

void KVExtensionTool::SetTitle(const TXString& text) {
    if (text.GetLength() != 0) fTitle = text;
}
void KVExtensionTool::SetCategory(const TXString& text) {
    if (text.GetLength() != 0) fCategory = text;
}
void KVExtensionTool::SetHelpText(const TXString& text) {
    if (text.GetLength() != 0) fHelpText = text;
}
void KVExtensionTool::SetMessage(const TXString& text) {
    if (text.GetLength() != 0) fMessage = text;
}

bool KVExtensionTool::QueryExtraEventSinkIID(KVIID&) { return false; }

// If a subclass offers an id without overriding this, the null makes Request drop that id.
IEventSink* KVExtensionTool::CreateExtraEventSink() { return nullptr; }

// Only IID_ToolEventSink by default; overriding this lets other ids reach the cached tool sink.
bool KVExtensionTool::IsToolEventSinkIID(const KVIID& iid) { return iid == IID_ToolEventSink; }

}  // namespace KVFC::PluginSupport
