// Further shapes of SDK headers: comments of every form, forward declarations, enumerations,
// statics and using declarations around a file-level class, a const method, an array parameter
// and a parameter list of "void".
#pragma once

/** The header's
    documentation. */
namespace Korvane {
using namespace std;
}

struct SShapeRecord;
enum EShapeKind { kShapeNone, kShapeBox };
static const int kShapeLimit = 8;

class ISDKShapes : public IKVUnknown {
public:
    virtual void KCOM_CALLTYPE Empty(void) = 0;  // no parameters
    /* one line */ virtual Sint32 KCOM_CALLTYPE Sum(Sint32 a, Sint32 b, Sint32 c = 0) const = 0;
    virtual void KCOM_CALLTYPE Label(char name[8]) = 0;
    virtual bool KCOM_CALLTYPE Shape(EShapeKind kind, const SShapeRecord* record) = 0;
};
