/*
 * Registers the line's fields, lists the component while it is enabled, and turns its points into
 * world positions on request.
 */
#include "platform/render/LineRenderer.h"

#include "platform/ComponentRegistry.h"
#include "platform/Transform.h"
#include "platform/render/LiveList.h"

namespace platform {

STACKFRONT_REGISTER_COMPONENT(LineRenderer, Component) {
    type.Field("points", &LineRenderer::points)
        .Field("width", &LineRenderer::width)
        .Field("color", &LineRenderer::color)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("additive", &LineRenderer::additive);
}

std::vector<Vector3> LineRenderer::WorldPoints() const {
    // Without a transform there is nothing to convert with, so the points come back unchanged. The
    // result is a copy either way, so editing it leaves the component alone.
    if (useWorldSpace || !transform()) return points;
    std::vector<Vector3> out;
    out.reserve(points.size());
    for (const Vector3& p : points) out.push_back(transform()->TransformPoint(p));
    return out;
}

void LineRenderer::OnEnable() { LiveList<LineRenderer>::Add(this); }
void LineRenderer::OnDisable() { LiveList<LineRenderer>::Remove(this); }
LineRenderer::~LineRenderer() { LiveList<LineRenderer>::Remove(this); }

}  // namespace platform
