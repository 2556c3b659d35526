// The node queries and node marks of Korvane::ISDK. Each query reads the store of SimDocument that
// its selector or numbered slot reads: the owner link (selector 112), the selection (selectors 5
// and 7), the bounds (selector 0), the attributes (slots 1528, 185 and 193); a handle the document
// does not hold is looked up, never followed, and answers nothing.
#include <cinttypes>
#include <cstdio>

#include "SimDocument.h"
#include "SimNodeMarks.h"
#include "SimSDK.h"
#include "sdk/TXString.h"

namespace KorvaneSim {
namespace {

// Every query below goes through this lookup first, so it reads a node only once the document
// returns it for the handle.
SimDrawObject* Node(QNObject* handle) { return GetDocument().Find(handle); }

// Writes the address as uppercase hex after "0x", such as "0x7F3A10"; 32 bytes hold a 64-bit
// address (18 characters) and its terminator.
std::string HandleText(const void* p) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%" PRIXPTR, reinterpret_cast<uintptr_t>(p));
    return text;
}

}  // namespace

// A function-local static, made on first use, so every mark call and every test shares this one
// record.
SimNodeMarks& GetNodeMarks() {
    static SimNodeMarks marks;
    return marks;
}

// Assigning a fresh record empties the marked nodes and the call log, drops the shown box and
// forgets the reference node.
void ResetNodeMarks() { GetNodeMarks() = SimNodeMarks{}; }

// The call is counted before the lookup, so a handle the document does not hold is still counted;
// a node with no owner answers null.
QNObject* SimSDK::GetNodeParent(QNObject* node) {
    Count(Role::kNodeParent);
    SimDrawObject* o = Node(node);
    return o && o->owner ? o->owner->Handle() : nullptr;
}

// For an unknown node all three outputs keep their old values; each null pointer is skipped on its
// own.
void SimSDK::GetNodeStates(QNObject* node, bool* locked, bool* visible, bool* selected) {
    Count(Role::kNodeStates);
    SimDrawObject* o = Node(node);
    if (!o) return;
    if (locked) *locked = o->locked;
    if (visible) *visible = o->visible;
    if (selected) *selected = o->selected;
}

// Only a node with `block` set gives its tag; any other node answers 0, the same answer as a tag
// of 0.
uint32_t SimSDK::GetUserDataTag(QNObject* node) {
    Count(Role::kUserDataTag);
    SimDrawObject* o = Node(node);
    return o && o->block ? o->auxTag : 0;
}

uint32_t SimSDK::GetUserDataSecondaryCode(QNObject* node) {
    Count(Role::kUserDataSecondaryCode);
    SimDrawObject* o = Node(node);
    return o && o->block ? o->secondaryCode : 0;
}

// For an unknown node `text` is left unchanged.
void SimSDK::GetNodeUUIDText(QNObject* node, TXString& text) {
    Count(Role::kNodeUUIDText);
    if (SimDrawObject* o = Node(node)) text.AssignChars(o->uuid.data(), o->uuid.size());
}

// The pen value comes from the attribute kept for slot 185, and the line style from the pen
// pattern.
void SimSDK::GetNodeLineStylePenFill(QNObject* node, int32_t* lineStyle, int32_t* pen, int32_t* fill) {
    Count(Role::kNodeLineStylePenFill);
    SimDrawObject* o = Node(node);
    if (!o) return;
    if (lineStyle) *lineStyle = o->attributes.penPattern;
    if (pen) *pen = o->attributes.value185;
    if (fill) *fill = o->attributes.fillPattern;
}

// `box` is written only when the node is found and the document computes its bounds; otherwise it
// keeps its old value.
bool SimSDK::GetNodeBounds(QNObject* node, WorldRect* box) {
    Count(Role::kNodeBounds);
    SimDrawObject* o = Node(node);
    WorldRect r{};
    if (!o || !box || !GetDocument().Bounds(o, r)) return false;
    *box = r;
    return true;
}

int32_t SimSDK::GetNodePlanarReferenceID(QNObject* node) {
    Count(Role::kNodePlanarReferenceID);
    SimDrawObject* o = Node(node);
    return o ? o->planarRefID : 0;
}

// Only the marked list is emptied; the shown box stays as it was.
void SimSDK::ClearNodeMarks() {
    Count(Role::kClearNodeMarks);
    SimNodeMarks& marks = GetNodeMarks();
    marks.marked.clear();
    marks.calls.push_back("clear");
}

// A handle the document does not hold is counted but neither marked nor logged; marking the same
// node twice adds it twice.
void SimSDK::MarkNode(QNObject* node) {
    Count(Role::kMarkNode);
    SimNodeMarks& marks = GetNodeMarks();
    if (!Node(node)) return;
    marks.marked.push_back(node);
    marks.calls.push_back("mark " + HandleText(node));
}

void SimSDK::ShowNodeBox(const WorldRect& box) {
    Count(Role::kShowNodeBox);
    SimNodeMarks& marks = GetNodeMarks();
    // A box whose top lies below its bottom, or whose right lies left of its left, shows nothing:
    // top 0 and bottom 10 gives "box none". A box with top equal to bottom is still shown.
    if (box.top < box.bottom || box.right < box.left) {
        marks.shownBox.reset();
        marks.calls.push_back("box none");
        return;
    }
    marks.shownBox = box;
    char text[160];
    // With top 10, left 0, bottom 0 and right 5 this logs "box 10 0 0 5".
    std::snprintf(text, sizeof text, "box %g %g %g %g", box.top, box.left, box.bottom, box.right);
    marks.calls.push_back(text);
}

// The setting is kept as it is, but a node the document no longer holds answers null.
QNObject* SimSDK::GetReferenceNode() {
    Count(Role::kReferenceNode);
    QNObject* node = GetNodeMarks().referenceNode;
    return Node(node) ? node : nullptr;
}

}  // namespace KorvaneSim
