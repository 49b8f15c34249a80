// Transform: an affine modelling transform of a segment (world = linear * local + offset),
// with the few operations picking needs: composition down the tree, points, directions,
// normals and the inverse.
#pragma once

#include "platform/scene/SceneVector.h"

namespace navora::platform::scene {

struct AffineTransform {
    // Row-major 3 x 3 linear part and the offset; the default is the identity.
    double linear[9] = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0};
    Vector3 offset;

    bool IsIdentity() const;
};

// outer applied after inner: Compose(outer, inner)(p) = outer(inner(p)).
AffineTransform Compose(const AffineTransform& outer, const AffineTransform& inner);

Vector3 ApplyPoint(const AffineTransform& t, const Vector3& p);
Vector3 ApplyDirection(const AffineTransform& t, const Vector3& d);
double Determinant(const AffineTransform& t);
// The cofactor matrix of the linear part times n: the image of a face's winding normal
// (b - a) x (c - a) under the transform is exactly this for the local normal, mirroring
// transforms included. Not normalised.
Vector3 ApplyToWindingNormal(const AffineTransform& t, const Vector3& n);
// False (and `out` untouched) when the linear part is singular or nearly so relative to its
// size, or not finite.
bool Invert(const AffineTransform& t, AffineTransform& out);

}  // namespace navora::platform::scene
