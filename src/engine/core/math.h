#pragma once

#include <cmath>

namespace pb {

// 2D vector in world units; the game is top-down, so there is no z.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    constexpr float lengthSquared() const { return x * x + y * y; }
    Vec2 normalized() const {
        float len = length();
        return len > 1e-5f ? Vec2{x / len, y / len} : Vec2{};
    }
};

constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}
constexpr float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float distance(Vec2 a, Vec2 b) {
    return (a - b).length();
}

// Moves `current` towards `target` by at most `maxDelta`, landing exactly on the target when it is
// within reach (so followers stop dead instead of jittering around their goal).
inline Vec2 moveTowards(Vec2 current, Vec2 target, float maxDelta) {
    Vec2 d = target - current;
    float len2 = d.lengthSquared();
    if (len2 == 0 || (maxDelta >= 0 && len2 <= maxDelta * maxDelta)) return target;
    float len = std::sqrt(len2);
    return current + d / len * maxDelta;
}

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;

// Rotates a vector counter-clockwise by `degrees` (the view axis points at the viewer).
inline Vec2 rotate(Vec2 v, float degrees) {
    // Most objects never turn, and a child's place is rotated by all its parents' turns every time
    // it is asked for.
    if (degrees == 0) return v;
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace pb
