#include "foundation/math/KVTransformMatrix.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "foundation/math/DoublePair.h"
#include "foundation/math/MathUtils.h"
#include "sdk/TransformMatrixUtils.h"

namespace KVFC::Math {

namespace {

// The 3x3 part as rows and the offset, for the operations that work row by row.
struct Rows {
    KVPoint3D r[3];
    KVPoint3D offset;
};

Rows GetRows(const TransformMatrix& m) {
    return {{{m.a00, m.a01, m.a02}, {m.a10, m.a11, m.a12}, {m.a20, m.a21, m.a22}}, {m.xOff, m.yOff, m.zOff}};
}

void SetRows(TransformMatrix& m, const Rows& rows) {
    const KVPoint3D* r = rows.r;
    m = TransformMatrix{r[0].x, r[0].y, r[0].z, r[1].x, r[1].y, r[1].z, r[2].x, r[2].y, r[2].z,
                        rows.offset.x, rows.offset.y, rows.offset.z};
}

// The host records of points, made without touching the points' own conversion buffers.
WorldPt3 Record(const KVPoint3D& p) { return {p.x, p.y, p.z}; }
WorldPt Record(const KVPoint2D& p) { return {p.y, p.x}; }

// (x, y, z) times the 3x3 part, term by term as the SDK's TransformVector3D sums them.
inline void ApplyLinear(const TransformMatrix& m, double x, double y, double z, double& ox, double& oy, double& oz) {
    ox = x * m.a00 + y * m.a10 + z * m.a20;
    oy = x * m.a01 + y * m.a11 + z * m.a21;
    oz = x * m.a02 + y * m.a12 + z * m.a22;
}

// p R + offset, as the SDK's TransformPoint3D; `out` may be `p`.
inline void Apply(const TransformMatrix& m, const KVPoint3D& p, KVPoint3D& out) {
    double x, y, z;
    ApplyLinear(m, p.x, p.y, p.z, x, y, z);
    out.x = x + m.xOff;
    out.y = y + m.yOff;
    out.z = z + m.zOff;
}

// (p - offset) R^T, as the SDK's InverseTransformPoint3D; `out` may be `p`.
inline void ApplyTransposed(const TransformMatrix& m, const KVPoint3D& p, KVPoint3D& out) {
    const double dx = p.x - m.xOff, dy = p.y - m.yOff, dz = p.z - m.zOff;
    const double x = dx * m.a00 + dy * m.a01 + dz * m.a02;
    const double y = dx * m.a10 + dy * m.a11 + dz * m.a12;
    const double z = dx * m.a20 + dy * m.a21 + dz * m.a22;
    out.x = x;
    out.y = y;
    out.z = z;
}

// a, then b: each row of a goes through b as a vector, its offset as a point. `out` is neither.
inline void Multiply(const TransformMatrix& a, const TransformMatrix& b, TransformMatrix& out) {
    ApplyLinear(b, a.a00, a.a01, a.a02, out.a00, out.a01, out.a02);
    ApplyLinear(b, a.a10, a.a11, a.a12, out.a10, out.a11, out.a12);
    ApplyLinear(b, a.a20, a.a21, a.a22, out.a20, out.a21, out.a22);
    ApplyLinear(b, a.xOff, a.yOff, a.zOff, out.xOff, out.yOff, out.zOff);
    out.xOff = out.xOff + b.xOff;
    out.yOff = out.yOff + b.yOff;
    out.zOff = out.zOff + b.zOff;
}

// fl(a / b) >= c for a >= 0, b > 0 and 0 < c < 1. Products decide the clear cases (the margin of
// 1e-12 is far beyond their rounding, and b is a normal number so that c b does not underflow);
// the division decides the rest.
inline bool IsRatioAtLeast(double a, double b, double c) {
    if (b > 1e-290) {
        const double bound = c * b;
        if (a > bound * (1.0 + 1e-12)) return true;
        if (a < bound * (1.0 - 1e-12)) return false;
    }
    return a / b >= c;
}

// A determinant's terms summed apart by sign, each sum in the order the terms are added, both
// starting at +0.
struct SignedSums {
    double positive, negative;

    // The sums of the first term, without adding it to +0: +0 + t is t but for t = -0, which
    // goes to the negative side and leaves it at -0 instead of +0. Neither the later sums nor
    // positive + negative and positive - negative can tell the two zeros apart (a zero there
    // meets a nonzero value or +0, or gives the zero it would have given), so the answers are
    // those of adding to +0.
    explicit SignedSums(double first) : positive(first > 0.0 ? first : 0.0), negative(first > 0.0 ? 0.0 : first) {}

    void Add(double term) {
        if (term > 0.0) positive += term;
        else negative += term;
    }
};

// Whether a determinant is clearly regular: its sums' magnitude is normal and |det| is above
// 2e-8 of it. The sums in the singularity test's order then give a ratio of at least 1e-8 too:
// the two orders differ only in which of the last two terms is added first, which moves each
// sum by a few units in the last place of the magnitude, far less than the factor of 2.
inline bool IsClearlyRegular(double det, double magnitude) {
    return (magnitude > 1e-290) & (std::fabs(det) > magnitude * 2e-8);
}

// Values i and i + 1 of the matrix in its memory order (a00 a01 a02 a10 ... a22 xOff yOff zOff).
inline Pair LoadPair(const TransformMatrix& m, size_t i) {
    static_assert(sizeof(TransformMatrix) == 12 * sizeof(double));
    return Math::LoadPair(reinterpret_cast<const char*>(&m) + i * sizeof(double));
}

// The inverse of m into out (which may be m). A singular m (|det| below 1e-8 of the sum of its
// terms' magnitudes) answers false and gives its 3x3 part transposed, its offset kept.
// Inlined into its two callers: the inverse is written once, straight into its place.
[[gnu::always_inline]] inline bool InvertInto(const TransformMatrix& m, TransformMatrix& out) {
    // The rows' values in pairs: a00 a01 | a01 a02 | a02 a10 | a10 a11 | ... | a22 xOff, read
    // from m itself (out is written only at the end, so it may be m).
    const Pair p0 = LoadPair(m, 0), p1 = LoadPair(m, 1), p2 = LoadPair(m, 2);
    const Pair p3 = LoadPair(m, 3), p4 = LoadPair(m, 4), p5 = LoadPair(m, 5);
    const Pair p6 = LoadPair(m, 6), p7 = LoadPair(m, 7), p8 = LoadPair(m, 8);
    const Pair a21a20 = Firsts(p7, p6);
    // The six terms of the determinant, two at a time:
    // a00 a11 a22, a01 a12 a20 | a02 a10 a21, -a02 a11 a20 | -a00 a12 a21, -a01 a10 a22.
    const Pair t01 = p0 * p4 * Firsts(p8, p6);
    const Pair t23 = Pair{m.a02, -m.a02} * p3 * a21a20;
    const Pair t45 = -p0 * Firsts(p5, p3) * p7;
    // The SDK's matrix inversion adds the terms in their given order but for the last two, which
    // it adds the other way round; its determinant is the one divided by. The singularity test
    // takes them all in their given order, but only where the SDK's sums leave it in doubt.
    SignedSums head(t01[0]);
    head.Add(t01[1]);
    head.Add(t23[0]);
    head.Add(t23[1]);
    SignedSums swapped = head;
    swapped.Add(t45[1]);
    swapped.Add(t45[0]);
    const double det = swapped.positive + swapped.negative;
    if (!IsClearlyRegular(det, swapped.positive - swapped.negative)) {
        SignedSums given = head;
        given.Add(t45[0]);
        given.Add(t45[1]);
        const double magnitude = given.positive - given.negative;
        // Relative only: the ratio does not change when the matrix is scaled, so small but
        // regular matrices (a uniform scale of 0.001) invert.
        if (magnitude == 0.0 || !IsRatioAtLeast(std::fabs(given.positive + given.negative), magnitude, 1e-8)) {
            out = TransformMatrix{m.a00, m.a10, m.a20, m.a01, m.a11, m.a21,
                                  m.a02, m.a12, m.a22, m.xOff, m.yOff, m.zOff};
            return false;
        }
    }
    const Pair dets = {det, det};
    // The adjugate over the determinant, then the offset carried back; the same terms in the
    // same order as the SDK's matrix inversion, so the answers are the same to the bit. Pairs
    // in the order of the result: r00 r01 | r02 r10 | r11 r12 | r20 r21, and r22:
    // r00 = (a11 a22 - a12 a21) / det, r01 = (a02 a21 - a01 a22) / det and so on.
    const Pair r0 = (Firsts(p4, p2) * Firsts(p8, p7) - Firsts(p5, p1) * p7) / dets;
    const Pair r1 = (Firsts(p1, p5) * p5 - p2 * Firsts(p4, p8)) / dets;
    const Pair r2 = (Firsts(p0, p2) * Firsts(p8, p3) - Firsts(p2, p0) * Firsts(p6, p5)) / dets;
    const Pair r3 = (Firsts(p3, p1) * a21a20 - Firsts(p4, p0) * p6) / dets;
    const double r22 = (m.a00 * m.a11 - m.a01 * m.a10) / det;
    // -(x r0j + y r1j + z r2j) for columns 0 and 1 side by side, then column 2.
    const double x = m.xOff, y = m.yOff, z = m.zOff;
    const Pair offset01 = -(Pair{x, x} * r0 + Pair{y, y} * Firsts(Seconds(r1, r1), r2) + Pair{z, z} * r3);
    const double zOff = -(x * r1[0] + y * r2[1] + z * r22);
    out = TransformMatrix{r0[0], r0[1], r1[0], r1[1], r2[0], r2[1], r3[0], r3[1], r22, offset01[0], offset01[1], zOff};
    return true;
}

// The rotation of a vector's two coordinates (a, b) by the angle: (a cos - b sin, a sin + b cos).
void Turn(double& a, double& b, double s, double k) {
    const double na = a * k - b * s;
    const double nb = a * s + b * k;
    a = na;
    b = nb;
}

}  // namespace

KVTransformMatrix::KVTransformMatrix() { FillIdentityMatrix(fMatrix); }

KVTransformMatrix::KVTransformMatrix(const TransformMatrix& matrix) : fMatrix(matrix) {}

KVTransformMatrix::KVTransformMatrix(const KVPoint3D& offset) { SetTranslation(offset); }

KVTransformMatrix::KVTransformMatrix(double sx, double sy, double sz) { SetScale(sx, sy, sz); }

KVTransformMatrix::KVTransformMatrix(const KVPoint3D& u, const KVPoint3D& v, const KVPoint3D& w, bool asColumns) {
    SetAxes(u, v, w, asColumns);
}

KVTransformMatrix::KVTransformMatrix(const KVPoint3D& u, const KVPoint3D& v, const KVPoint3D& w,
                                     const KVPoint3D& offset, bool asColumns) {
    SetAxes(u, v, w, offset, asColumns);
}

void KVTransformMatrix::SetAxes(const KVPoint3D& u, const KVPoint3D& v, const KVPoint3D& w, bool asColumns) {
    SetAxes(u, v, w, KVPoint3D(), asColumns);
}

void KVTransformMatrix::SetAxes(const KVPoint3D& u, const KVPoint3D& v, const KVPoint3D& w, const KVPoint3D& offset,
                                bool asColumns) {
    if (asColumns) {
        fMatrix = TransformMatrix{u.x, v.x, w.x, u.y, v.y, w.y, u.z, v.z, w.z, offset.x, offset.y, offset.z};
    } else {
        SetRows(fMatrix, Rows{{u, v, w}, offset});
    }
}

void KVTransformMatrix::SetIdentity() { FillIdentityMatrix(fMatrix); }

void KVTransformMatrix::SetTranslation(const KVPoint3D& offset) {
    SetIdentity();
    SetOffset(offset);
}

void KVTransformMatrix::SetScale(double sx, double sy, double sz) {
    fMatrix = TransformMatrix{sx, 0, 0, 0, sy, 0, 0, 0, sz, 0, 0, 0};
}

KVPoint3D KVTransformMatrix::GetXAxis() const { return {fMatrix.a00, fMatrix.a01, fMatrix.a02}; }
KVPoint3D KVTransformMatrix::GetYAxis() const { return {fMatrix.a10, fMatrix.a11, fMatrix.a12}; }
KVPoint3D KVTransformMatrix::GetZAxis() const { return {fMatrix.a20, fMatrix.a21, fMatrix.a22}; }
void KVTransformMatrix::SetXAxis(const KVPoint3D& axis) { SetXAxis(axis.x, axis.y, axis.z); }
void KVTransformMatrix::SetYAxis(const KVPoint3D& axis) { SetYAxis(axis.x, axis.y, axis.z); }
void KVTransformMatrix::SetZAxis(const KVPoint3D& axis) { SetZAxis(axis.x, axis.y, axis.z); }

void KVTransformMatrix::SetXAxis(double x, double y, double z) {
    fMatrix.a00 = x;
    fMatrix.a01 = y;
    fMatrix.a02 = z;
}

void KVTransformMatrix::SetYAxis(double x, double y, double z) {
    fMatrix.a10 = x;
    fMatrix.a11 = y;
    fMatrix.a12 = z;
}

void KVTransformMatrix::SetZAxis(double x, double y, double z) {
    fMatrix.a20 = x;
    fMatrix.a21 = y;
    fMatrix.a22 = z;
}

KVPoint3D KVTransformMatrix::GetOffset() const { return {fMatrix.xOff, fMatrix.yOff, fMatrix.zOff}; }
void KVTransformMatrix::SetOffset(const KVPoint3D& offset) { SetOffset(offset.x, offset.y, offset.z); }

void KVTransformMatrix::SetOffset(double x, double y, double z) {
    fMatrix.xOff = x;
    fMatrix.yOff = y;
    fMatrix.zOff = z;
}

KVPoint3D KVTransformMatrix::TransformPoint(const KVPoint3D& point) const {
    KVPoint3D out;
    Apply(fMatrix, point, out);
    return out;
}

void KVTransformMatrix::TransformPoint(const KVPoint3D& point, KVPoint3D& out) const { Apply(fMatrix, point, out); }

KVPoint2D KVTransformMatrix::TransformPoint2D(const KVPoint2D& point) const {
    WorldPt out;
    return TransformWorldPt(Record(point), fMatrix, out);
}

void KVTransformMatrix::TransformPoint2D(const KVPoint2D& point, KVPoint2D& out) const {
    out = TransformPoint2D(point);
}

KVPoint3D KVTransformMatrix::InverseTransformPoint(const KVPoint3D& point) const {
    KVPoint3D out;
    ApplyTransposed(fMatrix, point, out);
    return out;
}

KVPoint2D KVTransformMatrix::InverseTransformPoint2D(const KVPoint2D& point) const {
    return InverseTransformPoint(KVPoint3D(point, 0.0)).ToPoint2D();
}

void KVTransformMatrix::TransformPoints(std::vector<KVPoint3D>& points) const {
    for (KVPoint3D& p : points) Apply(fMatrix, p, p);
}

void KVTransformMatrix::TransformPoints2D(std::vector<KVPoint2D>& points) const {
    for (KVPoint2D& p : points) p = TransformPoint2D(p);
}

void KVTransformMatrix::InverseTransformPoints(std::vector<KVPoint3D>& points) const {
    for (KVPoint3D& p : points) ApplyTransposed(fMatrix, p, p);
}

void KVTransformMatrix::InverseTransformPoints2D(std::vector<KVPoint2D>& points) const {
    for (KVPoint2D& p : points) p = InverseTransformPoint2D(p);
}

KVTransformMatrix& KVTransformMatrix::operator*=(const KVTransformMatrix& other) {
    // Through a copy: `other` may be this matrix.
    TransformMatrix product;
    Multiply(fMatrix, other.fMatrix, product);
    fMatrix = product;
    return *this;
}

KVTransformMatrix KVTransformMatrix::operator*(const KVTransformMatrix& other) const {
    KVTransformMatrix product(fMatrix);
    Multiply(fMatrix, other.fMatrix, product.fMatrix);
    return product;
}

bool KVTransformMatrix::Invert() { return InvertInto(fMatrix, fMatrix); }

KVTransformMatrix KVTransformMatrix::GetInverse() const {
    TransformMatrix inverse;
    InvertInto(fMatrix, inverse);
    return inverse;
}

double KVTransformMatrix::GetMinor(int i, int j, int k, int l) const {
    const TransformMatrix& m = fMatrix;
    const double a[3][3] = {{m.a00, m.a01, m.a02}, {m.a10, m.a11, m.a12}, {m.a20, m.a21, m.a22}};
    return a[i][k] * a[j][l] - a[i][l] * a[j][k];
}

void KVTransformMatrix::Translate(double dx, double dy, double dz) { TranslateMatrix(fMatrix, dx, dy, dz); }
void KVTransformMatrix::Translate(const KVPoint3D& delta) { Translate(delta.x, delta.y, delta.z); }

void KVTransformMatrix::TranslateLocal(double dx, double dy, double dz) {
    WorldPt3 delta;
    TransformVector3D(WorldPt3{dx, dy, dz}, fMatrix, delta);
    Translate(delta.x, delta.y, delta.z);
}

void KVTransformMatrix::TranslateLocal(const KVPoint3D& delta) { TranslateLocal(delta.x, delta.y, delta.z); }

void KVTransformMatrix::RotateAboutX(double degrees) {
    const double s = MathUtils::SinDeg(degrees), k = MathUtils::CosDeg(degrees);
    Rows rows = GetRows(fMatrix);
    for (KVPoint3D* p : {&rows.r[0], &rows.r[1], &rows.r[2], &rows.offset}) Turn(p->y, p->z, s, k);
    SetRows(fMatrix, rows);
}

void KVTransformMatrix::RotateAboutY(double degrees) {
    const double s = MathUtils::SinDeg(degrees), k = MathUtils::CosDeg(degrees);
    Rows rows = GetRows(fMatrix);
    // (x, z) to (x cos + z sin, z cos - x sin): the turn of (z, x).
    for (KVPoint3D* p : {&rows.r[0], &rows.r[1], &rows.r[2], &rows.offset}) Turn(p->z, p->x, s, k);
    SetRows(fMatrix, rows);
}

void KVTransformMatrix::RotateAboutZ(double degrees) {
    const double s = MathUtils::SinDeg(degrees), k = MathUtils::CosDeg(degrees);
    Rows rows = GetRows(fMatrix);
    for (KVPoint3D* p : {&rows.r[0], &rows.r[1], &rows.r[2], &rows.offset}) Turn(p->x, p->y, s, k);
    SetRows(fMatrix, rows);
}

void KVTransformMatrix::RotateAboutLocalX(double degrees) {
    const double s = MathUtils::SinDeg(degrees), k = MathUtils::CosDeg(degrees);
    Rows rows = GetRows(fMatrix);
    const KVPoint3D row1 = rows.r[1], row2 = rows.r[2];
    rows.r[1] = row1 * k + row2 * s;
    rows.r[2] = row2 * k - row1 * s;
    SetRows(fMatrix, rows);
}

void KVTransformMatrix::RotateAboutLocalY(double degrees) {
    const double s = MathUtils::SinDeg(degrees), k = MathUtils::CosDeg(degrees);
    Rows rows = GetRows(fMatrix);
    const KVPoint3D row0 = rows.r[0], row2 = rows.r[2];
    rows.r[0] = row0 * k - row2 * s;
    rows.r[2] = row0 * s + row2 * k;
    SetRows(fMatrix, rows);
}

void KVTransformMatrix::RotateAboutLocalZ(double degrees) {
    const double s = MathUtils::SinDeg(degrees), k = MathUtils::CosDeg(degrees);
    Rows rows = GetRows(fMatrix);
    const KVPoint3D row0 = rows.r[0], row1 = rows.r[1];
    rows.r[0] = row0 * k + row1 * s;
    rows.r[1] = row1 * k - row0 * s;
    SetRows(fMatrix, rows);
}

void KVTransformMatrix::RotateAboutPoint(const KVPoint3D& centre, double xDegrees, double yDegrees, double zDegrees) {
    Translate(-centre);
    RotateAboutX(xDegrees);
    RotateAboutY(yDegrees);
    RotateAboutZ(zDegrees);
    Translate(centre);
}

void KVTransformMatrix::Scale(double sx, double sy, double sz) {
    Rows rows = GetRows(fMatrix);
    for (KVPoint3D* p : {&rows.r[0], &rows.r[1], &rows.r[2], &rows.offset}) p->SetPoint(p->x * sx, p->y * sy, p->z * sz);
    SetRows(fMatrix, rows);
}

void KVTransformMatrix::ScaleAboutPoint(const KVPoint3D& centre, double sx, double sy, double sz) {
    Rows rows = GetRows(fMatrix);
    for (KVPoint3D* p : {&rows.r[0], &rows.r[1], &rows.r[2]}) p->SetPoint(p->x * sx, p->y * sy, p->z * sz);
    KVPoint3D& o = rows.offset;
    o.SetPoint(sx * (o.x - centre.x) + centre.x, sy * (o.y - centre.y) + centre.y, sz * (o.z - centre.z) + centre.z);
    SetRows(fMatrix, rows);
}

void KVTransformMatrix::SetRotation(double degrees, KVPoint3D& axis) {
    // Scaled by its largest component first, so that squaring neither overflows nor underflows.
    const double largest = std::max({std::fabs(axis.x), std::fabs(axis.y), std::fabs(axis.z)});
    if (!(largest > 0.0) || std::isinf(largest)) {  // a zero axis names no rotation
        SetIdentity();
        return;
    }
    axis /= largest;
    axis.Normalize();
    const double h = degrees * kDegreesToRadians * 0.5;
    const double s = std::sin(h), w = std::cos(h);
    const double qx = s * axis.x, qy = s * axis.y, qz = s * axis.z;
    fMatrix = TransformMatrix{qx * qx - qy * qy - qz * qz + w * w,
                              2.0 * (qy * qx - w * qz),
                              2.0 * (qz * qx + w * qy),
                              2.0 * (qy * qx + w * qz),
                              qy * qy - qx * qx - qz * qz + w * w,
                              2.0 * (qz * qy - w * qx),
                              2.0 * (qz * qx - w * qy),
                              2.0 * (qz * qy + w * qx),
                              qz * qz - qy * qy - qx * qx + w * w,
                              0.0,
                              0.0,
                              0.0};
}

void KVTransformMatrix::SetXAxisDirection(KVPoint3D& direction) {
    direction.Normalize();
    Rows rows = GetRows(fMatrix);
    rows.r[0] = direction;
    if (direction.IsNear(KVPoint3D(0, 0, 1), kDefaultTolerance) || direction.IsNear(KVPoint3D(0, 0, -1), kDefaultTolerance)) {
        rows.r[2] = direction.CrossProduct(rows.r[1]).GetNormalized();
        rows.r[1] = rows.r[2].CrossProduct(direction).GetNormalized();
    } else {
        rows.r[1] = KVPoint3D(0, 0, 1).CrossProduct(direction).GetNormalized();
        rows.r[2] = direction.CrossProduct(rows.r[1]);
    }
    SetRows(fMatrix, rows);
}

void KVTransformMatrix::SwapXYAxes() {
    Rows rows = GetRows(fMatrix);
    std::swap(rows.r[0], rows.r[1]);
    SetRows(fMatrix, rows);
}

namespace {
bool AllWithin(const TransformMatrix& a, const TransformMatrix& b, double tolerance) {
    const double first[12] = {a.a00, a.a01, a.a02, a.a10, a.a11, a.a12, a.a20, a.a21, a.a22, a.xOff, a.yOff, a.zOff};
    const double second[12] = {b.a00, b.a01, b.a02, b.a10, b.a11, b.a12, b.a20, b.a21, b.a22, b.xOff, b.yOff, b.zOff};
    for (int i = 0; i < 12; ++i)
        if (!(std::fabs(first[i] - second[i]) < tolerance)) return false;
    return true;
}
}  // namespace

bool KVTransformMatrix::IsIdentity() const { return AllWithin(fMatrix, *GetIdentityMatrix(), 1e-4); }
bool KVTransformMatrix::IsEqual(const KVTransformMatrix& other) const { return AllWithin(fMatrix, other.fMatrix, 1e-4); }

bool KVTransformMatrix::IsMirrored() const {
    return GetXAxis().DotProduct(GetYAxis().CrossProduct(GetZAxis())) < 1e-4;
}

bool KVTransformMatrix::FitToPoints(const KVPoint3D& s0, const KVPoint3D& s1, const KVPoint3D& s2,
                                    const KVPoint3D& t0, const KVPoint3D& t1, const KVPoint3D& t2) {
    return FitMatrixToPoints(fMatrix, Record(s0), Record(s1), Record(s2), Record(t0), Record(t1), Record(t2));
}

bool KVTransformMatrix::FitPlanarMapping(double a, double b, const KVPoint3D& p0, const KVPoint3D& p1,
                                         const KVPoint3D& p2, double x0, double y0, double x1, double y1, double x2,
                                         double y2) {
    const KVPoint3D r = (p1 - p0).GetNormalized();
    const KVPoint3D s0 = (p2 - p0).GetNormalized();
    const KVPoint3D n = r.CrossProduct(s0).GetNormalized();
    const KVPoint3D s = n.CrossProduct(r);
    const KVTransformMatrix toFrame = KVTransformMatrix(-p0) * KVTransformMatrix(r, s, n, true);

    KVTransformMatrix scale(a == 0.0 ? 1.0 : 1.0 / a, b == 0.0 ? 1.0 : 1.0 / b, 1.0);
    scale.Invert();
    const bool fitted =
        FitToPoints(toFrame.TransformPoint(p0), toFrame.TransformPoint(p1), toFrame.TransformPoint(p2),
                    scale.TransformPoint(KVPoint3D(x0, y0, 0.0)), scale.TransformPoint(KVPoint3D(x1, y1, 0.0)),
                    scale.TransformPoint(KVPoint3D(x2, y2, 0.0)));
    if (fitted) *this *= KVTransformMatrix(KVPoint3D(1, 0, 0), KVPoint3D(0, 0, 1), KVPoint3D(0, 1, 0), false);
    return fitted;
}

}  // namespace KVFC::Math
