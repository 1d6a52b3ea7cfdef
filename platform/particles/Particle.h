#pragma once
#include "platform/Color.h"
#include "platform/Vector3.h"

namespace platform {

// One live particle as the renderer reads it. Position and velocity are in the system's
// simulation space: world space, or the system object's local space (ParticleSystem::
// WorldPosition converts). Size and colour already include their over-lifetime changes.
struct Particle {
    Vector3 position{};
    Vector3 velocity{};
    float size = 1;
    Color color;
    float rotation = 0;       // degrees, about the view axis for billboards
    float rotationSpeed = 0;  // degrees per second
    float age = 0;            // seconds
    float lifetime = 1;       // seconds
    float startSize = 1;
    Color startColor;

    float normalizedAge() const { return lifetime > 0 ? age / lifetime : 1; }
};

}  // namespace platform
