/*
 * Wraps the host's XML node calls so that each child comes back in a KCOMPtr that adopts the raw
 * pointer the host wrote. A non-zero host result drops that node even when a pointer was written.
 * FindChild and AddChild are the steps that ReadChildText and AddChildText build on. CChildWalk
 * holds one current child, replaces it with its next sibling on each Next, and records whether a
 * step failed.
 */
#include "tools/function_reference/data/XMLElements.h"

namespace DVFR::Data {

KCOMPtr<Korvane::IXMLNode> FindChild(Korvane::IXMLNode* parent, const TXString& name, bool second) {
    KCOMPtr<Korvane::IXMLNode> held;
    if (!parent) return held;
    Korvane::IXMLNode* child = nullptr;
    const int32_t result = second ? parent->GetChildNode(name, &child) : parent->FindChildNode(name, &child);
    // Adopted before the result is checked, so a node the host hands out along with a failure code
    // is still released by the holder rather than left counted.
    held.Adopt(child);
    if (result != 0) held.Release();
    return held;
}

EChildText ReadChildText(Korvane::IXMLNode* parent, const TXString& name, TXString& value, bool second) {
    KCOMPtr<Korvane::IXMLNode> child = FindChild(parent, name, second);
    // A null parent, an absent child and a failed lookup all give kMissing; kUnreadable means the
    // child exists but its value could not be read.
    if (!child) return EChildText::kMissing;
    return child->GetNodeValue(value) == 0 ? EChildText::kRead : EChildText::kUnreadable;
}

KCOMPtr<Korvane::IXMLNode> AddChild(Korvane::IXMLNode* parent, const TXString& name) {
    KCOMPtr<Korvane::IXMLNode> held;
    if (!parent) return held;
    Korvane::IXMLNode* child = nullptr;
    const int32_t result = parent->AddChildNode(name, &child);
    held.Adopt(child);
    if (result != 0) held.Release();
    return held;
}

bool AddChildText(Korvane::IXMLNode* parent, const TXString& name, const TXString& text) {
    KCOMPtr<Korvane::IXMLNode> child = AddChild(parent, name);
    return child && child->SetNodeValue(text) == 0;
}

CChildWalk::CChildWalk(Korvane::IXMLNode* parent) {
    if (!parent) return;
    Korvane::IXMLNode* child = nullptr;
    // The host answers non-zero for an element without children as well.
    parent->GetFirstChildNode(&child);
    fCurrent.Adopt(child);
}

bool CChildWalk::Next() {
    if (!fCurrent) return false;
    Korvane::IXMLNode* sibling = nullptr;
    const int32_t result = fCurrent->GetNextSiblingNode(&sibling);
    fCurrent.Adopt(sibling);
    // A failed sibling step ends the walk just as running out of children does; fFailed is how a
    // caller tells the two apart.
    if (result != 0) {
        fFailed = true;
        fCurrent.Release();
    }
    return static_cast<bool>(fCurrent);
}

bool CChildWalk::Name(TXString& name) const { return fCurrent && fCurrent->GetNodeName(name) == 0; }

}  // namespace DVFR::Data
