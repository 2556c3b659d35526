// CDVExport: the hub behind each export command of the reference browser. It holds what the
// generators share: the version-control connection, the identifiers and outputs of every target
// file and folder, the message list with its error flag, the banner of generated files, the
// progress and cancel protocol, the checks that turn bad reference data into messages, the
// conversion of documentation link mark-up, and the text helpers of the documentation publishers.
// One hub serves one command and is not copied.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "korvane/IFileIdentifier.h"
#include "korvane/IFolderLocation.h"
#include "korvane/IProgressDialog.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"
#include "tools/function_reference/data/CItemData.h"
#include "tools/function_reference/data/CLocalesManager.h"
#include "tools/function_reference/data/CStdFileWrapper.h"
#include "tools/function_reference/data/SPerforceConnection.h"

namespace Korvane {
class IProgressIndicator;
}

namespace DVFR::Data {

class CItemsProvider;

// What a generator throws when the user cancelled in the progress window; only drivers catch it.
constexpr uint64_t kExportCancelled = 111;

// The generated-file banner: nine lines, then a null pointer.
extern const char* const kGeneratedFileBanner[];

// The line end of the generated pages.
inline constexpr char kCRLF[] = "\r\n";

// Whether the documentation exports show the entry: an implemented procedure or function.
inline bool IsPublishedItem(const CItemData& entry) {
    return entry.GetImplemented() && (entry.GetType() == kProcedure || entry.GetType() == kFunction);
}

// A blank of the documentation texts: a space or a tab, what TrimLeft and TrimRight take off.
inline bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

class CDVExport {
public:
    explicit CDVExport(const SPerforceConnection& connection);
    CDVExport(const CDVExport&) = delete;
    CDVExport& operator=(const CDVExport&) = delete;
    virtual ~CDVExport();

    const SPerforceConnection& GetConnection() const { return fConnection; }
    const std::vector<TXString>& GetMessages() const { return fMessages; }
    void ClearMessages() { fMessages.clear(); }
    bool HasErrors() const { return fErrorFlag; }
    // "ERROR" or "WARNING", the entry's name in parentheses, " -- " and the text; sets the error
    // flag for either.
    void AddMessage(bool isError, const CItemData& entry, const TXString& text);

    // The banner with the local time now; "# " in place of a line's leading "//" for Python.
    void WriteBanner(CStdFileWrapper& file, bool forPython) const;

    // The progress protocol: one step with string `index` of the tool's list as the message (and
    // a refresh when asked), and the cancel check that throws kExportCancelled. Both do nothing
    // without a window.
    static void StepProgress(Korvane::IProgressDialog* progress, short index, bool refresh);
    static void CheckForCancel(Korvane::IProgressDialog* progress);

    // ---- memory ----
    // A string that does not get its block keeps less than it was given, so an export notes
    // TXString::FailedBlockRequests() when it starts: a refusal met since means a text of it may
    // be short, and no file may be closed on it. True then, after dropping the messages (made of
    // the same texts) and telling the user with a critical alert.
    bool StoppedForMemory(uint64_t refusalsAtStart);

    // ---- checks ----
    // Every implemented procedure or function needs a category; the lines go straight to the
    // message list. False when a line was added. Releases `progress`.
    bool CheckCategories(CItemsProvider& provider, Korvane::IProgressDialog* progress);
    // The mappings of the vocabulary, each posting an ERROR for the entry when it gives nothing.
    TXString CheckedProcCallsReturnType(const CItemData& entry, const TXString& returnType);
    TXString CheckedInterfaceReturnType(const CItemData& entry, const TXString& returnType);
    TXString CheckedProcCallsParamType(const CItemData& entry, int32_t code);
    TXString CheckedInterfaceParamType(const CItemData& entry, int32_t code);
    TXString CheckedReturnModeName(const CItemData& entry, bool forFunction, const TXString& returnType);
    // A procedure's or function's registered name over 20 characters that is not exempted posts
    // an ERROR; false then.
    bool CheckNameLength(const CItemData& entry, const TXString& registeredName);

    // ---- documentation links ----
    // The text with "[[name]]", "[[p:N]]", "[[fig:FILE]]", "[[note:TAG]]" and "[[BR]]" replaced;
    // bad links post warnings. Figures are looked up in the graphics folder, notes in the
    // provider's current locale (or the reference's own without one).
    TXString ConvertDocLinks(const CItemsProvider& provider, const CItemData& entry, const TXString& text,
                             bool resolveFigures, bool resolveNotes);
    // The bytes of ConvertDocLinks, appended, with no text made for them.
    void AppendDocLinks(const CItemsProvider& provider, const CItemData& entry, const TXString& text,
                        bool resolveFigures, bool resolveNotes, std::string& out);
    // ConvertDocLinks of EscapeHTML(text), with no quoted text made between them; the names,
    // parameter names and note texts the links put in are quoted as EscapeHTML quotes them too, so
    // every text of the reference or a locale stands in the result quoted exactly once.
    TXString ConvertEscapedDocLinks(const CItemsProvider& provider, const CItemData& entry, const TXString& text,
                                    bool resolveFigures, bool resolveNotes);
    // The UTF-16 form of ConvertEscapedDocLinks's text, with no text made for it.
    std::u16string ConvertEscapedDocLinksUnits(const CItemsProvider& provider, const CItemData& entry,
                                               const TXString& text, bool resolveFigures, bool resolveNotes);
    // The bytes of ConvertEscapedDocLinks, appended, with no text made for them.
    void AppendEscapedDocLinks(const CItemsProvider& provider, const CItemData& entry, const TXString& text,
                               bool resolveFigures, bool resolveNotes, std::string& out);

    // ---- text helpers of the publishers ----
    static TXString EscapeHTML(const TXString& text);
    static TXString MakePageFileName(const TXString& category);
    static TXString MakeEntryLink(const TXString& category, const TXString& name);
    static TXString FormatVersionNumber(const TXString& code);
    static TXString FormatProductVersion(const TXString& code);
    static void SplitVersion(const TXString& code, uint8_t& major, uint8_t& minor, uint8_t& revision);
    // Orders pairs by their first texts, upper-cased, ignoring case.
    static bool LessByUpperFirst(const std::pair<TXString, TXString>& a, const std::pair<TXString, TXString>& b);
    // Stable-sorts pairs in that order, each upper-cased first text made once.
    static void SortByUpperFirst(std::vector<std::pair<TXString, TXString>>& pairs);
    // With names: the entry's name is one of them (ignoring case); without: its version is "1900".
    static bool IsSelectedItem(const std::vector<TXString>& names, const CItemData& entry);
    // The same test made ready for every entry of a reference: the names are read once into keys
    // that ignore case as IsSelectedItem does, so that each entry costs one look-up, not a pass
    // over every chosen name.
    class CChosenNames {
    public:
        explicit CChosenNames(const std::vector<TXString>& names);
        bool Contains(const CItemData& entry) const;

    private:
        static std::string KeyOf(const TXString& name);
        bool fByVersion;
        std::unordered_set<std::string> fKeys;
    };

    // ---- the code export: engine sources, scripting help strings, Python bindings ----
    // Empties the messages, prepares the files, writes them on a copy of the reference and
    // closes them; a cancel or any other exception drops every output unclosed (each target
    // keeps its old bytes). An export with messages closes the engine files holding the one
    // error line, and a finished one then alerts. Releases `progress`.
    void ExportCodeFiles(CItemsProvider& provider, Korvane::IProgressDialog* progress);
    // Once a message is posted, the engine files' lines are no longer made; every message is
    // still posted in its turn.
    void WriteEngineFiles(CItemsProvider& provider, Korvane::IProgressDialog* progress);
    // Sorts the provider it is given (the driver's copy) by name.
    void WritePythonFiles(CItemsProvider& provider, Korvane::IProgressDialog* progress);
    // The engine files' lines are built in `line`, a string whose room is kept from line to line;
    // after a message only the checks run.
    void WriteAddPredefined(const CItemData& entry, CStdFileWrapper& file, EItemType type, bool special, int32_t major,
                            int32_t minor, const TXString& name, const char* modeText, const TXString& idName,
                            const TXString& valueType, std::string& line);
    // Writes `line` (a tab and the call's head) with ", " and the registration mode of each
    // parameter that has one, and ");"; `line` is empty afterwards.
    static void WriteModeList(const CItemData& entry, CStdFileWrapper& file, std::string& line);
    // Line feeds as "\r" (each posting a warning), double quotes as "\"".
    TXString EscapeHelpText(const CItemData& entry, const TXString& text);

    // ---- the script interface ----
    void ExportInterface(CItemsProvider& provider, Korvane::IProgressDialog* progress);
    bool PrepareInterfaceFiles();
    void WriteInterfaceFiles(CItemsProvider& provider, Korvane::IProgressDialog* progress);
    // Posts the reason of a rejection.
    bool IsInterfaceFunction(const CItemData& entry);
    TXString BuildInterfaceDeclaration(const CItemData& entry, bool pure);
    void WriteInterfaceMethod(const CItemData& entry);
    static TXString GetInterfaceMethodName(const CItemData& entry);
    // The parameter's name as a C++ identifier, "param" after a keyword.
    static TXString GetSafeParamName(const SParamData& param);

    // ---- the method definition file ----
    void ExportMethodDefs(CItemsProvider& provider, Korvane::IProgressDialog* progress);

    // ---- the HTML reference ----
    using LinkMap = std::map<TXString, TXString, LessNoCase>;
    using IndexEntry = std::pair<TXString, TXString>;
    void ExportHTML(CItemsProvider& provider, Korvane::IProgressDialog* progress);
    // Takes over the caller's reference to `defaultFolder`.
    bool PrepareHelpFolders(Korvane::IFolderLocation* defaultFolder);
    void WriteHelpPages(CItemsProvider& provider, Korvane::IProgressDialog* progress);
    void RegisterWrittenPage(const TXString& path);
    static void WritePageHead(CStdFileWrapper& file, const TXString& title, bool withHideScript);
    static void WritePageFoot(CStdFileWrapper& file);
    static TXString FormatGroupHeader(const TXString& text, bool withAnchor);
    static TXString FormatEntryList(const LinkMap& links, const std::vector<IndexEntry>& entries, bool letterHeaders);
    static TXString FindEntryLink(const LinkMap& links, const TXString& name);
    static void WriteEntryHeader(CStdFileWrapper& file, const TXString& face, const TXString& name,
                                 const TXString& category, const TXString& version, const TXString& obsoleteLabel,
                                 const TXString& oldVersion);
    static TXString FormatParameter(const SParamData& param, bool tableForm, bool newRow, bool notLast);
    static TXString FormatParameterCell(const TXString& name, int32_t type, bool tableForm, bool newRow, bool notLast);
    static TXString FormatExample(const LinkMap& links, const TXString& text, const std::vector<TXString>& boldNames);
    // The page of a category: one per category ignoring case, named after the spelling met first
    // in category-and-name order; a file name another category took gets a number.
    TXString GetCategoryPage(const TXString& category) const;
    // The page, percent-encoded, "#" and the name.
    TXString MakeEncodedEntryLink(const TXString& category, const TXString& name) const;
    // One entry of a category page.
    void WriteCategoryEntry(const CItemsProvider& provider, CStdFileWrapper& file, const LinkMap& links,
                            const CItemData& entry, const SLocaleInfo& info, const TXString& obsoleteLabel);

    // ---- the wiki ----
    void ExportWikiPages(CItemsProvider& provider, const std::vector<TXString>& chosenNames);
    void WriteWikiPages(CItemsProvider& provider, Korvane::IFileIdentifier* file,
                        const std::vector<TXString>& chosenNames);
    // "<timestamp>YYYY-MM-DDThh:mm:ssZ</timestamp>" of the universal time now.
    static TXString GetWikiTimestamp();
    void ExportWikiCategoryTable(CItemsProvider& provider, const std::vector<TXString>& chosenNames);
    void ExportWikiObsoleteTable(CItemsProvider& provider);
    // The obsolete table's lines, as the export shows them.
    static std::vector<TXString> BuildWikiObsoleteTable(CItemsProvider& provider);

    // ---- the search synonyms file ----
    void ExportSearchSynonyms(CItemsProvider& provider, const std::vector<TXString>& chosenNames);
    // The words of a name at its case changes and underscores (see the synonyms file).
    static void CutNameIntoWords(const TXString& name, std::vector<TXString>& words);

    // ---- python.out ----
    void ExportPythonOut(CItemsProvider& provider);
    void WritePythonOut(CItemsProvider& provider);

    // ---- version control ----
    // Finds the source and resource folders, opens the engine and Python files for edit, checks
    // that each can be written and opens the outputs; true when either set is ready.
    bool PrepareCodeFiles();
    // True when the host says the file can be written; otherwise a critical alert names it.
    // Releases the caller's reference to `file`.
    static bool CheckFileWritable(Korvane::IFileIdentifier* file, const TXString& checkMessage,
                                  const TXString& folderText);

    // The members the generators use.
    Korvane::IFileIdentifier* GetCodeFileId(size_t index) const { return fCodeFileIds[index].Get(); }
    CStdFileWrapper& GetCodeFile(size_t index) { return fCodeFiles[index]; }
    Korvane::IFolderLocation* GetHelpFolder() const { return fHelpFolder.Get(); }
    Korvane::IFolderLocation* GetPagesFolder() const { return fPagesFolder.Get(); }
    Korvane::IFolderLocation* GetGraphicsFolder() const { return fGraphicsFolder.Get(); }
    Korvane::IFileIdentifier* GetPageFileId(size_t index) const { return fPageFileIds[index].Get(); }
    std::vector<TXString>& GetExistingPages() { return fExistingPages; }
    std::vector<TXString>& GetNewPages() { return fNewPages; }
    bool AreCodeFilesReady() const { return fCodeFilesReady; }
    Korvane::IFileIdentifier* GetInterfaceFileId(size_t index) const { return fInterfaceFileIds[index].Get(); }
    CStdFileWrapper& GetInterfaceFile(size_t index) { return fInterfaceFiles[index]; }
    bool ArePythonFilesReady() const { return fPythonFilesReady; }
    Korvane::IFileIdentifier* GetPythonFileId(size_t index) const { return fPythonFileIds[index].Get(); }
    CStdFileWrapper& GetPythonFile(size_t index) { return fPythonFiles[index]; }

private:
    // The size text of a GIF figure in the graphics folder, "width = \"W\" height = \"H\"";
    // false when the file is not there (or may not be looked up), empty when it is no GIF.
    bool ReadFigureSize(const TXString& fileName, TXString& sizeText) const;
    // What a figure link to `file` puts in: nothing unless figures are resolved, else the centred
    // image of the graphics folder's file with its size; `message` tells a file not found.
    std::u16string FigureReplacement(const std::u16string& file, int32_t encoding, bool resolveFigures,
                                     TXString& message) const;
    // The conversion of ConvertDocLinks on the UTF-16 `work`, in place, of a text in `encoding`;
    // with `quoteInserted` (`work` is quoted HTML) the texts the links put in are quoted too.
    void ConvertDocLinksIn(const CItemsProvider& provider, const CItemData& entry, std::u16string& work,
                           int32_t encoding, bool resolveFigures, bool resolveNotes, bool quoteInserted);
    // ConvertDocLinksIn in one pass from the left, for a text whose every "[[" starts a whole link
    // of one of the five kinds with no "[" in its file or tag, and whose links put in no "[": no
    // step can then find a link another step made, so the steps in their order make the same text
    // and post the same messages. False, with `work` as it was and nothing posted, for any other.
    bool ConvertDocLinksInOnePass(const CItemsProvider& provider, const CItemData& entry, std::u16string& work,
                                  int32_t encoding, bool resolveFigures, bool resolveNotes, bool quoteInserted);
    // The text's characters appended as bytes when it is plain ASCII (AppendPlainASCII) holding no
    // "[[": ConvertDocLinks makes the same text of it, and posts nothing. False, and `out`
    // unchanged, otherwise.
    static bool AppendUnlinkedPlainASCII(const TXString& text, std::string& out);
    // The UTF-16 form ConvertEscapedDocLinks converts: the text quoted as EscapeHTML quotes it.
    static std::u16string EscapedWideForm(const TXString& text);

    SPerforceConnection fConnection;
    KCOMPtr<Korvane::IFileIdentifier> fCodeFileIds[5];
    CStdFileWrapper fCodeFiles[5];
    KCOMPtr<Korvane::IFolderLocation> fHelpFolder;
    KCOMPtr<Korvane::IFolderLocation> fPagesFolder;
    KCOMPtr<Korvane::IFolderLocation> fGraphicsFolder;
    KCOMPtr<Korvane::IFileIdentifier> fPageFileIds[6];
    std::vector<TXString> fExistingPages;
    std::vector<TXString> fNewPages;
    bool fCodeFilesReady = false;
    KCOMPtr<Korvane::IFileIdentifier> fInterfaceFileIds[3];
    CStdFileWrapper fInterfaceFiles[3];
    bool fPythonFilesReady = false;
    KCOMPtr<Korvane::IFileIdentifier> fPythonFileIds[2];
    CStdFileWrapper fPythonFiles[2];
    std::vector<TXString> fMessages;
    bool fErrorFlag = false;
    // The HTML export's page of each category (ignoring case).
    std::map<TXString, TXString, LessNoCase> fCategoryPages;
    // Where the HTML export builds a line of a page; its room stays from line to line.
    std::string fPageRoom;
};

}  // namespace DVFR::Data
