// The geometry's shared numeric constants: the tolerances every comparison of points and
// doubles uses, and the angle constants. They live in the SDK core, the lowest layer that compares
// geometry, so that its functions on host geometry records and the foundation's value types above
// it compare with the same tolerances. Header only.
#pragma once

namespace KVFC::Math {

// Distance tolerance: equality of points, the segment and triangle routines.
inline constexpr double kDefaultTolerance = 1e-7;
// kDefaultTolerance squared: threshold for squared lengths and cross-product magnitudes.
inline constexpr double kSquaredTolerance = 1e-14;
// Coarse tolerance of some line and polygon routines.
inline constexpr double kCoarseTolerance = 0.01;
// Tolerance of the near-equality rule (absolute near zero, relative elsewhere).
inline constexpr double kNearZeroTolerance = 1e-13;

inline constexpr double kRadiansToDegrees = 57.29577951308232;
inline constexpr double kDegreesToRadians = 0.017453292519943295;
inline constexpr double kPi = 3.141592653589793;
inline constexpr double kTwoPi = 6.283185307179586;

// The host's marker of an undefined coordinate.
inline constexpr double kUndefinedCoordinate = 1e100;

}  // namespace KVFC::Math
