// The run of the host's file chooser that every export of the developer utilities makes: a
// title, an initial folder, a default name, one filter, the set-up call, an open or a save run,
// and the chosen file. A cancelled run, a host without a chooser or a run that gives no file is
// no choice.
#pragma once

#include "korvane/IFileIdentifier.h"
#include "korvane/IFolderLocation.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"

namespace SDKFR {

struct SFileChoice {
    const char* title;
    TXString defaultName;          // none when empty
    const char* extensions;        // of the one filter
    const char* description;
    bool save = true;              // else an open run
    Korvane::IFolderLocation* initialFolder = nullptr;
};

// The chosen file, held in `file`; false when there is none.
bool ChooseHostFile(const SFileChoice& choice, KCOMPtr<Korvane::IFileIdentifier>& file);

}  // namespace SDKFR
