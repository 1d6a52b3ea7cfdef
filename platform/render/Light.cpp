/*
 * Lists lights while they are enabled, picks one per engine from that list, and derives a light's
 * direction from its transform.
 */
#include "platform/render/Light.h"

#include "platform/ComponentRegistry.h"
#include "platform/Transform.h"
#include "platform/render/LiveList.h"

namespace platform {

STACKFRONT_REGISTER_COMPONENT(Light, Component) {
    type.Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("ambientSky", &Light::ambientSky)
        .Field("ambientGround", &Light::ambientGround);
}

Vector3 Light::DirectionToLight() const {
    Quaternion r = transform() ? transform()->rotation() : DefaultRotation();
    // The light shines along forward, so the way back to it is the opposite.
    return -(r * Vector3::forward()).normalized();
}

Light* Light::Active(const Engine& engine) {
    Light* found = nullptr;
    LiveList<Light>::ForEach(engine, [&](Light* l) {
        // ForEach cannot stop early, so this test keeps the first match and ignores later ones.
        if (!found) found = l;
    });
    return found;
}

void Light::OnEnable() { LiveList<Light>::Add(this); }
void Light::OnDisable() { LiveList<Light>::Remove(this); }
Light::~Light() { LiveList<Light>::Remove(this); }

}  // namespace platform
