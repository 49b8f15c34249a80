// FacetorModel: the orientation cube's fixed model, independent of any view: the 58 direction
// vectors (26 cube regions, 4 compass letters, 28 compass ring directions), the region names
// and texts, the mapping between world space and the cube's frame, the corners of the view and
// the soft step that fades the cube with the cursor's distance.
//
//   const CubeFrame frame = CubeFrame::FromAxes(params.frontAxis, params.upAxis);
//   const Vector3 v = frame.ToCube(Normalized(camera.target - camera.eye));
//   double alignment = 0.0;
//   const int region = ClosestRegion(-v, alignment);   // the region the camera looks at
#pragma once

#include <array>

#include "core/Vector3.h"

namespace Navora {

// Index ranges of the direction table.
inline constexpr int kFacetorFaceCount = 6;        // 0..5 faces
inline constexpr int kFacetorRegionCount = 26;     // 0..25 faces, edges, corners
inline constexpr int kFacetorFirstLetter = 26;     // 26..29 compass letters
inline constexpr int kFacetorFirstRing = 30;       // 30..57 compass ring
inline constexpr int kFacetorLetterCount = kFacetorFirstRing - kFacetorFirstLetter;  // 4
inline constexpr int kFacetorDirectionCount = 58;

// Button indices.
inline constexpr int kFacetorRollCounterClockwise = 0;
inline constexpr int kFacetorRollClockwise = 1;
inline constexpr int kFacetorHome = 2;
inline constexpr int kFacetorLock = 3;
inline constexpr int kFacetorMenu = 4;
inline constexpr int kFacetorLabel = 5;
inline constexpr int kFacetorButtonCount = 6;

// Hit codes reported to observers beyond the region indices 0..25.
inline constexpr int kFacetorHitNothing = -1;
inline constexpr int kFacetorHitFirstArrow = 26;   // 26..31: arrow toward face code - 26
inline constexpr int kFacetorHitFirstButton = 32;  // 32..36: buttons 0..4
inline constexpr int kFacetorHitLetterOffset = 11; // 37..40: letters 26..29
inline constexpr int kFacetorHitRing = 41;

// Exact alignment: |1 - alignment| within one float epsilon.
inline constexpr double kFacetorAlignTolerance = 1.1920929e-7;

// The 58 directions in the cube's frame (x out of Front, y out of Top, z out of Left). The 26
// regions are unnormalised (edges have two unit components, corners three); the compass
// entries are horizontal and normalised.
const std::array<Vector3, kFacetorDirectionCount>& FacetorDirections();

// "Back", "Front", ... "Front Left Top" for 0..25; null outside.
const wchar_t* FacetorRegionName(int region);
// The three further texts.
inline constexpr const wchar_t* kFacetorRotateCounterClockwiseText = L"Rotate Counter-Clockwise";
inline constexpr const wchar_t* kFacetorRotateClockwiseText = L"Rotate Clockwise";
inline constexpr const wchar_t* kFacetorHomeText = L"Home";

// The cube's frame built from a front and an up axis: front F, side Z = F x U, up U' = Z x F,
// all normalised. A world vector w maps to (F.w, U'.w, Z.w).
struct CubeFrame {
    Vector3 front{1.0, 0.0, 0.0};
    Vector3 up{0.0, 1.0, 0.0};
    Vector3 side{0.0, 0.0, 1.0};

    // Parallel or zero axes fall back to the identity frame.
    static CubeFrame FromAxes(const Vector3& frontAxis, const Vector3& upAxis);
    Vector3 ToCube(const Vector3& w) const { return {Dot(front, w), Dot(up, w), Dot(side, w)}; }
    Vector3 ToWorld(const Vector3& c) const { return front * c.x + up * c.y + side * c.z; }
};

// A corner of the view: its origin (y counted upward) and the two inward directions (+1/-1).
struct CornerFrame {
    double originX = 0.0;
    double originY = 0.0;
    double dirX = -1.0;
    double dirY = -1.0;
};

// Corners 0 top right, 1 bottom right, 2 top left, 3 bottom left; any other value is top right.
int ValidCorner(int corner);
CornerFrame CornerFrameOf(int corner, int viewWidth, int viewHeight);

// The soft step: 0 for t <= a, 1 for t >= b, a half sine wave between.
double SoftStep(double t, double a, double b);

// Region whose normalised direction has the largest dot product with `towardEye` (ties keep the
// lower index); the dot product goes to `alignment`.
int ClosestRegion(const Vector3& towardEye, double& alignment);

}  // namespace Navora
