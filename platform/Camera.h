#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Matrix4x4.h"
#include "platform/Ray.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"
#include "platform/render/RenderTexture.h"

namespace platform {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

template <class E>
struct EnumNames;
template <>
struct EnumNames<CameraClearFlags> {
    static constexpr const char* names[] = {"Skybox", "SolidColor", "Depth", "Nothing"};
};

// A view into the world for the renderer and for picking. Left-handed like the rest of the world:
// the camera looks along its transform's +z with +y up. Screen points are pixels with the origin at
// the bottom-left; a screen point's z is the distance along the view direction (view-space depth).
// A camera with a targetTexture draws into that texture instead of onto the screen, and its
// screen points are then pixels of the texture.
class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height in world units
    float depth = 0;             // cameras render in increasing depth
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    // Drawn into (at its size and aspect) before the screen cameras, never onto the screen.
    std::shared_ptr<RenderTexture> targetTexture;

    // Width over height: the target texture's (else the screen's) unless set (a value <= 0 goes
    // back to that).
    float aspect() const;
    void SetAspect(float aspect) { aspectOverride_ = aspect; }
    void ResetAspect() { aspectOverride_ = 0; }
    float aspectOverride() const { return aspectOverride_; }

    // The first enabled camera tagged "MainCamera", else the first enabled camera without a target
    // texture; nullptr if none.
    static Camera* main();
    // Enabled cameras of the current engine in the order they were enabled.
    static std::vector<Camera*> allCameras();

    Matrix4x4 worldToCameraMatrix() const;  // the view matrix (no scale)
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;     // depth to [-1, 1], w = view depth for perspective

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // (x, y) in pixels and z the distance along the view direction.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // Starts on the near plane and points away from the camera through the screen point.
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ScreenPointToRay(Vector3 screen) const { return ScreenPointToRay(Vector2{screen.x, screen.y}); }
    Ray ViewportPointToRay(Vector2 viewport) const;

    // The target texture's size, else the screen's.
    int pixelWidth() const;
    int pixelHeight() const;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    // View-space point on the plane at depth z through viewport point v (0..1).
    Vector3 ViewportToView(Vector2 v, float z) const;

    float aspectOverride_ = 0;
    // The last inverted placement: labels placed over many units per frame invert it once.
    mutable bool hasView_ = false;
    mutable float viewOf_[7] = {};  // world position and rotation it was computed for
    mutable Matrix4x4 view_{};
};

}  // namespace platform
