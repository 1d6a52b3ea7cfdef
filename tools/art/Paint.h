#pragma once
#include <vector>

#include "tools/art/Rgba.h"
#include "tools/art/Vec2f.h"

namespace stackfront::tools {

// What a shape is filled with: one colour, or a linear or radial gradient through colour stops.
class Paint {
public:
    struct Stop {
        float at;  // 0..1 along the gradient
        Rgba color;
    };

    static Paint Solid(Rgba color);
    static Paint Linear(Vec2f from, Vec2f to, std::vector<Stop> stops);
    // Top-to-bottom between two heights: the usual "lit from above" fill.
    static Paint Vertical(float top, float bottom, Rgba topColor, Rgba bottomColor);
    static Paint Radial(Vec2f centre, float radius, std::vector<Stop> stops);

    Rgba At(Vec2f p) const;

private:
    enum class Kind { Solid, Linear, Radial };
    Kind kind_ = Kind::Solid;
    Vec2f a_{}, b_{};
    float radius_ = 1;
    std::vector<Stop> stops_;
};

}  // namespace stackfront::tools
