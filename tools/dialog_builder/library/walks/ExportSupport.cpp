/*
 * Supporting steps that the script exports share. Small helpers format the local-time stamp, split
 * code fragments into lines and build file names and paths. LoadLayoutForScript loads a layer's
 * layout as UTF-8 and then checks that every control id fits a script. Alerts report the controls
 * that no link reaches and an export that stopped short. CForcedNumbering forces the layout's
 * indexed-resource flag on for its lifetime and then puts the old value back. CExportTextFile
 * opens one target through the host's text file, hands out a CScriptLineWriter while it is open,
 * and in Finish closes the file only when the writer did not fail; otherwise it releases the file
 * unclosed.
 */
#include "tools/dialog_builder/library/walks/ExportSupport.h"

#include <cstdio>
#include <string>

#include "foundation/ui/KVAlerts.h"
#include "korvane/IFileIdentifier.h"
#include "korvane/IFolderLocation.h"
#include "korvane/ITextFile.h"
#include "sdk/BidiControls.h"
#include "sdk/TXResStr.h"
#include "tools/dialog_builder/BuilderStrings.h"
#include "tools/dialog_builder/controls/CControlData.h"
#include "tools/dialog_builder/controls/CDBControl.h"
#include "tools/dialog_builder/library/walks/CLayerTraverser.h"
#include "tools/dialog_builder/library/walks/SExportContext.h"
#include "win/WallClock.h"

namespace RavidiDorodur::Library::DVExporter {

TXString ExportText(const char* key) { return TXPathResStr("Quillbox/Strings/13005 *", key, 2); }

TXString MakeExportTimestamp() {
    Win::SYSTEMTIME now{};
    Win::GetLocalTime(&now);
    TXString out;
    // %.4d pads the year to four digits and %.2d pads every other field to two. The seconds are
    // always written as 00, so exports made within the same minute carry the same stamp.
    FormatLine(out, "%.4d:%.2d:%.2dT%.2d:%.2d:00", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute);
    return out;
}

// Characters other than CR and LF collect in `piece`, and a break closes it. For example,
// "a\r\nb\n\nc" gives "a", "b", "" and "c". The text "a\n" gives only "a", and an empty text gives
// no line at all.
std::vector<TXString> SplitCodeLines(const TXString& text) {
    std::vector<TXString> lines;
    const char* chars = text.GetCharPtr();
    const size_t length = text.GetLength();
    std::string piece;
    for (size_t i = 0; i < length; ++i) {
        const char c = chars[i];
        if (c != '\r' && c != '\n') {
            piece.push_back(c);
            continue;
        }
        // A break swallows the next character only when the two form CR LF or LF CR. A CR CR or LF
        // LF pair therefore counts as two breaks, with an empty line between them.
        if (i + 1 < length && ((c == '\r' && chars[i + 1] == '\n') || (c == '\n' && chars[i + 1] == '\r'))) ++i;
        lines.emplace_back(piece.data(), piece.size());
        piece.clear();
    }
    if (!piece.empty()) lines.emplace_back(piece.data(), piece.size());
    return lines;
}

TXString FullPathOf(Korvane::IFileIdentifier* file) {
    TXString path;
    if (file) file->GetFullPath(path);
    return path;
}

TXString MakeSafeFileName(const TXString& name) {
    // Only the exact names "." and ".." are replaced whole; any other name keeps every dot it has.
    if (name.EqualNoCase(".") || name.EqualNoCase("..")) return TXString("_");
    TXString out = name;
    char* chars = out.GetCharPtr();
    for (size_t i = 0; i < out.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(chars[i]);
        // The copy's buffer is edited in place. Bytes from 0x80 up are kept, so a UTF-8 name keeps
        // its characters. For example, "a/b:c" becomes "a_b_c", and a tab becomes "_".
        if (c == '/' || c == '\\' || c == ':' || c < 0x20 || c == 0x7F) chars[i] = '_';
    }
    return out;
}

bool LoadLayoutForScript(QNObjectHandle layer, SExportContext& context, CLayerTraverser& traverser) {
    // Both the layout and the traverser switch to UTF-8, so the texts the exporters read from
    // either one come in the same form. The id check runs last, and its result is the call's
    // result.
    context.layout.LoadFromLayer(layer);
    context.layout.Normalize();
    context.layout.UseUTF8Texts();
    traverser.UseUTF8Texts();
    return CheckScriptControlIDs(traverser);
}

bool CheckScriptControlIDs(const CLayerTraverser& traverser) {
    for (size_t i = 0; i < traverser.GetCount(); ++i) {
        const Controls::CDBControl* control = traverser.GetControlAt(i);
        const Controls::CControlData* data = control ? control->GetData() : nullptr;
        // Controls without data are skipped. An id of exactly 32767 passes and 32768 fails. Only
        // the first control over the limit is named, and the scan stops there.
        if (!data || data->id <= kMaxScriptControlID) continue;
        TXString text = TXIndexedResStr(kExportMessages, kIDTooLargeMessage, 2);
        text += data->constName.GetCharPtr();
        KVFC::KVUI::AlertCritical(text, TXString());
        return false;
    }
    return true;
}

namespace {

// The name with each bidirectional control shown as "<U+XXXX>": raw, one would reorder how the
// rest of the alert reads.
TXString WithBidiControlsShown(const TXString& name) {
    std::u16string out;
    // Walks the UTF-16 units up to the terminating zero. For example, U+202E becomes the eight
    // characters "<U+202E>"; every other unit is copied as it is.
    for (const char16_t* c = name.GetWideString(); *c != 0; ++c) {
        if (!BidiControls::IsBidiControl(*c)) {
            out.push_back(*c);
            continue;
        }
        char shown[16];
        // A char16_t gives at most four hex digits, so "<U+FFFF>" and its terminator fit in the
        // 16-byte buffer.
        std::snprintf(shown, sizeof shown, "<U+%04X>", static_cast<unsigned>(*c));
        for (const char* s = shown; *s != 0; ++s) out.push_back(static_cast<char16_t>(*s));
    }
    // Held as UTF-8 bytes: a code page would lose the characters it lacks.
    return TXString(out.c_str(), kEncodingUTF8);
}

}  // namespace

void ReportUnreachedControls(const CLayerTraverser& traverser) {
    const std::vector<Controls::CDBControl*> unreached = traverser.GetUnreachedControls();
    if (unreached.empty()) return;
    // The message is built as UTF-8 and shown as the characters it holds; the names are read as
    // UTF-16, whatever code page they were stored in. A layer holds thousands of controls: the
    // first few are listed, the rest counted.
    constexpr size_t kListed = 20;
    TXString text;
    // When any conversion or format step fails, the report ends with no alert at all, rather than
    // showing a partial list.
    if (!ConvertToUTF8(TXIndexedResStr(kExportMessages, kUnreachedMessage, 2), text)) return;
    for (size_t i = 0; i < unreached.size() && i < kListed; ++i) {
        const Controls::CControlData* data = unreached[i]->GetData();
        // Names are joined with ", ", and a control without data adds an empty name. For example,
        // 23 unreached controls give 20 names, then " (+3 ", the resource word and ")".
        if (i > 0) text += ", ";
        TXString name;
        if (data && !ConvertToUTF8(WithBidiControlsShown(data->constName), name)) return;
        text += name.GetCharPtr();
    }
    if (unreached.size() > kListed) {
        TXString more;
        if (!FormatLine(more, " (+%llu ", static_cast<unsigned long long>(unreached.size() - kListed))) return;
        TXString word;
        if (!ConvertToUTF8(TXIndexedResStr(kExportMessages, kUnreachedMoreMessage, 2), word)) return;
        text += more.GetCharPtr();
        text += word.GetCharPtr();
        text += ")";
    }
    KVFC::KVUI::AlertInform(TextOfUTF8Line(text), TXString(), false);
}

// Makes the folder that will hold the file when it is missing.
void CreateParentFolder(Korvane::IFileIdentifier* file) {
    Korvane::IFolderLocation* parent = nullptr;
    // Adopt takes over the reference that GetParentFolder handed back, so it is released when
    // `folder` goes out of scope. If the existence query fails, nothing is created, and the result
    // of CreateOnDisk is not checked.
    if (file->GetParentFolder(&parent) != 0 || !parent) return;
    KCOMPtr<Korvane::IFolderLocation> folder;
    folder.Adopt(parent);
    bool exists = false;
    if (folder->ExistsOnDisk(&exists) == 0 && !exists) folder->CreateOnDisk();
}

// True (after the alert naming it) when the file exists and may not be written.
bool RefuseReadOnly(Korvane::IFileIdentifier* file) {
    bool exists = false, readOnly = false;
    // Any failed query counts as writable. The call refuses only when the host reports both that
    // the file exists and that it is read-only.
    if (file->ExistsOnDisk(&exists) != 0 || !exists || file->IsReadOnly(&readOnly) != 0 || !readOnly) return false;
    TXString text = TXIndexedResStr(kBuilderStrings, kReadOnlyTargetText, 2);
    TXString path;
    file->GetFullPath(path);
    text += path.GetCharPtr();
    KVFC::KVUI::AlertCritical(text, TXString());
    return true;
}

// The flag is saved before it is forced on, and the destructor writes the saved value back.
// Copying is deleted, so the restore runs exactly once for each forced setting.
CForcedNumbering::CForcedNumbering(Controls::CLayoutData& layout) : fLayout(layout), fWas(layout.kExportIndexedResource) {
    layout.kExportIndexedResource = true;
}

CForcedNumbering::~CForcedNumbering() { fLayout.kExportIndexedResource = fWas; }

void AlertExportStopped() {
    KVFC::KVUI::AlertCritical(TXIndexedResStr(kExportMessages, kExportStoppedMessage, 2), TXString());
}

CExportTextFile::CExportTextFile(Korvane::IFileIdentifier* file, ELineEncoding encoding, uint64_t lostTextsAtStart)
    : fFile(file), fEncoding(encoding), fLostTextsAtStart(lostTextsAtStart) {}

// fWriter is set only between a successful Open and Finish. Deleting it here covers an export that
// opened but never finished.
CExportTextFile::~CExportTextFile() {
    delete fWriter;
    // Released without Close: a file left unfinished never replaces its target.
    fText.Release();
}

bool CExportTextFile::Open(bool quiet) {
    // Query creates the host's text file object. If it fails, fText stays empty and the target is
    // reported as not opened.
    fText.Query(Korvane::IID_TextFile);
    bool opened = false;
    if (fText && fFile) {
        if (fEncoding == ELineEncoding::kWide) {
            opened = fFile->Prepare() == 0 && fText->Open(fFile) == 0;
            if (opened) {
                fText->SetMode(1);
                fText->BeginUnicode();
            }
        } else {
            fText->SetMode(1);
            opened = fFile->Prepare() == 0 && fText->Open(fFile) == 0;
        }
    }
    if (!opened) {
        if (!quiet && fFile) {
            TXString text = TXIndexedResStr(kExportMessages, kCannotOpenMessage, 2);
            TXString path;
            fFile->GetFullPath(path);
            text += path.GetCharPtr();
            KVFC::KVUI::AlertCritical(text, TXString());
        }
        // Releasing the text file after a failed open means the object is not kept.
        fText.Release();
        return false;
    }
    // The writer receives the export's starting count of failed string blocks, which the
    // constructor stored.
    fWriter = new CScriptLineWriter(fText.Get(), fEncoding);
    fWriter->WatchLostTextsSince(fLostTextsAtStart);
    fOpen = true;
    return true;
}

bool CExportTextFile::Finish() {
    // Finish acts only once. A second call, or a call after a failed Open, returns false without
    // touching the file.
    if (!fOpen) return false;
    fOpen = false;
    // Failed is read before the writer is deleted. When it is set, Close is never called, and the
    // release leaves the target with its old bytes.
    const bool whole = !fWriter->Failed();
    delete fWriter;
    fWriter = nullptr;
    const bool closed = whole && fText->Close() == 0;
    fText.Release();
    return closed;
}

}  // namespace RavidiDorodur::Library::DVExporter
