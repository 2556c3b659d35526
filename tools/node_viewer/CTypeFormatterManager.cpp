/*
 * Holds the type formatter definitions as one host XML document and answers lookups on it. The
 * constructor streams the definitions handle into the document through CXMLDefinitionBuffer, a
 * read-only buffer that copies out of the handle from a running position. Lookups scan the root's
 * direct children named "definition": by type name, by node type through their tdType attribute,
 * and along chains of "base" attributes. Instance keeps a single manager, built on its first call.
 */
#include "tools/node_viewer/CTypeFormatterManager.h"

#include <algorithm>
#include <cstring>

#include "korvane/ISDK.h"
#include "tools/node_viewer/CUtils.h"

namespace DebugListView::Data {

// ---- the buffer -------------------------------------------------------------------------------

uint64_t CTypeFormatterManager::CXMLDefinitionBuffer::Size() const {
    // Without a handle the size comes from fDataSize. With one, the host is asked each time, and
    // the size is 0 when there is no SDK.
    if (!fData) return fDataSize;
    uint64_t size = 0;
    if (gSDK) gSDK->GetHandleSize(fData, &size);  // slot 673
    return size;
}

int32_t CTypeFormatterManager::CXMLDefinitionBuffer::GetDataSize(uint64_t* size) {
    if (size) *size = Size();
    return 0;
}

int32_t CTypeFormatterManager::CXMLDefinitionBuffer::GetData(void* buffer, uint64_t count) {
    const uint64_t size = Size();
    // Reads are clipped to what is left after fPosition; a read at or past the end copies nothing.
    // The call returns 0 either way.
    const uint64_t remaining = fPosition < size ? size - fPosition : 0;
    const uint64_t n = std::min(count, remaining);
    // Nothing is copied, and the position does not move, while the handle's data pointer is null.
    if (n > 0 && buffer && fData && *fData) {
        std::memcpy(buffer, *fData + fPosition, static_cast<size_t>(n));
        fPosition += n;
    }
    return 0;
}

// Writing is refused with a nonzero result; the buffer serves reads only.
int32_t CTypeFormatterManager::CXMLDefinitionBuffer::AppendData(const void*, uint64_t) { return 6; }

// ---- the manager ------------------------------------------------------------------------------

CTypeFormatterManager::CTypeFormatterManager(HXHandle definitions) {
    // If the XML document interface cannot be obtained, the document stays empty; Root then gives
    // an empty reference and every lookup finds nothing.
    if (fDocument.Query(Korvane::IID_XMLDocumentFile) != kKCOMOk) return;
    CXMLDefinitionBuffer buffer(definitions);
    // The buffer lives only for this call, so the document must read everything it needs here.
    fDocument->ReadFromBuffer(&buffer, 0);
}

CTypeFormatterManager::~CTypeFormatterManager() = default;

CTypeFormatterManager& CTypeFormatterManager::Instance() {
    static CTypeFormatterManager manager;
    return manager;
}

CXMLElementRef CTypeFormatterManager::Root() const {
    Korvane::IXMLNode* root = nullptr;
    if (!fDocument || fDocument->GetRootNode(&root) != 0) root = nullptr;
    return CXMLElementRef(root);
}

CTypeFormatterIterator CTypeFormatterManager::FindDefinition(const TXString& typeName) const {
    // Returns the first definition whose type attribute matches without regard to case; the
    // attribute is not trimmed, so stray blanks prevent a match.
    for (CXMLElementRef element = Root().FirstChild(); element; element = element.NextSibling()) {
        if (element.GetName().CompareNoCase("definition") != 0) continue;
        if (element.GetAttribute("type").CompareNoCase(typeName.GetCharPtr()) == 0)
            return CTypeFormatterIterator(element);
    }
    return CTypeFormatterIterator();
}

namespace {

bool Contains(const std::vector<TXString>& names, const TXString& name) {
    for (const TXString& known : names)
        if (known.CompareNoCase(name.GetCharPtr()) == 0) return true;
    return false;
}

}  // namespace

void CTypeFormatterManager::CollectBaseChain(const TXString& typeName, std::vector<TXString>& chain) const {
    std::vector<TXString> visiting;
    CollectBaseChain(typeName, chain, visiting);
}

void CTypeFormatterManager::CollectBaseChain(const TXString& typeName, std::vector<TXString>& chain,
                                             std::vector<TXString>& visiting) const {
    // A type named "XXX", in any case, is neither added nor followed.
    if (typeName.CompareNoCase("XXX") == 0) return;
    // A name already in the chain, or whose bases are being collected, ends the walk.
    if (Contains(chain, typeName) || Contains(visiting, typeName)) return;
    const CTypeFormatterIterator definition = FindDefinition(typeName);
    if (!definition.IsEmpty()) {
        const TXString base = definition.GetItem().GetBase();
        if (base.GetLength() > 0) {
            visiting.push_back(typeName);
            CollectBaseChain(base, chain, visiting);
            visiting.pop_back();
        }
    }
    // Each type goes in after its bases, so the chain runs base first: A with base B and B with
    // base C gives C, B, A. A loop A→B→A started at A gives B, A.
    chain.push_back(typeName);
}

TXString CTypeFormatterManager::GetTypeForNode(int16_t nodeType) const {
    for (CXMLElementRef element = Root().FirstChild(); element; element = element.NextSibling()) {
        if (element.GetName().CompareNoCase("definition") != 0) continue;
        TXString tdType = element.GetAttribute("tdType");
        tdType.TrimLeft();
        tdType.TrimRight();
        // tdType is trimmed and matched through CUtils' type number. The first matching definition
        // wins and its trimmed type attribute is returned; the result is empty when none matches.
        if (tdType.GetLength() > 0 && CUtils::Instance().GetTypeNumber(tdType) == nodeType)
            return CTypeFormatterItem(element).GetType();
    }
    return TXString();
}

}  // namespace DebugListView::Data
