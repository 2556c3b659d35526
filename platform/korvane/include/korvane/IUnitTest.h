// IUnitTest: a unit test registered with the host's component model under the kind
// kKindUnitTest. A runner counts the classes of that kind, makes an object of each class id and
// asks it for its name, its author's e-mail and its test functions, then runs it with an
// environment of its own (Debug::IUnitTestEnvironment) that the test reports into while it runs.
// The environment is no component object: the test borrows it for the run.
#pragma once

#include <cstdint>

#include "korvane/IKVUnknown.h"
#include "korvane/KVIID.h"

class TXString;

namespace Korvane {

// The kind id under which unit test classes are registered.
inline constexpr KVIID kKindUnitTest = "{32ACD895-4572-406E-B32F-F9325824A77C}"_kviid;
// The interface id of IUnitTest.
inline constexpr KVIID IID_UnitTest = "{C9695830-ECF0-43F0-926F-74B16512F379}"_kviid;

namespace Debug {

// What a running test reports into: one failure or message at a time, with the source file it
// names (may be empty) and the line there.
class IUnitTestEnvironment {
public:
    virtual ~IUnitTestEnvironment() = default;                                                  // slot 0
    virtual void ReportFailure(const TXString& message, const TXString& file, int32_t line) = 0;  // slot 1
    virtual void ReportMessage(const TXString& message, const TXString& file, int32_t line) = 0;  // slot 2
};

}  // namespace Debug

class IUnitTest : public IKVUnknown {
public:
    // 0 when the name could be given.
    virtual int32_t GetName(TXString& name) = 0;                                     // slot 3
    virtual int32_t GetEmail(TXString& email) = 0;                                   // slot 4
    virtual int32_t GetFunctionCount(int32_t* count) = 0;                           // slot 5
    virtual int32_t GetFunctionName(int32_t index, TXString& name) = 0;              // slot 6
    // Kept for the host's own runner; a module's runner never calls it.
    virtual int32_t PrepareForHost() = 0;                                            // slot 7
    virtual int32_t Run(Debug::IUnitTestEnvironment* environment) = 0;              // slot 8
};

}  // namespace Korvane
