/*
 * Represents a shape as a signed distance function, negative inside and positive outside, kept
 * with a bounding box and a slope factor. The factories build basic shapes; the transforms and set
 * operations wrap the functions of existing shapes in a new one and leave the originals unchanged.
 * A query therefore runs back through the chain to the basic shapes. The functions are held by
 * shared pointer, so a derived shape stays valid after its source is gone.
 */
#include "tools/art/Shape.h"

#include <algorithm>
#include <cmath>

namespace stackfront::tools {

namespace {

const float kPi = 3.14159265358979f;

Shape::Box Expand(const Shape::Box& b, float d) { return {b.x0 - d, b.y0 - d, b.x1 + d, b.y1 + d}; }

Shape::Box BoxOf(const std::vector<Vec2f>& pts) {
    Shape::Box b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (auto& p : pts) b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    return b;
}

std::vector<Vec2f> Corners(const Shape::Box& b) { return {{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}}; }

// Keeps the smallest squared distance to an edge and takes the root once at the end. The sign
// flips for each edge that a horizontal line from p crosses, so the points may run either way
// round. The >= and < tests keep a shared corner from counting twice.
float PolygonDistance(const std::vector<Vec2f>& v, Vec2f p) {
    float d = (p - v[0]).Dot(p - v[0]);
    float s = 1;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vec2f e = v[j] - v[i], w = p - v[i];
        float t = std::clamp(w.Dot(e) / std::max(e.Dot(e), 1e-12f), 0.0f, 1.0f);
        Vec2f b = w - e * t;
        d = std::min(d, b.Dot(b));
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

}  // namespace

Shape::Shape(Distance distance, Box bounds, float slope)
    : distance_(std::make_shared<const Distance>(std::move(distance))), bounds_(bounds), slope_(std::max(slope, 1.0f)) {}

Shape Shape::Circle(Vec2f c, float r) {
    return Shape([c, r](Vec2f p) { return (p - c).Length() - r; }, {c.x - r, c.y - r, c.x + r, c.y + r});
}

Shape Shape::Ellipse(Vec2f c, float rx, float ry) {
    return Shape(
        [c, rx, ry](Vec2f p) {
            Vec2f q = p - c;
            float k0 = Vec2f{q.x / rx, q.y / ry}.Length();
            float k1 = Vec2f{q.x / (rx * rx), q.y / (ry * ry)}.Length();
            if (k1 < 1e-6f) return -std::min(rx, ry);
            // An estimate that is zero on the rim and exact along the axes: with rx 4, ry 2 and a
            // point 6 right of the centre, 1.5 * 0.5 / 0.375 = 2.
            return k0 * (k0 - 1.0f) / k1;
        },
        {c.x - rx, c.y - ry, c.x + rx, c.y + ry}, std::max(rx, ry) / std::max(std::min(rx, ry), 1e-3f));
}

Shape Shape::RoundRect(float x, float y, float w, float h, float r) {
    Vec2f c{x + w / 2, y + h / 2};
    Vec2f half{w / 2, h / 2};
    // A radius beyond half the shorter side is cut back, so 40 by 16 with r = 30 becomes a pill
    // with r = 8.
    r = std::clamp(r, 0.0f, std::min(half.x, half.y));
    return Shape(
        [c, half, r](Vec2f p) {
            float qx = std::fabs(p.x - c.x) - half.x + r, qy = std::fabs(p.y - c.y) - half.y + r;
            float outside = Vec2f{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Length();
            return outside + std::min(std::max(qx, qy), 0.0f) - r;
        },
        {x, y, x + w, y + h});
}

Shape Shape::Capsule(Vec2f a, Vec2f b, float r) {
    return Shape(
        [a, b, r](Vec2f p) {
            Vec2f pa = p - a, ba = b - a;
            float t = std::clamp(pa.Dot(ba) / std::max(ba.Dot(ba), 1e-12f), 0.0f, 1.0f);
            return (pa - ba * t).Length() - r;
        },
        {std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r});
}

Shape Shape::Polygon(std::vector<Vec2f> points) {
    // Must be computed before the points are moved into the lambda. BoxOf reads element 0, so the
    // list must not be empty.
    Box box = BoxOf(points);
    return Shape([pts = std::move(points)](Vec2f p) { return PolygonDistance(pts, p); }, box);
}

Shape Shape::RegularPolygon(Vec2f c, float radius, int sides, float rotation) {
    std::vector<Vec2f> pts;
    for (int i = 0; i < sides; ++i) pts.push_back(c + Vec2f::Polar(radius, rotation - kPi / 2 + 2 * kPi * i / sides));
    return Polygon(std::move(pts));
}

Shape Shape::Star(Vec2f c, float outer, float inner, int points, float rotation, float rounding) {
    std::vector<Vec2f> pts;
    for (int i = 0; i < points * 2; ++i) {
        // Growing by `rounding` afterwards rounds the tips and pushes them out, so the radii are
        // reduced first, the tips most. With outer 50, inner 25 and rounding 5 the corners sit at
        // 41 and 23, and the grown tips end at 46.
        float r = (i % 2 == 0 ? outer : inner) - (i % 2 == 0 ? rounding * 1.8f : rounding * 0.4f);
        pts.push_back(c + Vec2f::Polar(r, rotation - kPi / 2 + kPi * i / points));
    }
    Shape s = Polygon(std::move(pts));
    return rounding > 0 ? s.Grow(rounding) : s;
}

Shape Shape::Ring(Vec2f c, float radius, float thickness) { return Circle(c, radius).Outline(thickness); }

Shape Shape::Arc(Vec2f c, float radius, float thickness, float a0, float a1) {
    float half = thickness / 2;
    Vec2f e0 = c + Vec2f::Polar(radius, a0), e1 = c + Vec2f::Polar(radius, a1);
    float span = a1 - a0;
    return Shape(
        [c, radius, half, a0, span, e0, e1](Vec2f p) {
            Vec2f q = p - c;
            float ang = std::atan2(q.y, q.x) - a0;
            // Wraps the angle into 0 to 2 pi, counted from a0, so one comparison with span works
            // even across atan2's jump at pi. Needs a1 >= a0. Points outside the span measure to
            // the nearer end, which makes the ends round.
            ang -= 2 * kPi * std::floor(ang / (2 * kPi));
            if (ang <= span) return std::fabs(q.Length() - radius) - half;
            return std::min((p - e0).Length(), (p - e1).Length()) - half;
        },
        {c.x - radius - half, c.y - radius - half, c.x + radius + half, c.y + radius + half});
}

Shape Shape::Heart(Vec2f c, float width) {
    // The classic parametric heart, 32 units wide, scaled to `width` and centred on its box.
    std::vector<Vec2f> pts;
    const int n = 96;
    float s = width / 33.0f;
    for (int i = 0; i < n; ++i) {
        float t = 2 * kPi * i / n;
        float x = 16 * std::pow(std::sin(t), 3.0f);
        float y = -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t));
        pts.push_back({x * s, (y + 2.5f) * s});
    }
    for (auto& p : pts) p = p + c;
    return Polygon(std::move(pts));
}

Shape Shape::Arrow(Vec2f tail, Vec2f tip, float shaftWidth, float headWidth, float headLength) {
    Vec2f d = tip - tail;
    float len = d.Length();
    Vec2f u = d * (1.0f / std::max(len, 1e-6f));
    Vec2f n{-u.y, u.x};
    Vec2f neck = tip - u * headLength;
    std::vector<Vec2f> pts = {tail + n * (shaftWidth / 2), neck + n * (shaftWidth / 2), neck + n * (headWidth / 2), tip,
                              neck - n * (headWidth / 2), neck - n * (shaftWidth / 2), tail - n * (shaftWidth / 2)};
    return Polygon(std::move(pts));
}

Shape Shape::Grow(float amount) const {
    auto d = distance_;
    // A negative amount shrinks the shape; the box then stays as it was, larger than needed but
    // still enclosing it.
    return Shape([d, amount](Vec2f p) { return (*d)(p) - amount; }, Expand(bounds_, std::max(amount, 0.0f)), slope_);
}

Shape Shape::Outline(float width) const {
    auto d = distance_;
    float half = width / 2;
    return Shape([d, half](Vec2f p) { return std::fabs((*d)(p)) - half; }, Expand(bounds_, half), slope_);
}

Shape Shape::Translate(float dx, float dy) const {
    auto d = distance_;
    return Shape([d, dx, dy](Vec2f p) { return (*d)({p.x - dx, p.y - dy}); },
                 {bounds_.x0 + dx, bounds_.y0 + dy, bounds_.x1 + dx, bounds_.y1 + dy}, slope_);
}

Shape Shape::Rotate(float radians, Vec2f pivot) const {
    auto d = distance_;
    std::vector<Vec2f> corners = Corners(bounds_);
    for (auto& c : corners) c = pivot + (c - pivot).Rotated(radians);
    // Turns the query point backwards instead of the shape. The new box encloses the turned
    // corners, so it can grow: a 10-unit square box at 45 degrees becomes about 14.1 wide.
    return Shape([d, radians, pivot](Vec2f p) { return (*d)(pivot + (p - pivot).Rotated(-radians)); }, BoxOf(corners), slope_);
}

Shape Shape::Scale(float factor, Vec2f pivot) const {
    auto d = distance_;
    std::vector<Vec2f> corners = Corners(bounds_);
    for (auto& c : corners) c = pivot + (c - pivot) * factor;
    // Dividing the point's offset by factor and multiplying the result by it keeps distances in
    // canvas units, so a later Grow(2) still adds 2. factor must be above zero.
    return Shape([d, factor, pivot](Vec2f p) { return (*d)(pivot + (p - pivot) * (1.0f / factor)) * factor; }, BoxOf(corners),
                 slope_);
}

Shape Shape::FlipX(float axisX) const {
    auto d = distance_;
    return Shape([d, axisX](Vec2f p) { return (*d)({2 * axisX - p.x, p.y}); },
                 {2 * axisX - bounds_.x1, bounds_.y0, 2 * axisX - bounds_.x0, bounds_.y1}, slope_);
}

Shape Shape::Union(const Shape& a, const Shape& b) {
    auto da = a.distance_, db = b.distance_;
    return Shape([da, db](Vec2f p) { return std::min((*da)(p), (*db)(p)); },
                 {std::min(a.bounds_.x0, b.bounds_.x0), std::min(a.bounds_.y0, b.bounds_.y0), std::max(a.bounds_.x1, b.bounds_.x1),
                  std::max(a.bounds_.y1, b.bounds_.y1)},
                 std::max(a.slope_, b.slope_));
}

Shape Shape::Union(const std::vector<Shape>& shapes) {
    // at() throws on an empty list, so callers must pass at least one shape.
    Shape out = shapes.at(0);
    for (std::size_t i = 1; i < shapes.size(); ++i) out = Union(out, shapes[i]);
    return out;
}

Shape Shape::SmoothUnion(const Shape& a, const Shape& b, float k) {
    auto da = a.distance_, db = b.distance_;
    Shape u = Union(a, b);
    return Shape(
        [da, db, k](Vec2f p) {
            float x = (*da)(p), y = (*db)(p);
            float h = std::clamp(0.5f + 0.5f * (y - x) / k, 0.0f, 1.0f);
            // Where the distances differ by k or more this is the plain minimum; closer than that
            // it dips lower and fills the crease. With x = y = 2 and k = 4, h is 0.5 and the
            // result 2 - 4 * 0.25 = 1. k must be above zero.
            return y + (x - y) * h - k * h * (1.0f - h);
        },
        u.bounds_, u.slope_ * 1.5f);
}

Shape Shape::Intersect(const Shape& a, const Shape& b) {
    auto da = a.distance_, db = b.distance_;
    // When the two boxes do not meet, the combined box comes out inverted, with x0 > x1 or y0 >
    // y1.
    return Shape([da, db](Vec2f p) { return std::max((*da)(p), (*db)(p)); },
                 {std::max(a.bounds_.x0, b.bounds_.x0), std::max(a.bounds_.y0, b.bounds_.y0), std::min(a.bounds_.x1, b.bounds_.x1),
                  std::min(a.bounds_.y1, b.bounds_.y1)},
                 std::max(a.slope_, b.slope_));
}

Shape Shape::Subtract(const Shape& a, const Shape& cut) {
    auto da = a.distance_, dc = cut.distance_;
    // Negating the cut's distance swaps its inside and outside. Removing material cannot extend
    // the first shape, so its box is kept.
    return Shape([da, dc](Vec2f p) { return std::max((*da)(p), -(*dc)(p)); }, a.bounds_, std::max(a.slope_, cut.slope_));
}

}  // namespace stackfront::tools
