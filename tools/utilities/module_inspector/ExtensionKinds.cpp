/*
 * Maps the four kind indexes to the component model's kind ids and walks the classes registered
 * under one kind, holding each object only for the length of one callback. It also gives text
 * forms of class ids and of bar display values. A class's module path is asked of the host in two
 * calls, first for the length in UTF-16 units and then for the text, and is kept either as
 * TXString or converted to UTF-8 here by hand.
 */
#include "tools/utilities/module_inspector/ExtensionKinds.h"

#include <iterator>
#include <vector>

#include "foundation/tools/CUUID.h"
#include "korvane/IModuleFunctionList.h"
#include "korvane/ModuleEntry.h"
#include "sdk/KCOM.h"

namespace ShowModules {

namespace {
// A path longer than this is not a path the host would give.
constexpr int64_t kMaxPathUnits = 32767;
}  // namespace

const KVIID* ExtensionKindID(int32_t kind) {
    switch (kind) {
        case kMenuKind: return &Korvane::kKindMenuCommand;
        case kParametricKind: return &Korvane::kKindParametric;
        case kToolKind: return &Korvane::kKindTool;
        case kFunctionLibraryKind: return &Korvane::kModuleFunctionsCategory;
        // Any other index gives null, which makes ForEachExtension return without calling visit.
        default: return nullptr;
    }
}

void ForEachExtension(int32_t kind, const std::function<bool(const KVIID&, IKVUnknown*)>& visit) {
    const KVIID* kindID = ExtensionKindID(kind);
    if (!kindID) return;
    // The count may change while the walk goes on: it is asked again after every class.
    for (int32_t i = 0; i < KCOMCountClasses(*kindID); ++i) {
        KVIID id;
        KCOMGetClassID(id, *kindID, i);
        void* out = nullptr;
        if (KCOMQueryInterface(id, &out) != kKCOMOk || !out) continue;
        auto* object = static_cast<IKVUnknown*>(out);
        const bool goOn = visit(id, object);
        // The reference the query returned is released right after visit, so visit must take its
        // own reference if it keeps the object.
        object->Release();
        if (!goOn) return;
    }
}

const char* BarDisplayName(int32_t barDisplay) {
    static constexpr const char* kNames[] = {
        "NoDataBar", "XYClLaZo", "XY", "SaAaLAXY", "DxDyRaAXY", "DxDyTlAXY", "DxDyRXY", "DxDyLAXY", "DxDyArPeXY",
        "A", "DxDyLOXY", "DxDySxSyXY", "XYZClLaZo", "VxVyVzYaPi", "Vz", "Da", "AzEl", "AzElRo", "VxVyVzLrUdIo",
        "U1Aw", "ThXYZ", "O1O2WrWhZ", "WbWtDz", "XYU1", "RaRrRuXYZ", "ClLaZo", "LADxDyXY"};
    // Negative or too large values give null, and the caller chooses its own text for them.
    if (barDisplay < 0 || barDisplay >= static_cast<int32_t>(std::size(kNames))) return nullptr;
    return kNames[barDisplay];
}

TXString ClassIDText(const KVIID& id, bool braces) {
    Win::GUID guid;
    // The field-by-field copy below fills the whole GUID only because the two types have the same
    // size.
    static_assert(sizeof guid == sizeof id);
    guid.Data1 = id.data1;
    guid.Data2 = id.data2;
    guid.Data3 = id.data3;
    for (int i = 0; i < 8; ++i) guid.Data4[i] = id.data4[i];
    return KVFC::Tools::CUUID(guid).ToString(braces);
}

bool GetClassModulePathUTF8(const KVIID& id, std::string& path) {
    path.clear();
    // The first call, with no buffer, returns the length in units without the terminator. Zero or
    // less means the host knows no path, which still counts as success with an empty result.
    const int64_t length = KCOMGetClassModulePath(id, nullptr, 0);
    if (length <= 0) return true;
    if (length > kMaxPathUnits) return false;
    // One extra unit, already zero, keeps the text terminated even when the host fills all length
    // units.
    std::vector<char16_t> buffer(static_cast<size_t>(length) + 1, u'\0');
    KCOMGetClassModulePath(id, buffer.data(), length + 1);
    for (size_t i = 0; i < static_cast<size_t>(length) && buffer[i]; ++i) {
        char32_t code = buffer[i];
        // A high surrogate followed by a low one becomes one code point: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600, written below as the four bytes F0 9F 98 80. A surrogate
        // without its partner is encoded on its own as three bytes.
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < static_cast<size_t>(length) && buffer[i + 1] >= 0xDC00 &&
            buffer[i + 1] < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (buffer[i + 1] - 0xDC00);
            ++i;
        }
        // Example: U+00E9 takes the second branch and becomes C3 A9.
        if (code < 0x80) {
            path += static_cast<char>(code);
        } else if (code < 0x800) {
            path += static_cast<char>(0xC0 | (code >> 6));
            path += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            path += static_cast<char>(0xE0 | (code >> 12));
            path += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            path += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            path += static_cast<char>(0xF0 | (code >> 18));
            path += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            path += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            path += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return true;
}

TXString GetClassModulePath(const KVIID& id) {
    const int64_t length = KCOMGetClassModulePath(id, nullptr, 0);
    if (length <= 0 || length > kMaxPathUnits) return TXString();
    std::vector<char16_t> buffer(static_cast<size_t>(length) + 1, u'\0');
    KCOMGetClassModulePath(id, buffer.data(), length + 1);
    // The last unit is set to zero again in case the host wrote into it.
    buffer.back() = u'\0';
    TXString path;
    path.AssignWide(buffer.data(), kEncodingUTF8);
    return path;
}

}  // namespace ShowModules
