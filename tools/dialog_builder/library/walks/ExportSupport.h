// What the script exports share around their lines: the timestamp of generated files, the lines
// of the layout's code fragments, file names made from layout data, the check that every control
// id fits a script, and one target text file that is opened with the host's steps, reports a
// target it cannot open, and at the end is closed whole or released unclosed (the target keeps
// its old bytes) when a line was lost.
#pragma once

#include <vector>

#include "korvane/HostRecords.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"
#include "tools/dialog_builder/library/walks/CScriptLineWriter.h"

namespace Korvane {
class IFileIdentifier;
class ITextFile;
}  // namespace Korvane

namespace RavidiDorodur::Controls {
class CLayoutData;
}
namespace RavidiDorodur::Library {
class CLayerTraverser;
}

namespace RavidiDorodur::Library::DVExporter {

// String list of the export's messages.
inline constexpr short kExportMessages = 13101;
inline constexpr short kCannotOpenMessage = 3;   // followed by the path
inline constexpr short kIDTooLargeMessage = 20;  // followed by the control's name
inline constexpr short kExportStoppedMessage = 21;
inline constexpr short kUnreachedMessage = 22;      // followed by the controls' names
inline constexpr short kUnreachedMoreMessage = 23;  // after the count of names not listed

// A text of the script exports' own string list, by its key.
TXString ExportText(const char* key);

// Local time to the minute as "YYYY:MM:DDTHH:MM:00".
TXString MakeExportTimestamp();

// "\r\n" and "\n\r" count as one break, every other CR or LF as one; a last empty piece gives no
// line.
std::vector<TXString> SplitCodeLines(const TXString& text);

// A file name from layout data that stays in its folder: "/", "\", ":" and control characters
// become "_", and so does a name that is "." or "..".
TXString MakeSafeFileName(const TXString& name);

// The full path of `file`; empty when there is no file or the host gives no path.
TXString FullPathOf(Korvane::IFileIdentifier* file);

// False, after a critical alert naming the first such control, when a control's id is above the
// largest a script can address.
bool CheckScriptControlIDs(const CLayerTraverser& traverser);
struct SExportContext;
// Loads the layer's layout (which the traverser walks) into the context for a script: normalized,
// and every text as the UTF-8 of its characters in both, since script lines are UTF-8. False, as
// CheckScriptControlIDs, when a control's id is out of a script's reach.
bool LoadLayoutForScript(QNObjectHandle layer, SExportContext& context, CLayerTraverser& traverser);

// Says once, in an alert listing them, which controls no link reaches: the scripts do not create
// them, so no export addresses them. Nothing when every control is reached.
void ReportUnreachedControls(const CLayerTraverser& traverser);

// Shows the critical alert that an export stopped short.
void AlertExportStopped();

// Makes the folder that will hold the file when it is missing.
void CreateParentFolder(Korvane::IFileIdentifier* file);
// True, after a critical alert naming it, when the file exists and may not be written.
bool RefuseReadOnly(Korvane::IFileIdentifier* file);
// Asks for a plug-in file and replaces (by id) or adds the dialog's string list in it.
bool EmbedDialogStrings(SExportContext& context, CLayerTraverser& traverser);

// Numbers the layout's strings while it lives; the setting comes back as it was.
class CForcedNumbering {
public:
    explicit CForcedNumbering(Controls::CLayoutData& layout);
    ~CForcedNumbering();
    CForcedNumbering(const CForcedNumbering&) = delete;
    CForcedNumbering& operator=(const CForcedNumbering&) = delete;

private:
    Controls::CLayoutData& fLayout;
    bool fWas;
};

class CExportTextFile {
public:
    // `lostTextsAtStart`: the export's count of strings that had not got their memory.
    CExportTextFile(Korvane::IFileIdentifier* file, ELineEncoding encoding, uint64_t lostTextsAtStart);
    CExportTextFile(const CExportTextFile&) = delete;
    CExportTextFile& operator=(const CExportTextFile&) = delete;
    // Releases a file never finished unclosed.
    ~CExportTextFile();

    // Narrow: SetMode 1, Prepare, Open. Wide: Prepare, Open, SetMode 1, BeginUnicode. A target
    // that does not open gets a critical alert with its path (unless `quiet`); false then.
    bool Open(bool quiet = false);
    CScriptLineWriter& Writer() { return *fWriter; }
    bool IsOpen() const { return fOpen; }
    // Closes the file when every line went out; otherwise releases it unclosed. True when closed.
    bool Finish();
    Korvane::ITextFile* File() const { return fText.Get(); }

private:
    Korvane::IFileIdentifier* fFile;
    ELineEncoding fEncoding;
    KCOMPtr<Korvane::ITextFile> fText;
    CScriptLineWriter* fWriter = nullptr;
    bool fOpen = false;
    uint64_t fLostTextsAtStart;
};

}  // namespace RavidiDorodur::Library::DVExporter
