// CKVFCExporter: the C++ export of the dialog laid out on the active layer: a dialog class of the
// foundation dialog framework as a header and a source file written side by side, and the
// layout's control-ID constants as #define lines and as an enum, shown for copying. Each file is
// made whole in memory first; a file is written only when all of it was made, so an export either
// completes a file or leaves it untouched, with an alert.
#pragma once

#include <string>
#include <vector>

#include "korvane/IFileIdentifier.h"
#include "tools/dialog_builder/library/cpp/KVFCListeners.h"

namespace RavidiDorodur::Library {
class CLayerTraverser;
}

namespace RavidiDorodur::Library::KVFCExporter {

class CKVFCExporter {
public:
    // Loads and normalizes the active layer's layout data.
    CKVFCExporter();
    virtual ~CKVFCExporter();
    CKVFCExporter(const CKVFCExporter&) = delete;
    CKVFCExporter& operator=(const CKVFCExporter&) = delete;

    // Asks for the file name, then writes the header and the source file.
    void ExportFiles();
    bool WriteHeaderFile(Korvane::IFileIdentifier* file, CLayerTraverser& traverser);
    bool WriteSourceFile(Korvane::IFileIdentifier* file, CLayerTraverser& traverser);
    // Builds the two constant texts and runs the control-ID dialog.
    void ShowControlIDs();

    // The lines of each file; the source names its header `headerBaseName`.h.
    std::vector<std::string> MakeHeaderLines(CLayerTraverser& traverser) const;
    std::vector<std::string> MakeSourceLines(CLayerTraverser& traverser, const std::string& headerBaseName) const;
    // The control-ID texts, each line ending in "\n".
    void MakeControlIDTexts(CLayerTraverser& traverser, std::string& defineText, std::string& enumText) const;

    const SExportRecord& GetRecord() const { return fRecord; }

private:
    enum class WriteResult { kWritten, kCannotOpen, kIncomplete };
    WriteResult WriteLines(Korvane::IFileIdentifier* file, const std::vector<std::string>& lines) const;
    bool ReportWrite(Korvane::IFileIdentifier* file, WriteResult result) const;
    size_t NameWidth(CLayerTraverser& traverser) const;
    // One #define line per custom string; `keyed` gives the keyed form.
    void AddCustomStringLines(std::vector<std::string>& lines, size_t width, uint64_t maxID, bool keyed) const;

    SExportRecord fRecord;
    // Host strings that could not get their room before this exporter began: a text cut short
    // since then makes every file of the export suspect.
    uint64_t fFailedBlocksAtStart = 0;
};

}  // namespace RavidiDorodur::Library::KVFCExporter
