// The texture commands' work on the host: one texture resource made from an image file (two
// bitmaps of the image in the texture's parts (1, 41) and (3, 12), its values 510 and 512, its
// name and the host's requests around it), and the import of an image file as an image object.
#pragma once

#include "korvane/HostRecords.h"
#include "sdk/TXString.h"

namespace CreateTextures {

// The host's object variables the commands set, and the typed values they take.
constexpr int16_t kVariable510 = 510;  // a double, 2.0
constexpr int16_t kVariable512 = 512;  // a 32-bit integer, 0
constexpr int16_t kBitmapVariable524 = 524;  // one byte, 0
constexpr int16_t kBitmapVariable525 = 525;  // one byte, 0

// Makes one texture named `name` from the image at the full path. The texture is made and named
// even when the host cannot import the image; it then has no bitmaps. A name another object holds
// becomes the first free "name 2", "name 3", ...; a texture that gets no name is reported in a
// critical alert.
void CreateTextureFromImage(const TXString& path, const TXString& name);
// Imports the image at the full path as an image object; true when one came back.
bool ImportImageFile(const TXString& path, QNObjectHandle& image);
// Sets a texture's values 510 (2.0) and 512 (0), as both commands leave every texture.
void SetTextureValues(QNObjectHandle texture);

}  // namespace CreateTextures
