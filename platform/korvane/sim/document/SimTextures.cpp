/*
 * Simulates the host's texture calls. Each SDK entry point counts its role, acts on the shared
 * document from GetDocument, and appends exactly one text line to the single SimTextures log.
 * Objects in those lines appear as ObjectLabel writes them, so a failed call shows "none" as its
 * answer and a refused one ends in " refused". Texture parts are looked up among their texture's
 * members before being added, so asking again returns the earlier handle. ResetTextures clears
 * only the log, never the document.
 */
#include "SimTextures.h"

#include <cstdio>
#include <cstring>

#include "SimDocument.h"
#include "SimFiles.h"
#include "SimResourceLists.h"
#include "SimSDK.h"
#include "korvane/IFileIdentifier.h"
#include "sdk/HXValueBlock.h"
#include "sdk/TXString.h"

namespace KorvaneSim {

using namespace SimType;

namespace {

// Returns whatever the document's Find gives; every caller in this file checks the result for null
// before using it.
SimDrawObject* Live(QNObject* handle) { return GetDocument().Find(handle); }

// Accepts null so Part can pass Find's answer straight in; only kResource objects whose
// resourceType is the texture type qualify.
bool IsTexture(const SimDrawObject* object) {
    return object && object->type == kResource && object->resourceType == kTextureResourceType;
}

std::string QuotedText(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

// Function-local static: one log shared by every caller, built on first use.
SimTextures& GetTextures() {
    static SimTextures textures;
    return textures;
}

void ResetTextures() { GetTextures().Reset(); }

// Reads at most sizeof kPNG bytes. A short file can still match kJPEG, which needs fewer bytes. A
// file that cannot be opened counts as no image.
bool HasImageSignature(const std::string& path) {
    static const unsigned char kPNG[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static const unsigned char kJPEG[] = {0xFF, 0xD8, 0xFF};
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    unsigned char head[sizeof kPNG] = {};
    const size_t read = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    return (read >= sizeof kPNG && std::memcmp(head, kPNG, sizeof kPNG) == 0) ||
           (read >= sizeof kJPEG && std::memcmp(head, kJPEG, sizeof kJPEG) == 0);
}

// Labels by internal index, e.g. "#5"; a null handle, or one Peek cannot resolve, gives "none".
std::string ObjectLabel(QNObjectHandle handle) {
    const SimDrawObject* object = GetDocument().Peek(handle);
    return object ? "#" + std::to_string(object->internalIndex) : std::string("none");
}

// Walks the texture's member chain for a kTexturePart with both numbers equal. Only when none
// exists is a new part added under the texture, so two asks for (1, 41) return one handle.
QNObjectHandle SimTextures::Part(QNObjectHandle texture, int32_t first, int32_t second) {
    SimDocument& document = GetDocument();
    SimDrawObject* owner = document.Find(texture);
    if (!IsTexture(owner)) return nullptr;
    for (SimDrawObject* member = owner->first; member; member = member->next)
        if (member->type == kTexturePart && member->partNumbers[0] == first && member->partNumbers[1] == second)
            return member->Handle();
    SimDrawObject part;
    part.type = kTexturePart;
    part.partNumbers[0] = first;
    part.partNumbers[1] = second;
    return document.Add(part, texture);
}

// Tag 0 prints payload[0] as a number. Tags 3 and 7 copy the payload's leading bytes into a double
// or int32 by memcpy, e.g. a tag 3 block holding 2.5 prints "tag3 2.5"; any other tag prints the
// tag alone.
std::string TypedValueText(const HXValueBlock& value) {
    std::string text = "tag" + std::to_string(value.tag);
    switch (value.tag) {
        case 0: return text + " " + std::to_string(value.payload[0]);
        case 3: {
            double number = 0.0;
            std::memcpy(&number, value.payload, sizeof number);
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, " %g", number);
            return text + buffer;
        }
        case 7: {
            int32_t number = 0;
            std::memcpy(&number, value.payload, sizeof number);
            return text + " " + std::to_string(number);
        }
        default: return text;
    }
}

// A non-null input is read as an object handle and labelled, e.g. "request 3009 #5"; a null input
// gives just the code.
void RecordTextureRequest(int32_t code, const void* input) {
    std::string call = "request " + std::to_string(code);
    if (input) call += " " + ObjectLabel(static_cast<QNObjectHandle>(const_cast<void*>(input)));
    GetTextures().Record(call);
}

// ---- the ISDK operations ----------------------------------------------------------------------

QNObject* SimSDK::CreateTextureResource() {
    Count(Role::kCreateTextureResource);
    // Adds a free-standing resource object (no container) and logs e.g. "create #5".
    SimDrawObject texture;
    texture.type = kResource;
    texture.resourceType = kTextureResourceType;
    const QNObjectHandle handle = GetDocument().Add(texture);
    GetTextures().Record("create " + ObjectLabel(handle));
    return handle;
}

QNObject* SimSDK::ImportImageFile(Korvane::IFileIdentifier* file) {
    Count(Role::kImportImageFile);
    const std::string path = file ? PathOf(file) : std::string();
    QNObjectHandle handle = nullptr;
    // A null identifier, an empty path, or a file without a recognised signature yields null,
    // which is still logged as "none".
    if (!path.empty() && HasImageSignature(path)) {
        SimDrawObject image;
        image.type = kImage;
        image.sourceFile = path;
        handle = GetDocument().Add(image);
    }
    GetTextures().Record("import " + QuotedText(path) + " " + ObjectLabel(handle));
    return handle;
}

QNObject* SimSDK::CreateTextureBitmap(QNObject* image) {
    Count(Role::kCreateTextureBitmap);
    SimDrawObject* source = Live(image);
    QNObjectHandle handle = nullptr;
    // Only a live kImage can back a bitmap; the bitmap keeps the image's handle as its definition.
    if (source && source->type == kImage) {
        SimDrawObject bitmap;
        bitmap.type = kTextureBitmap;
        bitmap.definition = image;
        handle = GetDocument().Add(bitmap);
    }
    GetTextures().Record("bitmap " + ObjectLabel(image) + " " + ObjectLabel(handle));
    return handle;
}

QNObject* SimSDK::GetTexturePart(QNObject* texture, int32_t first, int32_t second) {
    Count(Role::kGetTexturePart);
    const QNObjectHandle part = GetTextures().Part(texture, first, second);
    GetTextures().Record("part " + ObjectLabel(texture) + " " + std::to_string(first) + "," + std::to_string(second) +
                         " " + ObjectLabel(part));
    return part;
}

void SimSDK::AddObjectToContainer(QNObject* object, QNObject* container) {
    Count(SlotOf(UnnumberedSlot::AddObjectToContainer));
    SimDocument& document = GetDocument();
    SimDrawObject* moved = document.Find(object);
    SimDrawObject* target = document.Find(container);
    // Both objects must resolve and CanMove must agree; on refusal the document is left unchanged
    // and the log line gains " refused".
    const bool done = moved && target && document.CanMove(moved, target, false);
    if (done) document.AppendMember(target, moved);
    GetTextures().Record("add " + ObjectLabel(object) + " " + ObjectLabel(container) + (done ? "" : " refused"));
}

bool SimSDK::SetObjectName(QNObject* object, const TXString& name) {
    Count(Role::kSetObjectName);
    // Copies by explicit length, so the name need not be null-terminated.
    const std::string text(name.GetCharPtr(), name.GetLength());
    SimDrawObject* named = Live(object);
    // A dead handle is refused without calling SetName; otherwise SetName's answer is both logged
    // and returned.
    const bool done = named && GetDocument().SetName(named, text);
    GetTextures().Record("name " + ObjectLabel(object) + " " + QuotedText(text) + (done ? "" : " refused"));
    return done;
}

}  // namespace KorvaneSim
