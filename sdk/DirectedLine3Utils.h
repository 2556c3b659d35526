// Functions on the SDK's line record DirectedLine3 (a point and a direction, extending both
// ways): transforms, and where the line meets a plane or a box.
#pragma once

#include <cstdint>

#include "sdk/GeometryRecords.h"

// The point by TransformPoint3D, the direction by TransformVector3D; the inverse form undoes
// them with the transposed 3x3 part.
DirectedLine3& TransformDirectedLine3(const DirectedLine3& line, const TransformMatrix& matrix, DirectedLine3& out);
DirectedLine3& InverseTransformDirectedLine3(const DirectedLine3& line, const TransformMatrix& matrix,
                                             DirectedLine3& out);

// The crossing of the line with the plane through `planePoint` with `planeNormal`. `parameter`
// is the signed distance from the line's point along its direction (a distance, whatever the
// direction's length). False, with the outputs untouched, when the line is parallel to the plane
// or has no direction. Either output may be null.
bool IntersectLineWithPlane(const WorldPt3& planePoint, const WorldPt3& planeNormal, const DirectedLine3& line,
                            WorldPt3* point, double* parameter);
bool IntersectLineWithPlane3(const Plane3& plane, const DirectedLine3& line, WorldPt3* point, double* parameter);
// The plane of a four-point record: its third point is the normal, its fourth a point of the plane.
bool IntersectLineWithPlaneOfRecord(const WorldPt3 record[4], const DirectedLine3& line, WorldPt3* point,
                                    double* parameter);

// 1 when the line meets the box, else 0. The hits are ordered: the one with a positive
// parameter first when they lie on either side of the line's point, else the larger parameter
// first when both are negative, else the smaller. Parameters count in units of the direction.
// Point outputs start at (1e100, 1e100, 1e100), parameters at 0; a missing second hit leaves
// them so. With no point output given the search stops at the first hit. Any output may be null.
int32_t IntersectLineWithCube(const WorldCube& cube, const DirectedLine3& line, WorldPt3* firstPoint,
                              WorldPt3* secondPoint, double* firstParameter, double* secondParameter);
