// ICursorSupport: the host's cursor service for owner-drawn dialog items.
#pragma once

#include "korvane/IKVUnknown.h"
#include "korvane/KVIID.h"

class TXString;

namespace Korvane {

inline constexpr KVIID IID_CursorSupport = "{6414660A-E398-11DF-87CC-071CDFD72085}"_kviid;

class ICursorSupport : public IKVUnknown {
public:
    virtual void SetCursor(const TXString& cursor) = 0;                                        // slot 3
};

}  // namespace Korvane
