// The scene layer's value types: a point or direction in world space and a pair of extents,
// in double precision, with the few operations cameras and picking need.
#pragma once

#include <cmath>

namespace navora::platform::scene {

struct Vector3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr Vector3() = default;
    constexpr Vector3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator*(const Vector3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr bool operator==(const Vector3& a, const Vector3& b) = default;
};

constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr double Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr double LengthSquared(const Vector3& a) { return Dot(a, a); }
inline double Length(const Vector3& a) { return std::sqrt(LengthSquared(a)); }

// Width and height (of a field, in world units) or a position in pixels.
struct Point2 {
    double x = 0.0;
    double y = 0.0;

    constexpr Point2() = default;
    constexpr Point2(double x_, double y_) : x(x_), y(y_) {}
    friend constexpr bool operator==(const Point2& a, const Point2& b) = default;
};

}  // namespace navora::platform::scene
