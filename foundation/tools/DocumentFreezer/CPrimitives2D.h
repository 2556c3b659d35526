// The freezer's primitives of 2D leaf objects and of record formats and records: 2D loci, lines,
// polygons and polylines, formats with their field defaults, records with their values.
#pragma once

#include <cstdint>
#include <map>

#include "foundation/math/KVPoint2D.h"
#include "foundation/math/KVPolygon2D.h"
#include "foundation/tools/DocumentFreezer/CPrimitive.h"

namespace KVFC::Tools::DocumentFreezer {

// Field names ordered ignoring case.
struct SNoCaseLess {
    bool operator()(const TXString& a, const TXString& b) const { return a.CompareNoCase(b.GetCharPtr()) < 0; }
};
// Field name -> value; of two names equal ignoring case the first one stays.
using TParameterMap = std::map<TXString, TXString, SNoCaseLess>;

// "Lc2D": sections, the point.
class CPrimitiveLocus2D : public CPrimitive {
public:
    explicit CPrimitiveLocus2D(QNObjectHandle object);
    ~CPrimitiveLocus2D() override = default;
    bool Freeze(ITextFile* stream, int32_t level) override;
    bool Assert(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter) override;

private:
    Math::KVPoint2D fPt;
};

// "Ln2D": sections, both end points.
class CPrimitiveLine : public CPrimitive {
public:
    explicit CPrimitiveLine(QNObjectHandle object);
    ~CPrimitiveLine() override = default;
    bool Freeze(ITextFile* stream, int32_t level) override;
    bool Assert(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter) override;

private:
    Math::KVPoint2D fPt1;
    Math::KVPoint2D fPt2;
};

// "Pl2D": sections, the polyline flag, the closed flag and the vertices (a polyline's with their
// type and visibility).
class CPrimitivePolygon2D : public CPrimitive {
public:
    CPrimitivePolygon2D(QNObjectHandle object, bool isPolyline);
    ~CPrimitivePolygon2D() override = default;
    bool Freeze(ITextFile* stream, int32_t level) override;
    bool Assert(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter) override;

private:
    Math::KVPolygon2D fPoly2D;
    bool fIsPolyline;
};

// "Form": name, parametric and visible flags, the fields with their defaults in name order.
class CPrimitiveFormat : public CPrimitive {
public:
    explicit CPrimitiveFormat(QNObjectHandle object);
    ~CPrimitiveFormat() override = default;
    bool Freeze(ITextFile* stream, int32_t level) override;
    bool Assert(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter) override;

private:
    TXString fName;
    bool fIsParametric = false;
    bool fIsVisible = false;
    TParameterMap fParameters;
    bool fParametersRead = false;  // every default was read; a freeze fails otherwise
};

// "Rec": name, parametric flag, the fields with their values in name order.
class CPrimitiveRecord : public CPrimitive {
public:
    explicit CPrimitiveRecord(QNObjectHandle object);
    ~CPrimitiveRecord() override = default;
    bool Freeze(ITextFile* stream, int32_t level) override;
    bool Assert(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter) override;

private:
    TXString fRecordName;
    bool fIsParametric = false;
    TParameterMap fParameters;
    bool fParametersRead = false;  // every value was read; a freeze fails otherwise
};

}  // namespace KVFC::Tools::DocumentFreezer
