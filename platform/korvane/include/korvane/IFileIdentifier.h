// IFileIdentifier: the host's name for one file. So far it is only set from a full path; the
// byte-file and XML interfaces take it to know which file they work on.
#pragma once

#include <cstdint>

#include "korvane/IKVUnknown.h"
#include "korvane/KVIID.h"

class TXString;

namespace Korvane {

inline constexpr KVIID IID_FileIdentifier = "{B4B088B1-3793-11DB-9C35-00508D5E9851}"_kviid;

class IFileIdentifier : public IKVUnknown {
public:
    // Points the identifier at the file of a full path; 0 on success.
    virtual int32_t SetFromFullPath(const TXString& path) = 0;  // slot 3
};

}  // namespace Korvane
