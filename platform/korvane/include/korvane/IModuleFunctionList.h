// IModuleFunctionList: the list of script functions a module adds to the host's script language.
// A module registers a class under kModuleFunctionsCategory; the object of that class answers
// the library's universal name and, for each function by index, its name, category, description,
// version, scope, whether it gives a result, and its parameters with their host type codes (a
// function's result is its last parameter). Implemented by modules, never by the host itself.
#pragma once

#include <cstdint>

#include "korvane/IKVUnknown.h"
#include "korvane/KVIID.h"

class TXString;

namespace Korvane {

inline constexpr KVIID IID_ModuleFunctionList = "{5E4D2B17-8C3A-4F61-9B0E-2D7A6C1F3E85}"_kviid;
inline constexpr KVIID kModuleFunctionsCategory = "{698FD687-E472-4ECE-9581-7ABB73E85A4A}"_kviid;

// Host type code of a point parameter, which the script language passes as two reals.
inline constexpr int32_t kFunctionParamPoint = 9;

class IModuleFunctionList : public IKVUnknown {
public:
    virtual void GetUniversalName(TXString& name) = 0;                                          // slot 3
    virtual int32_t GetFunctionCount() = 0;                                                     // slot 4
    virtual void GetFunctionName(int32_t function, TXString& name) = 0;                         // slot 5
    virtual void GetFunctionCategory(int32_t function, TXString& category) = 0;                 // slot 6
    virtual void GetFunctionDescription(int32_t function, TXString& description) = 0;           // slot 7
    virtual int32_t GetFunctionVersion(int32_t function) = 0;                                   // slot 8
    virtual int32_t GetFunctionScope(int32_t function) = 0;                                     // slot 9
    virtual bool HasReturnValue(int32_t function) = 0;                                          // slot 10
    virtual int32_t GetParameterCount(int32_t function) = 0;                                    // slot 11
    virtual void GetParameterName(int32_t function, int32_t parameter, TXString& name) = 0;    // slot 12
    virtual int32_t GetParameterType(int32_t function, int32_t parameter) = 0;                  // slot 13
};

}  // namespace Korvane
