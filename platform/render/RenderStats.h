#pragma once

namespace platform {

// What one rendered frame cost: GL draw calls issued, triangles submitted and camera passes into
// render textures (each one a whole extra scene pass).
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int renderTexturePasses = 0;
};

}  // namespace platform
