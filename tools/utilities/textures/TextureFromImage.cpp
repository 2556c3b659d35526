/*
 * Does the host-side work of the texture commands. CreateTextureFromImage notifies the host and
 * creates a texture resource. It imports the image into parts (1, 41) and (3, 12) through
 * AddBitmap, requests parts (8, 1) and (8, 2), and sets value 510. Then it names the texture, sets
 * value 512 and sends the texture-made request. ImportImageFile turns a path into an image object
 * through a file identifier, and ValueBlock packs a typed value with its tag into the block that
 * SetObjectVariable takes.
 */
#include "tools/utilities/textures/TextureFromImage.h"

#include <cstring>

#include "foundation/ui/KVAlerts.h"
#include "korvane/IFileIdentifier.h"
#include "korvane/ISDK.h"
#include "sdk/HXValueBlock.h"
#include "sdk/KCOM.h"

namespace CreateTextures {

namespace {

// Each tag goes with the C++ type ValueBlock is called with here: uint8_t, double and int32_t.
constexpr int32_t kByteTag = 0;
constexpr int32_t kDoubleTag = 3;
constexpr int32_t kIntegerTag = 7;

template <class T>
HXValueBlock ValueBlock(T value, int32_t tag) {
    // The block is zero-initialized, so payload bytes beyond sizeof(T) stay zero; memcpy copies
    // the value's raw bytes without conversion.
    HXValueBlock block{};
    std::memcpy(block.payload, &value, sizeof value);
    block.tag = tag;
    return block;
}

// A new bitmap of the image at the path in the texture's part (first, second); the bitmap, or null
// when the host imported or made nothing.
QNObjectHandle AddBitmap(const TXString& path, QNObjectHandle texture, int32_t first, int32_t second, bool withValues) {
    QNObjectHandle image = nullptr;
    // When the import fails, no bitmap is made and that part of the texture stays empty.
    if (!ImportImageFile(path, image)) return nullptr;
    QNObjectHandle bitmap = gSDK->CreateTextureBitmap(image);
    if (!bitmap) return nullptr;
    if (withValues) {
        // Only the first bitmap gets variables 524 and 525, and both are set before the bitmap is
        // placed.
        gSDK->SetObjectVariable(bitmap, kBitmapVariable524, ValueBlock<uint8_t>(0, kByteTag));
        gSDK->SetObjectVariable(bitmap, kBitmapVariable525, ValueBlock<uint8_t>(0, kByteTag));
    }
    gSDK->AddObjectToContainer(bitmap, gSDK->GetTexturePart(texture, first, second));
    return bitmap;
}

// Gives the texture the name, or when the host refuses it (another object has it) the first free
// "name 2", "name 3", ... up to kMaxNameNumber; false when none of them could be had.
bool NameTexture(QNObjectHandle texture, const TXString& name) {
    constexpr int32_t kMaxNameNumber = 999;
    // The plain name is tried first, so a free name gets no number.
    if (gSDK->SetObjectName(texture, name)) return true;
    for (int32_t number = 2; number <= kMaxNameNumber; ++number) {
        TXString numbered = name;
        numbered += " ";
        numbered.AppendInt(number);
        // A name an object already holds is skipped without an attempt; e.g. with "Brick" refused
        // and "Brick 2" taken, the next try is "Brick 3".
        if (gSDK->GetObjectByName(numbered)) continue;
        if (gSDK->SetObjectName(texture, numbered)) return true;
    }
    // After 998 numbered tries (2 through 999) the texture stays unnamed.
    return false;
}

}  // namespace

bool ImportImageFile(const TXString& path, QNObjectHandle& image) {
    // image is reset first, so every false return leaves it null.
    image = nullptr;
    KCOMPtr<Korvane::IFileIdentifier> file(Korvane::IID_FileIdentifier);
    // A missing file identifier, a path it rejects with a non-zero result, or a missing gSDK each
    // returns false before anything is imported.
    if (!file || file->SetFromFullPath(path) != 0 || !gSDK) return false;
    image = gSDK->ImportImageFile(file.Get());
    return image != nullptr;
}

void SetTextureValues(QNObjectHandle texture) {
    gSDK->SetObjectVariable(texture, kVariable510, ValueBlock<double>(2.0, kDoubleTag));
    gSDK->SetObjectVariable(texture, kVariable512, ValueBlock<int32_t>(0, kIntegerTag));
}

void CreateTextureFromImage(const TXString& path, const TXString& name) {
    if (!gSDK) return;
    gSDK->SendHostRequest(Korvane::kRequestTexturesChanging, nullptr, nullptr);
    QNObjectHandle texture = gSDK->CreateTextureResource();
    // Both bitmap results are ignored, so a failed import still leaves a made, named texture.
    AddBitmap(path, texture, 1, 41, true);
    AddBitmap(path, texture, 3, 12, false);
    gSDK->GetTexturePart(texture, 8, 1);
    gSDK->GetTexturePart(texture, 8, 2);
    gSDK->SetObjectVariable(texture, kVariable510, ValueBlock<double>(2.0, kDoubleTag));
    // A failed name triggers the alert, but value 512 and the made request still follow.
    if (!NameTexture(texture, name)) {
        TXString text("The texture made of \"");
        text += path.GetCharPtr();
        text += "\" could not be named.";
        KVFC::KVUI::AlertCritical(text, TXString());
    }
    gSDK->SetObjectVariable(texture, kVariable512, ValueBlock<int32_t>(0, kIntegerTag));
    // answer receives the host's reply; nothing reads it afterwards.
    int32_t answer = 0;
    gSDK->SendHostRequest(Korvane::kRequestTextureMade, texture, &answer);
}

}  // namespace CreateTextures
