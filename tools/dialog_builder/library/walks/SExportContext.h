// The record every script exporter owns and hands by pointer to each listener and visitor it
// drives: the dialog-level settings of the layout being exported, whether the texts are replaced
// by letter runs (test run only), and the resource path of a keyed strings file.
#pragma once

#include <cstdint>

#include "sdk/TXString.h"
#include "tools/dialog_builder/controls/CLayoutData.h"
#include "tools/dialog_builder/library/walks/CGeneratedNames.h"

namespace RavidiDorodur::Library::DVExporter {

struct SExportContext {
    SExportContext() : stringsPath(30) {}

    bool alwaysSet = true;
    Controls::CLayoutData layout;
    bool randomizeTexts = false;
    TXString stringsPath;
    // The identifiers of this export, built from its traverser before any line is written.
    CGeneratedNames names;
    // Strings that had not got their memory when the export began: any later one means a text
    // of this export may have come out short.
    uint64_t lostTextsAtStart = TXString::FailedBlockRequests();
};

// Item number a left control receives in every generated script.
inline constexpr int32_t kLeftControlItem = 12605;
// The largest control id a script can address.
inline constexpr uint64_t kMaxScriptControlID = 32767;

}  // namespace RavidiDorodur::Library::DVExporter
