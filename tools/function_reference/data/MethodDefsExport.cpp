// The method definition file of the hub: per implemented procedure or function a name line
// ("#"), a signature line ("@") and the description in text lines ("%") of at most 100
// characters, written to the file the user chooses.
#include "korvane/IFileChooser.h"
#include "sdk/TXResStr.h"
#include "tools/function_reference/data/CDVExport.h"
#include "tools/function_reference/data/CItemsProvider.h"
#include "tools/function_reference/data/ParamModes.h"
#include "tools/function_reference/data/TextQuoting.h"

namespace DVFR::Data {
namespace {

// Description lines longer than this are cut at fixed offsets, so a 250-character paragraph
// becomes three "%" lines of 100, 100 and 50 characters, and a word may be split.
constexpr size_t kMethodTextWidth = 100;

}  // namespace

void CDVExport::ExportMethodDefs(CItemsProvider& reference, Korvane::IProgressDialog* progress) {
    KCOMPtr<Korvane::IProgressDialog> window;
    // window takes over the progress dialog, so it is released on every early return.
    window.Adopt(progress);
    // The count of refused text blocks before writing starts. It is compared at the end to decide
    // whether the file is kept.
    const uint64_t refusals = TXString::FailedBlockRequests();
    KCOMPtr<Korvane::IFileChooser> chooser(Korvane::IID_FileChooser);
    if (!chooser) return;
    chooser->SetTitle(TXIndexedResStr(kReferenceStrings, 25, 2));
    chooser->SetDefaultFileName("StandardMethodDefs.def");
    // The file is made anew: a save dialog.
    if (chooser->RunSaveDialog() != 0) return;
    Korvane::IFileIdentifier* chosen = nullptr;
    if (chooser->GetSelectedFile(0, &chosen) != 0 || !chosen) return;
    CStdFileWrapper file;
    if (file.Open(chosen, 0) != 0) return;

    CItemsProvider provider(reference, SOrderedView{});
    // Sorting by name writes the entries in alphabetical order.
    provider.Sort(kSortByName);
    for (size_t i = 0; i < provider.GetCount(); ++i) {
        const CItemData& entry = provider.GetItem(i);
        // Only implemented procedures and functions are written. Every other item type is skipped.
        if (!entry.GetImplemented() || (entry.GetType() != kProcedure && entry.GetType() != kFunction)) continue;
        TXString name = "#";
        AppendText(name, entry.GetName());
        file.WriteLine(name);
        TXString signature = "@";
        // Parentheses appear only when there are parameters, and a function adds " : " and its
        // return type. A function without parameters gives "@ : BOOLEAN", and a procedure without
        // parameters gives a bare "@".
        if (entry.GetParamCount() > 0) {
            AppendText(signature, "(");
            AppendText(signature, BuildScriptParamList(entry));
            AppendText(signature, ")");
        }
        if (entry.GetType() == kFunction) {
            AppendText(signature, " : ");
            AppendText(signature, entry.GetReturnType());
        }
        file.WriteLine(signature);

        TXString description = ConvertDocLinks(provider, entry, entry.GetDescription(), false, true);
        description.Replace("<BR>", "");
        std::vector<TXString> pieces;
        size_t start = 0;
        // The text is split at each newline. Text after the last newline is added, but an empty
        // tail is not.
        for (size_t k = 0; k < description.GetLength(); ++k) {
            if (description.GetCharPtr()[k] != '\n') continue;
            pieces.push_back(description.Mid(start, k - start));
            start = k + 1;
        }
        if (start < description.GetLength()) pieces.push_back(description.Mid(start));
        for (TXString& piece : pieces) {
            piece.Replace("\n", " ");
            // Carriage returns left from CRLF line ends become spaces, which the trims then remove
            // at the ends.
            piece.Replace("\r", " ");
            piece.TrimLeft();
            piece.TrimRight();
            // Blank paragraphs write no line.
            if (piece.GetLength() == 0) continue;
            if (piece.GetLength() <= kMethodTextWidth) {
                file.WriteLine(TXString("%") + piece);
                continue;
            }
            for (size_t at = 0; at < piece.GetLength(); at += kMethodTextWidth) {
                TXString chunk = piece.Mid(at, kMethodTextWidth);
                // Trailing spaces are dropped after the cut, so a chunk can be shorter than 100
                // characters.
                chunk.TrimRight();
                file.WriteLine(TXString("%") + chunk);
            }
        }
    }
    // A text that lost its block would close a file that looks whole: it is left unwritten.
    if (TXString::FailedBlockRequests() != refusals) file.Discard();
    else file.Close();
    StoppedForMemory(refusals);
}

}  // namespace DVFR::Data
