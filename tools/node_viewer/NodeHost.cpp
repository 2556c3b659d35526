/*
 * Thin wrappers over gSDK for the node viewer: each function forwards to one host query and
 * returns a default (null handle, 0, empty string or zeroed record) when gSDK is missing or, for a
 * query about a node, when the node is null. Values this file creates for out-parameters are set
 * to those defaults before the host call, so a host call that writes nothing leaves them as they
 * were.
 */
#include "tools/node_viewer/NodeHost.h"

#include <cfloat>

#include "korvane/ISDK.h"
#include "sdk/KCOM.h"

namespace DebugListView::Data::NodeHost {

// Needs only the host, not a node, like the other functions here that take no node argument.
QNObjectHandle GetRoot() { return gSDK ? gSDK->GetDocumentHandle() : nullptr; }  // slot 945

QNObjectHandle GetFirstMember(QNObjectHandle node) {
    return gSDK && node ? gSDK->GetFirstMember(node, 0, 0, 0) : nullptr;  // slot 943
}

QNObjectHandle GetFirstAux(QNObjectHandle node) { return gSDK && node ? gSDK->GetFirstAuxObject(node) : nullptr; }  // slot 255

QNObjectHandle GetNext(QNObjectHandle node) { return gSDK && node ? gSDK->GetNextInList(node) : nullptr; }  // slot 951

QNObjectHandle GetParent(QNObjectHandle node) { return gSDK && node ? gSDK->GetNodeParent(node) : nullptr; }

// A non-null handle is read as a pointer to its master pointer, so it must point to readable
// memory; this check runs even without gSDK.
bool IsListEnd(QNObjectHandle node) { return !node || !*reinterpret_cast<char* const*>(node); }

uint64_t GetHandleSize(QNObjectHandle node) {
    uint64_t size = 0;
    // The host's status is ignored; without a host or node, or when the host writes nothing, the
    // size stays 0.
    if (gSDK && node) gSDK->GetHandleSize(reinterpret_cast<HXHandle>(node), &size);  // slot 673
    return size;
}

int16_t GetType(QNObjectHandle node) { return gSDK && node ? gSDK->GetObjectType(node) : 0; }  // slot 1308

int16_t GetDefinitionType(QNObjectHandle node) { return gSDK && node ? gSDK->GetDefinitionType(node) : 0; }  // slot 238

TXString GetName(QNObjectHandle node) {
    TXString name;
    if (gSDK && node) gSDK->GetObjectName(node, name);  // slot 237
    return name;
}

int32_t GetInternalIndex(QNObjectHandle node) { return gSDK && node ? gSDK->GetInternalIndex(node) : 0; }  // slot 56

int32_t GetClassIndex(QNObjectHandle node) { return gSDK && node ? gSDK->GetObjectClass(node) : 0; }  // slot 236

TXString GetClassName(int32_t classIndex) {
    TXString name;
    // Takes a class index, not a node, so only the host's presence is checked; index 0 is passed
    // on like any other.
    if (gSDK) gSDK->GetClassName(classIndex, name);  // slot 703
    return name;
}

QNObjectHandle GetDefinition(QNObjectHandle node) { return gSDK && node ? gSDK->GetSymbolDefinition(node) : nullptr; }  // slot 233

SStates GetStates(QNObjectHandle node) {
    SStates states;
    if (gSDK && node) gSDK->GetNodeStates(node, &states.locked, &states.visible, &states.selected);
    return states;
}

uint32_t GetUserDataTag(QNObjectHandle node) { return gSDK && node ? gSDK->GetUserDataTag(node) : 0; }

uint32_t GetUserDataSecondaryCode(QNObjectHandle node) {
    return gSDK && node ? gSDK->GetUserDataSecondaryCode(node) : 0;
}

TXString GetUUIDText(QNObjectHandle node) {
    TXString text;
    if (gSDK && node) gSDK->GetNodeUUIDText(node, text);
    return text;
}

SLineStylePenFill GetLineStylePenFill(QNObjectHandle node) {
    SLineStylePenFill values;
    if (gSDK && node) gSDK->GetNodeLineStylePenFill(node, &values.lineStyle, &values.pen, &values.fill);
    return values;
}

ObjectColorRecord GetColors(QNObjectHandle node) {
    // All four fields start at 0, so the record is defined when no host call is made.
    ObjectColorRecord colors{0, 0, 0, 0};
    if (gSDK && node) gSDK->GetColors(node, &colors);  // slot 186
    return colors;
}

WorldRect StartBox() { return WorldRect{-DBL_MAX, DBL_MAX, DBL_MAX, -DBL_MAX}; }

// Short-circuits to false without host or node and then leaves the caller's box untouched;
// otherwise the host's own answer decides.
bool GetBounds(QNObjectHandle node, WorldRect& box) { return gSDK && node && gSDK->GetNodeBounds(node, &box); }

int32_t GetPlanarReferenceID(QNObjectHandle node) { return gSDK && node ? gSDK->GetNodePlanarReferenceID(node) : 0; }

void ClearMarks() {
    if (gSDK) gSDK->ClearNodeMarks();
}

void MarkNode(QNObjectHandle node) {
    if (gSDK && node) gSDK->MarkNode(node);
}

void ShowBox(const WorldRect& box) {
    if (gSDK) gSDK->ShowNodeBox(box);
}

QNObjectHandle GetReferenceNode() { return gSDK ? gSDK->GetReferenceNode() : nullptr; }

Korvane::IImage* CreateImage(const char* path) { return gSDK ? gSDK->CreateImageFromResourcePath(path) : nullptr; }

}  // namespace DebugListView::Data::NodeHost
