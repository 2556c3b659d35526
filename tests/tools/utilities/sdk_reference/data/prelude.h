// Stand-ins for the SDK's own declarations, so that the fixture header compiles on its own.
#pragma once
#include <cstddef>
#include <cstdint>
#define KCOM_CALLTYPE
#define DYNAMIC_ATTRIBUTE
class IKVUnknown {};
class TXString {
public:
    TXString(const char*) {}
};
typedef int32_t Sint32;
typedef uint32_t Uint32;
typedef int16_t Sint16;
typedef uint16_t Uint16;
typedef int8_t Sint8;
typedef uint8_t Uint8;
typedef unsigned char Byte;
typedef double double_param;
typedef double WorldCoord;
typedef short ViewCoord;
typedef void* HXHandle;
typedef void* QNObjectHandle;
typedef unsigned char Boolean;
struct WorldPt {};
struct WorldPt3 {};
struct Vector {};
struct TransformMatrix {};
enum MeshErrorType { kMeshOk };
enum EFolderSpecifier { kFolderNone };
