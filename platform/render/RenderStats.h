#pragma once

namespace platform {

// What one rendered frame cost: GL draw calls issued and triangles submitted.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
};

}  // namespace platform
