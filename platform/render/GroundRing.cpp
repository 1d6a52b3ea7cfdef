/*
 * Turns a ring component into the disc to draw, and keeps the ring in the LiveList from enabling
 * until it is disabled or destroyed.
 */
#include "platform/render/GroundRing.h"

#include "platform/ComponentRegistry.h"
#include "platform/Transform.h"
#include "platform/render/LiveList.h"

namespace platform {

STACKFRONT_REGISTER_COMPONENT(GroundRing, Component) {
    type.Field("radius", &GroundRing::radius)
        .Field("color", &GroundRing::color)
        .Field("groundHeight", &GroundRing::groundHeight)
        .Field("offset", &GroundRing::offset);
}

GroundRing::Disc GroundRing::Resolve() const {
    Disc d;
    const Transform* t = transform();
    // Without a transform the default disc is returned, whose radius of 0 leaves nothing to show.
    if (!t) return d;
    const Vector3 p = t->position() + offset;
    // The offset's y has no effect, since groundHeight replaces the height.
    d.centre = {p.x, groundHeight, p.z};
    d.radius = radius > 0 ? radius : 0;
    d.color = color;
    return d;
}

void GroundRing::OnEnable() { LiveList<GroundRing>::Add(this); }
void GroundRing::OnDisable() { LiveList<GroundRing>::Remove(this); }
GroundRing::~GroundRing() { LiveList<GroundRing>::Remove(this); }

}  // namespace platform
