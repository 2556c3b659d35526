/*
 * Maps host node type numbers to names and back through two maps filled once from a 128-entry name
 * table whose index is the type number. Instance builds the single table on first use; GetTypeName
 * looks a number up in fNames, and GetTypeNumber looks a name up in fNumbers, whose keys ignore
 * case, so "klayernode" and "kLayerNode" both give 31.
 */
#include "tools/node_viewer/CUtils.h"

#include <iterator>

#include "win/RuntimeText.h"

namespace DebugListView::Data {
namespace {

// Numbered consecutively from 0.
constexpr const char* kTypeNames[] = {
    "kTermNode", "kUnusedNode1", "kLineNode", "kBoxNode", "kOvalNode", "kPolygonNode", "kArcNode", "kUnusedNode7",
    "kFreehandPolygonNode", "kLocus3DNode", "kTextNode", "kGroupNode", "kQuarterArcNode", "rBoxNode", "kPaintNode",
    "kSymbolNode",
    "kSymDefNode", "kLocusNode", "kWorksheetNode", "kUnusedNode19", "rot3Node", "kPolylineNode", "picTDNode",
    "kUnusedNode23",
    "kExtrudeNode", "qPolyNode", "kSlabDrainNode", "kSlabDrainValleyNode", "kSlabSlopeValleyNode", "kLayerRefNode",
    "dashPatsNode", "kLayerNode",
    "kHeaderNode", "kRefListNode", "kSweepNode", "classListNode", "kUnusedNode36", "kUnusedNode37",
    "kMultiExtrudeNode", "dimStandardNode",
    "kMeshNode", "vRefNode", "d33Node", "saveViewNode", "kRenderSpecNode", "kEpsNode", "kUnusedNode46",
    "kFormatNode",
    "kRecordNode", "comToolNode", "kUnusedNode50", "comPalNode", "kUnusedNode52", "kUnusedNode53", "symListNode",
    "refNameNode",
    "kWorksheetImageNode", "kDataNode", "linkNode", "macroNode", "kWorksheetDatabaseNode", "indexNode",
    "leaderListNode", "dimHeaderNode",
    "stringTDNode", "kHatchContainerNode", "kHatchDefNode", "kBspNode", "kWallNode", "kInnerLinesNode",
    "kSlabDrainageSettingsNode", "kSlabNode",
    "lineColNode", "kPenSpaceNode", "fontTableNode", "styleRunNode", "kUserDataNode", "kWorkingPlaneNode",
    "kWPlaneListNode", "pixPatListNode",
    "kColorPaletteNode", "kLightNode", "kRoofEdgeNode", "kRoofContainerNode", "kCSGTreeNode", "kBoundaryRepNode",
    "kParametricNode", "kRoofAdornerNode",
    "kSubscribeNode", "kRoundWallNode", "kUndoPlaceholderNode", "kTextureSpaceNode", "kFolderNode",
    "kTextureBitmapNode", "kClassDefNode", "kSolidNode",
    "kLineTypeDefNode", "kMaterialNode", "kADSymDefHandlerNode", "kADSymbolHandlerNode", "kSlabEdgeNode",
    "kDropShadowNode", "kRoofStyleNode", "kCurtainWallFrameNode",
    "kCurtainWallPanelNode", "kCurtainWallGridNode", "kRenderStyleNode", "kSlabStyleNode", "kTileDefNode",
    "kTextStyleNode", "kConstraintNode", "kPieceWiseNurbsCurveNode",
    "kCorePrintInfoNode", "kNurbsSurfaceNode", "kCompositeSurfaceNode", "kRenderBackgroundNode", "kPolyBreakNode",
    "kBatchRenderJobNode", "kBatchRenderJobListNode", "kImageDefNode",
    "kGradientDefNode", "kFillSpaceNode", "kViewportNode", "kArtLMStyleNode", "kAssociationNode", "kAuxMarkerNode",
    "kGeoReferenceNode", "kWallStyleNode",
};
// Pins the table at 128 names so every number from 0 to 127 has one; adding or removing a name
// fails the build until this count is changed with it.
static_assert(std::size(kTypeNames) == 128);

}  // namespace

// A function-local static, built on the first call; every later call returns the same table.
CUtils& CUtils::Instance() {
    static CUtils utils;
    return utils;
}

// Orders the keys of fNumbers; two names that differ only in case compare equal, so they are one
// key.
bool CUtils::LessNoCase(const TXString& a, const TXString& b) { return Win::CompareNoCase(a.GetCharPtr(), b.GetCharPtr()) < 0; }

CUtils::CUtils() : fNumbers(&LessNoCase) {
    // The index of each name is its number: "kLayerNode" at index 31 puts 31 -> "kLayerNode" in
    // fNames and the reverse pair in fNumbers. The cast loses no bits because the index stays
    // below 128.
    for (size_t i = 0; i < std::size(kTypeNames); ++i) {
        const auto number = static_cast<int16_t>(i);
        fNames.emplace(number, TXString(kTypeNames[i]));
        fNumbers.emplace(TXString(kTypeNames[i]), number);
    }
}

// Numbers outside 0 to 127, negative ones included, have no entry and yield an empty string.
TXString CUtils::GetTypeName(int16_t type) const {
    auto it = fNames.find(type);
    return it == fNames.end() ? TXString() : it->second;
}

int16_t CUtils::GetTypeNumber(const TXString& name) const {
    auto it = fNumbers.find(name);
    return it == fNumbers.end() ? 0 : it->second;
}

}  // namespace DebugListView::Data
