/*
 * Builds solid and gradient fills, then evaluates them point by point: the factories only store
 * geometry and colour stops, and At turns a canvas point into a position along the gradient and
 * blends the two stops around it.
 */
#include "tools/art/Paint.h"

#include <algorithm>

namespace stackfront::tools {

Paint Paint::Solid(Rgba color) {
    Paint p;
    p.stops_ = {{0, color}};
    return p;
}

Paint Paint::Linear(Vec2f from, Vec2f to, std::vector<Stop> stops) {
    Paint p;
    p.kind_ = Kind::Linear;
    p.a_ = from;
    p.b_ = to;
    p.stops_ = std::move(stops);
    return p;
}

Paint Paint::Vertical(float top, float bottom, Rgba topColor, Rgba bottomColor) {
    return Linear({0, top}, {0, bottom}, {{0, topColor}, {1, bottomColor}});
}

Paint Paint::Radial(Vec2f centre, float radius, std::vector<Stop> stops) {
    Paint p;
    p.kind_ = Kind::Radial;
    p.a_ = centre;
    // Keeps At from dividing by zero when the radius is zero or negative.
    p.radius_ = std::max(radius, 1e-3f);
    p.stops_ = std::move(stops);
    return p;
}

Rgba Paint::At(Vec2f p) const {
    if (stops_.empty()) return {0, 0, 0, 0};
    if (kind_ == Kind::Solid || stops_.size() == 1) return stops_[0].color;
    float t = 0;
    if (kind_ == Kind::Linear) {
        Vec2f d = b_ - a_;
        t = (p - a_).Dot(d) / std::max(d.Dot(d), 1e-6f);
    } else {
        t = (p - a_).Length() / radius_;
    }
    t = std::clamp(t, 0.0f, 1.0f);
    if (t <= stops_.front().at) return stops_.front().color;
    // Expects stops in ascending order of `at`: with stops at 0, 0.55 and 1, t = 0.775 lands
    // halfway through the second span.
    for (std::size_t i = 1; i < stops_.size(); ++i) {
        if (t <= stops_[i].at) {
            float span = std::max(stops_[i].at - stops_[i - 1].at, 1e-6f);
            return Rgba::Mix(stops_[i - 1].color, stops_[i].color, (t - stops_[i - 1].at) / span);
        }
    }
    return stops_.back().color;
}

}  // namespace stackfront::tools
