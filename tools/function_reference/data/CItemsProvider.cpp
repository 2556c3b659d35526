#include "tools/function_reference/data/CItemsProvider.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "sdk/HXTraversal.h"
#include "sdk/HostCallback.h"
#include "sdk/InternalToolsGate.h"
#include "tools/function_reference/data/TextQuoting.h"

namespace DVFR::Data {

SItemSlot::SItemSlot(const SItemSlot& other, CLocalesManager* locales)
    : Loaded(other.Loaded), Data(locales), Locales(locales) {
    Data = other.Data;
    // The element stays with the copy, so an entry the source never read still reads in full.
    Element.AddRefAndHold(other.Element.Get());
}

CItemsProvider::CItemsProvider() {
    fFile.Query(Korvane::IID_FileIdentifier);
    fDocument.Query(Korvane::IID_XMLDocumentFile);
    if (fFile && IsInternalToolsEnabled()) fFile->SetInBaseFolder(1, false, kSourceTreeReferencePath);
}

CItemsProvider::CItemsProvider(const CItemsProvider& other) { CopyFrom(other); }

CItemsProvider::CItemsProvider(CItemsProvider& source, SOrderedView) {
    fLocales = source.fLocales;
    fItems.reserve(source.fItems.size());
    // Entries read in full are shared; an unread one is copied, so reading it in the view leaves
    // the source as it was.
    for (const auto& slot : source.fItems) {
        if (slot->Loaded) fItems.emplace_back(slot.get(), CSlotArena::Destroy{false});
        else fItems.push_back(fArena.Make(*slot, &fLocales));
    }
    fFile.AddRefAndHold(source.fFile.Get());
    fDocument.AddRefAndHold(source.fDocument.Get());
    fNotes = source.fNotes;
    fLocaleId = source.fLocaleId;
}

CItemsProvider& CItemsProvider::operator=(const CItemsProvider& other) {
    if (this != &other) CopyFrom(other);
    return *this;
}

void CItemsProvider::CopyFrom(const CItemsProvider& other) {
    // The locales first: the copied entries point at this provider's manager.
    fLocales = other.fLocales;
    CSlotArena arena;
    std::vector<CSlotArena::Slot> items;
    items.reserve(other.fItems.size());
    for (const auto& slot : other.fItems) items.push_back(arena.Make(*slot, &fLocales));
    // The old slots go before the blocks that hold them.
    fItems = std::move(items);
    fArena = std::move(arena);
    fFile.AddRefAndHold(other.fFile.Get());
    fDocument.AddRefAndHold(other.fDocument.Get());
    fNotes = other.fNotes;
    fLocaleId = other.fLocaleId;
}

CItemsProvider::~CItemsProvider() {
    // Elements before the document that holds them, slots before their blocks.
    fItems.clear();
    fArena.Reset();
    fNotes.clear();
}

CItemData& CItemsProvider::GetItem(size_t index) {
    // Exports walk the entries in order and read much of each, and entries are large and lie
    // apart: the holder two places on is asked for now, and the next entry's parameters and
    // descriptions, which lie apart from its holder (asked for a turn ago), so that each is at
    // hand when its turn comes.
    if (index + 2 < fItems.size()) {
        const auto* ahead = reinterpret_cast<const char*>(fItems[index + 2].get());
        // One instruction a line, not a loop around it: this runs for every entry of every pass.
#pragma GCC unroll 128
        for (size_t at = 0; at < sizeof(SItemSlot); at += 64) __builtin_prefetch(ahead + at);
    }
    if (index + 1 < fItems.size()) {
        const CItemData& next = fItems[index + 1]->Data;
        const size_t count = std::min<size_t>(next.fParams.size(), 8);
        if (count > 0) {
            const auto* params = reinterpret_cast<const char*>(next.fParams.data());
            for (size_t at = 0; at < count * sizeof(SParamData); at += 64) __builtin_prefetch(params + at);
        }
        __builtin_prefetch(next.fDescription.GetCharPtr());
        __builtin_prefetch(next.fShortDesc.GetCharPtr());
    }
    SItemSlot& slot = *fItems[index];
    // The read sets the entry's locale.
    LoadItem(slot);
    return slot.Data;
}

bool CItemsProvider::SetItem(size_t index, const CItemData& data) {
    CItemData& target = fItems[index]->Data;
    target = data;
    target.SetLocale(fLocaleId);
    return target.HasSameTexts(data);
}

bool CItemsProvider::LoadItem(SItemSlot& slot) {
    bool read = true;
    if (!slot.Loaded) {
        read = !slot.Element || ReadItemElement(slot);
        // An element that could not be read is kept for another try.
        if (read) {
            slot.Loaded = 1;
            slot.Element.Release();
        }
    }
    slot.Data.SetLocale(fLocaleId);
    return read;
}

size_t CItemsProvider::NewItem(const TXString& name) {
    TXString unique = name;
    MakeUniqueName(unique, true);

    int32_t largest = 0;
    for (size_t i = 0; i < fItems.size(); ++i) {
        const int32_t value = fItems[i]->Data.fID.ToInt();
        if (i == 0 || value > largest) largest = value;
    }
    TXString id;
    id.Format("%d", largest == INT32_MAX ? largest : largest + 1);

    void* first = nullptr;
    uint8_t major = 0, minor = 0, maintenance = 0;
    TXString hostText1, hostText2;
    HX_GetHostVersion(gCurrentHostCallback, &first, &major, &minor, &maintenance, &hostText1, &hostText2);
    TXString version;
    version.Format("%.2d%.1d%.1d", major, minor, maintenance);

    auto slot = fArena.Make(&fLocales);
    CItemData& data = slot->Data;
    data.SetNameAndType(unique, kProcedure);
    data.SetID(id);
    data.SetImplemented(true);
    data.SetVersion(version);
    data.SetLocale(fLocaleId);
    fItems.push_back(std::move(slot));
    return fItems.size() - 1;
}

size_t CItemsProvider::AddItem(const TXString& name, const CItemData& data) {
    TXString unique = name;
    MakeUniqueName(unique, false);
    const size_t index = NewItem(unique);
    CItemData& entry = fItems[index]->Data;
    entry = data;
    entry.SetLocale(fLocaleId);
    entry.SetNameAndType(unique, data.GetType());
    return index;
}

int64_t CItemsProvider::FindItem(const TXString& name) const {
    for (size_t i = 0; i < fItems.size(); ++i)
        if (fItems[i]->Data.fName.CompareNoCase(name.GetCharPtr()) == 0) return static_cast<int64_t>(i);
    return -1;
}

void CItemsProvider::MakeUniqueName(TXString& text, bool capitalize) const { MakeUniqueName(text, capitalize, -1); }

void CItemsProvider::MakeUniqueName(TXString& text, bool capitalize, int64_t owner) const {
    TXString trimmed = text;
    trimmed.TrimLeft();
    trimmed.TrimRight();
    TXString base;
    CItemData::FilterName(trimmed, capitalize, base);
    TXString candidate = base;
    // Each number is taken at most once, so the search ends after one more try than there are
    // entries.
    auto taken = [&](const TXString& name) {
        for (size_t i = 0; i < fItems.size(); ++i)
            if (static_cast<int64_t>(i) != owner && fItems[i]->Data.fName.CompareNoCase(name.GetCharPtr()) == 0)
                return true;
        return false;
    };
    for (int32_t n = 0; taken(candidate);) {
        ++n;
        candidate.Format("%s%d", base.GetCharPtr(), n);
    }
    text = candidate;
}

namespace {

// -1, 0 or 1 as a is before, beside or after b.
int32_t CompareInts(int32_t a, int32_t b) { return (a > b) - (a < b); }

// A stable merge sort that stays inside its ranges whatever the comparison answers, so an order
// that is not consistent (ids beside empty ids) still ends.
template <class Item, class Compare>
void MergeSort(std::vector<Item>& items, std::vector<Item>& buffer, size_t begin, size_t end, const Compare& compare) {
    if (end - begin < 2) return;
    const size_t middle = begin + (end - begin) / 2;
    MergeSort(items, buffer, begin, middle, compare);
    MergeSort(items, buffer, middle, end, compare);
    size_t left = begin, right = middle, out = begin;
    while (left < middle && right < end) {
        if (compare(items[right], items[left]) < 0) buffer[out++] = std::move(items[right++]);
        else buffer[out++] = std::move(items[left++]);
    }
    while (left < middle) buffer[out++] = std::move(items[left++]);
    while (right < end) buffer[out++] = std::move(items[right++]);
    for (size_t i = begin; i < end; ++i) items[i] = std::move(buffer[i]);
}

}  // namespace

void CItemsProvider::Sort(int32_t kind) {
    if (kind < kSortByID || kind > kSortByOldVersion) {
        for (auto& slot : fItems) LoadItem(*slot);
        return;
    }
    // What an entry sorts by is made once per entry, not at every comparison: numbers read from
    // their texts, texts lowered as CompareNoCase lowers them (category and name joined by a NUL,
    // which orders as comparing the category first, then the name).
    const size_t count = fItems.size();
    std::vector<int32_t> numbers(count);
    // Every entry's text key in one string, entry i's from starts[i] to starts[i + 1]: one block
    // for all keys rather than one a key.
    std::string keys;
    std::vector<size_t> starts(count + 1);
    std::vector<uint8_t> hasID(count);
    bool allIDs = true;
    // Entries are large and lie apart, so each would keep the pass waiting on memory in turn:
    // the lines a pass reads of an entry a few places on are asked for ahead.
    constexpr size_t kAhead = 4;
    const auto readAhead = [](const SItemSlot& slot, const TXString* first, const TXString* second) {
        __builtin_prefetch(&slot);
        __builtin_prefetch(&slot.Data.fLocaleId);
        for (const TXString* text : {first, second}) {
            if (!text) continue;
            // The text's length and its first characters, held in the object for short texts.
            __builtin_prefetch(text);
            __builtin_prefetch(reinterpret_cast<const char*>(text) + 56);
        }
    };
    const auto fieldsOf = [kind](const CItemData& entry) -> std::pair<const TXString*, const TXString*> {
        switch (kind) {
            case kSortByID: return {&entry.fID, nullptr};
            case kSortByName: return {&entry.fName, nullptr};
            case kSortByCategory: return {&entry.fCategory, nullptr};
            case kSortByCategoryAndName: return {&entry.fCategory, &entry.fName};
            case kSortByVersion: return {&entry.fVersion, nullptr};
            case kSortByOldVersion: return {&entry.fOldVersion, nullptr};
            default: return {nullptr, nullptr};
        }
    };
    // Each entry is read in full where its key is taken, in one pass over the entries.
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) {
            const SItemSlot& ahead = *fItems[i + kAhead];
            const auto [first, second] = fieldsOf(ahead.Data);
            readAhead(ahead, first, second);
        }
        LoadItem(*fItems[i]);
        const CItemData& entry = fItems[i]->Data;
        starts[i] = keys.size();
        switch (kind) {
            case kSortByID:
                hasID[i] = entry.fID.GetLength() > 0;
                allIDs = allIDs && hasID[i];
                numbers[i] = entry.fID.ToInt();
                break;
            case kSortByName: AppendLoweredBytes(entry.fName, keys); break;
            case kSortByCategory: AppendLoweredBytes(entry.fCategory, keys); break;
            case kSortByCategoryAndName:
                AppendLoweredBytes(entry.fCategory, keys);
                keys += '\0';
                AppendLoweredBytes(entry.fName, keys);
                break;
            case kSortByImplementationDetails:
                numbers[i] = static_cast<int32_t>(entry.fImplementationDetails);
                break;
            case kSortByVersion: numbers[i] = entry.fVersion.ToInt(); break;
            case kSortByOldVersion: numbers[i] = entry.fOldVersion.ToInt(); break;
            default: break;
        }
    }
    starts[count] = keys.size();
    // Id names order entries of which neither has an id.
    if (kind == kSortByID && !allIDs) {
        for (size_t i = 0; i < count; ++i) {
            if (i + kAhead < count) readAhead(*fItems[i + kAhead], &fItems[i + kAhead]->Data.fIDName, nullptr);
            starts[i] = keys.size();
            AppendLoweredBytes(fItems[i]->Data.fIDName, keys);
        }
        starts[count] = keys.size();
    }
    const auto text = [&](uint32_t i) { return std::string_view(keys.data() + starts[i], starts[i + 1] - starts[i]); };
    std::vector<uint32_t> order(count);
    for (size_t i = 0; i < count; ++i) order[i] = static_cast<uint32_t>(i);
    if (kind == kSortByID && !allIDs) {
        // Ids in order where either entry has one, else id names. Ids beside empty ids need not
        // be ordered consistently, so the merge's own order is the order: sorted whatever the
        // entries look like.
        const auto compare = [&](uint32_t a, uint32_t b) {
            if (hasID[a] || hasID[b]) return CompareInts(numbers[a], numbers[b]);
            return CompareInts(text(a).compare(text(b)), 0);
        };
        std::vector<uint32_t> buffer(count);
        MergeSort(order, buffer, 0, count, compare);
    } else {
        // A text's first eight bytes as one number, zeros after its end: where two differ, they
        // order as the texts do, so most comparisons read no text.
        std::vector<uint64_t> heads(count);
        for (size_t i = 0; i < count && !keys.empty(); ++i) {
            const std::string_view key = text(static_cast<uint32_t>(i));
            uint64_t head = 0;
            for (size_t k = 0; k < 8; ++k)
                head = head << 8 | (k < key.size() ? static_cast<unsigned char>(key[k]) : 0u);
            heads[i] = head;
        }
        // Ids alone in order; other numbers larger first, then texts in order. The order is
        // consistent, so any stable sort gives the one order, and one that already holds stands.
        const auto before = [&](uint32_t a, uint32_t b) {
            if (kind == kSortByID) return numbers[a] < numbers[b];
            if (numbers[a] != numbers[b]) return numbers[a] > numbers[b];
            if (heads[a] != heads[b]) return heads[a] < heads[b];
            return text(a) < text(b);
        };
        bool ordered = true;
        for (uint32_t i = 1; i < count && ordered; ++i) ordered = !before(i, i - 1);
        if (ordered) return;
        std::stable_sort(order.begin(), order.end(), before);
    }
    std::vector<CSlotArena::Slot> sorted;
    sorted.reserve(count);
    for (uint32_t i : order) sorted.push_back(std::move(fItems[i]));
    fItems.swap(sorted);
}

bool CItemsProvider::SetLocale(int32_t id) {
    if (!CLocalesManager::IsKnownLocale(id)) return false;
    fLocaleId = id;
    for (auto& slot : fItems) slot->Data.SetLocale(id);
    return true;
}

Korvane::IFileIdentifier* CItemsProvider::GetFileIdentifier() const {
    if (fFile) fFile->AddRef();
    return fFile.Get();
}

void CItemsProvider::SetFileIdentifier(Korvane::IFileIdentifier* file) { fFile.Adopt(file); }

bool CItemsProvider::CanWriteReferenceFile() const {
    if (!fFile) return false;
    bool readOnly = true;
    return fFile->IsReadOnly(&readOnly) == 0 && !readOnly;
}

void CItemsProvider::SeedLocale(int32_t id) {
    for (size_t i = 0; i < fItems.size(); ++i) {
        const CItemData& entry = GetItem(i);
        const bool existed = fLocales.HasLocaleItem(id, entry.fName);
        SLocaleItem& item = fLocales.GetLocaleItem(id, entry.fName);
        if (!existed) {
            item.Description = entry.fDescription;
            item.Result = entry.fResult;
            item.ParamDescs.clear();
            for (const SParamData& param : entry.fParams) item.ParamDescs.push_back(param.Desc);
            continue;
        }
        if (item.Description.GetLength() == 0 && entry.fDescription.GetLength() > 0) item.Description = entry.fDescription;
        if (item.Result.GetLength() == 0 && entry.fResult.GetLength() > 0) item.Result = entry.fResult;
        for (size_t p = 0; p < entry.fParams.size(); ++p) {
            const TXString& desc = entry.fParams[p].Desc;
            if (p < item.ParamDescs.size()) {
                if (item.ParamDescs[p].GetLength() == 0 && desc.GetLength() > 0) item.ParamDescs[p] = desc;
            } else {
                item.ParamDescs.push_back(desc);
            }
        }
    }
    NotesMap notes = fLocales.GetNotes(id);
    bool changed = false;
    for (const auto& [tag, note] : fNotes) {
        auto found = notes.find(tag);
        if (found == notes.end()) {
            notes.emplace(tag, note);
            changed = true;
            continue;
        }
        if (found->second.Text.GetLength() == 0 && note.Text.GetLength() > 0) {
            found->second.Text = note.Text;
            changed = true;
        }
        if (found->second.Comment.GetLength() == 0 && note.Comment.GetLength() > 0) {
            found->second.Comment = note.Comment;
            changed = true;
        }
    }
    if (changed) fLocales.SetNotes(id, notes);
}

}  // namespace DVFR::Data
