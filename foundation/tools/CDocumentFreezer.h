// CDocumentFreezer: freezes the open document into a file of typed items (the host's ITextFile)
// and asserts the open document against such a file, reporting the first difference. A frozen
// file holds the detail level, then a block for each symbol folder and auxiliary-data container
// of the document's auxiliary list, then one for each layer; the blocks are written and compared
// by the primitives of DocumentFreezer/.
#pragma once

#include <cstdint>

#include "foundation/tools/IDocumentFreezerAsserter.h"

namespace Korvane { class IFileIdentifier; }

namespace KVFC::Tools {

class CDocumentFreezer {
public:
    CDocumentFreezer() = default;
    virtual ~CDocumentFreezer() = default;

    // Writes the file; level 1 is stored as 0, and from level 2 on only the level is written.
    // False when the host's file interface is missing or opening, a write or closing fails; the
    // host then keeps the file that was there.
    bool FreezeDocument(Korvane::IFileIdentifier* file, int32_t level);
    // True when the whole file matched the document; the level is set to 0. Differences go to
    // the asserter, which may be null.
    bool AssertDocument(Korvane::IFileIdentifier* file, int32_t& level, IDocumentFreezerAsserter* asserter);
};

}  // namespace KVFC::Tools
