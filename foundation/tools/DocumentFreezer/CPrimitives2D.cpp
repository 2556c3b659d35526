/*
 * Writes and compares the blocks of 2D loci, lines, polygons and polylines, record formats and
 * records. Each constructor reads the object's values once, and both Freeze and Assert work from
 * those stored copies. Freeze writes a begin tag, then at level zero or below the block's items,
 * then the end tag, and stops at the first failed write. Assert reads the items back in the same
 * order and compares them, stopping at the first difference. Formats and records first gather
 * their fields into a TParameterMap, so both sides walk the fields in the same case-insensitive
 * name order.
 */
#include "foundation/tools/DocumentFreezer/CPrimitives2D.h"

#include "foundation/objects/KVLine2DObj.h"
#include "foundation/objects/KVLocus2DObj.h"
#include "foundation/objects/KVPolygon2DObj.h"
#include "foundation/objects/KVRecordFormatObj.h"
#include "foundation/objects/KVRecordObj.h"

namespace KVFC::Tools::DocumentFreezer {
namespace {

// False when a value could not be read: frozen empty, it would pass for the document's own.
template <class FieldList>
bool GatherParameters(const FieldList& fields, TParameterMap& parameters) {
    // The count is signed and each index is cast to size_t for the field calls. A failed read
    // returns at once and leaves the fields gathered so far in the map.
    const int64_t count = fields.GetFieldCount();
    for (int64_t i = 0; i < count; ++i) {
        const size_t index = static_cast<size_t>(i);
        TXString value;
        if (!fields.ReadFieldValue(index, value)) return false;
        // emplace leaves an existing entry in place, which is how a later name equal ignoring case
        // loses to the first.
        parameters.emplace(fields.GetFieldName(index), value);
    }
    return true;
}

// Writes the count, then name and value for each pair in map order. For example, fields "B"="1"
// and "a"="2" give 2, "a", "2", "B", "1".
bool FreezeParameters(ITextFile* stream, const TParameterMap& parameters) {
    if (!Items::WriteCount(stream, parameters.size())) return false;
    for (const auto& [name, value] : parameters)
        if (!Items::WriteText(stream, name) || !Items::WriteText(stream, value)) return false;
    return true;
}

bool AssertParameters(ITextFile* stream, const TParameterMap& parameters, const char* countMessage,
                      IDocumentFreezerAsserter* asserter) {
    // The expected count is the size of this primitive's own map, so fields dropped as case
    // duplicates are not counted on either side.
    if (!CPrimitive::AssertCount(stream, parameters.size(), countMessage, asserter, kUnitPrimitives2D, __LINE__)) return false;
    // Names and values are compared in the same map order that FreezeParameters wrote them.
    for (const auto& [name, value] : parameters)
        if (!CPrimitive::AssertString(stream, name, "paramName", asserter, kUnitPrimitives2D, __LINE__) ||
            !CPrimitive::AssertString(stream, value, "paramValue", asserter, kUnitPrimitives2D, __LINE__))
            return false;
    return true;
}

}  // namespace

// ---- 2D locus ------------------------------------------------------------------------------------

CPrimitiveLocus2D::CPrimitiveLocus2D(QNObjectHandle object)
    : CPrimitive(object), fPt(KVObjects::KVLocus2DObj(object).GetPosition()) {}

bool CPrimitiveLocus2D::Freeze(ITextFile* stream, int32_t level) {
    if (!Items::WriteBeginTag(stream, "Lc2D")) return false;
    // The || chain stops at the first failed write. At a level above zero only the two tags are
    // written.
    if (level <= 0 && (!FreezeAUX(stream, level) || !FreezeClass(stream, level) || !FreezeAttributes(stream, level) ||
                       !Items::WriteReal(stream, fPt.x) || !Items::WriteReal(stream, fPt.y)))
        return false;
    return Items::WriteEndTag(stream, "Lc2D");
}

bool CPrimitiveLocus2D::Assert(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter) {
    // The && chain must read items in exactly the order Freeze wrote them. The tags are compared
    // with their ":B" and ":E" suffixes.
    return AssertTag(stream, "Lc2D:B", asserter, kUnitPrimitives2D, __LINE__) && AssertAUX(stream, level, asserter) &&
           AssertClass(stream, level, asserter) && AssertAttributes(stream, level, asserter) &&
           AssertReal(stream, fPt.x, "fPt.x", asserter, kUnitPrimitives2D, __LINE__) &&
           AssertReal(stream, fPt.y, "fPt.y", asserter, kUnitPrimitives2D, __LINE__) &&
           AssertTag(stream, "Lc2D:E", asserter, kUnitPrimitives2D, __LINE__);
}

// ---- line ----------------------------------------------------------------------------------------

CPrimitiveLine::CPrimitiveLine(QNObjectHandle object) : CPrimitive(object) {
    // Both end points are taken once here. Later changes to the object are not seen by this
    // primitive.
    KVObjects::KVLine2DObj(object).GetLinePoints(fPt1, fPt2);
}

bool CPrimitiveLine::Freeze(ITextFile* stream, int32_t level) {
    if (!Items::WriteBeginTag(stream, "Ln2D")) return false;
    // The order is sections, then fPt1.x, fPt1.y, fPt2.x, fPt2.y. Assert below reads them in the
    // same order.
    if (level <= 0 && (!FreezeAUX(stream, level) || !FreezeClass(stream, level) || !FreezeAttributes(stream, level) ||
                       !Items::WriteReal(stream, fPt1.x) || !Items::WriteReal(stream, fPt1.y) ||
                       !Items::WriteReal(stream, fPt2.x) || !Items::WriteReal(stream, fPt2.y)))
        return false;
    return Items::WriteEndTag(stream, "Ln2D");
}

bool CPrimitiveLine::Assert(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter) {
    return AssertTag(stream, "Ln2D:B", asserter, kUnitPrimitives2D, __LINE__) && AssertAUX(stream, level, asserter) &&
           AssertClass(stream, level, asserter) && AssertAttributes(stream, level, asserter) &&
           AssertReal(stream, fPt1.x, "fPt1.x", asserter, kUnitPrimitives2D, __LINE__) &&
           AssertReal(stream, fPt1.y, "fPt1.y", asserter, kUnitPrimitives2D, __LINE__) &&
           AssertReal(stream, fPt2.x, "fPt2.x", asserter, kUnitPrimitives2D, __LINE__) &&
           AssertReal(stream, fPt2.y, "fPt2.y", asserter, kUnitPrimitives2D, __LINE__) &&
           AssertTag(stream, "Ln2D:E", asserter, kUnitPrimitives2D, __LINE__);
}

// ---- 2D polygon ----------------------------------------------------------------------------------

CPrimitivePolygon2D::CPrimitivePolygon2D(QNObjectHandle object, bool isPolyline)
    : CPrimitive(object), fIsPolyline(isPolyline) {
    // The polygon is copied at construction, so the vertex count stays fixed for both the write
    // and the loop below.
    KVObjects::KVPolygon2DObj(object).GetPolygon(fPoly2D);
}

bool CPrimitivePolygon2D::Freeze(ITextFile* stream, int32_t level) {
    if (!Items::WriteBeginTag(stream, "Pl2D")) return false;
    // The header items are the polyline flag, the closed flag and the vertex count, and they come
    // before any vertex.
    if (level <= 0) {
        if (!FreezeAUX(stream, level) || !FreezeClass(stream, level) || !FreezeAttributes(stream, level) ||
            !Items::WriteByte(stream, fIsPolyline ? 1 : 0) || !Items::WriteByte(stream, fPoly2D.IsClosed() ? 1 : 0) ||
            !Items::WriteCount(stream, fPoly2D.GetVertexCount()))
            return false;
        for (size_t i = 0; i < fPoly2D.GetVertexCount(); ++i) {
            const Math::KVPoint2D& point = fPoly2D.GetVertexPoint(i);
            if (!Items::WriteReal(stream, point.x) || !Items::WriteReal(stream, point.y)) return false;
            // Only polylines add a type and a visibility to each vertex. A three-vertex polyline
            // therefore writes three groups of real, real, short and byte after the count.
            if (fIsPolyline && (!Items::WriteShort(stream, static_cast<int16_t>(fPoly2D.GetVertexType(i))) ||
                                !Items::WriteByte(stream, fPoly2D.GetVertexVisible(i) ? 1 : 0)))
                return false;
        }
    }
    return Items::WriteEndTag(stream, "Pl2D");
}

bool CPrimitivePolygon2D::Assert(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter) {
    // The polyline flag is compared before any vertex is read. A file written for the other kind
    // fails there, before its vertices are read with the wrong layout.
    if (!AssertTag(stream, "Pl2D:B", asserter, kUnitPrimitives2D, __LINE__) || !AssertAUX(stream, level, asserter) ||
        !AssertClass(stream, level, asserter) || !AssertAttributes(stream, level, asserter) ||
        !AssertByte(stream, fIsPolyline ? 1 : 0, "fIsPolyline", asserter, kUnitPrimitives2D, __LINE__) ||
        !AssertByte(stream, fPoly2D.IsClosed() ? 1 : 0, "fPoly2D.IsClosed()", asserter, kUnitPrimitives2D, __LINE__) ||
        !AssertCount(stream, fPoly2D.GetVertexCount(), "Poly line vertex count doesn't match", asserter, kUnitPrimitives2D,
                     __LINE__))
        return false;
    for (size_t i = 0; i < fPoly2D.GetVertexCount(); ++i) {
        const Math::KVPoint2D& point = fPoly2D.GetVertexPoint(i);
        if (!AssertReal(stream, point.x, "vertexPt.x", asserter, kUnitPrimitives2D, __LINE__) ||
            !AssertReal(stream, point.y, "vertexPt.y", asserter, kUnitPrimitives2D, __LINE__))
            return false;
        // The vertex type is narrowed to int16_t just as in Freeze, so both sides compare the same
        // short.
        if (fIsPolyline &&
            (!AssertShort(stream, static_cast<int16_t>(fPoly2D.GetVertexType(i)), "vertexType", asserter, kUnitPrimitives2D,
                          __LINE__) ||
             !AssertByte(stream, fPoly2D.GetVertexVisible(i) ? 1 : 0, "vertexVisible", asserter, kUnitPrimitives2D, __LINE__)))
            return false;
    }
    return AssertTag(stream, "Pl2D:E", asserter, kUnitPrimitives2D, __LINE__);
}

// ---- record format -------------------------------------------------------------------------------

CPrimitiveFormat::CPrimitiveFormat(QNObjectHandle object) : CPrimitive(object) {
    const KVObjects::KVRecordFormatObj format(object);
    fName = format.GetFormatName();
    fIsParametric = format.IsParametric();
    fIsVisible = format.IsVisible();
    // This is false when any field value could not be read. The freeze then fails rather than
    // writing a partial field list.
    fParametersRead = GatherParameters(format, fParameters);
}

bool CPrimitiveFormat::Freeze(ITextFile* stream, int32_t level) {
    if (!Items::WriteBeginTag(stream, "Form")) return false;
    // A format block has no AUX, class or attribute sections. When fParametersRead is false, the
    // name and both flags are already written, no field is written, and the end tag is skipped.
    if (level <= 0 && (!Items::WriteText(stream, fName) || !Items::WriteByte(stream, fIsParametric ? 1 : 0) ||
                       !Items::WriteByte(stream, fIsVisible ? 1 : 0) || !fParametersRead ||
                       !FreezeParameters(stream, fParameters)))
        return false;
    return Items::WriteEndTag(stream, "Form");
}

// The level is not used here. The fields compared are whatever the constructor gathered, even when
// a read failed.
bool CPrimitiveFormat::Assert(ITextFile* stream, int32_t, IDocumentFreezerAsserter* asserter) {
    return AssertTag(stream, "Form:B", asserter, kUnitPrimitives2D, __LINE__) &&
           AssertString(stream, fName, "fName", asserter, kUnitPrimitives2D, __LINE__) &&
           AssertByte(stream, fIsParametric ? 1 : 0, "fIsParametric", asserter, kUnitPrimitives2D, __LINE__) &&
           AssertByte(stream, fIsVisible ? 1 : 0, "fIsVisible", asserter, kUnitPrimitives2D, __LINE__) &&
           AssertParameters(stream, fParameters, "Format parameters count doesn't match", asserter) &&
           AssertTag(stream, "Form:E", asserter, kUnitPrimitives2D, __LINE__);
}

// ---- record --------------------------------------------------------------------------------------

CPrimitiveRecord::CPrimitiveRecord(QNObjectHandle object) : CPrimitive(object) {
    const KVObjects::KVRecordObj record(object);
    fRecordName = record.GetRecordName();
    fIsParametric = record.IsParametric();
    // As for formats, a record with an unreadable value makes its Freeze fail.
    fParametersRead = GatherParameters(record, fParameters);
}

bool CPrimitiveRecord::Freeze(ITextFile* stream, int32_t level) {
    if (!Items::WriteBeginTag(stream, "Rec")) return false;
    // The record layout is the name, the parametric flag, then the field count and name/value
    // pairs. There is no visibility byte, unlike a format.
    if (level <= 0 && (!Items::WriteText(stream, fRecordName) || !Items::WriteByte(stream, fIsParametric ? 1 : 0) ||
                       !fParametersRead || !FreezeParameters(stream, fParameters)))
        return false;
    return Items::WriteEndTag(stream, "Rec");
}

bool CPrimitiveRecord::Assert(ITextFile* stream, int32_t, IDocumentFreezerAsserter* asserter) {
    // The read order mirrors Record Freeze: the tag, name, flag, fields, then the end tag.
    return AssertTag(stream, "Rec:B", asserter, kUnitPrimitives2D, __LINE__) &&
           AssertString(stream, fRecordName, "fRecordName", asserter, kUnitPrimitives2D, __LINE__) &&
           AssertByte(stream, fIsParametric ? 1 : 0, "fIsParametric", asserter, kUnitPrimitives2D, __LINE__) &&
           AssertParameters(stream, fParameters, "Record parameters count doesn't match", asserter) &&
           AssertTag(stream, "Rec:E", asserter, kUnitPrimitives2D, __LINE__);
}

}  // namespace KVFC::Tools::DocumentFreezer
