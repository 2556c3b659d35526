// NodeHost: the host's answers about document nodes, as the node viewer asks them. Every fact
// about a node comes from the host through the main SDK interface; the viewer never reads node
// memory beyond the master pointer of a handle the host gave it. Without the host every query
// answers its empty value.
#pragma once

#include <cstdint>

#include "korvane/DocumentRecords.h"
#include "korvane/HostRecords.h"
#include "sdk/TXString.h"

namespace Korvane {
class IImage;
}

namespace DebugListView::Data::NodeHost {

// Node types the viewer shows apart from the rest.
inline constexpr int16_t kFormatNode = 47;
inline constexpr int16_t kRecordNode = 48;
inline constexpr int16_t kUserDataNode = 76;
inline constexpr int16_t kParametricNode = 86;

// The drawing header of the active document.
QNObjectHandle GetRoot();
QNObjectHandle GetFirstMember(QNObjectHandle node);
QNObjectHandle GetFirstAux(QNObjectHandle node);
QNObjectHandle GetNext(QNObjectHandle node);
QNObjectHandle GetParent(QNObjectHandle node);
// True for a null handle and for a handle whose master pointer is null: either ends a list.
bool IsListEnd(QNObjectHandle node);

uint64_t GetHandleSize(QNObjectHandle node);
int16_t GetType(QNObjectHandle node);
// The host's second type query (slot 238), served from the same store as the first.
int16_t GetDefinitionType(QNObjectHandle node);
TXString GetName(QNObjectHandle node);
int32_t GetInternalIndex(QNObjectHandle node);
int32_t GetClassIndex(QNObjectHandle node);
TXString GetClassName(int32_t classIndex);
QNObjectHandle GetDefinition(QNObjectHandle node);

struct SStates {
    bool locked = false;
    bool visible = false;
    bool selected = false;
};
SStates GetStates(QNObjectHandle node);
uint32_t GetUserDataTag(QNObjectHandle node);
uint32_t GetUserDataSecondaryCode(QNObjectHandle node);
TXString GetUUIDText(QNObjectHandle node);

struct SLineStylePenFill {
    int32_t lineStyle = 0;
    int32_t pen = 0;
    int32_t fill = 0;
};
SLineStylePenFill GetLineStylePenFill(QNObjectHandle node);
ObjectColorRecord GetColors(QNObjectHandle node);

// The rectangle the host fills starts as {-max, +max, +max, -max}; true when the host has a box.
WorldRect StartBox();
bool GetBounds(QNObjectHandle node, WorldRect& box);
int32_t GetPlanarReferenceID(QNObjectHandle node);

void ClearMarks();
void MarkNode(QNObjectHandle node);
void ShowBox(const WorldRect& box);
QNObjectHandle GetReferenceNode();

// An image of the resource at `path` with one reference for the caller, or null.
Korvane::IImage* CreateImage(const char* path);

}  // namespace DebugListView::Data::NodeHost
