// KVWallObj: the wrapper of the host's straight (type 68) and round (type 89) walls: creation,
// end points, arc, heights, thickness, components and breaks, and the geometry derived from them
// (path, footprint, outlines, elevation profile, largest polygon) with the operations that make
// the top or bottom edge follow a 3D profile. Breaks are read by enumeration into typed records
// handed to an IWallBreakListener. Like every wrapper it does not own its wall.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/math/KVArc2D.h"
#include "foundation/math/KVLine2D.h"
#include "foundation/math/KVPolygon2D.h"
#include "foundation/math/KVPolygon3D.h"
#include "foundation/math/KVTransformMatrix.h"
#include "foundation/objects/KVObject.h"
#include "foundation/tools/CRGBColor.h"

namespace KVFC::KVObjects {

constexpr int16_t kHostWall = 68;
constexpr int16_t kHostRoundWall = 89;

// Break kinds, the host's codes.
constexpr int16_t kWallSymbolBreak = 1;
constexpr int16_t kWallKind2Break = 2;
constexpr int16_t kWallPeakBreak = 3;
constexpr int16_t kWallKind4Break = 4;

// The host's data block of a symbol break: the inserted object's handle, then its mirror flag.
struct SymbolBreakType {
    QNObjectHandle object;
    uint8_t mirrored;
    uint8_t reserved[23];
};
static_assert(sizeof(SymbolBreakType) == 32);

// Every break record: the host's index, the offset along the wall, then the kind's data block.
template <size_t kDataSize>
struct KVWallBreakRecord {
    int64_t index;
    double offset;
    uint8_t data[kDataSize];
};

struct KVWallSymbolBreak : KVWallBreakRecord<32> {
    KVWallSymbolBreak();  // only the last 8 data bytes are set (0)
    QNObjectHandle GetObject() const;
    void SetObject(QNObjectHandle object);
    bool IsMirrored() const { return data[8] != 0; }
    void SetMirrored(bool mirrored) { data[8] = mirrored ? 1 : 0; }
};
struct KVWallKind2Break : KVWallBreakRecord<24> {
    KVWallKind2Break();  // only the last 8 data bytes are set (0)
};
struct KVWallKind4Break : KVWallBreakRecord<32> {
    KVWallKind4Break();  // only the last 8 data bytes are set (0)
    double GetFirstValue() const;
    double GetSecondValue() const;
};
// A peak of the top (flag true) or bottom edge at a height.
struct KVWallPeakBreak : KVWallBreakRecord<16> {
    double GetHeight() const;
    void SetHeight(double height);
    bool IsTopPeak() const { return data[8] != 0; }
    void SetTopPeak(bool top) { data[8] = top ? 1 : 0; }
};

class IWallBreakListener {
public:
    virtual ~IWallBreakListener() = default;
    virtual void OnSymbolBreak(const KVWallSymbolBreak&) {}
    virtual void OnKind2Break(const KVWallKind2Break&) {}
    virtual void OnKind4Break(const KVWallKind4Break&) {}
    virtual void OnPeakBreak(const KVWallPeakBreak&) {}
};

// Collects the breaks into the vectors whose pointers are set; it owns none of them.
class KVWallDefaultBreakEnumerator : public IWallBreakListener {
public:
    std::vector<KVWallSymbolBreak>* symbolBreaks = nullptr;
    std::vector<KVWallKind2Break>* kind2Breaks = nullptr;
    std::vector<KVWallKind4Break>* kind4Breaks = nullptr;
    std::vector<KVWallPeakBreak>* peakBreaks = nullptr;

    void OnSymbolBreak(const KVWallSymbolBreak& b) override;
    void OnKind2Break(const KVWallKind2Break& b) override;
    void OnKind4Break(const KVWallKind4Break& b) override;
    void OnPeakBreak(const KVWallPeakBreak& b) override;
};

// The callback of the host's break enumeration (selector 191): builds the record of the kind and
// hands it to the listener in the context. Answers false; when the listener throws, true (the
// host stops the walk), and the exception is kept for EnumerateBreaks to throw again once the
// host has returned. Nothing leaves it.
uint8_t WallBreakDispatch(uint64_t wall, int32_t index, double offset, int32_t kind, void* data, uint64_t,
                          void* context) noexcept;

// One wall component.
struct KVWallComponent {
    uint8_t name[64] = {};
    double width = 0.0;
    int32_t classIndex = 0;
    uint8_t useFillClassAttributes = 0;
    int32_t fill = 0;
    Tools::CRGBColor fillForeground, fillBackground;
    uint8_t leftUsePenClassAttributes = 0, leftPenStyle = 0, leftPenWeight = 0;
    Tools::CRGBColor leftPenForeground, leftPenBackground;
    uint8_t rightUsePenClassAttributes = 0, rightPenStyle = 0, rightPenWeight = 0;
    Tools::CRGBColor rightPenForeground, rightPenBackground;
};

class KVWallObj : public KVObject {
public:
    KVWallObj(const Math::KVPoint2D& start, const Math::KVPoint2D& end, double thickness);
    KVWallObj(const Math::KVLine2D& line, double thickness);
    // A round wall through the three points.
    KVWallObj(const Math::KVPoint2D& start, const Math::KVPoint2D& middle, const Math::KVPoint2D& end,
              double thickness);
    KVWallObj(const Math::KVArc2D& arc, double thickness);
    explicit KVWallObj(QNObjectHandle handle) : KVObject(handle) {}
    KVWallObj(const KVWallObj& other) = default;
    KVWallObj& operator=(const KVWallObj& other) = default;
    ~KVWallObj() override;

    static bool IsWallObject(QNObjectHandle handle);
    static bool IsRoundWall(QNObjectHandle handle);
    bool IsRoundWall() const { return IsRoundWall(fHandle); }

    // ---- geometry ----
    Math::KVPoint2D GetStartPoint() const;
    Math::KVPoint2D GetEndPoint() const;
    void GetEndPoints(Math::KVPoint2D& start, Math::KVPoint2D& end) const;
    Math::KVLine2D GetLine() const;
    // The round wall's arc; with followDirection it runs from the wall's start to its end.
    void GetArc(Math::KVArc2D& arc, bool followDirection) const;
    bool IsArcForward() const;
    double GetThickness() const;
    void GetHeights(double& startTop, double& startBottom, double& endTop, double& endBottom) const;
    void SetHeights(double startTop, double startBottom, double endTop, double endBottom);
    double GetStartTopHeight() const;
    double GetStartBottomHeight() const;
    // The host's answer whether a break lies at the offset, widened.
    int16_t GetBreakAtOffset(double offset) const;
    void SetWallOption(uint64_t value);
    void SendWallRequest();

    // ---- components (16-bit indexes, passed through) ----
    int16_t GetComponentCount() const;
    void GetComponent(int16_t index, KVWallComponent& component) const;
    bool SetComponent(int16_t index, const KVWallComponent& component);
    bool InsertComponent(int16_t index, const KVWallComponent& component);
    bool DeleteComponent(int16_t index);

    // ---- breaks ----
    // Throws what the listener threw, after the host's walk has stopped.
    void EnumerateBreaks(IWallBreakListener& listener) const;
    void GetSymbolBreaks(std::vector<KVWallSymbolBreak>& breaks) const;
    void GetKind2Breaks(std::vector<KVWallKind2Break>& breaks) const;
    void GetKind4Breaks(std::vector<KVWallKind4Break>& breaks) const;
    void GetPeakBreaks(std::vector<KVWallPeakBreak>& breaks) const;
    // The host's new index; the record's own index is not used.
    int64_t AddSymbolBreak(const KVWallSymbolBreak& b);
    int64_t AddKind2Break(const KVWallKind2Break& b);
    int64_t AddKind4Break(const KVWallKind4Break& b);
    int64_t AddPeakBreak(const KVWallPeakBreak& b);
    // Replace the break of the record's index.
    void SetSymbolBreak(const KVWallSymbolBreak& b);
    void SetKind2Break(const KVWallKind2Break& b);
    void SetKind4Break(const KVWallKind4Break& b);
    void SetPeakBreak(const KVWallPeakBreak& b);
    void DeleteBreak(int16_t index);
    // The first symbol break holding the object; false (and `found` untouched) when none.
    bool FindSymbolBreak(QNObjectHandle object, KVWallSymbolBreak& found) const;

    // ---- derived geometry ----
    // The centre line: a straight wall's two ends, a round wall's arc through a host polygon; open.
    void GetPathPolygon(Math::KVPolygon2D& path) const;
    // A straight wall's plan footprint from its body members; nothing for a round wall or when no
    // member qualifies at an end.
    void GetFootprint(Math::KVPolygon2D& footprint) const;
    // The outer polygons of the wall's members, nested containers walked through their matrices;
    // a polygon inside another is dropped.
    void GetOutlinePolygons(std::vector<Math::KVPolygon2D>& outlines) const;
    // The elevation: x the offset along the wall, y the height above the base.
    void GetProfilePolygon(Math::KVPolygon2D& profile, bool useKind4Breaks) const;
    // A copy of the largest polygon of the wall's body without its symbol breaks, in the wall's
    // container; the wall itself keeps its fill, breaks and inserted objects. Null when none.
    QNObjectHandle ExtractLargestPolygon() const;
    void SetTopProfile(const Math::KVPolygon3D& profile);
    void SetBottomProfile(const Math::KVPolygon3D& profile, bool moveTop);
    bool IsProfileOnWall(Math::KVPolygon3D& profile, double tolerance) const;
    bool FitProfileToWall(Math::KVPolygon3D& profile, double tolerance) const;
    // The peak test for one candidate: skip it, or clamp it to a height beside the other edge.
    void CheckTopPeak(double offset, double height, double previous, double length,
                      const std::vector<KVWallPeakBreak>& peaks, bool& skip, bool& clamp, double& clamped) const;
    void CheckBottomPeak(double offset, double height, double previous, double length,
                         const std::vector<KVWallPeakBreak>& peaks, bool& skip, bool& clamp, double& clamped) const;

private:
    double GetLength() const;
    void SetProfile(const Math::KVPolygon3D& profile, bool top, bool moveOther);
    void CheckPeak(bool top, double offset, double height, double previous, double length,
                   const std::vector<KVWallPeakBreak>& peaks, bool& skip, bool& clamp, double& clamped) const;
    bool TestProfile(Math::KVPolygon3D& profile, double tolerance, bool fit) const;
};

}  // namespace KVFC::KVObjects
