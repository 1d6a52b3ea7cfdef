#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Mesh.h"

namespace platform {

enum class PrimitiveType { Box, Sphere, Cylinder, Capsule, Cone, Plane, Quad };

// The shared primitive meshes units, props and rooms are built from, generated once per run:
//   Box       1 x 1 x 1, centred
//   Sphere    diameter 1, centred (20 segments x 12 rings, faceted)
//   Cylinder  diameter 1, height 2 (y -1..1), 20 sides
//   Capsule   diameter 1, height 2 (hemispheres at y = +-0.5)
//   Cone      base diameter 1 at y = -0.5, apex at y = +0.5
//   Plane     10 x 10 on the x-z plane, facing up
//   Quad      1 x 1 on the x-y plane, facing -z (towards a camera that looks along +z)
class PrimitiveMeshes {
public:
    static std::shared_ptr<const Mesh> Get(PrimitiveType type);
    // By name as templates write it ("Box"; "Cube" is accepted too); nullptr when unknown.
    static std::shared_ptr<const Mesh> Find(const std::string& name);
    static std::vector<std::string> Names();

    static std::unique_ptr<Mesh> Build(PrimitiveType type);
};

}  // namespace platform
