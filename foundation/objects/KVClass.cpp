/*
 * Wraps a drawing class by its index. The name constructor turns the name into a length-prefixed
 * buffer, asks the host for its index, and uses the SDK's fallback class when the host refuses
 * that index. Each member call runs Validate, which passes the index to the host and ignores the
 * answer, and then makes its own host call. The static members ask the host about classes in
 * general and store no index.
 */
#include "foundation/objects/KVClass.h"

#include <cstring>

#include "foundation/objects/KVObject.h"
#include "korvane/ISDK.h"
#include "sdk/HXClassAttributes.h"
#include "sdk/HXColorsClassesLayers.h"
#include "sdk/KCOM.h"
#include "sdk/PascalString.h"

namespace KVFC::KVObjects {

namespace {

constexpr int16_t kClassVariable507 = 507;

}  // namespace

KVClass::KVClass(int32_t classIndex) : fIndex(classIndex) { Validate(); }

KVClass::KVClass(const TXString& name) {
    // A name longer than kMaxObjectNameLength skips the lookup, so fIndex stays 0 and the
    // validation below decides on index 0.
    if (name.GetLength() <= kMaxObjectNameLength) {
        unsigned char buffer[64];
        CountedToPascal(name.GetCharPtr(), name.GetLength(), buffer, sizeof buffer);
        fIndex = HX_NameToClassIndex(gCurrentHostCallback, buffer);
    }
    if (!HX_ValidateClass(gCurrentHostCallback, fIndex)) fIndex = gSDK->GetFallbackClass();
}

// The host's answer is dropped, and every caller goes on whatever it was.
void KVClass::Validate() const { HX_ValidateClass(gCurrentHostCallback, fIndex); }

bool KVClass::IsValid() const { return HX_ValidateClass(gCurrentHostCallback, fIndex) != 0; }

TXString KVClass::GetName() const {
    Validate();
    unsigned char buffer[64] = {0};
    HX_GetClassName(gCurrentHostCallback, fIndex, buffer);
    // buffer[0] is the length byte. It is capped at kMaxObjectNameLength before the bytes after it
    // are copied, so a length byte of 255 yields only kMaxObjectNameLength characters.
    const size_t n = buffer[0] > kMaxObjectNameLength ? kMaxObjectNameLength : buffer[0];
    return TXString(reinterpret_cast<const char*>(buffer + 1), n);
}

void KVClass::SetActive() const {
    Validate();
    HX_SetActiveClass(gCurrentHostCallback, fIndex);
}

void KVClass::SetClassByName() const {
    Validate();
    unsigned char buffer[64] = {0};
    HX_GetClassName(gCurrentHostCallback, fIndex, buffer);
    // The name that was read back is handed over unchanged, so the class is set by its name rather
    // than by its index.
    HX_SetClassByName(gCurrentHostCallback, buffer);
}

bool KVClass::GetUseAtCreation() const {
    Validate();
    return HX_GetClassUseAtCreation(gCurrentHostCallback, fIndex) != 0;
}

void KVClass::SetUseAtCreation(bool use) const {
    Validate();
    HX_SetClassUseAtCreation(gCurrentHostCallback, fIndex, use ? 1 : 0);
}

int16_t KVClass::GetOption() const {
    Validate();
    return HX_GetClassOption(gCurrentHostCallback, fIndex);
}

void KVClass::SetOption(int16_t option) const {
    Validate();
    HX_SetClassOption(gCurrentHostCallback, fIndex, option);
}

KVClassAttr KVClass::GetClassAttr() const {
    Validate();
    return KVClassAttr(fIndex);
}

void KVClass::SetDefinitionText(const TXString& text) const {
    Validate();
    QNObjectHandle definition = gSDK->GetObjectFromInternalIndex(fIndex);
    // Nothing happens unless the object at the class index exists and is a class definition.
    if (definition && gSDK->GetDefinitionType(definition) == kHostClassDef) gSDK->SetClassDefinitionText(definition, text);
}

int64_t KVClass::HostCall1410(int64_t first, int64_t second) const { return gSDK->ClassCall1410(fIndex, first, second); }

int32_t KVClass::GetActiveClass() { return HX_GetActiveClass(gCurrentHostCallback); }
int32_t KVClass::GetDefaultClass() { return HX_GetDefaultClass(gCurrentHostCallback); }
int32_t KVClass::GetClassCount() { return HX_GetClassCount(gCurrentHostCallback); }

int32_t KVClass::GetClassIndex(const TXString& name) {
    // An overlong name gives 0 without asking the host.
    if (name.GetLength() > kMaxObjectNameLength) return 0;
    unsigned char buffer[64];
    CountedToPascal(name.GetCharPtr(), name.GetLength(), buffer, sizeof buffer);
    return HX_GetClassIndex(gCurrentHostCallback, buffer);
}

bool KVClass::ClassExists(const TXString& name) {
    if (name.GetLength() == 0) return false;
    int32_t index = 0;
    if (name.GetLength() <= kMaxObjectNameLength) {
        index = GetClassIndex(name);
        // -1 means the host has no class of that name.
        if (index == -1) return false;
    }
    // An overlong name skips the lookup and leaves index 0, so the answer is the host's validation
    // of index 0. An index that was found is validated the same way.
    return HX_ValidateClass(gCurrentHostCallback, index) != 0;
}

bool KVClass::IsValidClass(int32_t classIndex) { return HX_ValidateClass(gCurrentHostCallback, classIndex) != 0; }
int64_t KVClass::SendClassRequest() { return HX_SendClassRequest(gCurrentHostCallback); }
int32_t KVClass::QueryClassValue() { return HX_QueryClassValue(gCurrentHostCallback); }
int64_t KVClass::HostCall1408(int64_t first, int64_t second, int64_t third) { return gSDK->ClassCall1408(first, second, third); }

int16_t KVClass::GetProgramVariable507() {
    // Stays 0 when the host does not write it.
    int16_t value = 0;
    HX_GetProgramVariable(gCurrentHostCallback, kClassVariable507, &value);
    return value;
}

}  // namespace KVFC::KVObjects
