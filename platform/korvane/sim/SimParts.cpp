// The list of the host's parts (SimParts.h): the one place that names every part. A part's
// install serves its own pieces too (the dialogs their windows, control models and list browser;
// the records their worksheets; the document its walls and polygon edits; the files the text file).
#include "SimParts.h"

#include "SimColors.h"
#include "SimDialogs.h"
#include "SimDocument.h"
#include "SimDrawing.h"
#include "SimDravel.h"
#include "SimExtensions.h"
#include "SimFiles.h"
#include "SimGeometry.h"
#include "SimHostRequests.h"
#include "SimNodeMarks.h"
#include "SimParametricDefinitions.h"
#include "SimPluginLibrary.h"
#include "SimPluginObjects.h"
#include "SimProgress.h"
#include "SimRecords.h"
#include "SimResourceLists.h"
#include "SimResources.h"
#include "SimSavedSettings.h"
#include "SimScriptRunner.h"
#include "SimText.h"
#include "SimTextures.h"
#include "SimTextConversion.h"
#include "SimToolRun.h"
#include "SimUpdateSupports.h"
#include "SimXML.h"

namespace KorvaneSim {
namespace {

constexpr SimPart kParts[] = {
    {.install = &InstallSavedSettings},
    {.install = &InstallGeometry},
    {.install = &InstallColors},
    {.install = &InstallText},
    // The host side of extension hosting: the tool host and the plug-in library routines.
    {.reset = &ResetExtensionHosting, .install = &InstallPluginLibrary},
    {.install = &InstallToolRun},
    {.install = &InstallDialogs},
    {.reset = &ResetRecords, .install = &InstallRecords},
    {.reset = &ResetPluginObjects, .install = &InstallPluginObjects},
    // The register of plug-in object definitions holds extensions of attached modules.
    {.releaseModules = &ReleaseParametricDefinitions, .moduleRegistered = &BuildParametricDefinitions},
    // The coded host request: 499 fills in the component-model table, 5678 converts text, 3463
    // attaches a link object to a control.
    {.install = &InstallTextConversion},
    {.reset = &ResetPolygons, .install = &InstallDocument},
    // The node marks the drawing shows and the host's reference node.
    {.reset = &ResetNodeMarks},
    // Files, XML documents and progress windows, queried by id.
    {.install = &InstallFiles},
    // The script engine (IScriptRunner).
    {.install = &InstallScriptRunner},
    {.reset = &ResetResources},
    {.reset = &ResetResourceLists},
    // Texture resources made through ISDK, and the coded requests the host keeps a record of.
    {.reset = &ResetTextures},
    {.reset = &ResetHostRequests},
    {.install = &InstallXML},
    {.install = &InstallProgress},
    // Drawing surfaces, images and the cursor service of owner-drawn items.
    {.install = &InstallDrawing},
    // The script interpreter's logs and switches.
    {.reset = &ResetDravel},
    // Update supports are made when their module registers and hear of selection changes.
    {.releaseModules = &ReleaseUpdateSupports, .reset = &ResetUpdateSupports, .install = &InstallUpdateSupports,
     .moduleRegistered = &MakeRegisteredUpdateSupports},
};

}  // namespace

std::span<const SimPart> SimHostParts() { return kParts; }

}  // namespace KorvaneSim
