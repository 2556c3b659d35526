// CDataSerializerString: the in-memory text through which the host's XML document reads a
// document from a text or writes one into it. The host reads from the source text (a caller's
// text, or the buffer's own) and appends what it writes to the buffer's own text.
#pragma once

#include "korvane/IXMLDocumentFile.h"
#include "sdk/TXString.h"

namespace KVFC::Tools {

class CDataSerializerString : public Korvane::Filing::IXMLFileIOBuffer {
public:
    CDataSerializerString() : fSource(&fOwn) {}
    explicit CDataSerializerString(const TXString* source) : fSource(source ? source : &fOwn) {}
    CDataSerializerString(const CDataSerializerString&) = delete;
    CDataSerializerString& operator=(const CDataSerializerString&) = delete;

    // The source text's length in bytes.
    int32_t GetDataSize(uint64_t* size) override;
    // The first min(count, length) bytes of the source, without a terminator.
    int32_t GetData(void* buffer, uint64_t count) override;
    // Appends the bytes up to the first zero among `count` to the own text. Called by the host:
    // when the text cannot take them all (or anything else fails) it answers 1 with the own text
    // as it was before the call.
    int32_t AppendData(const void* bytes, uint64_t count) override;

    const TXString& GetString() const { return fOwn; }

private:
    const TXString* fSource;
    TXString fOwn;
};

}  // namespace KVFC::Tools
