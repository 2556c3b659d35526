// DotNetExporter::CExporter: writes, for one interface class of an analysed header, the bodies of
// C# proxy methods that forward each function through KorvaneProxy.doCall with the function's
// index, into a chosen C# file, and makes the three sibling files named after it beside it
// (BASE + "Proxy_Def.cpp" empty, "Proxy.cpp" and "Proxy.h" with two separator lines each). The
// text is a fragment: methods without a class frame, using a field fInterfaceID and C# types named
// after the host's value types.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "korvane/IFileIdentifier.h"
#include "sdk/TXString.h"
#include "tools/utilities/sdk_reference/CSDKDefinition.h"

namespace SDKFR::DotNetExporter {

struct SCSharpNamesTaken;

class CExporter {
public:
    // Borrows both.
    CExporter(const Data::CSDKDefinition* definition, const Data::SSDKClass* record);
    virtual ~CExporter();

    // Writes the four files; false when one of them could not be opened or written (then the
    // files already opened are let go unwritten).
    bool Export(Korvane::IFileIdentifier* chosenFile);

    // The C# type of a type of the table.
    TXString GetCSharpType(const Data::SSDKType& type) const;
    // The parameter's C# name: a few names that clash with the language replaced, an unnamed
    // parameter numbered from the process-wide counter, any other through CSharpName.
    TXString GetCSharpParamName(const Data::SSDKParameter& parameter) const;
    // "ref " for an out parameter, the C# type, a blank and the name.
    TXString GetCSharpParamDecl(const Data::SSDKParameter& parameter, const TXString& name) const;
    // A reference or pointer that is not const.
    bool IsOutParameter(const Data::SSDKParameter& parameter) const;
    TXString GetTypeTag(const Data::SSDKType& type) const;
    TXString GetVariantAccessor(const Data::SSDKType& type) const;

    // The lines of one function's method.
    std::vector<std::string> FormatMethod(size_t functionIndex) const;

    static constexpr const char* kSeparatorLine =
        "<< ------------------------------------------------------------------------------------ >";

private:
    const Data::SSDKType& TypeOf(int64_t index) const;
    std::string CS(int64_t typeIndex) const;
    // Every function's C# method name, in class order; made at the first call.
    const std::vector<std::string_view>& MethodNames() const;

    const Data::CSDKDefinition* fDefinition;
    const Data::SSDKClass* fClass;
    mutable std::vector<std::string_view> fMethodNames;  // into fMethodNamesTaken
    mutable std::unique_ptr<SCSharpNamesTaken> fMethodNamesTaken;
};

// The one form in which a header's name reaches C#: ASCII letters, digits and "_" as they are,
// every other byte as "_" and its two hex digits, "_" before a leading digit or an empty name, and
// "@" before a C# keyword. Distinct names stay distinct, except that an encoded byte can meet a
// name spelled that way; CSharpNameApart keeps those apart.
std::string CSharpName(std::string_view name);
// The names one scope of a C# file already holds (without the "@"), and for each name numbered
// apart where its numbering goes on, so that a name met n times costs n tries, not n squared. The
// names it answered are held here once, and seen through views: a name may be megabytes long.
struct SCSharpNamesTaken {
    SCSharpNamesTaken() = default;
    SCSharpNamesTaken(std::initializer_list<std::string> held) {
        for (const std::string& name : held) Hold(name);
    }
    SCSharpNamesTaken(const SCSharpNamesTaken&) = delete;
    SCSharpNamesTaken& operator=(const SCSharpNamesTaken&) = delete;
    // Holds a name (without "@") the scope already has.
    void Hold(std::string name);
    std::deque<std::string> held;  // a deque: views into its names stay valid as it grows
    std::unordered_set<std::string_view> names;
    std::unordered_map<std::string_view, size_t> nextNumber;
};
// A name CSharpName made, kept apart from the names of `taken` (compared without the "@"):
// numbered "_2", "_3", ... while it is one of them; the name answered joins `taken`, which holds
// it for as long as the answer is used.
std::string_view CSharpNameApart(std::string quoted, SCSharpNamesTaken& taken);

// The counter of unnamed parameters, from 0 when the module loads; tests may set it back.
void ResetUnnamedParameterCounter();

}  // namespace SDKFR::DotNetExporter
