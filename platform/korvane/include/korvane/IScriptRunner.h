// IScriptRunner: the host's script engine. It runs a script text in one of the host's languages
// (kScriptPython, kScriptDravel) and keeps the values a script stores by name, which the caller
// reads back as a KVVariant. Every operation answers 0 on success; a script that fails answers
// non-zero.
#pragma once

#include <cstdint>

#include "korvane/IKVUnknown.h"
#include "korvane/KVIID.h"

class KVVariant;
class TXString;

namespace Korvane {

inline constexpr KVIID IID_ScriptRunner = "{473B0000-869A-4E12-86C9-056EFC87871B}"_kviid;

inline constexpr int32_t kScriptPython = 0;
inline constexpr int32_t kScriptDravel = 1;

class IScriptRunner : public IKVUnknown {
public:
    virtual int32_t RunScript(const TXString& text, int32_t language) = 0;           // slot 3
    // The value a script stored under `name`; fails when none was stored.
    virtual int32_t GetStoredValue(const TXString& name, KVVariant& value) = 0;      // slot 4
};

}  // namespace Korvane
