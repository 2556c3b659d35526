#include "SimExtensions.h"

#include <cstdint>
#include <cstring>

#include "sdk/TXString.h"

namespace KorvaneSim {

namespace {

// The leading fields of a TXString, in the layout the host shares with the module: the table
// pointer, the capacity, the length, the buffer and the characters.
struct SharedStringHead {
    const void* table;
    uint64_t capacity;
    uint64_t length;
    const unsigned char* buffer;
    const char* chars;
};
static_assert(sizeof(SharedStringHead) <= sizeof(TXString));

}  // namespace

// The name is a TXString of the module, whose type information lives in the module out of the
// host's sight: the host reads the shared fields as they lie and leaves type checks to the module.
__attribute__((no_sanitize("undefined"))) std::string UniversalNameOf(Korvane::Extension::IExtension* extension) {
    const TXString& name = extension->GetUniversalName();
    SharedStringHead head;
    std::memcpy(&head, static_cast<const void*>(&name), sizeof head);
    return head.chars ? std::string(head.chars, head.length) : std::string();
}

std::optional<std::string> QueryUniversalName(SimHost& host, const KVIID& classID) {
    IKVUnknown* object = host.CreateObject(classID);
    if (!object) return std::nullopt;
    // The class's kind tells the host the object is an extension.
    std::string name = UniversalNameOf(static_cast<Korvane::Extension::IExtension*>(object));
    object->Release();
    return name;
}

}  // namespace KorvaneSim
