/*
 * Builds a menu extension from a static definition and a table of item rows, addressed either by
 * strings file and key or by list ID and index. The constructors copy the needs and version
 * fields, then Define reads the title, category, help and item texts through the host into fTitle,
 * fCategory, fHelpText and fItems. GetEventSink later answers the host with the menu event sink, a
 * CMenuChunk provider, or an extra sink from the two hooks. The chunk reads fItems and
 * fChunkChanged straight from its extension, so a SetItems call is seen through it at once.
 * OnRefCountZero deletes both made objects.
 */
#include "foundation/plugin_support/KVExtensionMenu.h"

#include "foundation/plugin_support/KVMenu_EventSink.h"
#include <utility>

#include "sdk/HostBoundary.h"
#include "sdk/TXResStr.h"

namespace KVFC::PluginSupport {

using Korvane::Extension::IEventSink;
using Korvane::Extension::IID_MenuChunkProvider;
using Korvane::Extension::IID_MenuEventSink;
using Korvane::Extension::eMenuChunkType_Regular;

namespace {

constexpr int32_t kMenuTextMode = 2;

// A strings-file text; a missing file or key leaves it empty.
TXString MenuTextByName(const char* file, const char* key) {
    // A null file or key gives an empty text without asking the host.
    if (!file || !key) return TXString();
    return TXResStr(file, key, kMenuTextMode);
}

TXString TextByID(int16_t listID, int16_t index) { return TXIndexedResStr(listID, index, kMenuTextMode); }

// A row whose text is "-" is a separator.
bool IsSeparator(const TXString& text) { return text.CompareCString("-") == 0; }

// The texts of a definition and of its item rows, by strings file and key or by list and index;
// a help text by ID is a TEXT resource, none when its ID is not above 0.
TXString TitleOf(const SMenuDefinitionByName& d) { return MenuTextByName(d.titleFile, d.titleKey); }
TXString TitleOf(const SMenuDefinitionByID& d) { return TextByID(d.titleListID, d.titleIndex); }
TXString CategoryOf(const SMenuDefinitionByName& d) { return MenuTextByName(d.categoryFile, d.categoryKey); }
TXString CategoryOf(const SMenuDefinitionByID& d) { return TextByID(d.categoryListID, d.categoryIndex); }
TXString HelpTextOf(const SMenuDefinitionByName& d) { return MenuTextByName(d.helpFile, d.helpKey); }
TXString HelpTextOf(const SMenuDefinitionByID& d) {
    // An ID of 0 or below gives an empty help text without a lookup.
    return d.helpTextID > 0 ? TXString(TXIndexedResStr(d.helpTextID).GetValue()) : TXString();
}
// The table ends at the first row that lacks a file or key, or that has a zero list ID or index;
// that row itself is not added.
bool EndsTable(const SMenuItemDefinitionByName& row) { return !row.textFile || !row.textKey; }
bool EndsTable(const SMenuItemDefinitionByID& row) { return row.textListID == 0 || row.textIndex == 0; }
TXString TextOf(const SMenuItemDefinitionByName& row) { return MenuTextByName(row.textFile, row.textKey); }
TXString TextOf(const SMenuItemDefinitionByID& row) { return TextByID(row.textListID, row.textIndex); }
TXString HelpTextOf(const SMenuItemDefinitionByName& row) { return MenuTextByName(row.helpFile, row.helpKey); }
TXString HelpTextOf(const SMenuItemDefinitionByID& row) { return TXIndexedResStr(row.helpTextID).GetValue(); }

}  // namespace

KVExtensionMenu::KVExtensionMenu(HostCallbackPtr callback, const SMenuDefinitionByName& definition,
                                 const SMenuItemDefinitionByName* items, int32_t chunkType)
    : KVExtensionMenu(callback, definition, chunkType) {
    Define(definition, items);
}

KVExtensionMenu::KVExtensionMenu(HostCallbackPtr callback, const SMenuDefinitionByID& definition,
                                 const SMenuItemDefinitionByID* items, int32_t chunkType)
    : KVExtensionMenu(callback, definition, chunkType) {
    Define(definition, items);
}

template <class Definition>
KVExtensionMenu::KVExtensionMenu(HostCallbackPtr callback, const Definition& definition, int32_t chunkType)
    : fHostCallback(callback),
      fNeeds(definition.needs),
      fNeedsNot(definition.needsNot),
      fCreated(definition.created),
      fModified(definition.modified),
      fRetired(definition.retired),
      fChunkType(chunkType) {}

template <class Definition, class ItemRow>
void KVExtensionMenu::Define(const Definition& definition, const ItemRow* items) {
    // The resource lookups below reach the host through the current callback.
    SetCurrentHostCallback(fHostCallback);
    fTitle = TitleOf(definition);
    fCategory = CategoryOf(definition);
    fHelpText = HelpTextOf(definition);
    // A null items pointer defines no items.
    for (const ItemRow* row = items; row && !EndsTable(*row); ++row) {
        SMenuItem item;
        item.text = TextOf(*row);
        // Set only when the row gives one; otherwise the item keeps its default.
        if (row->contextualHelpID) item.contextualHelpID = row->contextualHelpID;
        // Separators get no help text lookup.
        if (!IsSeparator(item.text)) item.helpText = HelpTextOf(*row);
        fItems.push_back(item);
    }
    if (definition.contextualHelpID) fContextualHelpID = definition.contextualHelpID;
}

KVExtensionMenu::~KVExtensionMenu() = default;

TXString& KVExtensionMenu::GetContextualHelp(int64_t index) {
    // -1, or an index past the items, returns the menu's own contextual help: with 3 items, index
    // 5 does.
    if (index != -1 && static_cast<uint64_t>(index) < fItems.size())
        return fItems[static_cast<size_t>(index)].contextualHelpID;
    return fContextualHelpID;
}

void KVExtensionMenu::GetNeedsFlags(int16_t* needs, int16_t* needsNot) {
    // Null outputs are skipped.
    if (needs) *needs = fNeeds;
    if (needsNot) *needsNot = fNeedsNot;
}

void KVExtensionMenu::GetVersionInfo(int16_t* created, int16_t* modified, int16_t* retired) {
    if (created) *created = fCreated;
    if (modified) *modified = fModified;
    if (retired) *retired = fRetired;
}

// Asked by the host: a sink or provider that cannot be made, whatever stopped it, is not given.
IEventSink* KVExtensionMenu::GetEventSink(const KVIID& iid) {
    return CallFromHost(HostEntry::kEventSinkRequest, static_cast<IEventSink*>(nullptr), [&]() -> IEventSink* {
        // fExtra is given the hook before any IID is matched, so an extra IID can be known in time
        // for the last branch.
        fExtra.AskOnce([this](KVIID& extraID) { return QueryExtraEventSinkIID(extraID); });
        if (iid == IID_MenuEventSink) {
            // The sink is made once with one reference; later requests add none.
            if (fMenuEventSink) return fMenuEventSink;
            fMenuEventSink = CreateMenuEventSink(this);
            if (!fMenuEventSink) return nullptr;  // asked again on the next request
            // The menu sink gets its one AddRef on creation and is handed out again without
            // another.
            fMenuEventSink->AddRef();
            if (auto* sink = dynamic_cast<KVMenu_EventSink*>(fMenuEventSink)) sink->SetUniversalName(GetUniversalName());
            return fMenuEventSink;
        }
        if (iid == IID_MenuChunkProvider) {
            // A regular chunk with no items gets no provider. The provider is made on the first
            // request, and unlike the menu sink, each request adds a reference, the first
            // included.
            if (fItems.empty() && fChunkType == eMenuChunkType_Regular) return nullptr;
            if (!fChunkProvider) fChunkProvider = new CMenuChunk(this);
            fChunkProvider->AddRef();
            return fChunkProvider;
        }
        // Other IIDs reach fExtra only when it offers them; anything else gets null.
        if (fExtra.Offers(iid)) return fExtra.Request([this] { return CreateExtraEventSink(); });
        return nullptr;
    });
}

void KVExtensionMenu::OnRefCountZero() {
    // Both made objects are deleted directly and their pointers nulled, so a later request would
    // make them anew.
    delete fMenuEventSink;
    fMenuEventSink = nullptr;
    delete fChunkProvider;
    fChunkProvider = nullptr;
    fExtra.End();
}

// The base offers no extra IID and makes no extra sink.
bool KVExtensionMenu::QueryExtraEventSinkIID(KVIID&) { return false; }

IEventSink* KVExtensionMenu::CreateExtraEventSink() { return nullptr; }

void KVExtensionMenu::SetItems(const std::vector<SMenuItem>& items) {
    // The flag stays set until ClearChunkChanged, so the chunk's GetChunkChanged reports true
    // after every SetItems.
    fChunkChanged = 1;
    fItems = items;
}

// ---- CMenuChunk ---------------------------------------------------------------------------------

KVExtensionMenu::CMenuChunk::CMenuChunk(KVExtensionMenu* extension) : KCOMImpl(extension), fExtension(extension) {}

void KVExtensionMenu::CMenuChunk::OnRefCountZero() {
    // exchange nulls fParent before the release, so a second call releases nothing.
    IKVUnknown* parent = std::exchange(fParent, nullptr);
    if (parent) parent->Release();
}

uint64_t KVExtensionMenu::CMenuChunk::GetItemCount() { return fExtension->fItems.size(); }

TXString& KVExtensionMenu::CMenuChunk::ItemField(int64_t index, TXString SMenuItem::*field) {
    // An index outside the items gets fNoItem, cleared on each such call, so the caller always
    // receives a reference to an empty text; the pointer to member picks text, contextual help or
    // help text.
    if (index < 0 || static_cast<uint64_t>(index) >= fExtension->fItems.size()) {
        fNoItem.Clear();
        return fNoItem;
    }
    return fExtension->fItems[static_cast<size_t>(index)].*field;
}

TXString& KVExtensionMenu::CMenuChunk::GetItemText(int64_t index) { return ItemField(index, &SMenuItem::text); }

TXString& KVExtensionMenu::CMenuChunk::GetItemContextualHelp(int64_t index) {
    return ItemField(index, &SMenuItem::contextualHelpID);
}

int32_t KVExtensionMenu::CMenuChunk::GetChunkType() { return fExtension->fChunkType; }

TXString& KVExtensionMenu::CMenuChunk::GetItemHelpText(int64_t index) { return ItemField(index, &SMenuItem::helpText); }

bool KVExtensionMenu::CMenuChunk::GetChunkChanged() { return fExtension->fChunkChanged != 0; }

void KVExtensionMenu::CMenuChunk::ClearChunkChanged() { fExtension->fChunkChanged = 0; }

}  // namespace KVFC::PluginSupport
