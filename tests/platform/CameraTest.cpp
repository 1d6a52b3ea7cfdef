// The camera's projections: known values for a simple pose, round trips between world, screen and
// rays for several poses, and the matrices the renderer uses agreeing with them.
#include "platform/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/input/Screen.h"

using namespace platform;

namespace {

// Screen's size is shared static state, so SetUp pins it to 1080 by 1920 and TearDown puts the
// defaults back for tests that follow. The engine is a member, which gives each test its own scene
// with no cameras left from another.
class CameraFixture : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(1080, 1920); }
    void TearDown() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    // The camera belongs to the game object it is added to, so tests use the returned pointer
    // without deleting it and remove a camera through the engine.
    Camera* MakeCamera(const std::string& name, Vector3 position, Vector3 euler, const std::string& tag = "") {
        GameObject* g = engine.CreateGameObject(name);
        g->tag = tag;
        g->transform()->SetPosition(position);
        g->transform()->SetEulerAngles(euler);
        return g->AddComponent<Camera>();
    }

    Engine engine;
};

void ExpectNear(Vector3 a, Vector3 b, float eps, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

TEST_F(CameraFixture, KnownProjectionOfASimplePose) {
    Screen::SetSize(1000, 1000);
    Camera* cam = MakeCamera("Cam", {0, 0, 0}, {0, 0, 0});
    // With tan 45° = 1, the view reaches d units to each side at depth d. So {0, 0.5, 1} is half
    // way to the top edge: (0.5 + 1) / 2 * 1000 = 750, and {-2, -2, 4} gives (-0.5 + 1) / 2 * 1000
    // = 250.
    cam->fieldOfView = 90;  // the edges of the view are at 45 degrees
    ExpectNear(cam->WorldToScreenPoint({0, 0, 5}), {500, 500, 5}, 1e-3f, "centre");
    ExpectNear(cam->WorldToScreenPoint({1, 0, 1}), {1000, 500, 1}, 1e-3f, "right edge");
    ExpectNear(cam->WorldToScreenPoint({0, 0.5f, 1}), {500, 750, 1}, 1e-3f, "half way up");
    ExpectNear(cam->WorldToScreenPoint({-2, -2, 4}), {250, 250, 4}, 1e-3f, "lower left");
    Ray r = cam->ScreenPointToRay(Vector2{500, 500});
    ExpectNear(r.direction, {0, 0, 1}, 1e-5f, "ray through the centre");
    // The ray starts on the near plane, not at the camera's position.
    EXPECT_NEAR(r.origin.z, cam->nearClipPlane, 1e-5f);
    ExpectNear(cam->ScreenToWorldPoint({1000, 1000, 2}), {2, 2, 2}, 1e-3f, "corner at depth 2");
    ExpectNear(cam->ViewportToWorldPoint({0.5f, 1, 3}), {0, 3, 3}, 1e-3f, "viewport top at depth 3");

    // Turned to look along +x, the right of the screen is -z.
    cam->transform()->SetEulerAngles({0, 90, 0});
    // The point is 1 ahead along +x and 1 to the right along -z, which is the right edge at depth
    // 1.
    ExpectNear(cam->WorldToScreenPoint({1, 0, -1}), {1000, 500, 1}, 1e-3f, "turned");
    // A wider screen widens the view, not the height.
    Screen::SetSize(2000, 1000);
    // The field of view is vertical. At depth 2 the half height is 2 and, with an aspect of 2, the
    // half width is 4, so this point is exactly the top right corner.
    ExpectNear(cam->WorldToScreenPoint({2, 2, -4}), {2000, 1000, 2}, 1e-3f, "wide screen corner");
}

struct Pose {
    const char* name;
    Vector3 position, euler;
    bool orthographic;
};

const Pose kPoses[] = {
    {"at the origin", {0, 0, 0}, {0, 0, 0}, false},
    {"above the board looking down at 50 degrees", {0, 14, -9}, {50, 0, 0}, false},
    {"yawed and rolled", {3, 2, -6}, {10, 35, 15}, false},
    {"looking straight down", {1, 20, 2}, {90, 0, 0}, false},
    {"orthographic from above", {5, 20, 0}, {90, 0, 0}, true},
    {"orthographic tilted", {-2, 8, -8}, {35, -20, 0}, true},
};

class CameraRoundTrip : public CameraFixture, public ::testing::WithParamInterface<Pose> {};

TEST_P(CameraRoundTrip, ScreenPointsRaysAndWorldPointsAgree) {
    const Pose& pose = GetParam();
    Camera* cam = MakeCamera("Cam", pose.position, pose.euler);
    cam->orthographic = pose.orthographic;
    cam->orthographicSize = 12;
    Vector3 fwd = cam->transform()->forward();
    Vector3 right = cam->transform()->right();
    Vector3 up = cam->transform()->up();
    // Points spread over the view at several depths.
    const float depths[] = {2, 7.5f, 30};
    const float spreads[][2] = {{0, 0}, {0.3f, -0.2f}, {-0.4f, 0.5f}, {0.5f, 0.5f}};
    for (float d : depths)
        for (auto& s : spreads) {
            // The offsets grow with d, so in the perspective poses one spread lands on the same
            // pixel at every depth, while in the orthographic ones it moves outwards.
            Vector3 p = pose.position + fwd * d + right * (s[0] * d) + up * (s[1] * d);
            std::string what = std::string(pose.name) + " depth " + std::to_string(d);
            Vector3 screen = cam->WorldToScreenPoint(p);
            // The z of a screen point is the distance along the camera's forward axis in world
            // units. ScreenToWorldPoint needs it to undo the projection.
            EXPECT_NEAR(screen.z, d, 1e-3f) << what;
            // The tolerance grows with depth because a small error in pixels covers more of the
            // world further away: 0.004 at depth 2, 0.06 at depth 30.
            ExpectNear(cam->ScreenToWorldPoint(screen), p, 2e-3f * d, what + " back to world");
            Ray ray = cam->ScreenPointToRay(Vector2{screen.x, screen.y});
            EXPECT_NEAR(ray.direction.magnitude(), 1, 1e-5f) << what;
            // As the direction has length 1, the dot product is the distance along the ray to the
            // point nearest p. The check below then measures how far the ray misses p sideways.
            float along = Vector3::Dot(p - ray.origin, ray.direction);
            EXPECT_GT(along, 0) << what << ": the point is in front";
            ExpectNear(ray.GetPoint(along), p, 2e-3f * d, what + " on the ray");
            // The renderer's matrices put the point at the same place.
            Vector3 ndc = (cam->projectionMatrix() * cam->worldToCameraMatrix()).MultiplyPoint(p);
            // Normalized coordinates run from -1 to 1, so adding 1 and halving gives the 0 to 1
            // share of the screen size set in SetUp.
            EXPECT_NEAR((ndc.x + 1) * 0.5f * 1080, screen.x, 0.05f) << what;
            EXPECT_NEAR((ndc.y + 1) * 0.5f * 1920, screen.y, 0.05f) << what;
            Vector3 vp = cam->WorldToViewportPoint(p);
            EXPECT_NEAR(vp.x * 1080, screen.x, 1e-2f) << what;
        }
}

INSTANTIATE_TEST_SUITE_P(Poses, CameraRoundTrip, ::testing::ValuesIn(kPoses), [](const auto& info) {
    // GoogleTest takes only letters, digits and underscores in these names: "at the origin"
    // becomes "at_the_origin". Pose names must stay distinct after this.
    std::string n = info.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST_F(CameraFixture, ProjectionFollowsARigThatMoves) {
    // The camera keeps its last inverted placement; moving what it hangs under must replace it.
    GameObject* rig = engine.CreateGameObject("Rig");
    Camera* cam = MakeCamera("Cam", {0, 2, -5}, {10, 0, 0});
    cam->transform()->SetParent(rig->transform());
    const Vector3 point{1, 0, 3};
    // This call also makes the camera compute its placement once. Without it there would be no old
    // value for the move to leave stale.
    Vector3 before = cam->WorldToScreenPoint(point);
    rig->transform()->SetPosition({4, 0, 1});
    rig->transform()->SetEulerAngles({0, 30, 0});
    Vector3 after = cam->WorldToScreenPoint(point);
    // A second camera with the same world pose and no earlier placement serves as the reference.
    Camera* fresh = MakeCamera("Fresh", cam->transform()->position(), cam->transform()->eulerAngles());
    ExpectNear(after, fresh->WorldToScreenPoint(point), 1e-2f, "moved with its rig");
    // Guards against a move that hardly changes the picture, which would let a stale placement
    // pass.
    EXPECT_GT(std::fabs(after.x - before.x) + std::fabs(after.y - before.y), 1.0f);
}

TEST_F(CameraFixture, DepthOfTheProjectionSpansNearToFar) {
    Camera* cam = MakeCamera("Cam", {0, 0, 0}, {0, 0, 0});
    cam->nearClipPlane = 0.5f;
    cam->farClipPlane = 200;
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        Matrix4x4 vp = cam->projectionMatrix() * cam->worldToCameraMatrix();
        // The camera sits at the origin looking along +z, so world z is the depth. Both
        // projections must map near to -1 and far to 1.
        EXPECT_NEAR(vp.MultiplyPoint({0, 0, 0.5f}).z, -1, 1e-4f) << ortho;
        EXPECT_NEAR(vp.MultiplyPoint({0, 0, 200}).z, 1, 1e-3f) << ortho;
    }
}

TEST_F(CameraFixture, MainPrefersTheTaggedEnabledCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera("First", {}, {});
    EXPECT_EQ(Camera::main(), first);
    Camera* tagged = MakeCamera("Tagged", {}, {}, "MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    tagged->SetEnabled(true);
    // The component is enabled again first, so here only the inactive game object can rule the
    // camera out.
    tagged->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    engine.Destroy(first->gameObject());
    engine.Tick(0.016f);
    EXPECT_EQ(Camera::main(), nullptr);
    // The tagged camera still exists on its inactive object, so a count of 0 shows that such
    // cameras are not listed.
    EXPECT_EQ(Camera::allCameras().size(), 0u);
}

TEST_F(CameraFixture, AspectFollowsTheScreenUnlessSet) {
    Camera* cam = MakeCamera("Cam", {}, {});
    EXPECT_NEAR(cam->aspect(), 1080.0f / 1920.0f, 1e-6f);
    Screen::SetSize(1920, 1080);
    EXPECT_NEAR(cam->aspect(), 1920.0f / 1080.0f, 1e-6f);
    // A set aspect holds until ResetAspect, after which the value comes from the screen again.
    cam->SetAspect(2);
    EXPECT_FLOAT_EQ(cam->aspect(), 2);
    cam->ResetAspect();
    EXPECT_NEAR(cam->aspect(), 1920.0f / 1080.0f, 1e-6f);
}

}  // namespace
