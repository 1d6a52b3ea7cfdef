#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Matrix4x4.h"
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
//
// The round shapes also come coarser, for parts that are small on screen: level 1 has 16 sides
// (10 sphere rings), level 2 12 sides (8 rings), level 3 8 sides (4 rings). A part is drawn at the
// coarsest level whose outline stays within 1.1 pixels of a true circle's (a circle of n sides
// misses by r (1 - cos(180 / n)) pixels): 20 sides from 115 pixels across, 16 from 65, 12 from 29.
// Boxes, planes and quads have one form.
class PrimitiveMeshes {
public:
    static constexpr int kLevels = 4;
    static constexpr float kLevelPixels[kLevels - 1] = {115, 65, 29};  // smallest size of levels 0, 1, 2
    static int LevelForPixels(float pixelsAcross) {
        int level = 0;
        while (level < kLevels - 1 && pixelsAcross < kLevelPixels[level]) ++level;
        return level;
    }

    static std::shared_ptr<const Mesh> Get(PrimitiveType type, int level = 0);
    // The same shape at a coarser level when `mesh` is one of the finest round shapes, else nullptr.
    static std::shared_ptr<const Mesh> Coarser(const Mesh* mesh, int level);
    // The form to draw `mesh` placed by `model` when one world unit there is `pixelsPerUnit` pixels
    // across: a coarser round shape, or nullptr for the mesh itself. The width that counts is the
    // round cross-section's (all axes for a sphere, which may be stretched).
    static std::shared_ptr<const Mesh> ForScreen(const Mesh* mesh, const Matrix4x4& model, float pixelsPerUnit);
    // By name as templates write it ("Box"; "Cube" is accepted too); nullptr when unknown.
    static std::shared_ptr<const Mesh> Find(const std::string& name);
    static std::vector<std::string> Names();

    static std::unique_ptr<Mesh> Build(PrimitiveType type, int level = 0);
};

}  // namespace platform
