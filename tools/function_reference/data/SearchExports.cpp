// Two documentation exports of the hub that list names: the synonyms file of a custom search
// engine (every word of a function's name finds the function) and python.out (each function's
// wiki title beside its Python definition). Both build their text over all entries once.
#include <string>

#include "korvane/IFileChooser.h"
#include "korvane/IFolderLocation.h"
#include "tools/function_reference/data/CDVExport.h"
#include "tools/function_reference/data/CItemsProvider.h"
#include "tools/function_reference/data/ParamModes.h"
#include "tools/function_reference/data/TextQuoting.h"

namespace DVFR::Data {
namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigitByte(char c) { return c >= '0' && c <= '9'; }

void Append(std::string& text, const TXString& piece) { text.append(piece.GetCharPtr(), piece.GetLength()); }

}  // namespace

// Cuts before a capital that starts a lower-case run, at an underscore, which is dropped, and at
// the end; a capital right after a digit never cuts. Traced: "GetObjName" gives Get, Obj, Name;
// "HTMLPage" cuts only before P, giving HTML and Page; "Get2DPoint" gives Get2D and Point; a name
// of fewer than two bytes gives no words.
void CDVExport::CutNameIntoWords(const TXString& name, std::vector<TXString>& words) {
    words.clear();
    const char* bytes = name.GetCharPtr();
    const size_t n = name.GetLength();
    if (n < 2) return;
    size_t start = 0;
    for (size_t p = 1; p < n; ++p) {
        const char ch = bytes[p];
        const bool last = p == n - 1;
        if (!(IsUpper(ch) || ch == '_' || last)) continue;
        if (IsDigitByte(bytes[p - 1])) continue;
        // Inside a run of capitals, or before an underscore, the next byte is upper case or '_',
        // so no cut is made there; a run of capitals ends at its last capital.
        if (!(ch == '_' || last || !(IsUpper(bytes[p + 1]) || bytes[p + 1] == '_'))) continue;
        const size_t end = last ? p + 1 : p;
        if (end - start < 2) continue;  // a single capital joins the next word
        words.push_back(name.Mid(start, end - start));
        start = end + (ch == '_' ? 1 : 0);
    }
}

void CDVExport::ExportSearchSynonyms(CItemsProvider& reference, const std::vector<TXString>& chosenNames) {
    KCOMPtr<Korvane::IFileChooser> chooser(Korvane::IID_FileChooser);
    if (!chooser) return;
    chooser->SetTitle("Save File");
    chooser->SetDefaultFileName("synonyms");
    chooser->AddFilter("xml", "xml format");
    chooser->EndFilters();
    // A nonzero answer from the dialog, like a failed or empty selection, ends the export with
    // only nothing written.
    if (chooser->RunSaveDialog() != 0) return;
    Korvane::IFileIdentifier* chosen = nullptr;
    if (chooser->GetSelectedFile(0, &chosen) != 0 || !chosen) return;
    CStdFileWrapper file;
    file.Open(chosen, 0);
    file.WriteLine("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>");

    CItemsProvider provider(reference, SOrderedView{});
    provider.Sort(kSortByCategory);
    // Elements are gathered first because the head, which is written before them, carries their
    // count.
    std::string elements;
    int32_t count = 0;
    std::vector<TXString> words;
    const CChosenNames chosenEntries(chosenNames);
    for (size_t i = 0; i < provider.GetCount(); ++i) {
        const CItemData& entry = provider.GetItem(i);
        if (!IsPublishedItem(entry) || !chosenEntries.Contains(entry)) continue;
        // Names are identifiers; the escape keeps the file well formed whatever a name holds.
        const TXString variant = ToXMLUTF8(EscapeHTML(entry.GetName()));
        // Every word of the name becomes one Synonym element whose Variant is the whole name, e.g.
        // GetObjName gives three elements, for Get, Obj and Name.
        CutNameIntoWords(entry.GetName(), words);
        for (const TXString& word : words) {
            elements += "<Synonym term=\"";
            Append(elements, ToXMLUTF8(EscapeHTML(word)));
            elements += "\">\n<Variant>";
            Append(elements, variant);
            elements += "</Variant>\n</Synonym>\n";
            ++count;
        }
    }
    TXString head;
    // num and total both hold the element count, that is, the words over all entries, not the
    // number of entries.
    head.Format("<Synonyms start=\"0\" num=\"%d\" total=\"%d\">", static_cast<int>(count), static_cast<int>(count));
    file.WriteLine(head);
    TXString joined;
    joined.AssignChars(elements.data(), elements.size());
    file.WriteLine(joined);
    file.WriteLine("</Synonyms>");
    file.Close();
}

void CDVExport::ExportPythonOut(CItemsProvider& reference) {
    ClearMessages();
    // Any exception from making the provider or writing the file ends the export without a
    // message.
    try {
        CItemsProvider provider(reference, SOrderedView{});
        WritePythonOut(provider);
    } catch (...) {
        // Nothing is reported.
    }
}

// Writes one line per published entry, sorted by category and name, into python.out. For an entry
// Foo with inputs "a, b" and no return part the line is DV:Foo, a tab, then def dv.Foo(a, b):<br>
// return None.
void CDVExport::WritePythonOut(CItemsProvider& provider) {
    provider.Sort(kSortByCategoryAndName);
    KCOMPtr<Korvane::IFolderLocation> folder(Korvane::IID_FolderLocation);
    KCOMPtr<Korvane::IFileIdentifier> fileId(Korvane::IID_FileIdentifier);
    if (folder) folder->SetInStandardFolder(2, true);
    if (fileId) {
        fileId->SetInFolder(folder.Get(), "python.out");
        fileId->AddRef();
    }
    CStdFileWrapper file;
    file.Open(fileId.Get(), 0);
    std::string text;
    for (size_t i = 0; i < provider.GetCount(); ++i) {
        const CItemData& entry = provider.GetItem(i);
        if (!IsPublishedItem(entry)) continue;
        TXString returnPart;
        const TXString inputs = BuildPythonParamList(entry, returnPart);
        text += "DV:";
        Append(text, entry.GetName());
        text += "\tdef dv.";
        Append(text, entry.GetName());
        text += "(";
        Append(text, inputs);
        text += "):<br>    return ";
        if (returnPart.GetLength() > 0) Append(text, returnPart);
        else text += "None";
        text += "\n";
    }
    TXString joined;
    joined.AssignChars(text.data(), text.size());
    file.WriteLine(joined);
    file.Close();
    // The host's closing call on the folder; its answer is not used.
    if (folder) folder->CreateOnDisk();
}

}  // namespace DVFR::Data
