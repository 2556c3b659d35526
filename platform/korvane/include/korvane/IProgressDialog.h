// IProgressDialog: the host's progress window. It shows a title, two text lines and a message
// over a bar of a given range that the module advances, and tells whether the user cancelled.
#pragma once

#include <cstdint>

#include "korvane/IKVUnknown.h"
#include "korvane/KVIID.h"

class TXString;

namespace Korvane {

inline constexpr KVIID IID_ProgressDialog = "{7E8C933D-CC09-4202-B14F-EFFB04FA4220}"_kviid;

class IProgressDialog : public IKVUnknown {
public:
    virtual void SetTitle(const TXString& title) = 0;           // slot 3
    virtual void SetConstructionValue(int32_t value) = 0;        // slot 4
    virtual void Close() = 0;                                     // slot 5
    virtual void SetCanCancel(bool canCancel) = 0;               // slot 6
    virtual void SetRange(uint16_t range) = 0;                   // slot 7
    virtual void SetTextLine1(const TXString& text) = 0;         // slot 8
    virtual void SetTextLine2(const TXString& text) = 0;         // slot 9
    virtual void SetMessage(const TXString& text) = 0;           // slot 10
    virtual void GetCancelState(bool* cancelled) = 0;            // slot 11
    virtual void Refresh() = 0;                                   // slot 12
    virtual void Advance(uint16_t units) = 0;                    // slot 13
};

}  // namespace Korvane
