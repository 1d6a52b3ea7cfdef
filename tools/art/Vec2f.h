#pragma once
#include <cmath>

namespace stackfront::tools {

// A point or direction in canvas pixels; y grows downwards, as in the image.
struct Vec2f {
    float x = 0, y = 0;

    Vec2f operator+(Vec2f o) const { return {x + o.x, y + o.y}; }
    Vec2f operator-(Vec2f o) const { return {x - o.x, y - o.y}; }
    Vec2f operator*(float s) const { return {x * s, y * s}; }
    float Dot(Vec2f o) const { return x * o.x + y * o.y; }
    float Cross(Vec2f o) const { return x * o.y - y * o.x; }
    float Length() const { return std::sqrt(x * x + y * y); }
    // Rotated by `radians` (clockwise on screen, since y points down).
    Vec2f Rotated(float radians) const {
        float c = std::cos(radians), s = std::sin(radians);
        return {x * c - y * s, x * s + y * c};
    }
    static Vec2f Polar(float radius, float radians) { return {radius * std::cos(radians), radius * std::sin(radians)}; }
};

}  // namespace stackfront::tools
