#pragma once
#include <vector>

namespace platform {

class Engine;
class GameObject;
class Graphic;

// The order the interface draws in, shared by the renderer and the hit test: root canvases by
// draw order (see Canvas), and within a canvas depth-first pre-order, so a later sibling is drawn
// over an earlier one (and is hit first).
class DrawOrder {
public:
    // Scene index, root index, then sibling indices down to the object: comparing two paths
    // lexicographically compares their pre-order positions.
    static std::vector<int> Path(const GameObject* g);
    // True when a is drawn after (over) b.
    static bool DrawnAfter(const Graphic* a, const Graphic* b);
    // Every drawn graphic of the engine, bottom first.
    static std::vector<Graphic*> Graphics(Engine& engine);
};

}  // namespace platform
