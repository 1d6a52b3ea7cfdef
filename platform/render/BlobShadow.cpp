/*
 * Registers the shadow's fields, keeps enabled shadows in a LiveList, and turns the object's
 * current position and scale into the disc to draw, with nothing cached between calls to
 * Resolve().
 */
#include "platform/render/BlobShadow.h"

#include <algorithm>
#include <cmath>

#include "platform/ComponentRegistry.h"
#include "platform/Transform.h"
#include "platform/render/LiveList.h"

namespace platform {

STACKFRONT_REGISTER_COMPONENT(BlobShadow, Component) {
    type.Field("radius", &BlobShadow::radius)
        .Field("opacity", &BlobShadow::opacity)
        .Field("groundHeight", &BlobShadow::groundHeight)
        .Field("fadeHeight", &BlobShadow::fadeHeight)
        .Field("offset", &BlobShadow::offset);
}

BlobShadow::Disc BlobShadow::Resolve() const {
    Disc d;
    const Transform* t = transform();
    if (!t) return d;
    Vector3 p = t->position() + offset;
    Vector3 s = t->lossyScale();
    float scale = (std::fabs(s.x) + std::fabs(s.z)) * 0.5f;
    float height = std::max(0.0f, p.y - groundHeight);
    // A fadeHeight of 0 or less turns fading off. With fadeHeight 4, an object 2 above the ground
    // gets rise 0.5: the radius shrinks to 0.8 of its size and opacity 0.45 gives alpha 0.225.
    float rise = fadeHeight > 0 ? std::min(1.0f, height / fadeHeight) : 0.0f;
    d.centre = {p.x, groundHeight, p.z};
    d.radius = radius * scale * (1 - 0.4f * rise);
    d.alpha = std::clamp(opacity, 0.0f, 1.0f) * (1 - rise);
    return d;
}

void BlobShadow::OnEnable() { LiveList<BlobShadow>::Add(this); }
void BlobShadow::OnDisable() { LiveList<BlobShadow>::Remove(this); }
// Covers destruction without a prior OnDisable, which would leave a dangling pointer in the list.
BlobShadow::~BlobShadow() { LiveList<BlobShadow>::Remove(this); }

}  // namespace platform
