/*
 * Fills a TXString from resources the host reads for the module, through gSDK. TXResStr turns a
 * strings-file name into a path and asks the host for the text under a key. TXResHandleString
 * either does the same for a ready path or keeps a host handle to a text resource, and copies the
 * handle's bytes into the string the first time GetValue finds the string empty. Every path is
 * built in a 256-byte work area; a path that does not fit, or a missing gSDK, skips the host call
 * and leaves the string empty.
 */
#include "sdk/TXResStr.h"

#include <cstdio>
#include <cstring>

#include "korvane/ISDK.h"
#include "sdk/KCOM.h"

namespace {

constexpr const char* kModuleName = "Quillbox";
constexpr const char* kHostFolder = "Korvane";
constexpr short kFirstModuleListID = 10000;
constexpr int32_t kDefaultMode = 2;

// The work area paths are built in: 255 characters and the terminator.
using PathArea = char[256];

// True when snprintf's answer says the whole text went into the work area.
bool Fits(int written) { return written >= 0 && static_cast<size_t>(written) < sizeof(PathArea); }

// Three cases, for example: "Menu*" gives "<module>/Strings/Menu*", "a.kvstrings" is used
// unchanged, and "Dialog" gives "<module>/Strings/Dialog.kvstrings". Returns false for a null name
// or a path of 256 or more characters.
bool BuildStringsFilePath(PathArea& path, const char* name) {
    if (!name) return false;
    const size_t length = std::strlen(name);
    if (length > 0 && name[length - 1] == '*')
        return Fits(std::snprintf(path, sizeof path, "%s/Strings/%s", kModuleName, name));
    if (TextEndsWith(name, length, ".kvstrings")) return Fits(std::snprintf(path, sizeof path, "%s", name));
    return Fits(std::snprintf(path, sizeof path, "%s/Strings/%s.kvstrings", kModuleName, name));
}

}  // namespace

const char* GetModuleName() { return kModuleName; }

TXResStr::TXResStr(const char* stringsFile, const char* key, int32_t mode) {
    PathArea path;
    // A failed path build or a missing gSDK skips the host call, so the string stays empty.
    if (gSDK && BuildStringsFilePath(path, stringsFile)) gSDK->GetResourceString(*this, path, key, mode);
}

// ---- strings that may hold a handle ----

TXResHandleString::~TXResHandleString() {
    // The handle is given back only while gSDK exists; it is cleared either way.
    if (fHandle && gSDK) gSDK->ReleaseHandle(fHandle);
    fHandle = nullptr;
}

void TXResHandleString::FillFromStrings(const char* path, const char* key, int32_t mode) {
    if (gSDK && path) gSDK->GetResourceString(*this, path, key, mode);
}

void TXResHandleString::LoadHandle(const char* path) {
    if (gSDK && path) fHandle = gSDK->LoadResourceText(path);
}

uint64_t TXResHandleString::GetTextSize() const {
    uint64_t size = 0;
    if (fHandle && gSDK) gSDK->GetHandleSize(fHandle, &size);
    return size;
}

TXString& TXResHandleString::GetValue() {
    // Reads the handle at most while the string is still empty, so a string filled once is not
    // read again. A handle of size 0 leaves the string empty, and each later call tries again.
    if (fHandle && *fHandle && GetLength() == 0) {
        const uint64_t size = GetTextSize();
        // AssignChars stops at the first zero and pads with zeros, so the length is always the
        // handle's size.
        if (size > 0) AssignChars(*fHandle, size);
    }
    return *this;
}

// ---- TXIndexedResStr ----

TXIndexedResStr::TXIndexedResStr(short id, short index, int32_t mode)
    : TXIndexedResStr(id < kFirstModuleListID ? kHostFolder : kModuleName, id, index, mode) {}

// For example, folder "F", id 10001 and index 3 give path "F/Strings/10001 *" and key "3".
TXIndexedResStr::TXIndexedResStr(const char* folder, short id, short index, int32_t mode) {
    PathArea path;
    char key[16];
    if (folder && Fits(std::snprintf(path, sizeof path, "%s/Strings/%d *", folder, id))) {
        std::snprintf(key, sizeof key, "%d", index);
        FillFromStrings(path, key, mode);
    }
}

TXIndexedResStr::TXIndexedResStr(short id, short index, TXString& out)
    : TXIndexedResStr(kModuleName, id, index, kDefaultMode) {
    // Runs after the delegated constructor has filled this object, so `out` receives the loaded
    // text.
    out = *this;
}

TXIndexedResStr::TXIndexedResStr(short id) {
    PathArea path;
    if (Fits(std::snprintf(path, sizeof path, "%s/TEXT/%d *", kModuleName, id))) LoadHandle(path);
}

TXIndexedResStr::TXIndexedResStr(const char* kind, short id) {
    PathArea path;
    if (kind && Fits(std::snprintf(path, sizeof path, "%s/%s/%d *", kModuleName, kind, id))) LoadHandle(path);
}

// ---- TXPathResStr ----

TXPathResStr::TXPathResStr(const char* path, const char* key, int32_t mode) { FillFromStrings(path, key, mode); }

TXPathResStr::TXPathResStr(const char* path) { LoadHandle(path); }

// ---- free functions ----

void LoadResourceStringInto(TXString& out, short id, short index, int32_t mode) {
    TXIndexedResStr text(id, index, mode);
    out = text;
}

TXString MakeDialogLayoutPath(short id) {
    // The host request goes out before the path is built, on every call.
    if (gSDK) gSDK->SendHostRequest(Korvane::kRequestAnnounceFolder, kModuleName, nullptr);
    PathArea path;
    std::snprintf(path, sizeof path, "%s/DialogLayout/%d *", kModuleName, id);
    return TXString(path);
}

int32_t CreateLayoutFromRsrc(HostCallbackPtr, short id) {
    const TXString path = MakeDialogLayoutPath(id);
    // Returns 0 without gSDK.
    return gSDK ? gSDK->CreateLayoutFromResourcePath(path.GetCharPtr()) : 0;
}
