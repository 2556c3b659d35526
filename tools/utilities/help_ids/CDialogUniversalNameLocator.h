// CDialogUniversalNameLocator: the help-ID lister's scan. The host walks a source tree with it
// (every file, sub-folders included); each C or C++ source or header ("cpp", "px", "inl", "h",
// "cp", "c", in any case) is read line by line, and a line that runs a dialog or attaches
// contextual help with a quoted identifier gives one SDialogReference: the identifier (the last
// quoted text inside the call's parentheses), the file, the kind of call and the line with its
// number. Lines of any length count as one line each; a "\r" before a line's end is dropped and
// every record ends with its own "\n".
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "korvane/IFolderContentListener.h"

namespace Korvane {
class IFileIdentifier;
class IFolderLocation;
}  // namespace Korvane

// One found place, as the list file shows it.
struct SDialogReference {
    std::string name;           // the quoted identifier, whole
    std::string file;           // the full path of the source file
    std::string kind;           // "Dialog", "Special" or "Unknown"
    std::string lineReference;  // "Line <n>:" and the line, tabs turned into blanks, ending in "\n"
};

class CDialogUniversalNameLocator : public Korvane::Filing::IFolderContentListener {
public:
    CDialogUniversalNameLocator() = default;
    ~CDialogUniversalNameLocator() override = default;

    int32_t OnFolder(Korvane::IFolderLocation* folder) override;
    // Scans the file when its extension is one of the six; answers 0 so the walk goes on. A scan
    // without memory, or a file whose extension or path the host cannot give, stops the walk (1).
    int32_t OnFile(Korvane::IFileIdentifier* file) override;

    // Empties the records and has the host walk the folder (sub-folders included) with this
    // locator; releases the folder. False when the walk was stopped (no memory or another
    // failure, or a file the host could not name): the records are then incomplete.
    bool Collect(Korvane::IFolderLocation* folder);
    // Reads the open file line by line and records every place found in it.
    void ScanFile(FILE* file, const std::string& path);

    const std::vector<SDialogReference>& GetReferences() const { return fReferences; }

    // The identifier of a call: `text` starts at the call's name; the last quoted text inside
    // the parentheses that open after it and close on the same text. False when there is none.
    static bool ExtractQuotedName(std::string_view text, std::string& name);
    // The place one line (without its line end) gives: kind and identifier; false when none.
    // The first dialog call name present decides the dialog test; without an identifier the line
    // goes on to the contextual-help calls.
    static bool FindReference(std::string_view line, std::string& name, const char*& kind);
    // "Line <number>:" and the line with its tabs turned into blanks (in the line itself), "\n".
    static std::string MakeLineReference(std::string& line, int64_t number);
    // The list file's line of a record: "d_<name>\t<file>\t<kind>\t<line reference>".
    static std::string FormatRecord(const SDialogReference& reference);
    // Whether a file of this extension is scanned.
    static bool IsScannedExtension(std::string_view extension);

private:
    std::vector<SDialogReference> fReferences;
    bool fWalkStopped = false;
};
