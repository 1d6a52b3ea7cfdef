#pragma once
#include <limits>
#include <string>
#include <vector>

#include "platform/Ray.h"
#include "platform/Vector3.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;

// Queries on the physics of the running engine, as game code calls them. Colliders that are
// disabled, on inactive objects or on layers outside the mask are ignored; a ray starting inside a
// shape does not hit that shape. Without a physics module nothing is hit.
class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The nearest hit within maxDistance (ties go to the collider that was enabled first).
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity, int layerMask = LayerMask::DefaultRaycastLayers);
    static bool Raycast(const Ray& ray, float maxDistance = Infinity, int layerMask = LayerMask::DefaultRaycastLayers);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = LayerMask::DefaultRaycastLayers);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity, int layerMask = LayerMask::DefaultRaycastLayers);
    // Colliders touching or inside the ball, in the order they were enabled.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = LayerMask::AllLayers);

    // Gravity of the running engine's physics ((0, -9.81, 0) when it has none).
    static Vector3 gravity();
    static void SetGravity(Vector3 g);

    // The layer-name table shared by LayerMask and templates.
    static void SetLayerName(int layer, const std::string& name) { LayerMask::SetLayerName(layer, name); }
};

}  // namespace platform
