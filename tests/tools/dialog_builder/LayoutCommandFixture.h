// The builder fixture with the builder's menu command and its two layout tools registered as well,
// as the module entry registers them, and helpers that choose menu items, queue dialog scripts and
// place legacy objects of the builder's earlier generation.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "BuilderFixture.h"
#include "SimExtensions.h"
#include "tools/dialog_builder/controls/CLayoutData.h"

class LayoutCommandTest : public BuilderTest {
protected:
    void SetUp() override;

    // The host chooses item `item` of "DBMenu"; nullopt when the command has no sink.
    std::optional<KorvaneSim::SimExtension::MenuRun> Menu(int16_t item);
    // Queues scripts in the dialog engine's text form.
    void Queue(const std::string& text);
    // Defines the legacy kinds (once per test) and places one of the kind at the point with
    // parameter values by index in the host's text form.
    QNObjectHandle PlaceLegacy(const std::string& kind, double x, double y, const std::map<int16_t, std::string>& values);
    // The layer's layout record as stored.
    RavidiDorodur::Controls::CLayoutData LayerLayout();

    KorvaneSim::SimModule* fCommands = nullptr;

private:
    bool fLegacyDefined = false;
};
