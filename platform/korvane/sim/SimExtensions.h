// What the simulated host does with the extension objects a module makes for it: it asks an
// extension for its universal name, reading the module's TXString through the layout the two
// share, as the host does.
#pragma once

#include <optional>
#include <string>

#include "SimHost.h"
#include "korvane/Extension.h"

namespace KorvaneSim {

// The universal name the extension answers.
std::string UniversalNameOf(Korvane::Extension::IExtension* extension);

// Makes an object of a registered extension class (menu command, tool or plug-in object), asks
// its universal name and lets it go again; nothing when the module makes no object.
std::optional<std::string> QueryUniversalName(SimHost& host, const KVIID& classID);

}  // namespace KorvaneSim
