// The layout commands that the builder's menu and tools run on the active layer. Each builds
// what it needs as locals and lets it go before it returns; each reports its own failures. A
// command that fails (out of memory or otherwise) stops with an alert and lets nothing escape to
// the host.
#pragma once

#include <cstdint>

namespace RavidiDorodur {

void RunLayoutTest();
void ResetLayoutControls();
void ArrangeLayout();
void ShowLayoutControlIDs();
void ConvertLegacyLayout();
void ImportLayoutXML();
void ExportLayoutXML();
void ShowAlertTester();
void ExportLayoutCPP();
void ExportLayoutDravel();
void ExportLayoutPython();
// The layout's test run with the randomizer's run mode (0 none, 1 new texts, 2 the last ones).
void RunLayoutTest(int32_t runMode);
void ShowLayoutProperties();
// Renumbers every control of the layout from the first id.
void RenumberLayout(int32_t firstID);

// Runs a command; any exception inside it ends the command with the builder's alert (one text
// for a want of memory, one for any other failure) and goes no further.
void RunGuarded(void (*command)());

}  // namespace RavidiDorodur
