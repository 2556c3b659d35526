// KVExtensionMenu: the base of every menu-command extension of the module. It answers the host's
// static questions (title, category, help, needs flags, versions) from a constant definition
// record whose texts come from the module's resources, keeps the items of the command's menu
// chunk, and hands the host, by interface id, the command's event sink (made once through the
// subclass's factory), its chunk provider and an optional extra sink of the subclass's. The sinks
// hold references on the extension; when the host's last reference goes, the extension ends
// them and the module entry deletes it.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/plugin_support/KVExtraEventSink.h"
#include "korvane/Extension.h"
#include "sdk/HostCallback.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"

namespace KVFC::PluginSupport {

// One item of a command's menu chunk.
struct SMenuItem {
    TXString text;
    TXString contextualHelpID;
    TXString helpText;
};

// The command's definition with its texts looked up by strings file and key.
struct SMenuDefinitionByName {
    int16_t needs;
    int16_t needsNot;
    const char* titleFile;
    const char* titleKey;
    const char* categoryFile;
    const char* categoryKey;
    const char* helpFile;
    const char* helpKey;
    int16_t created;
    int16_t modified;
    int16_t retired;
    const char* contextualHelpID;  // may be null
};

// A row of an item table; a row whose text file or text key is null ends the table.
struct SMenuItemDefinitionByName {
    const char* textFile;
    const char* textKey;
    const char* helpFile;
    const char* helpKey;
    const char* contextualHelpID;  // may be null
};

// The command's definition with its texts looked up by string list id and index.
struct SMenuDefinitionByID {
    int16_t needs;
    int16_t needsNot;
    int16_t titleListID;
    int16_t titleIndex;
    int16_t categoryListID;
    int16_t categoryIndex;
    int16_t helpTextID;  // a TEXT resource; none when not above 0
    int16_t created;
    int16_t modified;
    int16_t retired;
    const char* contextualHelpID;  // may be null
};

// A row of an item table; a row whose string list id or index is 0 ends the table.
struct SMenuItemDefinitionByID {
    int16_t textListID;
    int16_t textIndex;
    int16_t helpTextID;
    const char* contextualHelpID;  // may be null
};

class KVExtensionMenu : public KCOMImmediateImpl<Korvane::Extension::IExtensionMenu> {
public:
    // The item table may be null. The chunk type is a Korvane::Extension::eMenuChunkType_ value.
    KVExtensionMenu(HostCallbackPtr callback, const SMenuDefinitionByName& definition,
                    const SMenuItemDefinitionByName* items, int32_t chunkType);
    KVExtensionMenu(HostCallbackPtr callback, const SMenuDefinitionByID& definition,
                    const SMenuItemDefinitionByID* items, int32_t chunkType);
    // The cached sinks are already gone (OnRefCountZero) when the host hands the object back.
    ~KVExtensionMenu() override;

    // IExtension (GetUniversalName and QueryExtensionValue stay pure).
    Korvane::Extension::IEventSink* GetEventSink(const KVIID& iid) override;

    // IExtensionMenu
    TXString& GetTitle() override { return fTitle; }
    TXString& GetCategory() override { return fCategory; }
    TXString& GetHelpText() override { return fHelpText; }
    // The item's help id for an index below the item count, else the command's own.
    TXString& GetContextualHelp(int64_t index) override;
    void GetNeedsFlags(int16_t* needs, int16_t* needsNot) override;
    void GetVersionInfo(int16_t* created, int16_t* modified, int16_t* retired) override;

    // Ends the cached menu event sink, the chunk provider and the extra sink, in that order.
    void OnRefCountZero() override;
    // Makes the command's event sink with the extension as its parent; null when it cannot.
    virtual Korvane::Extension::IMenuEventSink* CreateMenuEventSink(IKVUnknown* parent) = 0;
    // Announces an extra sink's interface id; the base has none.
    virtual bool QueryExtraEventSinkIID(KVIID& iid);
    virtual Korvane::Extension::IEventSink* CreateExtraEventSink();

    void GetItems(std::vector<SMenuItem>& items) const { items = fItems; }
    // Replaces the items and tells the host the chunk changed.
    void SetItems(const std::vector<SMenuItem>& items);

    HostCallbackPtr GetHostCallback() const { return fHostCallback; }

    // The provider of the command's menu chunk; it reads the extension's items at each call.
    class CMenuChunk : public KCOMImpl<Korvane::Extension::IMenuChunk2Provider> {
    public:
        explicit CMenuChunk(KVExtensionMenu* extension);
        uint64_t GetItemCount() override;
        TXString& GetItemText(int64_t index) override;
        TXString& GetItemContextualHelp(int64_t index) override;
        int32_t GetChunkType() override;
        TXString& GetItemHelpText(int64_t index) override;
        bool GetChunkChanged() override;
        void ClearChunkChanged() override;
        // Lets go of the extension before clearing the parent, so it may end this object.
        void OnRefCountZero() override;

    private:
        // The field of the item at the host's index; past the items, an empty text of its own.
        TXString& ItemField(int64_t index, TXString SMenuItem::*field);

        KVExtensionMenu* fExtension;  // not counted
        TXString fNoItem;
    };

private:
    // Both constructors: the definition's flags and versions here, its texts by Define.
    template <class Definition>
    KVExtensionMenu(HostCallbackPtr callback, const Definition& definition, int32_t chunkType);
    template <class Definition, class ItemRow>
    void Define(const Definition& definition, const ItemRow* items);

    HostCallbackPtr fHostCallback;
    int16_t fNeeds;
    int16_t fNeedsNot;
    int16_t fCreated;
    int16_t fModified;
    int16_t fRetired;
    TXString fTitle;
    TXString fHelpText;
    TXString fCategory;
    TXString fContextualHelpID;
    int32_t fChunkType;
    uint8_t fChunkChanged = 0;
    std::vector<SMenuItem> fItems;
    Korvane::Extension::IMenuEventSink* fMenuEventSink = nullptr;
    CMenuChunk* fChunkProvider = nullptr;
    KVExtraEventSink fExtra;
};

}  // namespace KVFC::PluginSupport
