#pragma once
#include "tools/art/Canvas.h"

namespace stackfront::tools {

// The eight skill pictures, by picture number 1..8 (skill slot + 1): fire strike (flame), stone
// skin (stone shield), windrun (wind swirl), life steal (heart and drop), meteor, dragon armour
// (scale breastplate), snow boulder (ice spikes), bash (hammer). Each sits on a rounded tile in
// the skill's own colour so the battle buttons tell apart at a glance.
class SkillIconPainter {
public:
    static constexpr int kCount = 8;
    // Picture `number` (1..8) at `size` pixels square; an unknown number logs an error and gives
    // an empty tile.
    static Canvas Paint(int number, int size);
    // The tile's silhouette in white at `size` pixels square: tinted and radially filled over a
    // picture, it shades exactly the rounded tile (the in-battle countdown).
    static Canvas Shade(int size);
};

}  // namespace stackfront::tools
