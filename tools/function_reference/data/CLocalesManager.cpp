/*
 * Loads, keeps and saves the reference's translated locales. Load and LoadFile pass files to
 * CLocaleLoader::ReadLocaleFile, through CLocalesSearchListener during a host folder walk or
 * directly. Each accepted file becomes an SLocaleData in fLocales, keyed by its storage id, the
 * first table id with the file's code. Every accessor maps the id it gets through GetStorageId, so
 * ids that share a code reach the same entry. GetLocaleData, GetLocaleItem, GetNotes and the
 * setters create empty entries; HasLocale, HasLocaleItem, FindNotes, GetInfo and GetClassText only
 * look. Save writes each locale with WriteLocaleFile, over the path it was read from or to a new
 * file named from the prefix and the code.
 */
#include "tools/function_reference/data/CLocalesManager.h"

#include <deque>

#include "korvane/IFileIdentifier.h"
#include "korvane/IFolderLocation.h"
#include "korvane/IXMLDocumentFile.h"
#include "sdk/InternalToolsGate.h"
#include "sdk/KCOM.h"
#include "tools/function_reference/data/TextQuoting.h"
#include "tools/function_reference/data/XMLElements.h"

namespace DVFR::Data {
namespace {

// The base folder kind given to SetInBaseFolder both when Load reads locale files and when Save
// writes new ones.
constexpr int32_t kLocaleFolderKind = 3;
// A locale file's base name is this prefix, a dot and a table code, compared ignoring case;
// TakeFile splits at the last dot, so "Dravel Reference.xx" gives the prefix and the code "xx".
constexpr char kLocaleFilePrefix[] = "Dravel Reference";

// The first language of the table with a non-zero id and that code, ignoring case; 0 when none.
int32_t FindCodeId(const TXString& code) {
    // The table ends at the record whose displayName is null; the id check keeps entry 0 from ever
    // matching.
    for (const SLanguage* language = kLanguageTable; language->displayName; ++language)
        if (language->id != 0 && code.CompareNoCase(language->code) == 0) return language->id;
    return 0;
}

// Compares every text and each parameter in turn, so that a copy stored by try_emplace can be
// checked against the item it was made from.
bool IsSameItem(const SLocaleItem& a, const SLocaleItem& b) {
    if (!IsSameText(a.Name, b.Name) || !IsSameText(a.Description, b.Description) || !IsSameText(a.Result, b.Result) ||
        a.ParamDescs.size() != b.ParamDescs.size())
        return false;
    for (size_t i = 0; i < a.ParamDescs.size(); ++i)
        if (!IsSameText(a.ParamDescs[i], b.ParamDescs[i])) return false;
    return true;
}

// The same check for notes: tag, text and comment.
bool IsSameNote(const SNote& a, const SNote& b) {
    return IsSameText(a.Tag, b.Tag) && IsSameText(a.Text, b.Text) && IsSameText(a.Comment, b.Comment);
}

}  // namespace

// ---- the language table ----

size_t CLocalesManager::GetLanguageCount() {
    // Walks the whole table on every call, since the count is not cached.
    size_t count = 0;
    while (kLanguageTable[count].displayName) ++count;
    return count;
}

// The index is not checked, so it must be below GetLanguageCount().
const SLanguage& CLocalesManager::GetLanguage(size_t index) { return kLanguageTable[index]; }

const SLanguage* CLocalesManager::FindLanguage(int32_t id) {
    for (const SLanguage* language = kLanguageTable; language->displayName; ++language)
        if (language->id == id) return language;
    return nullptr;
}

bool CLocalesManager::IsKnownLocale(int32_t id) { return FindLanguage(id) != nullptr; }

// Id 0 and ids missing from the table come back unchanged. Otherwise the record's code is looked
// up again: if records 10 and 20 share a code, both 10 and 20 give 10.
int32_t CLocalesManager::GetStorageId(int32_t id) {
    const SLanguage* language = FindLanguage(id);
    if (!language || id == 0) return id;
    return FindCodeId(language->code);
}

CLocalesManager::~CLocalesManager() = default;

// ---- finding and reading locale files ----

int32_t CLocalesSearchListener::OnFolder(Korvane::IFolderLocation*) { return 0; }

// Called by the host during the walk: a failure stops the walk and is kept for the caller.
int32_t CLocalesSearchListener::OnFile(Korvane::IFileIdentifier* file) {
    // TakeFile always answers 0, so the walk goes on past every file it skips or rejects; only a
    // thrown failure stops it.
    return fWalk.Call(HostEntry::kFolderWalk, kStopWalk, [this, file] { return TakeFile(file); });
}

int32_t CLocalesSearchListener::TakeFile(Korvane::IFileIdentifier* file) {
    TXString name, extension;
    // Files whose name or extension cannot be read, and files that are not .xml, are skipped
    // without error.
    if (!file || file->GetFileBaseName(name) != 0 || file->GetFileExtension(extension) != 0) return 0;
    if (extension.CompareNoCase("xml") != 0) return 0;
    const int64_t dot = name.ReverseFindChar('.');
    // A base name without a dot cannot hold a code.
    if (dot < 0) return 0;
    const TXString code = name.Mid(static_cast<size_t>(dot) + 1);
    if (name.Left(static_cast<size_t>(dot)).CompareNoCase(kLocaleFilePrefix) != 0 || code.GetLength() == 0) return 0;
    const int32_t id = FindCodeId(code);
    // Unknown codes and languages already in the map are skipped, so the first file found for a
    // language wins, across both walks of Load as well.
    if (id == 0 || fLocales->count(id)) return 0;
    // Read in place: moving the texts in would copy them, and a copy that cannot get its room
    // comes out empty. A locale without its file's path would be saved as a new file.
    const auto [it, inserted] = fLocales->try_emplace(id);
    it->second.Id = id;
    TXString expected = code;
    // Passing the code makes the file's "locale" attribute match its name. On any failure the
    // half-filled entry is erased, so no partial locale stays in the map.
    if (!ReadLocaleFile(file, expected, it->second) || file->GetFullPath(it->second.Path) != 0 ||
        it->second.Path.GetLength() == 0)
        fLocales->erase(it);
    return 0;
}

bool CLocaleLoader::ReadLocaleFile(Korvane::IFileIdentifier* file, TXString& code, SLocaleData& data) {
    KCOMPtr<Korvane::IXMLDocumentFile> document(Korvane::IID_XMLDocumentFile);
    if (!document || document->ReadFromFile(file) != 0) return false;
    Korvane::IXMLNode* rootNode = nullptr;
    document->GetRootNode(&rootNode);
    KCOMPtr<Korvane::IXMLNode> root;
    root.Adopt(rootNode);
    if (!root) return false;

    TXString locale;
    const bool hasLocale = root->GetNodeAttributeValue("locale", locale) == 0;
    // With an empty code the attribute becomes the code and is copied out for the caller, and a
    // failed copy fails the read. Otherwise the attribute must equal the code, ignoring case.
    if (code.GetLength() == 0) {
        if (!hasLocale || locale.GetLength() == 0 || !CopyText(code, locale)) return false;
    } else if (!hasLocale || locale.CompareNoCase(code.GetCharPtr()) != 0) {
        return false;
    }

    // A locale read in part would be written back in part, over the whole file: any text that
    // could not be taken fails the read.
    bool anyItem = false;
    bool complete = true;
    // Only kUnreadable makes the read incomplete. The result is passed through, so callers can
    // still test it for kRead.
    auto take = [&](EChildText read) {
        if (read == EChildText::kUnreadable) complete = false;
        return read;
    };
    CChildWalk walk(root.Get());
    // The walk stops at the first failure; elements with other names are ignored.
    for (; walk.Current() && complete; walk.Next()) {
        TXString name;
        if (!walk.Name(name)) {
            complete = false;
            break;
        }
        Korvane::IXMLNode* element = walk.Current();
        if (name.CompareNoCase("Info") == 0) {
            SLocaleInfo& info = data.Info;
            take(ReadChildText(element, "Description", info.Description));
            take(ReadChildText(element, "Result", info.Result));
            take(ReadChildText(element, "Deprecated", info.Deprecated));
            take(ReadChildText(element, "ObsoleteFrom", info.ObsoleteFrom));
            take(ReadChildText(element, "AvailableFrom", info.AvailableFrom));
            take(ReadChildText(element, "SeeAlsoDVFunctions", info.SeeAlsoDVFunctions));
        } else if (name.CompareNoCase("Classes") == 0) {
            // Gathered where nothing moves (a growing vector would copy, and a copy that cannot
            // get its room comes out empty), then copied once into room taken beforehand.
            std::deque<std::pair<TXString, TXString>> gathered;
            CChildWalk classes(element);
            for (; classes.Current(); classes.Next()) {
                if (!classes.Name(name)) {
                    complete = false;
                    break;
                }
                if (name.CompareNoCase("Class") != 0) continue;
                auto& pair = gathered.emplace_back();
                // A class without a name is skipped; a refused read is asked once more.
                if (classes.Current()->GetNodeAttributeValue("name", pair.first) != 0 &&
                    classes.Current()->GetNodeAttributeValue("name", pair.first) != 0) {
                    gathered.pop_back();
                    continue;
                }
                if (classes.Current()->GetNodeValue(pair.second) != 0) {
                    complete = false;
                    break;
                }
            }
            // A child walk that stopped on a host error also makes the read incomplete.
            complete = complete && !classes.Failed();
            data.Classes.reserve(data.Classes.size() + gathered.size());
            for (const auto& [className, text] : gathered) {
                data.Classes.emplace_back(className, text);
                const auto& kept = data.Classes.back();
                // A kept pair whose lengths differ from the gathered texts counts as a failed
                // copy.
                if (kept.first.GetLength() != className.GetLength() || kept.second.GetLength() != text.GetLength())
                    complete = false;
            }
        } else if (name.CompareNoCase("Item") == 0) {
            SLocaleItem item;
            // An item is kept only when its Name was read; its description and result may be
            // absent.
            const bool named = take(ReadChildText(element, "Name", item.Name)) == EChildText::kRead;
            take(ReadChildText(element, "Description", item.Description));
            take(ReadChildText(element, "Result", item.Result));
            if (KCOMPtr<Korvane::IXMLNode> params = FindChild(element, "Params")) {
                // Gathered where nothing moves, then copied once into room taken beforehand.
                std::deque<TXString> descs;
                CChildWalk param(params.Get());
                for (; param.Current(); param.Next()) {
                    if (!param.Name(name)) {
                        complete = false;
                        break;
                    }
                    if (name.CompareNoCase("Param") != 0) continue;
                    // Each Param element gets its own slot, so the descriptions keep the
                    // parameters' order.
                    take(ReadChildText(param.Current(), "Desc", descs.emplace_back()));
                }
                complete = complete && !param.Failed();
                item.ParamDescs.reserve(descs.size());
                for (const TXString& desc : descs) {
                    item.ParamDescs.push_back(desc);
                    if (item.ParamDescs.back().GetLength() != desc.GetLength()) complete = false;
                }
            }
            // An unnamed item is dropped only after its parameters are read, so their read errors
            // still count.
            if (!named) continue;
            // The first item of a name wins; one whose texts could not be copied fails the read.
            const auto [it, inserted] = data.Items.try_emplace(item.Name, item);
            // Only a newly inserted item is checked. A later item with an equal key under the
            // map's ordering is dropped without failing the read.
            if (inserted && (!IsSameItem(it->second, item) || it->first.GetLength() != item.Name.GetLength())) {
                data.Items.erase(it);
                complete = false;
            } else if (inserted) {
                // Only a newly kept item counts, so a file that holds notes but no items fails the
                // read.
                anyItem = true;
            }
        } else if (name.CompareNoCase("Note") == 0) {
            SNote note;
            const bool tagged = take(ReadChildText(element, "Tag", note.Tag)) == EChildText::kRead;
            take(ReadChildText(element, "Text", note.Text));
            take(ReadChildText(element, "Comment", note.Comment));
            if (!tagged) continue;
            // Notes follow the same first-wins rule as items but do not count toward anyItem.
            const auto [it, inserted] = data.Notes.try_emplace(note.Tag, note);
            if (inserted && (!IsSameNote(it->second, note) || it->first.GetLength() != note.Tag.GetLength())) {
                data.Notes.erase(it);
                complete = false;
            }
        }
    }
    // Example: a file with one good item and one note whose text cannot be read answers false, and
    // the caller drops the whole locale.
    return anyItem && complete && !walk.Failed();
}

// ---- the manager ----

void CLocalesManager::Load(Korvane::IFolderLocation* folder) {
    // Clearing first drops any locale made or changed in memory but not saved.
    fLocales.clear();
    CLocalesSearchListener listener(&fLocales);
    if (IsInternalToolsEnabled()) {
        KCOMPtr<Korvane::IFolderLocation> shipped(Korvane::IID_FolderLocation);
        // Without a folder object nothing is loaded and the map stays empty.
        if (!shipped) return;
        // The flag-false folder is walked first, so its file for a language wins over one in the
        // flag-true folder. A failure in the first walk is thrown before the second walk starts.
        if (shipped->SetInBaseFolder(kLocaleFolderKind, false, "") == 0) shipped->WalkContent(&listener, 0);
        listener.RethrowIfFailed();
        if (shipped->SetInBaseFolder(kLocaleFolderKind, true, "") == 0) shipped->WalkContent(&listener, 0);
    } else if (folder) {
        folder->WalkContent(&listener, 0);
    }
    listener.RethrowIfFailed();
}

bool CLocalesManager::Save(Korvane::IFolderLocation* folder) {
    KCOMPtr<Korvane::IFileIdentifier> file(Korvane::IID_FileIdentifier);
    // Without a file object, the answer is success only when there is nothing to write.
    if (!file) return fLocales.empty();
    bool all = true;
    for (const auto& [id, locale] : fLocales) {
        const SLanguage* language = FindLanguage(id);
        // Ids missing from the table, or with an empty code, are skipped without counting as
        // failures.
        if (!language || language->code[0] == '\0') continue;
        // Starts as a failure: with the internal tools off and no folder, a new locale has nowhere
        // to go and makes the answer false.
        int32_t set = 1;
        if (locale.Path.GetLength() == 0) {
            TXString name = kLocaleFilePrefix;
            name += ".";
            name += language->code;
            name += ".xml";
            if (IsInternalToolsEnabled()) set = file->SetInBaseFolder(kLocaleFolderKind, true, name);
            else if (folder) set = file->SetInFolder(folder, name);
        } else {
            // A locale that was read goes back over its own file, whichever folder it was found
            // in.
            set = file->SetFromFullPath(locale.Path);
        }
        if (set != 0) {
            all = false;
            continue;
        }
        // A failed write does not stop the remaining locales from being written.
        if (!WriteLocaleFile(id, file.Get())) all = false;
    }
    return all;
}

int32_t CLocalesManager::LoadFile(Korvane::IFileIdentifier* file) {
    SLocaleData data;
    TXString code;
    // The empty code lets the file's "locale" attribute name the locale.
    if (!CLocaleLoader::ReadLocaleFile(file, code, data)) return 0;
    // Languages that share the code are one locale, kept under the code's first id; the answer is
    // the last of them, as the table lists them.
    int32_t last = 0;
    for (const SLanguage* language = kLanguageTable; language->displayName; ++language)
        if (language->id != 0 && code.CompareNoCase(language->code) == 0) last = language->id;
    if (last == 0) return 0;
    // Example: if records 10 and 20 both have the file's code, last is 20, storage is 10, and the
    // answer is 20.
    const int32_t storage = GetStorageId(last);
    data.Id = storage;
    // The first read only checks the file, and its data is thrown away. Any locale already loaded
    // for the language is replaced.
    fLocales.erase(storage);
    // Read again in place: moving the texts in would copy them, and a copy that cannot get its
    // room comes out empty.
    SLocaleData& kept = fLocales[storage];
    // Path stays empty, so Save writes this locale under the standard name, not back to the file
    // the user chose.
    kept.Id = storage;
    TXString again = code;
    // When this read fails, the language's earlier locale is gone as well, since it was erased
    // above.
    if (!CLocaleLoader::ReadLocaleFile(file, again, kept)) {
        fLocales.erase(storage);
        return 0;
    }
    return last;
}

bool CLocalesManager::HasLocale(int32_t id) const { return fLocales.count(GetStorageId(id)) != 0; }

SLocaleData& CLocalesManager::GetLocaleData(int32_t id) {
    const int32_t storage = GetStorageId(id);
    // try_emplace leaves an existing locale as it is; only a new one has its Id set.
    const auto [it, inserted] = fLocales.try_emplace(storage);
    if (inserted) it->second.Id = storage;
    return it->second;
}

SLocaleInfo CLocalesManager::GetInfo(int32_t id) const {
    const auto it = fLocales.find(GetStorageId(id));
    return it == fLocales.end() ? SLocaleInfo{} : it->second.Info;
}

SLocaleItem& CLocalesManager::GetLocaleItem(int32_t id, const TXString& name) {
    SLocaleData& locale = GetLocaleData(id);
    const auto [it, inserted] = locale.Items.try_emplace(name);
    // A new item carries its name, so it is written with it and read back.
    if (inserted) it->second.Name = name;
    return it->second;
}

bool CLocalesManager::HasLocaleItem(int32_t id, const TXString& name) const {
    const auto it = fLocales.find(GetStorageId(id));
    return it != fLocales.end() && it->second.Items.count(name) != 0;
}

NotesMap& CLocalesManager::GetNotes(int32_t id) { return GetLocaleData(id).Notes; }

const NotesMap* CLocalesManager::FindNotes(int32_t id) const {
    const auto it = fLocales.find(GetStorageId(id));
    return it == fLocales.end() ? nullptr : &it->second.Notes;
}

// Replaces every note of the locale, and creates the locale when it is missing.
void CLocalesManager::SetNotes(int32_t id, const NotesMap& notes) { GetLocaleData(id).Notes = notes; }

void CLocalesManager::SetClassText(int32_t id, const TXString& className, const TXString& text) {
    SLocaleData& locale = GetLocaleData(id);
    // A linear search in file order; the first name that matches ignoring case is the one updated.
    for (auto& [name, value] : locale.Classes) {
        if (name.CompareNoCase(className.GetCharPtr()) == 0) {
            value = text;
            return;
        }
    }
    locale.Classes.emplace_back(className, text);
}

// Looks without creating anything, and answers defaultText when either the locale or the class is
// missing.
TXString CLocalesManager::GetClassText(int32_t id, const TXString& className, const TXString& defaultText) const {
    const auto it = fLocales.find(GetStorageId(id));
    if (it == fLocales.end()) return defaultText;
    for (const auto& [name, value] : it->second.Classes)
        if (name.CompareNoCase(className.GetCharPtr()) == 0) return value;
    return defaultText;
}

bool CLocalesManager::WriteLocaleFile(int32_t id, Korvane::IFileIdentifier* file) const {
    const auto found = fLocales.find(GetStorageId(id));
    // The locale is found by its storage id, while the attribute takes the code of the record for
    // id itself; GetStorageId picks a record with that same code.
    const SLanguage* language = FindLanguage(id);
    if (found == fLocales.end() || !language) return false;
    const SLocaleData& locale = found->second;

    KCOMPtr<Korvane::IXMLDocumentFile> document(Korvane::IID_XMLDocumentFile);
    if (!document || document->CreateNewDocument("DravelReference") != 0) return false;
    Korvane::IXMLNode* rootNode = nullptr;
    document->GetRootNode(&rootNode);
    KCOMPtr<Korvane::IXMLNode> root;
    root.Adopt(rootNode);
    if (!root || root->SetNodeAttributeValue("locale", language->code) != 0) return false;

    bool ok = true;
    auto putIfAny = [&](Korvane::IXMLNode* parent, const char* name, const TXString& text) {
        if (text.GetLength() > 0 && !AddChildText(parent, name, text)) ok = false;
    };
    const SLocaleInfo& info = locale.Info;
    // The text and name arrays are parallel, and 6 is their length.
    const TXString* infoTexts[] = {&info.Description,   &info.Result,        &info.Deprecated,
                                   &info.ObsoleteFrom, &info.AvailableFrom, &info.SeeAlsoDVFunctions};
    const char* infoNames[] = {"Description", "Result", "Deprecated", "ObsoleteFrom", "AvailableFrom", "SeeAlsoDVFunctions"};
    bool anyInfo = false;
    // An Info element is written only when at least one of its texts is non-empty.
    for (const TXString* text : infoTexts) anyInfo = anyInfo || text->GetLength() > 0;
    if (anyInfo) {
        KCOMPtr<Korvane::IXMLNode> element = AddChild(root.Get(), "Info");
        if (!element) return false;
        for (size_t i = 0; i < 6; ++i) putIfAny(element.Get(), infoNames[i], *infoTexts[i]);
    }
    if (!locale.Classes.empty()) {
        KCOMPtr<Korvane::IXMLNode> classes = AddChild(root.Get(), "Classes");
        if (!classes) return false;
        for (const auto& [name, text] : locale.Classes) {
            KCOMPtr<Korvane::IXMLNode> element = AddChild(classes.Get(), "Class");
            // A failed element aborts the whole write. A failed putIfAny only clears ok, so later
            // texts are still added but the file is not written.
            if (!element || element->SetNodeAttributeValue("name", name) != 0 || element->SetNodeValue(text) != 0)
                return false;
        }
    }
    for (const auto& [key, item] : locale.Items) {
        KCOMPtr<Korvane::IXMLNode> element = AddChild(root.Get(), "Item");
        if (!element) return false;
        // The Item element is added before the name check, so an unnamed item leaves an empty
        // Item, which ReadLocaleFile skips.
        if (item.Name.GetLength() == 0) continue;
        putIfAny(element.Get(), "Name", item.Name);
        putIfAny(element.Get(), "Description", item.Description);
        putIfAny(element.Get(), "Result", item.Result);
        if (item.ParamDescs.empty()) continue;
        KCOMPtr<Korvane::IXMLNode> params = AddChild(element.Get(), "Params");
        if (!params) return false;
        for (const TXString& desc : item.ParamDescs) {
            KCOMPtr<Korvane::IXMLNode> param = AddChild(params.Get(), "Param");
            // Descriptions go through AddChildText directly, not putIfAny, so every parameter gets
            // its own Param and the positions are kept.
            if (!param || !AddChildText(param.Get(), "Desc", desc)) return false;
        }
    }
    for (const auto& [tag, note] : locale.Notes) {
        KCOMPtr<Korvane::IXMLNode> element = AddChild(root.Get(), "Note");
        if (!element) return false;
        if (note.Tag.GetLength() == 0) continue;
        putIfAny(element.Get(), "Tag", note.Tag);
        putIfAny(element.Get(), "Text", note.Text);
        putIfAny(element.Get(), "Comment", note.Comment);
    }
    // The file is written only when every text was added.
    return ok && document->WriteToFile(file, 0) == 0;
}

}  // namespace DVFR::Data
