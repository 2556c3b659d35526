// CUtils: the table of the host's node type names. The host tells a node's type as a 16-bit
// number; the viewer shows it by name ("kLayerNode") and the type formatter turns names back into
// numbers. One process-wide table, built on first use.
#pragma once

#include <cstdint>
#include <map>

#include "sdk/TXString.h"

namespace DebugListView::Data {

class CUtils {
public:
    static CUtils& Instance();

    // The name of a type number; empty for a number without one.
    TXString GetTypeName(int16_t type) const;
    // The number of a name, ignoring case; 0 (the number of "kTermNode") for an unknown name.
    int16_t GetTypeNumber(const TXString& name) const;

private:
    CUtils();
    CUtils(const CUtils&) = delete;
    CUtils& operator=(const CUtils&) = delete;

    static bool LessNoCase(const TXString& a, const TXString& b);

    std::map<int16_t, TXString> fNames;
    std::map<TXString, int16_t, bool (*)(const TXString&, const TXString&)> fNumbers;
};

}  // namespace DebugListView::Data
