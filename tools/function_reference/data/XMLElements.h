// Small steps over the host's XML elements that the reference and locale files share: a child by
// name, a child's text told apart from a missing child, a new child with a text, and a walk over
// an element's children. Every element comes back held, so nothing is left counted.
#pragma once

#include "korvane/IXMLDocumentFile.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"

namespace DVFR::Data {

enum class EChildText { kRead, kMissing, kUnreadable };

// The first child element of that name, through the host's first lookup or, with `second`, its
// second one; null when there is none.
KCOMPtr<Korvane::IXMLNode> FindChild(Korvane::IXMLNode* parent, const TXString& name, bool second = false);
// The text of the first child of that name into `value`.
EChildText ReadChildText(Korvane::IXMLNode* parent, const TXString& name, TXString& value, bool second = false);
// A new child of that name holding the text; false when the host refused either step.
bool AddChildText(Korvane::IXMLNode* parent, const TXString& name, const TXString& text);
// A new child of that name; null when the host refused.
KCOMPtr<Korvane::IXMLNode> AddChild(Korvane::IXMLNode* parent, const TXString& name);

// Walks the child elements of an element in order.
class CChildWalk {
public:
    explicit CChildWalk(Korvane::IXMLNode* parent);
    Korvane::IXMLNode* Current() const { return fCurrent.Get(); }
    // The next sibling; false at the end (or when the host failed, see Failed).
    bool Next();
    // The current element's name; false when the host could not give it.
    bool Name(TXString& name) const;
    bool Failed() const { return fFailed; }

private:
    KCOMPtr<Korvane::IXMLNode> fCurrent;
    bool fFailed = false;
};

}  // namespace DVFR::Data
