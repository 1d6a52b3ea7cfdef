#pragma once
#include <algorithm>
#include <cmath>

namespace stackfront::tools {

// How big a unit is drawn on the board. Every unit fits its node (the board's tiles are 0.95 wide
// and the rows 1.0 apart): no wider than a tile, no deeper than a row and a half (a barrel or a
// tail may reach into the gap), and stronger units of a line a little larger. "Larger" is the
// model's bounding volume, cbrt(height x width x depth), which rises evenly from level 1 to 10 of
// each line; tall thin soldiers and long flat vehicles compare fairly that way. Only the drawing
// follows this: the battle keeps each unit's full size (collider, reach, aim point).
struct UnitSizes {
    static constexpr float maxWidth = 0.95f;
    static constexpr float maxDepth = 1.45f;
    // The bounding volume's edge at level 1 and level 10 of each line.
    static constexpr float alienSmallest = 0.66f, alienLargest = 0.92f;
    static constexpr float armySmallest = 0.62f, armyLargest = 0.82f;

    static float Size(float height, float width, float depth) { return std::cbrt(height * width * depth); }
    static float Target(bool melee, int level) {
        const float lo = melee ? alienSmallest : armySmallest, hi = melee ? alienLargest : armyLargest;
        return lo + (hi - lo) * static_cast<float>(std::clamp(level, 1, 10) - 1) / 9.0f;
    }
    // The factor a model of that full size is drawn at.
    static float Fit(bool melee, int level, float height, float width, float depth) {
        const float size = Size(height, width, depth);
        if (size <= 0) return 1;
        float fit = Target(melee, level) / size;
        if (width > 0) fit = std::min(fit, maxWidth / width);
        if (depth > 0) fit = std::min(fit, maxDepth / depth);
        return fit;
    }
};

}  // namespace stackfront::tools
