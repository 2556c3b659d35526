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

constexpr int32_t kLocaleFolderKind = 3;
constexpr char kLocaleFilePrefix[] = "Dravel Reference";

// The first language of the table with a non-zero id and that code, ignoring case; 0 when none.
int32_t FindCodeId(const TXString& code) {
    for (const SLanguage* language = kLanguageTable; language->displayName; ++language)
        if (language->id != 0 && code.CompareNoCase(language->code) == 0) return language->id;
    return 0;
}

bool IsSameItem(const SLocaleItem& a, const SLocaleItem& b) {
    if (!IsSameText(a.Name, b.Name) || !IsSameText(a.Description, b.Description) || !IsSameText(a.Result, b.Result) ||
        a.ParamDescs.size() != b.ParamDescs.size())
        return false;
    for (size_t i = 0; i < a.ParamDescs.size(); ++i)
        if (!IsSameText(a.ParamDescs[i], b.ParamDescs[i])) return false;
    return true;
}

bool IsSameNote(const SNote& a, const SNote& b) {
    return IsSameText(a.Tag, b.Tag) && IsSameText(a.Text, b.Text) && IsSameText(a.Comment, b.Comment);
}

}  // namespace

// ---- the language table ----

size_t CLocalesManager::GetLanguageCount() {
    size_t count = 0;
    while (kLanguageTable[count].displayName) ++count;
    return count;
}

const SLanguage& CLocalesManager::GetLanguage(size_t index) { return kLanguageTable[index]; }

const SLanguage* CLocalesManager::FindLanguage(int32_t id) {
    for (const SLanguage* language = kLanguageTable; language->displayName; ++language)
        if (language->id == id) return language;
    return nullptr;
}

bool CLocalesManager::IsKnownLocale(int32_t id) { return FindLanguage(id) != nullptr; }

int32_t CLocalesManager::GetStorageId(int32_t id) {
    const SLanguage* language = FindLanguage(id);
    if (!language || id == 0) return id;
    return FindCodeId(language->code);
}

CLocalesManager::~CLocalesManager() = default;

// ---- finding and reading locale files ----

int32_t CLocalesSearchListener::OnFolder(Korvane::IFolderLocation*) { return 0; }

int32_t CLocalesSearchListener::OnFile(Korvane::IFileIdentifier* file) {
    TXString name, extension;
    if (!file || file->GetFileBaseName(name) != 0 || file->GetFileExtension(extension) != 0) return 0;
    if (extension.CompareNoCase("xml") != 0) return 0;
    const int64_t dot = name.ReverseFindChar('.');
    if (dot < 0) return 0;
    const TXString code = name.Mid(static_cast<size_t>(dot) + 1);
    if (name.Left(static_cast<size_t>(dot)).CompareNoCase(kLocaleFilePrefix) != 0 || code.GetLength() == 0) return 0;
    const int32_t id = FindCodeId(code);
    if (id == 0 || fLocales->count(id)) return 0;
    SLocaleData data;
    data.Id = id;
    TXString expected = code;
    if (!ReadLocaleFile(file, expected, data)) return 0;
    file->GetFullPath(data.Path);
    fLocales->emplace(id, std::move(data));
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
    if (code.GetLength() == 0) {
        if (!hasLocale || locale.GetLength() == 0 || !CopyText(code, locale)) return false;
    } else if (!hasLocale || locale.CompareNoCase(code.GetCharPtr()) != 0) {
        return false;
    }

    bool anyItem = false;
    for (CChildWalk walk(root.Get()); walk.Current(); walk.Next()) {
        TXString name;
        if (!walk.Name(name)) continue;
        Korvane::IXMLNode* element = walk.Current();
        if (name.CompareNoCase("Info") == 0) {
            SLocaleInfo& info = data.Info;
            ReadChildText(element, "Description", info.Description);
            ReadChildText(element, "Result", info.Result);
            ReadChildText(element, "Deprecated", info.Deprecated);
            ReadChildText(element, "ObsoleteFrom", info.ObsoleteFrom);
            ReadChildText(element, "AvailableFrom", info.AvailableFrom);
            ReadChildText(element, "SeeAlsoDVFunctions", info.SeeAlsoDVFunctions);
        } else if (name.CompareNoCase("Classes") == 0) {
            for (CChildWalk classes(element); classes.Current(); classes.Next()) {
                TXString className, text;
                if (!classes.Name(name) || name.CompareNoCase("Class") != 0) continue;
                if (classes.Current()->GetNodeAttributeValue("name", className) != 0 ||
                    classes.Current()->GetNodeValue(text) != 0)
                    continue;
                data.Classes.emplace_back(className, text);
            }
        } else if (name.CompareNoCase("Item") == 0) {
            SLocaleItem item;
            const bool named = ReadChildText(element, "Name", item.Name) == EChildText::kRead;
            ReadChildText(element, "Description", item.Description);
            ReadChildText(element, "Result", item.Result);
            if (KCOMPtr<Korvane::IXMLNode> params = FindChild(element, "Params")) {
                // Gathered where nothing moves, then copied once into room taken beforehand.
                std::deque<TXString> descs;
                for (CChildWalk param(params.Get()); param.Current(); param.Next()) {
                    if (!param.Name(name) || name.CompareNoCase("Param") != 0) continue;
                    ReadChildText(param.Current(), "Desc", descs.emplace_back());
                }
                item.ParamDescs.reserve(descs.size());
                for (const TXString& desc : descs) item.ParamDescs.push_back(desc);
            }
            if (!named) continue;
            // The first item of a name wins; one whose texts could not be copied is not taken.
            const auto [it, inserted] = data.Items.try_emplace(item.Name, item);
            if (inserted && !IsSameItem(it->second, item)) data.Items.erase(it);
            else if (inserted) anyItem = true;
        } else if (name.CompareNoCase("Note") == 0) {
            SNote note;
            const bool tagged = ReadChildText(element, "Tag", note.Tag) == EChildText::kRead;
            ReadChildText(element, "Text", note.Text);
            ReadChildText(element, "Comment", note.Comment);
            if (!tagged) continue;
            const auto [it, inserted] = data.Notes.try_emplace(note.Tag, note);
            if (inserted && !IsSameNote(it->second, note)) data.Notes.erase(it);
        }
    }
    return anyItem;
}

// ---- the manager ----

void CLocalesManager::Load(Korvane::IFolderLocation* folder) {
    fLocales.clear();
    CLocalesSearchListener listener(&fLocales);
    if (IsInternalToolsEnabled()) {
        KCOMPtr<Korvane::IFolderLocation> shipped(Korvane::IID_FolderLocation);
        if (!shipped) return;
        if (shipped->SetInBaseFolder(kLocaleFolderKind, false, "") == 0) shipped->WalkContent(&listener, 0);
        if (shipped->SetInBaseFolder(kLocaleFolderKind, true, "") == 0) shipped->WalkContent(&listener, 0);
    } else if (folder) {
        folder->WalkContent(&listener, 0);
    }
}

bool CLocalesManager::Save(Korvane::IFolderLocation* folder) {
    KCOMPtr<Korvane::IFileIdentifier> file(Korvane::IID_FileIdentifier);
    if (!file) return fLocales.empty();
    bool all = true;
    for (const auto& [id, locale] : fLocales) {
        const SLanguage* language = FindLanguage(id);
        if (!language || language->code[0] == '\0') continue;
        int32_t set = 1;
        if (locale.Path.GetLength() == 0) {
            TXString name = kLocaleFilePrefix;
            name += ".";
            name += language->code;
            name += ".xml";
            if (IsInternalToolsEnabled()) set = file->SetInBaseFolder(kLocaleFolderKind, true, name);
            else if (folder) set = file->SetInFolder(folder, name);
        } else {
            set = file->SetFromFullPath(locale.Path);
        }
        if (set != 0) {
            all = false;
            continue;
        }
        if (!WriteLocaleFile(id, file.Get())) all = false;
    }
    return all;
}

int32_t CLocalesManager::LoadFile(Korvane::IFileIdentifier* file) {
    SLocaleData data;
    TXString code;
    if (!CLocaleLoader::ReadLocaleFile(file, code, data)) return 0;
    // Languages that share the code are one locale, kept under the code's first id; the answer is
    // the last of them, as the table lists them.
    int32_t last = 0;
    for (const SLanguage* language = kLanguageTable; language->displayName; ++language)
        if (language->id != 0 && code.CompareNoCase(language->code) == 0) last = language->id;
    if (last == 0) return 0;
    const int32_t storage = GetStorageId(last);
    data.Id = storage;
    fLocales.erase(storage);
    fLocales.emplace(storage, std::move(data));
    return last;
}

bool CLocalesManager::HasLocale(int32_t id) const { return fLocales.count(GetStorageId(id)) != 0; }

SLocaleData& CLocalesManager::GetLocaleData(int32_t id) {
    const int32_t storage = GetStorageId(id);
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

void CLocalesManager::SetNotes(int32_t id, const NotesMap& notes) { GetLocaleData(id).Notes = notes; }

void CLocalesManager::SetClassText(int32_t id, const TXString& className, const TXString& text) {
    SLocaleData& locale = GetLocaleData(id);
    for (auto& [name, value] : locale.Classes) {
        if (name.CompareNoCase(className.GetCharPtr()) == 0) {
            value = text;
            return;
        }
    }
    locale.Classes.emplace_back(className, text);
}

TXString CLocalesManager::GetClassText(int32_t id, const TXString& className, const TXString& defaultText) const {
    const auto it = fLocales.find(GetStorageId(id));
    if (it == fLocales.end()) return defaultText;
    for (const auto& [name, value] : it->second.Classes)
        if (name.CompareNoCase(className.GetCharPtr()) == 0) return value;
    return defaultText;
}

bool CLocalesManager::WriteLocaleFile(int32_t id, Korvane::IFileIdentifier* file) const {
    const auto found = fLocales.find(GetStorageId(id));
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
    const TXString* infoTexts[] = {&info.Description,   &info.Result,        &info.Deprecated,
                                   &info.ObsoleteFrom, &info.AvailableFrom, &info.SeeAlsoDVFunctions};
    const char* infoNames[] = {"Description", "Result", "Deprecated", "ObsoleteFrom", "AvailableFrom", "SeeAlsoDVFunctions"};
    bool anyInfo = false;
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
            if (!element || element->SetNodeAttributeValue("name", name) != 0 || element->SetNodeValue(text) != 0)
                return false;
        }
    }
    for (const auto& [key, item] : locale.Items) {
        KCOMPtr<Korvane::IXMLNode> element = AddChild(root.Get(), "Item");
        if (!element) return false;
        if (item.Name.GetLength() == 0) continue;
        putIfAny(element.Get(), "Name", item.Name);
        putIfAny(element.Get(), "Description", item.Description);
        putIfAny(element.Get(), "Result", item.Result);
        if (item.ParamDescs.empty()) continue;
        KCOMPtr<Korvane::IXMLNode> params = AddChild(element.Get(), "Params");
        if (!params) return false;
        for (const TXString& desc : item.ParamDescs) {
            KCOMPtr<Korvane::IXMLNode> param = AddChild(params.Get(), "Param");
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
    return ok && document->WriteToFile(file, 0) == 0;
}

}  // namespace DVFR::Data
