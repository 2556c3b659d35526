// The reference's translations: CLocalesManager holds every loaded locale (SLocaleData: an info
// block, texts for object classes, each entry's translated description, result and parameter
// descriptions, translated notes) by locale id, with the fixed table of 133 languages
// (kLanguageTable) that gives each locale its id and code. It finds the locale files
// ("Dravel Reference.<code>.xml") by walking folders with CLocalesSearchListener, reads them with
// CLocaleLoader and writes them back through the host's XML document. Languages that share a code
// in the table are one locale, kept under the code's first id and reached by either id.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "korvane/IFolderContentListener.h"
#include "sdk/HostBoundary.h"
#include "sdk/TXString.h"
#include "tools/function_reference/data/CItemData.h"

namespace Korvane {
class IFileIdentifier;
class IFolderLocation;
}  // namespace Korvane

namespace DVFR::Data {

struct SLanguage {
    const char* displayName;
    const char* code;
    int32_t id;
};
// Entry 0 (two empty texts, id 0) stands for no locale; entries 1 to 133 have the id of their
// place; a record with null texts ends the table.
extern const SLanguage kLanguageTable[];

struct SLocaleInfo {
    TXString Description;
    TXString Result;
    TXString Deprecated;
    TXString ObsoleteFrom;
    TXString AvailableFrom;
    TXString SeeAlsoDVFunctions;
};

struct SLocaleItem {
    TXString Name;
    TXString Description;
    TXString Result;
    std::vector<TXString> ParamDescs;
};

struct SLocaleData {
    int32_t Id = 0;
    TXString Path;  // the file it was read from; empty for locales made in this run or loaded by LoadFile
    SLocaleInfo Info;
    std::vector<std::pair<TXString, TXString>> Classes;  // class name, text; in file order
    std::map<TXString, SLocaleItem, LessNoCase> Items;
    NotesMap Notes;
};

using LocalesMap = std::map<int32_t, SLocaleData>;

// Reads locale files into a map of locales.
class CLocaleLoader {
public:
    explicit CLocaleLoader(LocalesMap* locales) : fLocales(locales) {}

    // Reads one locale file into `data`. With an empty `code` the file's "locale" attribute names
    // it (and is stored into `code`); otherwise the attribute must equal `code`. True when the
    // file holds at least one item and every text of it could be taken: a locale read in part is
    // not kept, so it is never written back over its file.
    static bool ReadLocaleFile(Korvane::IFileIdentifier* file, TXString& code, SLocaleData& data);

protected:
    LocalesMap* fLocales;
};

// Takes every locale file a folder walk reports whose name and "locale" attribute name a language
// of the table not loaded yet; the first file of a language wins.
class CLocalesSearchListener : public Korvane::Filing::IFolderContentListener, public CLocaleLoader {
public:
    explicit CLocalesSearchListener(LocalesMap* locales) : CLocaleLoader(locales) {}
    int32_t OnFolder(Korvane::IFolderLocation* folder) override;
    int32_t OnFile(Korvane::IFileIdentifier* file) override;
    // Throws what a callback of the last walk threw (after the walk has returned).
    void RethrowIfFailed() { fWalk.RethrowIfFailed(); }

private:
    static constexpr int32_t kStopWalk = 1;
    int32_t TakeFile(Korvane::IFileIdentifier* file);
    HostCallTunnel fWalk;
};

class CLocalesManager {
public:
    CLocalesManager() = default;
    CLocalesManager(const CLocalesManager& other) = default;
    CLocalesManager& operator=(const CLocalesManager& other) = default;
    virtual ~CLocalesManager();

    // Records before the terminator (134: entry 0 counts).
    static size_t GetLanguageCount();
    static const SLanguage& GetLanguage(size_t index);
    // The first record with that id, or null.
    static const SLanguage* FindLanguage(int32_t id);
    static bool IsKnownLocale(int32_t id);
    // The id a locale is kept under: the first id of the table with the same code; other ids as
    // they are.
    static int32_t GetStorageId(int32_t id);

    // Empties the map, then reads the locale files: with the internal tools on, those of the
    // host's locale folders (base kind 3, flag 0 then flag 1); otherwise those of `folder`.
    void Load(Korvane::IFolderLocation* folder);
    // Writes every locale: back to the file it came from, or as "Dravel Reference.<code>.xml"
    // into the user's locale folder (internal tools on) or `folder`. False when a file could not
    // be written.
    bool Save(Korvane::IFolderLocation* folder);
    // Reads one file the user chose, named by its "locale" attribute, and keeps it for its
    // language; answers the id of the language's last record, or 0 when nothing was read.
    int32_t LoadFile(Korvane::IFileIdentifier* file);

    bool HasLocale(int32_t id) const;
    // Made empty when missing.
    SLocaleData& GetLocaleData(int32_t id);
    // A copy; empty when the locale is not loaded (nothing is made).
    SLocaleInfo GetInfo(int32_t id) const;
    // Locale and item made empty when missing.
    SLocaleItem& GetLocaleItem(int32_t id, const TXString& name);
    bool HasLocaleItem(int32_t id, const TXString& name) const;
    // The locale made when missing.
    NotesMap& GetNotes(int32_t id);
    // The notes of a loaded locale; null when it is not loaded.
    const NotesMap* FindNotes(int32_t id) const;
    void SetNotes(int32_t id, const NotesMap& notes);
    // The first class of that name (ignoring case) gets the text, else a new pair is added.
    void SetClassText(int32_t id, const TXString& className, const TXString& text);
    TXString GetClassText(int32_t id, const TXString& className, const TXString& defaultText) const;
    // Writes one locale file; false when the locale is not loaded or the file was not written.
    bool WriteLocaleFile(int32_t id, Korvane::IFileIdentifier* file) const;

    const LocalesMap& GetLocales() const { return fLocales; }

private:
    LocalesMap fLocales;
};

}  // namespace DVFR::Data
