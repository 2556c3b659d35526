// A well-formed SDK interface header of the shape the reference reads: two interface classes in
// nested namespaces, covering the C# type table, out and const parameters, defaults of every form,
// unnamed parameters, names that are C# keywords, and void and pointer returns.
#pragma once

namespace Korvane {
namespace Fixture {

class IFixtureHelper;

struct SFixtureRecord;

class DYNAMIC_ATTRIBUTE IFixture : public IKVUnknown {
public:
    // Puts everything back.
    virtual void KCOM_CALLTYPE Reset() = 0;
    virtual Sint32 KCOM_CALLTYPE Count(Sint32& out, const TXString& name = "Zürich") const = 0;
    virtual bool KCOM_CALLTYPE Find(const WorldPt& point, WorldPt3* found, short flags = (short)-1) = 0;
    virtual void* KCOM_CALLTYPE Data(void) = 0;  /* a pointer to void */
    virtual double KCOM_CALLTYPE Measure(double_param x, Uint32 object, TXString& lock, short in, unsigned char out) = 0;
    virtual TXString& KCOM_CALLTYPE Name(Sint32) = 0;
    virtual HXHandle KCOM_CALLTYPE Handle(QNObjectHandle h, MeshErrorType* error, char* text, unsigned char* bytes) = 0;
    virtual void KCOM_CALLTYPE Keywords(Sint32 params, bool checked, TransformMatrix& matrix, const void* data) = 0;
    virtual Boolean KCOM_CALLTYPE Flags(Uint16 a, Sint16 b, Sint8 c, Uint8 d, size_t e, ViewCoord f, WorldCoord g,
                                        Vector v, EFolderSpecifier s, unsigned short u, Byte y) = 0;
    virtual IFixtureHelper* KCOM_CALLTYPE Helper(SFixtureRecord& record, const char* label = "a\"b") = 0;
    virtual void KCOM_CALLTYPE Reference(WorldPt& corner) = 0;
};

class IFixtureHelper : public IKVUnknown {
public:
    virtual Sint32 KCOM_CALLTYPE Help(Sint32 topic) = 0;
};

}  // namespace Fixture
}  // namespace Korvane
