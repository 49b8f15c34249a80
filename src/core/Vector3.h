// Vector3 and Point2: the library's plain value types for points, directions and pixels.
#pragma once

#include <cmath>

namespace Navora {

// A point or a direction in world units. Default (0, 0, 0).
struct Vector3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr Vector3() = default;
    constexpr Vector3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vector3& operator+=(const Vector3& b) {
        x += b.x;
        y += b.y;
        z += b.z;
        return *this;
    }
    friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3 operator*(const Vector3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
    // Exact comparison of all three components.
    friend constexpr bool operator==(const Vector3& a, const Vector3& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }
};

constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - b.z * a.x, b.y * a.x - a.y * b.x};
}
constexpr double Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr double LengthSquared(const Vector3& a) { return Dot(a, a); }
inline double Length(const Vector3& a) { return std::sqrt(LengthSquared(a)); }

// In place: divides by the length when it exceeds 0.0001, else sets the vector to zero.
inline Vector3& Normalize(Vector3& a) {
    const double len = Length(a);
    if (len > 0.0001) {
        a.x /= len;
        a.y /= len;
        a.z /= len;
    } else {
        a = Vector3{};
    }
    return a;
}
// The normalised copy of a (zero for a vector of length 0.0001 or less).
inline Vector3 Normalized(Vector3 a) { return Normalize(a); }

// A unit vector perpendicular to the unit vector v and to whichever of the x and y axes v is
// least along (zero for a zero v).
inline Vector3 AnyPerpendicular(const Vector3& v) {
    if (std::fabs(v.y) <= std::fabs(v.x)) {
        return Normalized(Vector3{-v.z, 0.0, v.x});
    }
    return Normalized(Vector3{0.0, v.z, -v.y});
}

// `up` when it shows a roll about `view`; otherwise (zero, not a number, or within a millionth
// of the view's direction) a unit vector across the view. A zero view keeps `up`.
inline Vector3 UpAcrossView(const Vector3& up, const Vector3& view) {
    const double viewLength = Length(view);
    if (!(viewLength > 0.0)) return up;
    if (Length(Cross(up, view)) > 1e-6 * Length(up) * viewLength) return up;
    return AnyPerpendicular(view * (1.0 / viewLength));
}

// A position or offset in pixels or widget units.
struct Point2 {
    double x = 0.0;
    double y = 0.0;

    constexpr Point2() = default;
    constexpr Point2(double x_, double y_) : x(x_), y(y_) {}
    friend constexpr Point2 operator+(const Point2& a, const Point2& b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Point2 operator-(const Point2& a, const Point2& b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr bool operator==(const Point2& a, const Point2& b) = default;
};

// Degrees to radians, the library's one factor (pi / 180).
inline constexpr double kDegToRad = 0.017453292519943295;

}  // namespace Navora
