// IDocumentFreezerAsserter: what the caller of an assert of the document freezer implements to
// hear about the differences found. The freezer reports each difference once, with the part of
// the freezer that found it and the place there.
#pragma once

#include <cstdint>

class TXString;

namespace KVFC::Tools {

class IDocumentFreezerAsserter {
public:
    virtual ~IDocumentFreezerAsserter() = default;
    // One difference or error. The source unit may be null.
    virtual void ReportFailure(const TXString& message, const char* sourceUnit, int32_t line) = 0;
    // For callers of their own; the freezer never calls it.
    virtual void ReportMessage(const TXString& message, const char* sourceUnit, int32_t line) = 0;
};

}  // namespace KVFC::Tools
