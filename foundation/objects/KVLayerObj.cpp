/*
 * Wraps a layer: the constructor finds a layer by name or creates one, and the methods read and
 * write its attributes. Attributes go through four routes: object variables (Vars), dedicated host
 * layer calls, generic host requests identified by a code, and program variables that belong to no
 * layer. Text comes back in value blocks as a length-prefixed string, with the length in byte 0.
 * Rectangles come back as a WorldRect.
 */
#include "foundation/objects/KVLayerObj.h"

#include <cfloat>
#include <cstring>

#include "foundation/objects/ObjectVariables.h"
#include "korvane/ISDK.h"
#include "sdk/HXClassAttributes.h"
#include "sdk/HXColorsClassesLayers.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXTraversal.h"
#include "sdk/KCOM.h"
#include "sdk/MathConstants.h"

namespace KVFC::KVObjects {

using Math::KVPoint2D;
using Math::KVRectangle2D;
using Tools::CRGBColor;
namespace Vars = ObjectVariables;

namespace {

constexpr int16_t kTitleVariable = 162;
constexpr int16_t kTitledLayerType = 2;

// The WorldRect's (left, top) and (right, bottom) become the rectangle's two corners.
KVRectangle2D AsRectangle(const WorldRect& box) {
    KVRectangle2D rectangle;
    rectangle.SetCorners(KVPoint2D(box.left, box.top), KVPoint2D(box.right, box.bottom));
    return rectangle;
}

TXString TextOf(const HXValueBlock& block) {
    // Byte 0 holds the length and the characters follow it. For example, {3,'a','b','c'} gives
    // "abc". A failed read gives an empty string.
    unsigned char text[256] = {0};
    if (!GetValueBlockString(block, text)) return TXString();
    return TXString(reinterpret_cast<const char*>(text + 1), text[0]);
}

double RequestDouble(QNObjectHandle layer, int16_t code) {
    // The value starts at 0.0. The host request receives its address in the last argument, with
    // the handle and the address both passed as uint64_t.
    double value = 0.0;
    HX_SendHostRequest(gCurrentHostCallback, code, reinterpret_cast<uint64_t>(layer), reinterpret_cast<uint64_t>(&value));
    return value;
}

void SendDouble(QNObjectHandle layer, int16_t code, double value) {
    HX_SendHostRequest(gCurrentHostCallback, code, reinterpret_cast<uint64_t>(layer), reinterpret_cast<uint64_t>(&value));
}

}  // namespace

KVLayerObj::KVLayerObj(const TXString& name, int16_t layerType) : KVGroupObj(NoObject{}) {
    // A name longer than kMaxObjectNameLength leaves the handle null and makes no host call.
    if (name.GetLength() > kMaxObjectNameLength) return;
    unsigned char buffer[64];
    // The name is passed with a length prefix, so "Roof" becomes {4,'R','o','o','f'}. An existing
    // layer with the name is reused, and `layerType` is used only when a new layer is created.
    buffer[0] = static_cast<unsigned char>(name.GetLength());
    std::memcpy(buffer + 1, name.GetCharPtr(), name.GetLength());
    fHandle = HX_GetLayerByName(gCurrentHostCallback, buffer);
    if (!fHandle) fHandle = HX_CreateLayer(gCurrentHostCallback, buffer, layerType);
}

QNObjectHandle KVLayerObj::GetActiveLayer() { return HX_GetActiveLayer(gCurrentHostCallback); }
// Returns false without a handle or without the SDK, and then makes no SDK call.
bool KVLayerObj::IsLayerObject(QNObjectHandle handle) { return gSDK && handle && gSDK->GetObjectType(handle) == kHostLayer; }

TXString KVLayerObj::GetLayerName() const {
    TXString name(static_cast<size_t>(30));
    gSDK->GetObjectName(fHandle, name);
    return name;
}

int16_t KVLayerObj::GetLayerType() const { return Vars::ReadShort(fHandle, Vars::kLayerTypeVariable, 0); }

TXString KVLayerObj::GetLayerTitle() const {
    // Only a layer of type 2 reads its title from variable 162; any other layer answers its name.
    if (GetLayerType() != kTitledLayerType) return GetLayerName();
    return TextOf(Vars::Read(fHandle, kTitleVariable));
}

double KVLayerObj::GetLayerScale() const {
    double scale = 0.0;
    // If the host writes nothing, 0.0 is returned.
    HX_GetLayerScale(gCurrentHostCallback, fHandle, &scale);
    return scale;
}
void KVLayerObj::SetLayerScale(double scale) { HX_SetLayerScale(gCurrentHostCallback, fHandle, scale); }

KVRectangle2D KVLayerObj::GetLayerBounds() const {
    // The box starts filled with ±DBL_MAX, and those values are what come back if the host writes
    // nothing.
    WorldRect box{-DBL_MAX, DBL_MAX, DBL_MAX, -DBL_MAX};
    HX_GetLayerBounds(gCurrentHostCallback, fHandle, 0, 0, &box);
    return AsRectangle(box);
}

bool KVLayerObj::GetVariable150() const { return Vars::ReadBool(fHandle, 150, false); }
void KVLayerObj::SetVariable150(bool value) { Vars::WriteBool(fHandle, 150, value); }
double KVLayerObj::GetVariable151() const { return Vars::ReadDouble(fHandle, 151, 0.0); }
void KVLayerObj::SetVariable151(double value) { Vars::WriteDouble(fHandle, 151, value); }

CRGBColor KVLayerObj::GetVariable152() const {
    const HXValueBlock block = Vars::Read(fHandle, 152);
    // Only a block tagged 6 is read, as three doubles; any other tag gives (0, 0, 0). Each
    // component is truncated by the cast, so 200.9 becomes 200.
    if (block.tag != 6) return CRGBColor(0, 0, 0);
    double rgb[3];
    std::memcpy(rgb, block.payload, sizeof rgb);
    return CRGBColor(static_cast<uint8_t>(rgb[0]), static_cast<uint8_t>(rgb[1]), static_cast<uint8_t>(rgb[2]));
}
void KVLayerObj::SetVariable152(const CRGBColor& color) {
    HXValueBlock block{};
    // The components are stored as doubles, for example a red of 200 becomes 200.0, in a block
    // tagged 6.
    const double rgb[3] = {static_cast<double>(color.GetRed()), static_cast<double>(color.GetGreen()),
                           static_cast<double>(color.GetBlue())};
    std::memcpy(block.payload, rgb, sizeof rgb);
    block.tag = 6;
    Vars::Write(fHandle, 152, block);
}
int16_t KVLayerObj::GetVariable153() const { return Vars::ReadShort(fHandle, 153, 0); }
void KVLayerObj::SetVariable153(int16_t value) { Vars::WriteShort(fHandle, 153, value); }
int16_t KVLayerObj::GetVariable155() const { return Vars::ReadShort(fHandle, 155, 0); }
void KVLayerObj::SetVariable155(int32_t value) { Vars::WriteLong(fHandle, 155, value); }
TXString KVLayerObj::GetVariable159() const { return TextOf(Vars::Read(fHandle, 159)); }
void KVLayerObj::SetVariable159(const TXString& text) {
    HXValueBlock block{};
    unsigned char pascal[256];
    text.CopyToPascalString(pascal);
    SetValueBlockString(block, pascal);
    // This write goes by the slots route, while the other writes in this file use Vars' default
    // route.
    Vars::Write(fHandle, 159, block, Vars::ERoute::kSlots);
}

KVRectangle2D KVLayerObj::GetVariable590() const {
    const HXValueBlock block = Vars::Read(fHandle, 590);
    WorldRect box{-DBL_MAX, DBL_MAX, DBL_MAX, -DBL_MAX};
    // Only a block tagged 5 replaces the extreme default box.
    if (block.tag == 5) std::memcpy(&box, block.payload, sizeof box);
    return AsRectangle(box);
}

int16_t KVLayerObj::GetLayerValueOne() const { return HX_GetLayerValueOne(gCurrentHostCallback, fHandle); }
int16_t KVLayerObj::GetLayerValueTwo() const { return HX_GetLayerValueTwo(gCurrentHostCallback, fHandle); }
bool KVLayerObj::GetLayerOption(int16_t index, bool flag, bool extra) const {
    return HX_GetLayerOption(gCurrentHostCallback, fHandle, index, flag ? 1 : 0, extra ? 1 : 0) != 0;
}
void KVLayerObj::SetLayerOption(int16_t index, bool flag, bool extra) {
    HX_SetLayerOption(gCurrentHostCallback, fHandle, index, flag ? 1 : 0, extra ? 1 : 0);
}
KVPoint2D KVLayerObj::GetLayerPoint() const {
    // Both coordinates start as kUndefinedCoordinate, and they stay so if the host writes nothing.
    WorldPt point{Math::kUndefinedCoordinate, Math::kUndefinedCoordinate};
    HX_GetLayerPoint(gCurrentHostCallback, fHandle, &point);
    return KVPoint2D(point);
}
void KVLayerObj::SetLayerPoint(const KVPoint2D& point) { HX_SetLayerPoint(gCurrentHostCallback, fHandle, &point.GetWorldPt()); }
void KVLayerObj::SendLayerMatrixOne(const Math::KVTransformMatrix& matrix) {
    // The host receives the address of a local copy of the matrix in its host form.
    TransformMatrix copy = matrix.GetTransformMatrix();
    HX_SendLayerMatrixOne(gCurrentHostCallback, fHandle, &copy);
}
void KVLayerObj::SendLayerMatrixTwo(const Math::KVTransformMatrix& matrix) {
    TransformMatrix copy = matrix.GetTransformMatrix();
    HX_SendLayerMatrixTwo(gCurrentHostCallback, fHandle, &copy);
}
void KVLayerObj::SetLayerValue() { HX_SetLayerValue(gCurrentHostCallback, fHandle); }
// Each getter's code is paired with a setter's code: One reads with 1000 and writes with 1002, and
// Two reads with 1001 and writes with 1003.
double KVLayerObj::GetLayerDoubleOne() const { return RequestDouble(fHandle, 1000); }
void KVLayerObj::SetLayerDoubleOne(double value) { SendDouble(fHandle, 1002, value); }
double KVLayerObj::GetLayerDoubleTwo() const { return RequestDouble(fHandle, 1001); }
void KVLayerObj::SetLayerDoubleTwo(double value) { SendDouble(fHandle, 1003, value); }

int32_t KVLayerObj::GetLayerObjectIndex(int64_t first, int64_t second) const {
    // Returns 0 when the SDK finds no object for `first` and `second`.
    QNObjectHandle object = gSDK->LayerQuery1420(fHandle, first, second);
    return object ? gSDK->GetInternalIndex(object) : 0;
}

bool KVLayerObj::GetProgramVariable11() {
    // Program variable 11 is read as a single byte, and any non-zero byte means true. Program
    // variable 506 below is read as an int16_t. Neither depends on a layer.
    uint8_t value = 0;
    HX_GetProgramVariable(gCurrentHostCallback, 11, &value);
    return value != 0;
}
void KVLayerObj::SetProgramVariable11(bool value) {
    const uint8_t byte = value ? 1 : 0;
    HX_SetProgramVariable(gCurrentHostCallback, 11, &byte);
}
int16_t KVLayerObj::GetProgramVariable506() {
    int16_t value = 0;
    HX_GetProgramVariable(gCurrentHostCallback, 506, &value);
    return value;
}
void KVLayerObj::SetProgramVariable506(int16_t value) { HX_SetProgramVariable(gCurrentHostCallback, 506, &value); }

}  // namespace KVFC::KVObjects
