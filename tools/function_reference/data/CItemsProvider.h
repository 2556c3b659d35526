// CItemsProvider: the owner of every entry of the script function reference and of its notes and
// locales. It reads the reference XML file ("DravelReference") in a quick index pass that keeps
// each entry's "Item" element and reads the entry in full on first access, adds the script
// functions other modules register as external entries, writes the reference back, and makes,
// finds, names uniquely and sorts entries. Exports work on ordered views: a view shares the
// entries read in full with its source and sorts only its own list of them, so an export orders the
// reference its way without copying it or disturbing the caller's order. A copy shares the file
// and the parsed document and keeps each unread entry's element, so it reads them as the original
// would.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "korvane/IFileIdentifier.h"
#include "korvane/IXMLDocumentFile.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"
#include "tools/function_reference/data/CItemData.h"
#include "tools/function_reference/data/CLocalesManager.h"

namespace Korvane {
class IProgressIndicator;
}

namespace DVFR::Data {

// The class id of the tool's own menu command, whose script functions the merge skips.
inline constexpr KVIID kReferenceCommandClassID = "{99C9413D-CF83-4CD6-BC88-B5A14E25686A}"_kviid;
// The reference file below the host's application folder when the internal tools are on.
inline constexpr char kSourceTreeReferencePath[] = "../../../Source/CoreDravel/Source/Pascal.ProcCalls.Defs.xml";
// The string list of the tool's texts.
constexpr short kReferenceStrings = 11001;

enum ESortKind : int32_t {
    kSortByID = 0,
    kSortByName = 1,
    kSortByCategory = 2,
    kSortByImplementationDetails = 3,
    kSortByCategoryAndName = 4,
    kSortByVersion = 5,
    kSortByOldVersion = 6,
};

// The provider's holder of one entry.
struct SItemSlot {
    explicit SItemSlot(CLocalesManager* locales) : Data(locales), Locales(locales) {}
    // An entry of the file, whose change date its full read sets.
    SItemSlot(CLocalesManager* locales, const SChangeDate& changed) : Data(locales, changed), Locales(locales) {}
    // The source's mark, data and element; the owner's locales.
    SItemSlot(const SItemSlot& other, CLocalesManager* locales);

    uint8_t Loaded = 0;                 // the entry has had its full read
    CItemData Data;
    KCOMPtr<Korvane::IXMLNode> Element;  // its "Item" element; null for entries not from the file
    CLocalesManager* Locales;
};

// Makes slots in blocks, so a reference of many entries costs one allocation a block rather than
// one a slot. A slot is destroyed by its holder; the blocks go when the arena is reset.
class CSlotArena {
public:
    // Owned slots are destroyed; a view's slots belong to its source.
    struct Destroy {
        bool owned = true;
        void operator()(SItemSlot* slot) const {
            if (owned) slot->~SItemSlot();
        }
    };
    using Slot = std::unique_ptr<SItemSlot, Destroy>;

    CSlotArena() = default;
    CSlotArena(CSlotArena&&) noexcept = default;
    CSlotArena& operator=(CSlotArena&&) noexcept = default;

    template <class... Args>
    Slot Make(Args&&... args) {
        if (fBlocks.empty() || fUsed == kSlotsPerBlock) {
            fBlocks.emplace_back(new Storage[kSlotsPerBlock]);
            fUsed = 0;
        }
        void* place = &fBlocks.back()[fUsed];
        Slot slot(new (place) SItemSlot(std::forward<Args>(args)...));
        ++fUsed;
        return slot;
    }
    // Every slot made must be gone.
    void Reset() {
        fBlocks.clear();
        fUsed = 0;
    }

private:
    static constexpr size_t kSlotsPerBlock = 16;
    struct Storage {
        alignas(SItemSlot) unsigned char bytes[sizeof(SItemSlot)];
    };
    std::vector<std::unique_ptr<Storage[]>> fBlocks;
    size_t fUsed = 0;
};

// Asks CItemsProvider for an ordered view of another provider.
struct SOrderedView {};

class CItemsProvider {
public:
    CItemsProvider();
    CItemsProvider(const CItemsProvider& other);
    // A view of `source`'s entries, to be sorted on its own: it answers the source's entries read
    // in full and copies of the unread ones, and has copies of its notes and locales, so nothing
    // of the source changes. The source outlives the view and is not changed while it lives; the
    // view changes no entry. A copy of a view is a full copy.
    CItemsProvider(CItemsProvider& source, SOrderedView);
    CItemsProvider& operator=(const CItemsProvider& other);
    virtual ~CItemsProvider();

    size_t GetCount() const { return fItems.size(); }
    // Entry `index` read in full, in the provider's locale. No bound check.
    CItemData& GetItem(size_t index);
    // Entry `index` as it stands, read in full or not: for asking for its memory ahead of its turn.
    const CItemData& PeekItem(size_t index) const { return fItems[index]->Data; }
    // False when a text could not be copied whole (the entry may then have lost it).
    bool SetItem(size_t index, const CItemData& data);
    // A new entry named uniquely after `name` (capitalised), with the next id, the host's version
    // and the provider's locale; answers its index.
    size_t NewItem(const TXString& name);
    // A new entry holding `data`, named uniquely after `name` without capitalising.
    size_t AddItem(const TXString& name, const CItemData& data);
    // The first entry of that name, ignoring case; -1 when there is none.
    int64_t FindItem(const TXString& name) const;
    // The text, trimmed and filtered to a name, made unlike every entry's name by a number.
    void MakeUniqueName(TXString& text, bool capitalize) const;
    // The same for a new name of entry `owner`, whose own name does not count as taken.
    void MakeUniqueName(TXString& text, bool capitalize, int64_t owner) const;
    // Reads every entry in full, then orders them stably by the kind; other kinds keep the order.
    void Sort(int32_t kind);

    // False for an id outside the language table; else every entry answers in that locale.
    bool SetLocale(int32_t id);
    int32_t GetLocale() const { return fLocaleId; }
    CLocalesManager& GetLocalesManager() { return fLocales; }
    const CLocalesManager& GetLocalesManager() const { return fLocales; }
    NotesMap& GetNotes() { return fNotes; }
    const NotesMap& GetNotes() const { return fNotes; }

    // A new reference to the reference file's identifier (the caller releases it), or null.
    Korvane::IFileIdentifier* GetFileIdentifier() const;
    // Holds `file` in place of the current identifier, taking over the caller's reference.
    void SetFileIdentifier(Korvane::IFileIdentifier* file);
    // True when the host says the reference file is not read-only.
    bool CanWriteReferenceFile() const;

    // The index pass over the reference file, then the other modules' functions. A missing file is
    // made as an empty reference first. False when the file cannot be read or parsed (an existing
    // file is then left as it is) or a text of it could not be taken.
    bool Read(Korvane::IProgressIndicator* progress);
    // Writes every entry but the external ones, and the notes, to the reference file. Every entry
    // is read in full first. False, with the file's bytes as they were, when anything could not be
    // read, built or written.
    bool Write(Korvane::IProgressIndicator* progress);
    // Adds the script functions of every other module's function list as external entries.
    void MergeModuleFunctions();
    // Fills locale `id` from the entries and notes where the locale has no text of its own.
    void SeedLocale(int32_t id);

    // The first child of that name, or a new one when `create` is set; releases `element`.
    static bool GetOrCreateChild(Korvane::IXMLNode* element, const TXString& name, Korvane::IXMLNode** child,
                                 bool create);

private:
    // Reads the slot's entry in full unless it was; false when its element could not be read.
    bool LoadItem(SItemSlot& slot);
    bool ReadItemElement(SItemSlot& slot);
    bool WriteItemElement(Korvane::IXMLNode* root, const SItemSlot& slot);
    // The entry's plain text fields and its true-or-absent flags, each with its element, in the
    // writer's order: one table serves the reader and the writer.
    struct STextField {
        const char* element;
        TXString CItemData::*field;
    };
    struct SFlagField {
        const char* element;
        bool CItemData::*field;
    };
    static const STextField kTextFields[13];
    static const SFlagField kFlagFields[4];
    bool ReadIndex(Korvane::IProgressIndicator* progress);
    bool ReadNote(Korvane::IXMLNode* element);
    void CopyFrom(const CItemsProvider& other);

    // The slots' blocks outlive the slots: declared first, destroyed last.
    CSlotArena fArena;
    std::vector<CSlotArena::Slot> fItems;
    KCOMPtr<Korvane::IFileIdentifier> fFile;
    KCOMPtr<Korvane::IXMLDocumentFile> fDocument;
    NotesMap fNotes;
    CLocalesManager fLocales;
    int32_t fLocaleId = 0;
};

// Asks the user for the reference file in the host's open dialog; the chosen file becomes the
// provider's. False when there is no chooser, the user cancelled or no file came back.
bool ChooseReferenceFile(CItemsProvider& provider);

}  // namespace DVFR::Data
