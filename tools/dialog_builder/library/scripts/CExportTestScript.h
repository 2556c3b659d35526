// The test run: a complete Dravel program for the layout of the active layer is written to a
// fixed file in a host folder, read back and run by the host's script engine, which builds the
// dialog and runs it with a handler that sets each control's initial state. Its strings are
// compiled into the script. A seed mode replaces labels and help texts by letter runs of random
// length; mode 2 repeats the runs of the last mode-1 test since the module was loaded.
#pragma once

#include <cstdint>
#include <string>

#include "korvane/ITextFile.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"
#include "tools/dialog_builder/library/walks/SExportContext.h"

namespace RavidiDorodur::Library::DVExporter {

// The seed of the last test run since the module was loaded (0 at load).
int32_t GetLastTestSeed();
void SetLastTestSeed(int32_t seed);

class CExportTestScript {
public:
    CExportTestScript();
    virtual ~CExportTestScript() = default;

    // Mode 0: texts as laid out; 1: a new seed; 2: the last seed again.
    void Run(int32_t mode);
    // False when the file could not be written whole.
    bool WriteTestScript(bool randomize);
    // The file read by lines, each ended by CR LF.
    TXString ReadTestScript();

    SExportContext& Context() { return fContext; }

private:
    KCOMPtr<Korvane::ITextFile> fTextFile;
    SExportContext fContext;
    // A control id no script can address: the alert naming it was shown.
    bool fRefused = false;
    // What the last WriteTestScript wrote, byte for byte.
    std::string fWritten;
};

}  // namespace RavidiDorodur::Library::DVExporter
