// Small value types shared by every layer: 2D/3D vectors and colours in single precision.
#pragma once

#include <cmath>

namespace quillo {

struct Vec2 {
    float x = 0, y = 0;
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Dividing by zero follows float rules and gives infinities or NaN, so a caller that needs
    // finite results must rule it out.
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    // Compares exactly, with no tolerance: results reached by different calculations can differ in
    // the last bit and so be unequal.
    bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float dot(Vec2 o) const { return x * o.x + y * o.y; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3() = default;
    Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, so a 2D point can be given where a Vec3 is expected, at depth 0; the way back
    // drops z and has to be asked for with xy().
    Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    Vec2 xy() const { return {x, y}; }
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    bool operator==(const Vec3&) const = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

struct Color {
    // Opaque white, which operator* treats as neutral: multiplying by a default Color changes
    // nothing.
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    // Alpha is multiplied too, and nothing is clamped.
    Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

// Rotates v counter-clockwise by the given angle in degrees.
inline Vec2 rotated(Vec2 v, float degrees) {
    if (degrees == 0) return v;  // most parents are unturned: no trigonometry
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace quillo
