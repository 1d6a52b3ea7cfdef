/*
 * Converts points between world, viewport and pixel space, and keeps the list of enabled cameras
 * from which the main one is chosen. Pixel conversions pass through viewport coordinates (0 to 1),
 * and viewport ones through view space, so projection maths stays apart from the size of the
 * target. The list is shared by all engines; queries filter it by the current one.
 */
#include "platform/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Mathf.h"
#include "platform/Transform.h"
#include "platform/input/Screen.h"
#include "platform/render/RenderTexture.h"

namespace platform {

STACKFRONT_REGISTER_COMPONENT(Camera, Component) {
    type.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask);
    // 0 (the default) follows the screen.
    type.Property<float>(
        "aspectOverride", [](const Camera& c) { return c.aspectOverride(); }, [](Camera& c, const float& a) { c.SetAspect(a); });
}

namespace {

// Enabled cameras of every engine, in the order they were enabled.
std::vector<Camera*>& Live() {
    static std::vector<Camera*> live;
    return live;
}

// Does nothing for a camera that is not listed, so enabling, disabling and destruction can all
// call it freely.
void Forget(Camera* c) {
    auto& l = Live();
    l.erase(std::remove(l.begin(), l.end(), c), l.end());
}

}  // namespace

// The list holds raw pointers, so a camera destroyed while still listed would leave a dangling
// entry.
Camera::~Camera() { Forget(this); }

void Camera::OnEnable() {
    // Removing first keeps each camera listed once and moves a re-enabled one to the end, which
    // decides who wins in main().
    Forget(this);
    Live().push_back(this);
}

void Camera::OnDisable() { Forget(this); }

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    Engine* e = Engine::CurrentOrNull();
    for (Camera* c : Live())
        if (c->engineState().engine == e && c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

Camera* Camera::main() {
    // Two passes, so the tag beats enabling order: a tagged camera wins even if it was enabled
    // last or draws into a texture.
    auto all = allCameras();
    for (Camera* c : all)
        if (c->gameObject()->tag == "MainCamera") return c;
    for (Camera* c : all)
        if (!c->targetTexture) return c;
    return nullptr;
}

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : Screen::width(); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : Screen::height(); }

float Camera::aspect() const {
    if (aspectOverride_ > 0) return aspectOverride_;
    // A 1920 by 1080 target gives about 1.78.
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform* t = transform();
    if (!t) return {};
    // Unit scale on purpose: a scaled parent moves the camera but must not stretch the depths and
    // sizes seen through it.
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    if (!t) return Matrix4x4{}.inverse();
    // The inverse depends on the world position and rotation alone: same bits, same matrix.
    const Vector3 p = t->position();
    const Quaternion q = t->rotation();
    float key[7] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
    // Comparing the placement itself means nobody has to invalidate the cache when the transform
    // or a parent moves. The comparison is by bits, so 0 and -0 count as different and merely cost
    // one more inversion.
    if (!hasView_ || std::memcmp(key, viewOf_, sizeof key) != 0) {
        view_ = Matrix4x4::TRS(p, q, Vector3::one()).inverse();
        std::memcpy(viewOf_, key, sizeof key);
        hasView_ = true;
    }
    return view_;
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        // Size 5 at aspect 2 spans -10 to 10 across and -5 to 5 up.
        float h = orthographicSize, w = orthographicSize * aspect();
        return Matrix4x4::Orthographic(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 v = worldToCameraMatrix().MultiplyPoint3x4(world);
    float nx, ny;
    if (orthographic) {
        nx = v.x / (orthographicSize * aspect());
        ny = v.y / orthographicSize;
    } else {
        // Half the view's height at depth 1. With 60 degrees it is about 0.577, so a point 5.77 up
        // at depth 10 gives ny = 1, the top edge (viewport y = 1).
        float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
        // A point in the camera's own plane has no projection; keep it finite and far off-screen.
        float z = std::fabs(v.z) < 1e-7f ? (v.z < 0 ? -1e-7f : 1e-7f) : v.z;
        nx = v.x / (z * t * aspect());
        ny = v.y / (z * t);
    }
    // The depth returned is the real one, not the value kept away from zero. Behind the camera it
    // is negative and x and y come out mirrored, so callers must check z before trusting the
    // position.
    return {(nx + 1) * 0.5f, (ny + 1) * 0.5f, v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

// Undoes the division in WorldToViewportPoint by multiplying with the depth. In perspective, z = 0
// therefore collapses every viewport point onto the camera's position.
Vector3 Camera::ViewportToView(Vector2 vp, float z) const {
    float nx = vp.x * 2 - 1, ny = vp.y * 2 - 1;
    if (orthographic) return {nx * orthographicSize * aspect(), ny * orthographicSize, z};
    float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    return {nx * t * aspect() * z, ny * t * z, z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    return cameraToWorldMatrix().MultiplyPoint3x4(ViewportToView({vp.x, vp.y}, vp.z));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Ray Camera::ViewportPointToRay(Vector2 vp) const {
    Matrix4x4 toWorld = cameraToWorldMatrix();
    // The camera sits at the view-space origin, so in perspective the near-plane point doubles as
    // the ray's direction; a near plane of 0 would leave it without length. Orthographic rays all
    // run parallel to forward.
    Vector3 nearPoint = ViewportToView(vp, nearClipPlane);
    Vector3 dir = orthographic ? Vector3::forward() : nearPoint;
    return Ray(toWorld.MultiplyPoint3x4(nearPoint), toWorld.MultiplyVector(dir));
}

Ray Camera::ScreenPointToRay(Vector2 s) const {
    Vector3 vp = ScreenToViewportPoint({s.x, s.y, 0});
    return ViewportPointToRay({vp.x, vp.y});
}

}  // namespace platform
