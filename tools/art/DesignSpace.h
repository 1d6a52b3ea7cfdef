#pragma once
#include <initializer_list>
#include <vector>

#include "tools/art/Shape.h"

namespace stackfront::tools {

// Lets a painter draw in a fixed design grid (say 128 units across) whatever the pixel size of
// the canvas: every coordinate and length is scaled by pixels / units, so one icon drawing serves
// every size it is exported at.
class DesignSpace {
public:
    DesignSpace(float pixels, float units) : s_(pixels / units) {}

    float L(float v) const { return v * s_; }
    Vec2f P(float x, float y) const { return {x * s_, y * s_}; }

    Shape Circle(float x, float y, float r) const { return Shape::Circle(P(x, y), L(r)); }
    Shape Ellipse(float x, float y, float rx, float ry) const { return Shape::Ellipse(P(x, y), L(rx), L(ry)); }
    Shape Rect(float x, float y, float w, float h, float r = 0) const { return Shape::RoundRect(L(x), L(y), L(w), L(h), L(r)); }
    Shape Capsule(float x0, float y0, float x1, float y1, float r) const { return Shape::Capsule(P(x0, y0), P(x1, y1), L(r)); }
    Shape Poly(std::initializer_list<Vec2f> units) const {
        std::vector<Vec2f> pts;
        for (auto& u : units) pts.push_back(P(u.x, u.y));
        return Shape::Polygon(std::move(pts));
    }
    Shape Star(float x, float y, float outer, float inner, int points, float rotation = 0, float rounding = 0) const {
        return Shape::Star(P(x, y), L(outer), L(inner), points, rotation, L(rounding));
    }
    Shape Arc(float x, float y, float r, float thickness, float a0, float a1) const {
        return Shape::Arc(P(x, y), L(r), L(thickness), a0, a1);
    }
    Shape Ring(float x, float y, float r, float thickness) const { return Shape::Ring(P(x, y), L(r), L(thickness)); }

private:
    float s_;
};

}  // namespace stackfront::tools
