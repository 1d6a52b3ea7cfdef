#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/Vector3.h"

namespace stackfront::tools {

// One node of a unit's model: an empty pivot (no mesh) or a primitive drawn with a palette
// material, with its children. Positions are in the parent's space, rotations Euler degrees.
// Cylinders and capsules are written by their real length: `scale.y` is the full height, the
// writer halves it for the 2-unit-tall primitive meshes.
struct ModelPart {
    std::string name;
    std::string mesh;      // "" = pivot only
    std::string material;  // palette key (see UnitPalette)
    platform::Vector3 position{};
    platform::Vector3 rotation{};
    platform::Vector3 scale{1, 1, 1};
    std::vector<ModelPart> children;

    ModelPart& Add(ModelPart child) {
        children.push_back(std::move(child));
        return children.back();
    }
    // Adds the part and its mirror image across the x = 0 plane, named name + "L" / name + "R"
    // (the part is written for the left side, negative x).
    void AddPair(const ModelPart& left) {
        ModelPart l = left, r = left;
        l.name += "L";
        r.name += "R";
        Mirror(r);
        children.push_back(std::move(l));
        children.push_back(std::move(r));
    }
    static void Mirror(ModelPart& p) {
        p.position.x = -p.position.x;
        p.rotation.y = -p.rotation.y;
        p.rotation.z = -p.rotation.z;
        for (ModelPart& c : p.children) Mirror(c);
    }
};

// Shorthands the model table is written with.
inline ModelPart Pivot(std::string name, platform::Vector3 pos = {}, platform::Vector3 rot = {}) {
    return ModelPart{std::move(name), "", "", pos, rot, {1, 1, 1}, {}};
}
inline ModelPart Shape(std::string name, std::string mesh, std::string material, platform::Vector3 pos, platform::Vector3 size,
                       platform::Vector3 rot = {}) {
    return ModelPart{std::move(name), std::move(mesh), std::move(material), pos, rot, size, {}};
}

}  // namespace stackfront::tools
