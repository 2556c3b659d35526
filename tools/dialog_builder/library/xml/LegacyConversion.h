// The conversion of dialogs laid out with the builder's earlier generation: plug-in objects of the
// "ZE5" kinds, one kind per control plus a dialog window, become control objects at the same
// places and the layer's layout record. The old objects are read by parameter index only.
#pragma once

namespace RavidiDorodur::Library {

// Converts the legacy objects on the active layer; the old objects are deleted, the new controls
// reset. A "ZE5 System Color" and every unknown kind are left alone. Reports nothing.
void ConvertLegacyObjects();

}  // namespace RavidiDorodur::Library
