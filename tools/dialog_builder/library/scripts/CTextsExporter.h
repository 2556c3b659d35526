// The user-visible texts of a layout (dialog title, OK and Cancel texts, every control's label
// and help, the custom string tables), gathered by a layer walk and written in the forms the
// exporters need: a string function of a Dravel or Python script, the body of a strings file, a
// plug-in file's string list, SetHelpText lines and the STR# blocks of a resource file. Numbered
// strings put a control's label at its id and fill the holes between ids with empty strings.
#pragma once

#include <cstdint>
#include <vector>

#include "sdk/TXString.h"
#include "tools/dialog_builder/library/walks/ILayoutListeners.h"

class TXStringArray;

namespace RavidiDorodur::Controls {
struct SStringTable;
}

namespace RavidiDorodur::Library {
class CLayerTraverser;
}

namespace RavidiDorodur::Library::DVExporter {

class CScriptLineWriter;
struct SExportContext;

class CTextsExporter : public IElementsListener {
public:
    struct STextRecord {
        uint64_t id = 0;
        TXString name;
        TXString label;
        TXString help;
        bool isLeft = false;
    };

    explicit CTextsExporter(SExportContext* context);
    void OnElement(Controls::CDBControl* control) override;
    // Orders the records by id (exchange sort, unsigned).
    void OnEnd() override;

    void WritePlugInStringFunction(CScriptLineWriter& writer, int32_t textBase, int32_t helpBase, bool python);
    void WriteStringsFileBody(CScriptLineWriter& mainFile, CScriptLineWriter* helpFile);
    void WriteTableStrings(CScriptLineWriter& file, int32_t& counter, const Controls::SStringTable& table);
    // False when the list could not grow.
    bool BuildStringList(TXStringArray& list);
    // The SetHelpText lines of OK, Cancel and every control the walk gave but a left control (its
    // help goes to item 12605 through the constants' left-control line); `numbered` reads the
    // texts by number (GetHelpStr), else by key. Fed from TraverseCreated, the lines address only
    // the controls the script creates.
    void WriteHelpTextLines(CScriptLineWriter& writer, bool python, bool numbered);
    // True when the walk gave a left control.
    bool HasLeftControl() const;
    void WriteResourceStrings(CScriptLineWriter& writer);

    const std::vector<STextRecord>& Records() const { return fRecords; }

private:
    // Calls `emit` for every number from 4 to the largest id with the record at that number, or
    // null for a hole; records below the walk (ids under 4, repeated ids) are passed over.
    template <typename Emit>
    void WalkIDs(Emit emit) const;
    void EmitLabels(CScriptLineWriter& file, int32_t& counter);
    void EmitHelpTexts(CScriptLineWriter& file, int32_t& counter);
    void WriteEntry(CScriptLineWriter& file, const TXString& key, const TXString& value);
    void WriteNumberedEntry(CScriptLineWriter& file, int32_t number, const TXString& value);
    void MakeLetterRuns(std::vector<TXString>& labels, std::vector<TXString>& helps) const;

    SExportContext* fContext;
    std::vector<STextRecord> fRecords;
};

// The help lines of a script (CTextsExporter::WriteHelpTextLines) for the controls it creates;
// true when a left control is among them, so its line may be written.
bool WriteCreatedHelpTexts(CScriptLineWriter& writer, CLayerTraverser& traverser, SExportContext* context, bool python,
                           bool numbered);

}  // namespace RavidiDorodur::Library::DVExporter
