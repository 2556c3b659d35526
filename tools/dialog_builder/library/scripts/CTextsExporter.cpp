/*
 * Collects one record per visited control (id, name, label, help text and left flag), sorts the
 * records by id when the traversal ends, and then writes the texts in several forms. These forms
 * are a Dravel or Python string lookup, a strings file keyed by name or by number, a plug-in
 * string list, SetHelpText lines, and Rez STR# resources. The numbered forms share one order: OK,
 * Cancel and title at 1 to 3, then, through WalkIDs, one slot per id from 4 up to the highest id
 * (empty where no control has that id), then the help texts in the same way. A literal that cannot
 * be quoted marks the writer failed instead of stopping the write.
 */
#include "tools/dialog_builder/library/scripts/CTextsExporter.h"

#include <set>

#include "sdk/Random15.h"
#include "sdk/TXStringArray.h"
#include "tools/dialog_builder/controls/CControlData.h"
#include "tools/dialog_builder/controls/CDBControl.h"
#include "tools/dialog_builder/controls/ExchangeSort.h"
#include "tools/dialog_builder/library/walks/CLayerTraverser.h"
#include "tools/dialog_builder/library/walks/CNameTools.h"
#include "tools/dialog_builder/library/walks/CScriptLineWriter.h"
#include "tools/dialog_builder/library/walks/SExportContext.h"
#include "tools/dialog_builder/library/walks/ScriptLiterals.h"

namespace RavidiDorodur::Library::DVExporter {

namespace {

TXString Quoted(CScriptLineWriter& writer, const TXString& text, ELiteralForm form) {
    TXString out;
    // On failure, out is still returned as it stands, and the writer's Failed flag tells the
    // caller.
    if (!QuoteLiteral(text, form, out)) writer.MarkFailed();
    return out;
}

// Table texts are stored in the host's Mac character set only when tagged so.
TXString InWindowsCharacters(const TXString& text) {
    TXString copy = text;
    if (copy.GetEncoding() == kEncodingMac) copy.ConvertToWindows();
    return copy;
}

}  // namespace

CTextsExporter::CTextsExporter(SExportContext* context) : fContext(context) {}

void CTextsExporter::OnElement(Controls::CDBControl* control) {
    // A control without data adds no record, so its id becomes a gap in the numbered forms.
    const Controls::CControlData* data = control ? control->GetData() : nullptr;
    if (!data) return;
    fRecords.push_back(STextRecord{data->id, fContext->names.Control(*data),
                                   data->label, data->helpText, data->isLeftCtrl});
}

// The exchange sort's order by unsigned id.
void CTextsExporter::OnEnd() {
    // WalkIDs relies on the records being in ascending id order.
    Controls::ExchangeSort(fRecords, [](const STextRecord& record) { return record.id; });
}

template <typename Emit>
void CTextsExporter::WalkIDs(Emit emit) const {
    // Ids start at 4 because 1 to 3 are the OK, Cancel and title slots, so a record with a lower
    // id is skipped. Example: ids 4 and 7 emit 4 with its record, 5 and 6 with null, 7 with its
    // record, and then stop. Of two records with the same id, only the first is emitted, because
    // the second falls below n on the next step.
    size_t next = 0;
    // Ids above the script range are refused before any export starts; the bound keeps the walk
    // finite whatever the records hold.
    for (uint64_t n = 4; next < fRecords.size() && n <= kMaxScriptControlID; ++n) {
        while (next < fRecords.size() && fRecords[next].id < n) ++next;
        if (next >= fRecords.size()) break;
        if (fRecords[next].id == n) {
            emit(static_cast<int32_t>(n), &fRecords[next]);
            ++next;
        } else {
            emit(static_cast<int32_t>(n), nullptr);
        }
    }
}

void CTextsExporter::MakeLetterRuns(std::vector<TXString>& labels, std::vector<TXString>& helps) const {
    for (size_t i = 0; i < fRecords.size(); ++i) {
        // All labels are drawn first and the help texts after, one each per record in id order, so
        // the same seed gives the same runs for the same layout. For a draw r, the label length is
        // r*27/32768 cut to an integer, plus 3. r = 16384 gives 16: fifteen letters from a onward
        // and a colon. The letters start again from a after the 25th.
        const int32_t n = static_cast<int32_t>(Random15() / 32768.0 * 27) + 3;
        TXString label;
        for (int32_t k = 0; k < n - 1; ++k) label.AppendChar(static_cast<char>('a' + k % 25));
        label.AppendChar(':');
        labels.push_back(label);
    }
    for (size_t i = 0; i < fRecords.size(); ++i) {
        // Help lengths use 97 in place of 27: r = 16384 gives 48 + 3 = 51.
        const int32_t n = static_cast<int32_t>(Random15() / 32768.0 * 97) + 3;
        helps.push_back(TXString('a', static_cast<size_t>(n)));
    }
}

// a and b are the bases of the label and help numbers. Example with a = 1000 and b = 2000: the
// title is at 1003, and a control with id 7 has its label at 1007 and its help at 2007.
void CTextsExporter::WritePlugInStringFunction(CScriptLineWriter& w, int32_t a, int32_t b, bool python) {
    const Controls::CLayoutData& layout = fContext->layout;
    const ELiteralForm form = python ? ELiteralForm::kPython : ELiteralForm::kDravel;
    auto lit = [&](const TXString& text) { return Quoted(w, DisplayedText(text), form); };
    std::vector<TXString> labels, helps;
    // In the seed mode, the letter runs replace every record's label and help text, index for
    // index; the OK, Cancel and title texts stay as laid out.
    if (fContext->randomizeTexts) {
        MakeLetterRuns(labels, helps);
    } else {
        for (const STextRecord& record : fRecords) {
            labels.push_back(record.label);
            helps.push_back(record.help);
        }
    }
    if (python) {
        // A table, not an if/elif chain: the compiler gives up on a chain of some thousand
        // branches. A number the chain would have met twice keeps its first text.
        std::set<int64_t> written;
        auto entry = [&](int64_t ndx, const TXString& text) {
            // Example: a record with id 2 would share a + 2 with the Cancel text, so the Cancel
            // text stays and the record's label is dropped.
            if (written.insert(ndx).second)
                w.Line("        %lld: '%s',", static_cast<long long>(ndx), lit(text).GetCharPtr());
        };
        w.Text("    pluginStrings = {");
        w.Text("        # Static Text");
        entry(a + 1, layout.kOKTextID);
        entry(a + 2, layout.kCancelTextID);
        entry(a + 3, layout.kTitleID);
        for (size_t i = 0; i < fRecords.size(); ++i) entry(a + static_cast<int32_t>(fRecords[i].id), labels[i]);
        w.Text("        # Help Text");
        entry(b + 1, layout.kOKHelpID);
        entry(b + 2, layout.kCancelHelpID);
        for (size_t i = 0; i < fRecords.size(); ++i) entry(b + static_cast<int32_t>(fRecords[i].id), helps[i]);
        w.Text("    }");
        w.Empty();
        w.Text("    def GetPluginString(ndx):");
        w.Text("        return pluginStrings.get(ndx, '')");
        w.Empty();
        return;
    }
    // The Dravel form is one IF chain for the labels and a second chain for the help texts; the
    // line that starts with ";" ends the first chain.
    w.Text("FUNCTION GetPlugInString(ndx :INTEGER) :STRING;");
    w.Text("BEGIN");
    w.Text("    {Static Text}");
    w.Line("    IF ndx = %d THEN\t\t\tGetPlugInString := '%s'", a + 1, lit(layout.kOKTextID).GetCharPtr());
    w.Line("    ELSE IF ndx = %d THEN\t\tGetPlugInString := '%s'", a + 2, lit(layout.kCancelTextID).GetCharPtr());
    w.Line("    ELSE IF ndx = %d THEN\t\tGetPlugInString := '%s'", a + 3, lit(layout.kTitleID).GetCharPtr());
    for (size_t i = 0; i < fRecords.size(); ++i)
        w.Line("    ELSE IF ndx = %d THEN\t\tGetPlugInString := '%s'", a + static_cast<int32_t>(fRecords[i].id), lit(labels[i]).GetCharPtr());
    w.Text("    ; {Help Text}");
    w.Line("    IF ndx = %d THEN\t\t\tGetPlugInString := '%s'", b + 1, lit(layout.kOKHelpID).GetCharPtr());
    w.Line("    ELSE IF ndx = %d THEN\t\tGetPlugInString := '%s'", b + 2, lit(layout.kCancelHelpID).GetCharPtr());
    for (size_t i = 0; i < fRecords.size(); ++i)
        w.Line("    ELSE IF ndx = %d THEN\t\tGetPlugInString := '%s'", b + static_cast<int32_t>(fRecords[i].id), lit(helps[i]).GetCharPtr());
    w.Text(";END;");
}

void CTextsExporter::WriteEntry(CScriptLineWriter& file, const TXString& key, const TXString& value) {
    file.Line("\"%s\" = \"%s\";", Quoted(file, key, ELiteralForm::kStrings).GetCharPtr(),
              Quoted(file, DisplayedText(value), ELiteralForm::kStrings).GetCharPtr());
}

void CTextsExporter::WriteNumberedEntry(CScriptLineWriter& file, int32_t number, const TXString& value) {
    file.Line("\"%d\" = \"%s\";", number, Quoted(file, DisplayedText(value), ELiteralForm::kStrings).GetCharPtr());
}

void CTextsExporter::EmitLabels(CScriptLineWriter& file, int32_t& counter) {
    if (!fContext->layout.kExportIndexedResource) {
        for (const STextRecord& record : fRecords) {
            WriteEntry(file, record.name, record.label);
            ++counter;
        }
        return;
    }
    // With numbers, the counter starts at 4, as WalkIDs does, so each entry number equals the
    // control id, and gaps get empty entries. Example: ids 4 and 7 give 4, an empty 5, an empty 6
    // and 7, leaving the counter at 8.
    WalkIDs([&](int32_t, const STextRecord* record) {
        if (record)
            WriteNumberedEntry(file, counter, record->label);
        else
            file.Line("\"%d\" = \"\";", counter);
        ++counter;
    });
}

void CTextsExporter::EmitHelpTexts(CScriptLineWriter& file, int32_t& counter) {
    if (!fContext->layout.kExportIndexedResource) {
        for (const STextRecord& record : fRecords) {
            TXString key = record.name;
            key += "_help";
            WriteEntry(file, key, record.help);
            ++counter;
        }
        return;
    }
    // The help numbers run on from wherever the caller's counter stands, not from the control id.
    WalkIDs([&](int32_t, const STextRecord* record) {
        if (record)
            WriteNumberedEntry(file, counter, record->help);
        else
            file.Line("\"%d\" = \"\";", counter);
        ++counter;
    });
}

void CTextsExporter::WriteStringsFileBody(CScriptLineWriter& mainFile, CScriptLineWriter* helpFile) {
    const Controls::CLayoutData& layout = fContext->layout;
    const bool indexed = layout.kExportIndexedResource;
    mainFile.Text("// Control label strings");
    if (indexed) {
        WriteNumberedEntry(mainFile, 1, layout.kOKTextID);
        WriteNumberedEntry(mainFile, 2, layout.kCancelTextID);
        WriteNumberedEntry(mainFile, 3, layout.kTitleID);
    } else {
        WriteEntry(mainFile, "ok_button", layout.kOKTextID);
        WriteEntry(mainFile, "cancel_button", layout.kCancelTextID);
        WriteEntry(mainFile, "dialog_title", layout.kTitleID);
    }
    int32_t counter = 4;
    EmitLabels(mainFile, counter);
    // afterLabels is where the custom tables resume numbering when the help texts go to a file of
    // their own.
    const int32_t afterLabels = counter;
    CScriptLineWriter& help = helpFile ? *helpFile : mainFile;
    int32_t t = counter;
    // A separate help file numbers from 1; otherwise the help entries continue the main file's
    // numbers after an empty line.
    if (helpFile)
        t = 1;
    else
        mainFile.Empty();
    help.Text("// Control help strings");
    if (indexed) {
        WriteNumberedEntry(help, t, layout.kOKHelpID);
        WriteNumberedEntry(help, t + 1, layout.kCancelHelpID);
        // The third help slot stays empty, matching the title's slot among the labels. Example
        // with ids 4 and 7 in the main file: the labels fill 1 to 7, and the help texts take 8 for
        // OK, 9 for Cancel, an empty 10, and 11 to 14 for ids 4 to 7. In a separate file they take
        // 1 to 7, like the labels.
        help.Line("\"%d\" = \"\";", t + 2);
        t += 3;
    } else {
        WriteEntry(help, "ok_button_help", layout.kOKHelpID);
        WriteEntry(help, "cancel_button_help", layout.kCancelHelpID);
        t += 2;
    }
    EmitHelpTexts(help, t);
    // Custom tables go only into the main file, and only when AddToDlgRes is set.
    if (layout.AddToDlgRes) {
        int32_t running = helpFile ? afterLabels : t;
        for (const Controls::SStringTable& table : layout.GetTables()) {
            mainFile.Empty();
            mainFile.Line("// Custom strings \"%s\"", Quoted(mainFile, table.TableName, ELiteralForm::kCppComment).GetCharPtr());
            WriteTableStrings(mainFile, running, table);
        }
    }
    mainFile.Empty();
}

void CTextsExporter::WriteTableStrings(CScriptLineWriter& file, int32_t& counter, const Controls::SStringTable& table) {
    for (const auto& [name, constant] : table.strings) {
        // Indexed tables write each string under the next number; keyed tables use the constant as
        // the key. Both sides go through the Windows conversion.
        if (fContext->layout.kExportIndexedResource)
            WriteNumberedEntry(file, counter++, InWindowsCharacters(name));
        else
            WriteEntry(file, InWindowsCharacters(constant), InWindowsCharacters(name));
    }
}

bool CTextsExporter::BuildStringList(TXStringArray& list) {
    const Controls::CLayoutData& layout = fContext->layout;
    bool ok = true;
    // Append runs before the && with ok, so every text is appended even after an earlier one
    // failed, and the result is false if any append failed.
    auto add = [&](const TXString& text) { ok = list.Append(CNameTools(text).GetVariableName()) && ok; };
    add(layout.kOKTextID);
    add(layout.kCancelTextID);
    add(layout.kTitleID);
    WalkIDs([&](int32_t, const STextRecord* record) { add(record ? record->label : TXString()); });
    add(layout.kOKHelpID);
    add(layout.kCancelHelpID);
    // This empty entry fills the third help slot, as in the strings and resource forms.
    add(TXString());
    WalkIDs([&](int32_t, const STextRecord* record) { add(record ? record->help : TXString()); });
    // Table strings are always listed, after all help texts, whatever AddToDlgRes says.
    for (const Controls::SStringTable& table : layout.GetTables())
        for (const auto& entry : table.strings) add(entry.first);
    return ok;
}

void CTextsExporter::WriteHelpTextLines(CScriptLineWriter& writer, bool python, bool numbered) {
    const char* const lead = python ? "    dv.SetHelpText(dialog, " : "    SetHelpText(dialog, ";
    // The keyed Python lines keep the Dravel line's ";", which Python takes.
    const char* const end = python && numbered ? "" : ";";
    // Numbered lines look up help texts by constant through GetHelpStr; keyed lines look them up
    // by the '_help' key that the strings file writes.
    if (numbered) {
        writer.Line("%skOK, GetHelpStr(kOK))%s", lead, end);
        writer.Line("%skCancel, GetHelpStr(kCancel))%s", lead, end);
    } else {
        writer.Line("%skOK, GetStr('ok_button_help'))%s", lead, end);
        writer.Line("%skCancel, GetStr('cancel_button_help'))%s", lead, end);
    }
    for (const STextRecord& record : fRecords) {
        // Left controls get no line here; the caller writes their line separately.
        if (record.isLeft) continue;
        const char* name = record.name.GetCharPtr();
        if (numbered)
            writer.Line("%s%s, GetHelpStr(%s))%s", lead, name, name, end);
        else
            writer.Line("%s%s, GetStr('%s_help'))%s", lead, name, name, end);
    }
}

bool CTextsExporter::HasLeftControl() const {
    for (const STextRecord& record : fRecords)
        if (record.isLeft) return true;
    return false;
}

bool WriteCreatedHelpTexts(CScriptLineWriter& writer, CLayerTraverser& traverser, SExportContext* context, bool python,
                           bool numbered) {
    // A fresh exporter that traverses only the created controls gives help lines just for the
    // controls the script creates. The result tells the caller whether a left control was among
    // them.
    CTextsExporter texts(context);
    traverser.TraverseCreated(&texts);
    texts.WriteHelpTextLines(writer, python, numbered);
    return texts.HasLeftControl();
}

void CTextsExporter::WriteResourceStrings(CScriptLineWriter& w) {
    const Controls::CLayoutData& layout = fContext->layout;
    int32_t number = 1;
    auto item = [&](const TXString& text) {
        const TXString body = Quoted(w, DisplayedText(text), ELiteralForm::kRez);
        if (body.GetLength() == 0)
            w.Line("\t\t/* [%d] */\t\"\",", number);
        else
            w.Line("\t\t/* [%d] */\t\"%s\",", number, body.GetCharPtr());
        ++number;
    };
    auto close = [&]() {
        w.Text("\t}");
        w.Text("};");
        w.Empty();
    };
    // The first list starts at kStrStartID and numbers its items from 1 in the item comments.
    w.Line("resource 'STR#' (%d, \"%s\") {", static_cast<int32_t>(layout.kStrStartID),
           Quoted(w, layout.kNameID, ELiteralForm::kRez).GetCharPtr());
    w.Text("\t{");
    item(layout.kOKTextID);
    item(layout.kCancelTextID);
    item(layout.kTitleID);
    WalkIDs([&](int32_t, const STextRecord* record) { item(record ? record->label : TXString()); });
    // With kHelpStrInTableID set, the help texts get their own list at kHelpStrStartID, numbered
    // again from 1; otherwise they follow the labels in the same list after a marker line.
    if (layout.kHelpStrInTableID) {
        close();
        w.Line("resource 'STR#' (%d, \"%s_HelpStrings\") {", static_cast<int32_t>(layout.kHelpStrStartID),
               Quoted(w, layout.kNameID, ELiteralForm::kRez).GetCharPtr());
        w.Text("\t{");
        number = 1;
    } else {
        w.Text("\t\t/* --------- help strings --------- */");
    }
    item(layout.kOKHelpID);
    item(layout.kCancelHelpID);
    // The empty item fills the third help slot, so a control's help item sits as far from the
    // start of the help texts as its label sits from the start of the list.
    item(TXString());
    WalkIDs([&](int32_t, const STextRecord* record) { item(record ? record->help : TXString()); });
    for (const Controls::SStringTable& table : layout.GetTables()) {
        // With AddToDlgRes set, each table's strings follow in the current list after a marker
        // line. Otherwise each table closes the current list and opens its own at TableID,
        // numbered from 1.
        if (layout.AddToDlgRes) {
            w.Line("\t\t/* --------- custom table \"%s\" strings --------- */",
                   Quoted(w, table.TableName, ELiteralForm::kCppComment).GetCharPtr());
        } else {
            close();
            w.Line("resource 'STR#' (%d, \"%s\") {", static_cast<int32_t>(table.TableID),
                   Quoted(w, table.TableName, ELiteralForm::kRez).GetCharPtr());
            w.Text("\t{");
            number = 1;
        }
        for (const auto& entry : table.strings) item(entry.first);
    }
    // This last close ends whichever list is still open.
    close();
}

}  // namespace RavidiDorodur::Library::DVExporter
