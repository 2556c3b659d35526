// IParametricDefinitions: the host's register of plug-in object definitions. A plug-in object or
// its parameter format leads to the definition's 32-bit id, the id to its 16-bit definition
// number, and the number to the definition object: the plug-in object's extension, whose event
// sink for IID_ParametricParamsProvider gives the parameters' localized names and choices.
// Every pointer it hands out comes with a reference for the caller.
#pragma once

#include <cstdint>

#include "korvane/HostRecords.h"
#include "korvane/IKVUnknown.h"
#include "korvane/KVIID.h"

namespace Korvane {

inline constexpr KVIID IID_ParametricDefinitions = "{2257EB99-E08E-480C-88A7-D66B5E2FB386}"_kviid;

namespace Extension {
class IExtension;
}

class IParametricDefinitions : public IKVUnknown {
public:
    // The id of the definition of a plug-in object or of its parameter format; 0 when none.
    virtual void GetDefinitionID(QNObjectHandle objectOrFormat, int32_t* id) = 0;          // slot 4
    // The definition number of an id; 0 when none.
    virtual void GetDefinitionNumber(int32_t id, int16_t* number) = 0;                     // slot 5
    // The definition object of a number, or null.
    virtual Extension::IExtension* GetDefinitionObject(int16_t number) = 0;                // slot 53
};

}  // namespace Korvane
