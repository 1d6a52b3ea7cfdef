#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "tools/art/Vec2f.h"

namespace stackfront::tools {

// A filled region described by a signed distance in pixels (negative inside), plus a bounding box
// that limits where the canvas evaluates it. Distances are exact for the primitives and close
// enough after the set operations for one-pixel antialiasing, which is all the canvas needs.
class Shape {
public:
    struct Box {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    using Distance = std::function<float(Vec2f)>;

    // `slope` bounds how fast the distance can change per pixel (1 for exact distances); the
    // canvas uses it to skip or fill whole blocks of pixels without evaluating each one.
    Shape(Distance distance, Box bounds, float slope = 1);

    float At(Vec2f p) const { return (*distance_)(p); }
    const Box& Bounds() const { return bounds_; }
    float Slope() const { return slope_; }

    // ---- primitives (x, y, width, height are the top-left corner and size) ----
    static Shape Circle(Vec2f centre, float radius);
    static Shape Ellipse(Vec2f centre, float rx, float ry);
    static Shape RoundRect(float x, float y, float width, float height, float radius);
    static Shape Rect(float x, float y, float width, float height) { return RoundRect(x, y, width, height, 0); }
    static Shape Capsule(Vec2f a, Vec2f b, float radius);
    // Any simple polygon, in either winding.
    static Shape Polygon(std::vector<Vec2f> points);
    static Shape RegularPolygon(Vec2f centre, float radius, int sides, float rotation);
    // A star with `points` tips; rotation 0 puts a tip straight up. `rounding` softens the tips.
    static Shape Star(Vec2f centre, float outer, float inner, int points, float rotation = 0, float rounding = 0);
    static Shape Ring(Vec2f centre, float radius, float thickness);
    // An arc of a ring from angle a0 to a1 (radians, clockwise from +x since y is down), round caps.
    static Shape Arc(Vec2f centre, float radius, float thickness, float a0, float a1);
    // A heart whose bounding width is `width`, centred on `centre`.
    static Shape Heart(Vec2f centre, float width);
    // A right-pointing arrow: shaft from `tail` to `tip` with a triangular head.
    static Shape Arrow(Vec2f tail, Vec2f tip, float shaftWidth, float headWidth, float headLength);

    // ---- operations ----
    Shape Grow(float amount) const;       // outwards by amount (negative shrinks)
    Shape Outline(float width) const;     // a band of that width centred on the edge
    Shape Translate(float dx, float dy) const;
    Shape Rotate(float radians, Vec2f pivot) const;
    Shape Scale(float factor, Vec2f pivot) const;
    Shape FlipX(float axisX) const;

    static Shape Union(const Shape& a, const Shape& b);
    static Shape Union(const std::vector<Shape>& shapes);
    static Shape SmoothUnion(const Shape& a, const Shape& b, float k);
    static Shape Intersect(const Shape& a, const Shape& b);
    static Shape Subtract(const Shape& a, const Shape& cut);

private:
    std::shared_ptr<const Distance> distance_;
    Box bounds_;
    float slope_ = 1;
};

}  // namespace stackfront::tools
