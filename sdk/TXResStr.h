// Resource strings: a TXString filled from the resources the host reads for the module, through
// the main SDK interface gSDK. By strings-file name and key (TXResStr), by string-list id and
// index (TXIndexedResStr), or by a full resource path (TXPathResStr); the last two also load a
// text resource as a host handle whose bytes the string reads on first use. Paths are built in
// a 256-byte work area: one that does not fit, like any missing resource or a missing gSDK,
// leaves the string empty and holds no handle.
#pragma once

#include <cstdint>

#include "sdk/HXMemory.h"
#include "sdk/TXString.h"

// "Quillbox", the first part of every resource path of the module.
const char* GetModuleName();

// A string filled at construction from a strings file of the module: a name ending in "*" is
// looked up as "Quillbox/Strings/<name>", one ending in ".kvstrings" is the path itself, any
// other is "Quillbox/Strings/<name>.kvstrings". The object is its TXString.
class TXResStr : public TXString {
public:
    // Generated dialog classes name their keyed strings by file and key alone, in text mode.
    TXResStr(const char* stringsFile, const char* key, int32_t mode = 2);
};

// Common part of the strings that may hold a host handle of a text resource: the handle, read
// into the string on first use while the string is empty, and released with the object.
class TXResHandleString : public TXString {
public:
    TXResHandleString(const TXResHandleString&) = delete;
    TXResHandleString& operator=(const TXResHandleString&) = delete;
    ~TXResHandleString() override;

    // The text: read from the handle when one is held and the string is still empty.
    TXString& GetValue();
    const char* GetCharPtr() { return GetValue().GetCharPtr(); }
    HXHandle GetHandle() const { return fHandle; }
    uint64_t GetTextSize() const;  // 0 without a handle or when the host gives none
    char* GetTextPtr() const { return fHandle ? *fHandle : nullptr; }

protected:
    TXResHandleString() = default;
    // Fills the string from the strings resource at `path`.
    void FillFromStrings(const char* path, const char* key, int32_t mode);
    // Loads the handle of the resource at `path`.
    void LoadHandle(const char* path);

private:
    HXHandle fHandle = nullptr;
};

class TXIndexedResStr : public TXResHandleString {
public:
    // Index `index` of string list `id`: the host's folder "Korvane" for ids below 10000, the
    // module's otherwise.
    TXIndexedResStr(short id, short index, int32_t mode);
    // The same in the given resource folder.
    TXIndexedResStr(const char* folder, short id, short index, int32_t mode);
    // From the module's folder whatever the id, mode 2; the text is also copied into `out`.
    TXIndexedResStr(short id, short index, TXString& out);
    // The handle of TEXT resource `id`; the string stays empty until read.
    explicit TXIndexedResStr(short id);
    // The handle of resource `id` of a kind ("<kind>/<id> *").
    TXIndexedResStr(const char* kind, short id);
};

class TXPathResStr : public TXResHandleString {
public:
    // The text under `key` in the strings resource at the full path, used as given.
    TXPathResStr(const char* path, const char* key, int32_t mode);
    // The handle of the resource at the full path.
    explicit TXPathResStr(const char* path);
};

// Index `index` of string list `id` (as TXIndexedResStr(id, index, mode)) into `out`.
void LoadResourceStringInto(TXString& out, short id, short index, int32_t mode);

// Announces the module's name to the host (request 3602), then answers the path of dialog layout
// `id`: "Quillbox/DialogLayout/<id> *".
TXString MakeDialogLayoutPath(short id);
// A new dialog from the module's layout resource `id` (slot 1659 for MakeDialogLayoutPath's path);
// 0 when the host makes none. The callback pointer is not used.
int32_t CreateLayoutFromRsrc(HostCallbackPtr callback, short id);
