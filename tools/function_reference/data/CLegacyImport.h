// CLegacyImport: reads the texts of two older documentation dumps into the reference: the
// library dump (the Japanese category, description, result and parameter texts of the functions)
// into the Japanese locale, and the notes dump into the reference's notes. Both dumps are HTML
// tables saved as well-formed XML and read through the host's XML document. Also here: two
// routines that make a page of the older SDK documentation from a method's name and definition.
#pragma once

#include <vector>

#include "korvane/IXMLDocumentFile.h"
#include "sdk/TXString.h"

namespace DVFR::Data {

class CItemsProvider;

// The dumps, in the host's base folder kind 9.
inline constexpr char kLegacyLibraryDump[] = "dv.14DVLibrary.cleared.txt";
inline constexpr char kLegacyNotesDump[] = "dv.14DVNotes.cleared.txt";
// The locale the library dump fills: Japanese.
constexpr int32_t kLegacyDumpLocale = 72;

// A method of the SDK as the older pages name it: its name and C++ definition.
struct SSdkMethod {
    TXString Name;
    TXString Definition;
};

class CLegacyImport {
public:
    CLegacyImport();
    virtual ~CLegacyImport();

    void ImportLibraryDump(CItemsProvider& provider);
    void ImportNotesDump(CItemsProvider& provider);
    // The texts of the first row of the table nested in `cell` (null: none).
    static void ReadCellTable(Korvane::IXMLNode* cell, std::vector<TXString>& texts);
};

// Empty when the text holds nothing but "[[BR]]" markers (any case); otherwise unchanged.
TXString CleanBreakMarkers(const TXString& text);
// HTML line breaks to CR LF, "&nbsp;" to a blank, then the text escaped for the page templates.
TXString EscapeHtmlText(const TXString& text);
// The parameters block of an SDK page: one line per parameter of the definition.
TXString FormatSdkParamsBlock(const SSdkMethod& method);
TXString FormatSdkWikiPage(const SSdkMethod& method);

}  // namespace DVFR::Data
