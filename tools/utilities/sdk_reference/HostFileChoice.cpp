/*
 * Runs the host's file chooser for one SFileChoice and hands back the chosen file only on success,
 * so `file` is left as it was whenever the result is false.
 */
#include "tools/utilities/sdk_reference/HostFileChoice.h"

#include "korvane/IFileChooser.h"

namespace SDKFR {

bool ChooseHostFile(const SFileChoice& choice, KCOMPtr<Korvane::IFileIdentifier>& file) {
    KCOMPtr<Korvane::IFileChooser> chooser;
    if (chooser.Query(Korvane::IID_FileChooser) != kKCOMOk) return false;
    chooser->SetTitle(choice.title);
    if (choice.initialFolder) chooser->SetInitialFolder(choice.initialFolder);
    if (choice.defaultName.GetLength() != 0) chooser->SetDefaultFileName(choice.defaultName);
    chooser->AddFilter(choice.extensions, choice.description);
    chooser->EndFilters();
    // Any nonzero result of either run counts as no choice.
    if ((choice.save ? chooser->RunSaveDialog() : chooser->RunOpenDialog()) != 0) return false;
    Korvane::IFileIdentifier* chosen = nullptr;
    // Only the first selected file is taken; a failed call or a null file gives false.
    if (chooser->GetSelectedFile(0, &chosen) != 0 || !chosen) return false;
    file.Adopt(chosen);
    return true;
}

}  // namespace SDKFR
