// The font of owner-drawn controls: face name, size in logical points, five style flags (1 bold,
// 2 italic, 3 underline; 4 and 5 never reach the surface) and an extra value and code whose
// meaning is the surface's.
#pragma once

#include <cstdint>

#include "sdk/TXString.h"

namespace KVFC::KVUI {

class KVCustomCtrlFont {
public:
    KVCustomCtrlFont();  // "Arial", 12
    KVCustomCtrlFont(const TXString& face, int32_t size);
    KVCustomCtrlFont(const TXString& face, int32_t size, bool flag1, bool flag2, bool flag3);
    KVCustomCtrlFont(const TXString& face, int32_t size, bool flag1, bool flag2, bool flag3, bool flag4, bool flag5);
    KVCustomCtrlFont(const KVCustomCtrlFont& other) = default;
    virtual ~KVCustomCtrlFont() = default;
    KVCustomCtrlFont& operator=(const KVCustomCtrlFont& other) = default;

    TXString GetFaceName() const { return fFace; }
    void SetFace(const TXString& face, int32_t size);
    int32_t GetSize() const { return fSize; }
    bool GetStyleFlag1() const { return fFlags[0]; }
    bool GetStyleFlag2() const { return fFlags[1]; }
    bool GetStyleFlag3() const { return fFlags[2]; }
    bool GetStyleFlag4() const { return fFlags[3]; }
    bool GetStyleFlag5() const { return fFlags[4]; }
    void SetStyle(bool flag1, bool flag2, bool flag3);
    void SetStyle(bool flag1, bool flag2, bool flag3, bool flag4, bool flag5);
    double GetExtraValue() const { return fExtraValue; }
    void SetExtraValue(double value) { fExtraValue = value; }
    int32_t GetExtraCode() const { return fExtraCode; }
    void SetExtraCode(int32_t code) { fExtraCode = code; }

private:
    TXString fFace;
    int32_t fSize = 12;
    uint8_t fFlags[5] = {};
    double fExtraValue = 0.0;
    int32_t fExtraCode = 0;
};

}  // namespace KVFC::KVUI
