// CDrawProvider: the tool feedback drawing provider that the tool event sink hands its draw
// handler. It draws lines, rectangles and arcs through the host, and a path of corner, curve,
// smooth and fillet vertices that it flattens into host lines itself (quadratic curves and fillet
// arcs by repeated bisection), optionally carried into 3D by a transform.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/math/KVArc2D.h"
#include "foundation/math/KVLine2D.h"
#include "foundation/math/KVLine3D.h"
#include "foundation/math/KVPoint2D.h"
#include "foundation/math/KVRectangle2D.h"
#include "foundation/math/KVTransformMatrix.h"

namespace KVFC::PluginSupport {

// A vertex of the drawing path.
struct SToolPathVertex {
    int32_t kind;       // 0 corner, 1 curve control, 2 smooth curve, 3 fillet
    int32_t addedKind;  // the kind it was added with
    Math::KVPoint2D point;
    Math::KVPoint2D secondPoint;
    double radius;  // fillet vertices
};

class IToolDrawProvider {
public:
    virtual ~IToolDrawProvider() = default;
    virtual uint64_t GetDrawInfoOne() = 0;
    virtual uint64_t GetDrawInfoTwo() = 0;
    virtual uint64_t GetDrawInfoThree() = 0;
    virtual void DrawLine(const Math::KVLine2D& line) = 0;
    virtual void DrawLine3D(const Math::KVLine3D& line) = 0;
    virtual void DrawRect(const Math::KVRectangle2D& rect) = 0;
    virtual void DrawArc(const Math::KVArc2D& arc) = 0;
    virtual void DrawInRect(const Math::KVRectangle2D& rect) = 0;
    virtual void ClearPath() = 0;
    virtual void AddCornerVertex(const Math::KVPoint2D& point) = 0;
    virtual void AddCurveVertex(const Math::KVPoint2D& point) = 0;
    virtual void AddSmoothVertex(const Math::KVPoint2D& point) = 0;
    virtual void AddFilletVertex(const Math::KVPoint2D& point, double radius) = 0;
    virtual void DrawPath3D(const Math::KVTransformMatrix& matrix) = 0;
    virtual void DrawPath() = 0;
    virtual void SetDrawFlag(uint64_t value, bool flag) = 0;
    virtual void SendDrawCommandB(uint64_t value) = 0;
    virtual void SendDrawCommandA(uint8_t value) = 0;
    virtual void SetPreviewLineWeight(int16_t weight) = 0;
    virtual void SetProgramVariable250(int16_t value) = 0;
};

class CDrawProvider : public IToolDrawProvider {
public:
    CDrawProvider();

    uint64_t GetDrawInfoOne() override;
    uint64_t GetDrawInfoTwo() override;
    uint64_t GetDrawInfoThree() override;
    void DrawLine(const Math::KVLine2D& line) override;
    void DrawLine3D(const Math::KVLine3D& line) override;
    void DrawRect(const Math::KVRectangle2D& rect) override;
    // The arc's circle box (top, left, bottom, right), its start angle and sweep in degrees.
    void DrawArc(const Math::KVArc2D& arc) override;
    void DrawInRect(const Math::KVRectangle2D& rect) override;
    void ClearPath() override { fPath.clear(); }
    void AddCornerVertex(const Math::KVPoint2D& point) override { AddVertex(0, point, 0.0); }
    void AddCurveVertex(const Math::KVPoint2D& point) override { AddVertex(1, point, 0.0); }
    void AddSmoothVertex(const Math::KVPoint2D& point) override { AddVertex(2, point, 0.0); }
    void AddFilletVertex(const Math::KVPoint2D& point, double radius) override { AddVertex(3, point, radius); }
    void DrawPath3D(const Math::KVTransformMatrix& matrix) override;
    void DrawPath() override;
    void SetDrawFlag(uint64_t value, bool flag) override;
    void SendDrawCommandB(uint64_t value) override;
    void SendDrawCommandA(uint8_t value) override;
    // 0 takes the active class's weight when its attributes are used at creation, else the
    // document's; a weight above 1 becomes program variable 251, anything else sets nothing.
    void SetPreviewLineWeight(int16_t weight) override;
    void SetProgramVariable250(int16_t value) override;

    // An arc of `sweep` degrees from `startAngle` (0 points up, angles run clockwise), its
    // interior flattened by bisection, joined from the pen.
    void DrawArcFromAngles(const Math::KVPoint2D& centre, double radius, double startAngle, double sweep);
    // A fillet already computed: its two tangent points, centre, start and sweep.
    void DrawFillet(const Math::KVPoint2D& first, const Math::KVPoint2D& second, const Math::KVPoint2D& centre,
                    double startAngle, double sweep);

    const std::vector<SToolPathVertex>& GetPath() const { return fPath; }

private:
    void AddVertex(int32_t kind, const Math::KVPoint2D& point, double radius);
    void DrawThePath();
    void DrawVertex(const SToolPathVertex& previous, const SToolPathVertex& vertex, const SToolPathVertex& next);
    void DrawCurve(const Math::KVPoint2D& start, const Math::KVPoint2D& control, const Math::KVPoint2D& end,
                   int depth);
    void DrawFilletCorner(const Math::KVPoint2D& start, const Math::KVPoint2D& corner, const Math::KVPoint2D& end,
                          double radius);
    void DrawArcInterior(const Math::KVPoint2D& centre, double radius, double start, double end, int depth);
    // Every segment of the path: from the pen to `to`, in 2D or through the transform.
    void SegmentTo(const Math::KVPoint2D& to);

    std::vector<SToolPathVertex> fPath;
    Math::KVPoint2D fPen;
    uint8_t fTransformed = 0;
    Math::KVTransformMatrix fTransform;
};

}  // namespace KVFC::PluginSupport
