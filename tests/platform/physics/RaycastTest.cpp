// Ray casts, overlap queries and layer masks against a small board: two node boxes on a floor.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TemplateLoader.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace platform;

namespace {

// The same numbers are checked against the layer names in NamesMasksAndTheirErrors, so a change to
// the table shows up there first.
constexpr int kNode = 8, kFloor = 9, kUnit = 10;

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// The board's measures explain most numbers below: the floor's top is at y = 0, the nodes' tops
// are at 0.5, and the nodes span x from -0.5 to 0.5 and from 1.5 to 2.5. Physics calls are static
// and take no engine, yet they must find the colliders of the engine held here.
class RaycastBoard : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Drain();
        // The overlap test expects its names in this same order: floor, first node, second node.
        floor = Box("Floor", kFloor, {0, -0.05f, 0}, {20, 0.1f, 20});
        nodeA = Box("NodeA", kNode, {0, 0.25f, 0}, {1, 0.5f, 1});
        nodeB = Box("NodeB", kNode, {2, 0.25f, 0}, {1, 0.5f, 1});
    }
    void TearDown() override {
        // Layer names are static too, so a rename has to be undone here or it would carry over
        // into later tests.
        LayerMask::ResetLayerNames();
        Log::SetEcho(true);
    }
    // The position is the box's centre and the size its full extent, so a height of 0.5 at y =
    // 0.25 stands on the floor.
    GameObject* Box(const std::string& name, int layer, Vector3 pos, Vector3 size) {
        GameObject* g = engine.CreateGameObject(name);
        g->layer = layer;
        g->transform()->SetPosition(pos);
        g->AddComponent<BoxCollider>()->size = size;
        return g;
    }
    std::string HitName(Vector3 origin, Vector3 dir, float maxDistance = Physics::Infinity, int mask = LayerMask::DefaultRaycastLayers) {
        RaycastHit hit;
        if (!Physics::Raycast(Ray(origin, dir), hit, maxDistance, mask)) return "";
        return hit.collider->gameObject()->name;
    }

    Engine engine;
    // Plain pointers to objects living in the engine. Once a test destroys one and ticks, it must
    // not use that pointer again.
    GameObject *floor = nullptr, *nodeA = nullptr, *nodeB = nullptr;
};

TEST_F(RaycastBoard, NearestHitByMaskAndDistance) {
    // A mask has one bit per layer, here (1 << 8) | (1 << 9).
    const int nodeAndFloor = LayerMask::GetMask("Node", "Floor");
    const int floorOnly = LayerMask::GetMask("Floor");
    struct Case {
        const char* what;
        Vector3 origin, direction;
        float maxDistance;
        int mask;
        const char* expected;  // "" for no hit
        float distance;
        Vector3 normal;
    };
    // Distances run from the origin to the first face entered: 5 - 0.5 = 4.5 down to a node, 9 -
    // 2.5 = 6.5 to the far one. The maximum is inclusive, so 4.5 still hits and 4.4 does not.
    // Starting inside a node skips that node and finds the next face at x = 1.5. The slanted ray
    // falls 4 while moving 3 sideways, a length of 5, and its z = 5 keeps it clear of the nodes.
    const Case cases[] = {
        {"down onto a node", {0, 5, 0}, {0, -1, 0}, Physics::Infinity, nodeAndFloor, "NodeA", 4.5f, {0, 1, 0}},
        {"node not in the mask", {0, 5, 0}, {0, -1, 0}, Physics::Infinity, floorOnly, "Floor", 5.0f, {0, 1, 0}},
        {"between the nodes", {1, 5, 0}, {0, -1, 0}, Physics::Infinity, nodeAndFloor, "Floor", 5.0f, {0, 1, 0}},
        {"short of the node", {0, 5, 0}, {0, -1, 0}, 4.4f, nodeAndFloor, "", 0, {}},
        {"exactly at max distance", {0, 5, 0}, {0, -1, 0}, 4.5f, nodeAndFloor, "NodeA", 4.5f, {0, 1, 0}},
        {"along the row: nearest node", {-5, 0.25f, 0}, {1, 0, 0}, Physics::Infinity, nodeAndFloor, "NodeA", 4.5f, {-1, 0, 0}},
        {"along the row from the far side", {9, 0.25f, 0}, {-1, 0, 0}, Physics::Infinity, nodeAndFloor, "NodeB", 6.5f, {1, 0, 0}},
        {"from inside a node: the next one", {0, 0.25f, 0}, {1, 0, 0}, Physics::Infinity, LayerMask::GetMask("Node"), "NodeB", 1.5f, {-1, 0, 0}},
        {"pointing away", {0, 5, 0}, {0, 1, 0}, Physics::Infinity, nodeAndFloor, "", 0, {}},
        {"empty mask", {0, 5, 0}, {0, -1, 0}, Physics::Infinity, 0, "", 0, {}},
        {"unnormalised direction", {0, 5, 0}, {0, -7, 0}, Physics::Infinity, nodeAndFloor, "NodeA", 4.5f, {0, 1, 0}},
        {"slanted onto the floor", {-3, 4, 5}, {3, -4, 0}, Physics::Infinity, nodeAndFloor, "Floor", 5.0f, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        bool found = Physics::Raycast(Ray(c.origin, c.direction), hit, c.maxDistance, c.mask);
        // A mismatch ends the test here, because the hit must not be read after a miss.
        ASSERT_EQ(found, std::string(c.expected) != "");
        if (!found) continue;
        EXPECT_EQ(hit.collider->gameObject()->name, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        ExpectNear(hit.normal, c.normal);
        // For the direction (0, -7, 0) this holds only if distance is in world units whatever the
        // length of the direction given; counted in raw direction vectors, 4.5 would end far below
        // the floor.
        ExpectNear(hit.point, Ray(c.origin, c.direction).GetPoint(c.distance));
        EXPECT_EQ(hit.transform, hit.collider->transform());
        // Nothing on this board has a Rigidbody, so the hit carries none and its transform is the
        // collider's own.
        EXPECT_EQ(hit.rigidbody, nullptr);
    }
}

TEST_F(RaycastBoard, DisabledCollidersAndInactiveObjectsAreIgnored) {
    const Vector3 above{0, 5, 0}, down{0, -1, 0};
    // No tick follows any of these switches: a query must see the present state, not that of the
    // last step.
    nodeA->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(HitName(above, down), "Floor");
    nodeA->GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_EQ(HitName(above, down), "NodeA");

    nodeA->SetActive(false);
    EXPECT_EQ(HitName(above, down), "Floor");
    nodeA->SetActive(true);
    EXPECT_EQ(HitName(above, down), "NodeA");

    // A collider on a child follows its parent's activation.
    GameObject* marker = engine.CreateGameObject("Marker", nodeB->transform());
    // Local to the second node, so the marker floats at (2, 2.25, 0), above the node and first in
    // the ray's way.
    marker->transform()->SetLocalPosition({0, 2, 0});
    marker->AddComponent<SphereCollider>();
    EXPECT_EQ(HitName({2, 5, 0}, down), "Marker");
    nodeB->SetActive(false);
    // Switching off the parent removes both the node's own box and the marker's sphere, which lets
    // the ray through to the floor.
    EXPECT_EQ(HitName({2, 5, 0}, down), "Floor");

    engine.Destroy(nodeA);
    // Destruction is checked after a frame has run, unlike the switches above, which count at
    // once.
    engine.Tick(1.0f / 60);
    EXPECT_EQ(HitName(above, down), "Floor");

    // The default mask leaves "Ignore Raycast" out; the full mask does not.
    floor->layer = 2;
    EXPECT_EQ(HitName(above, down), "");
    EXPECT_EQ(HitName(above, down, Physics::Infinity, LayerMask::AllLayers), "Floor");
}

TEST_F(RaycastBoard, RaycastAllIsSortedAndRespectsTheMask) {
    auto hits = Physics::RaycastAll(Ray({0, 5, 0}, {0, -1, 0}));
    // The size is asserted first so that the indexing below cannot run past the end.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->gameObject(), nodeA);
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-4f);
    EXPECT_EQ(hits[1].collider->gameObject(), floor);
    EXPECT_NEAR(hits[1].distance, 5.0f, 1e-4f);

    auto row = Physics::RaycastAll(Ray({9, 0.25f, 0}, {-1, 0, 0}), 20, LayerMask::GetMask("Node"));
    ASSERT_EQ(row.size(), 2u);
    EXPECT_EQ(row[0].collider->gameObject(), nodeB);
    EXPECT_EQ(row[1].collider->gameObject(), nodeA);
    // From x = 9 the nodes lie 6.5 and 8.5 away; a limit of 7 keeps the first and drops the
    // second.
    EXPECT_EQ(Physics::RaycastAll(Ray({9, 0.25f, 0}, {-1, 0, 0}), 7, LayerMask::GetMask("Node")).size(), 1u);
}

TEST_F(RaycastBoard, TurnedAndScaledShapes) {
    // The shapes get a layer of their own and this mask selects it alone, so the board's floor and
    // nodes cannot answer in their place.
    const int unit = 1 << kUnit;
    // Puts the collider's object on the tested layer and sets its whole pose; the scale is local,
    // which equals world scale for these parentless objects.
    auto place = [&](Collider* c, Vector3 pos, Vector3 euler, Vector3 scale) {
        c->gameObject()->layer = kUnit;
        c->transform()->SetPosition(pos);
        c->transform()->SetEulerAngles(euler);
        c->transform()->SetLocalScale(scale);
        return c;
    };
    struct Case {
        const char* what;
        Vector3 origin, direction;
        float distance;
        Vector3 normal;  // zero: not checked (edges and corners)
    };
    {
        // Box 1x1x1 stretched to 2 along its own x, then turned 90 degrees about y: its long side
        // now lies along z.
        GameObject* g = engine.CreateGameObject("Long");
        Collider* c = place(g->AddComponent<BoxCollider>(), {0, 10, 0}, {0, 90, 0}, {2, 1, 1});
        // After the turn the half-widths are 0.5 along x and 1 along z, giving 5 - 0.5 = 4.5 and 5
        // - 1 = 4. The ray at z = 0.9 hits and the one at x = 0.6 misses; without the turn it
        // would be the other way round. A distance of -1 marks an expected miss.
        const Case cases[] = {
            {"short side along x", {-5, 10, 0}, {1, 0, 0}, 4.5f, {-1, 0, 0}},
            {"long side along z", {0, 10, -5}, {0, 0, 1}, 4.0f, {0, 0, -1}},
            {"from above", {0.4f, 15, 0.9f}, {0, -1, 0}, 4.5f, {0, 1, 0}},
            {"misses past the short side", {0.6f, 10, -5}, {0, 0, 1}, -1, {}},
        };
        for (const Case& k : cases) {
            SCOPED_TRACE(k.what);
            RaycastHit hit;
            bool found = Physics::Raycast(Ray(k.origin, k.direction), hit, Physics::Infinity, unit);
            ASSERT_EQ(found, k.distance >= 0);
            if (!found) continue;
            EXPECT_EQ(hit.collider, c);
            EXPECT_NEAR(hit.distance, k.distance, 1e-4f);
            if (k.normal.sqrMagnitude() > 0) ExpectNear(hit.normal, k.normal);
        }
        // Later blocks place their shapes at the same spot, so each one is switched off when its
        // block ends.
        g->SetActive(false);
    }
    {
        // Turned 45 degrees: a ray along x meets the corner first.
        GameObject* g = engine.CreateGameObject("Diamond");
        place(g->AddComponent<BoxCollider>(), {0, 10, 0}, {0, 45, 0}, {1, 1, 1});
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Ray({-5, 10, 0}, {1, 0, 0}), hit, Physics::Infinity, unit));
        // The corner sticks out by half the diagonal of a unit square, sqrt(0.5) = 0.707, so the
        // hit comes at about 4.293.
        EXPECT_NEAR(hit.distance, 5.0f - std::sqrt(0.5f), 1e-4f);
        g->SetActive(false);
    }
    {
        // A box under a scaled, moved parent: the parent's scale and offset apply to centre and size.
        GameObject* parent = engine.CreateGameObject("Parent");
        parent->transform()->SetPosition({0, 10, 0});
        parent->transform()->SetLocalScale({2, 2, 2});
        GameObject* child = engine.CreateGameObject("Child", parent->transform());
        child->layer = kUnit;
        auto* box = child->AddComponent<BoxCollider>();
        box->center = {1, 0, 0};  // local: world x = 2
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Ray({2, 20, 0}, {0, -1, 0}), hit, Physics::Infinity, unit));
        // The parent's scale of 2 moves the centre to (2, 10, 0) and makes the box 2 wide, so its
        // top is at 10 + 1 = 11.
        EXPECT_NEAR(hit.point.y, 11.0f, 1e-4f);
        // The box spans x from 1 to 3. Ignoring the offset would put it around x = 0, where this
        // ray would hit.
        EXPECT_FALSE(Physics::Raycast(Ray({0.5f, 20, 0}, {0, -1, 0}), hit, Physics::Infinity, unit));
        parent->SetActive(false);
    }
    {
        // A sphere keeps its roundness: radius 0.5 under scale (1, 3, 1) is a ball of 1.5.
        GameObject* g = engine.CreateGameObject("Ball");
        place(g->AddComponent<SphereCollider>(), {0, 10, 0}, {0, 0, 0}, {1, 3, 1});
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Ray({-5, 10, 0}, {1, 0, 0}), hit, Physics::Infinity, unit));
        // The ray runs along x, whose own scale is 1, yet the radius is 0.5 * 3 = 1.5: the largest
        // axis scale counts in all directions, giving 5 - 1.5.
        EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
        ExpectNear(hit.normal, {-1, 0, 0});
        g->SetActive(false);
    }
    {
        // Capsules: upright (2 high, radius 0.5) and lying along x.
        GameObject* g = engine.CreateGameObject("Upright");
        place(g->AddComponent<CapsuleCollider>(), {0, 10, 0}, {0, 0, 0}, {1, 1, 1});
        // The cap centres sit at y = 9.5 and 10.5, half the height less the radius from the
        // middle. A ray at 10.4 therefore still meets the straight side. At 9.2 it passes 0.3
        // below the lower centre, where the cap is sqrt(0.25 - 0.09) = 0.4 wide, so the hit comes
        // at 4.6.
        const Case cases[] = {
            {"onto the top cap", {0, 15, 0}, {0, -1, 0}, 4.0f, {0, 1, 0}},
            {"into the side", {-5, 10.4f, 0}, {1, 0, 0}, 4.5f, {-1, 0, 0}},
            {"into the lower cap", {-5, 9.5f - 0.3f, 0}, {1, 0, 0}, 5.0f - std::sqrt(0.25f - 0.09f), {}},
            {"up from below", {0, 5, 0}, {0, 1, 0}, 4.0f, {0, -1, 0}},
            {"misses beside it", {-5, 10, 0.6f}, {1, 0, 0}, -1, {}},
        };
        for (const Case& k : cases) {
            SCOPED_TRACE(k.what);
            RaycastHit hit;
            bool found = Physics::Raycast(Ray(k.origin, k.direction), hit, Physics::Infinity, unit);
            ASSERT_EQ(found, k.distance >= 0);
            if (!found) continue;
            EXPECT_NEAR(hit.distance, k.distance, 1e-4f);
            if (k.normal.sqrMagnitude() > 0) ExpectNear(hit.normal, k.normal);
        }
        auto* lying = g->GetComponent<CapsuleCollider>();
        // Changing the direction on a live collider must count in the very next query, with no
        // tick between.
        lying->direction = CapsuleDirection::X;
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Ray({-5, 10, 0}, {1, 0, 0}), hit, Physics::Infinity, unit));
        EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
        // Now the cap centres are at x = -0.5 and 0.5. At 0.3 the ray meets the straight part,
        // 10.5 high; at 0.8 it is 0.3 beyond a centre and meets the cap at 10.4, a distance of
        // 4.6.
        ASSERT_TRUE(Physics::Raycast(Ray({0.3f, 15, 0}, {0, -1, 0}), hit, Physics::Infinity, unit));
        EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
        ASSERT_TRUE(Physics::Raycast(Ray({0.8f, 15, 0}, {0, -1, 0}), hit, Physics::Infinity, unit));
        EXPECT_NEAR(hit.distance, 5.0f - std::sqrt(0.25f - 0.09f), 1e-4f);
        EXPECT_FALSE(Physics::Raycast(Ray({0, 10, 0}, {1, 0, 0}), hit, Physics::Infinity, unit)) << "starts inside";

        // Upright but turned onto its side and stretched along its own axis: 4 long, radius 0.5.
        lying->direction = CapsuleDirection::Y;
        // Scaling y by 2 doubles the length to 4 but leaves the radius, which follows the two
        // cross axes. The turn about z then lays the capsule along x from -2 to 2, so the end is
        // met after 10 - 2 = 8.
        place(lying, {0, 10, 0}, {0, 0, 90}, {1, 2, 1});
        ASSERT_TRUE(Physics::Raycast(Ray({-10, 10, 0}, {1, 0, 0}), hit, Physics::Infinity, unit));
        EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);
        // The straight part reaches to 2 - 0.5 = 1.5, so 1.4 still finds the full height of 10.5.
        // Had the caps been stretched with the length, the surface here would be lower. At 2.1 the
        // ray is past the tip.
        ASSERT_TRUE(Physics::Raycast(Ray({1.4f, 15, 0}, {0, -1, 0}), hit, Physics::Infinity, unit));
        EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
        EXPECT_FALSE(Physics::Raycast(Ray({2.1f, 15, 0}, {0, -1, 0}), hit, Physics::Infinity, unit));
    }
}

// A hit on a child's collider reports the child as collider but the parent's body as rigidbody and
// transform, so callers reach the whole unit and not just the part. On the plain board, with no
// body, the transform is the collider's own.
TEST_F(RaycastBoard, HitTransformIsTheBodyOfACompoundShape) {
    GameObject* unit = engine.CreateGameObject("Unit");
    unit->AddComponent<Rigidbody>()->isKinematic = true;
    unit->transform()->SetPosition({5, 0, 5});
    GameObject* part = engine.CreateGameObject("Hitbox", unit->transform());
    part->AddComponent<SphereCollider>()->center = {0, 1, 0};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({5, 10, 5}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.collider->gameObject(), part);
    EXPECT_EQ(hit.rigidbody, unit->GetComponent<Rigidbody>());
    EXPECT_EQ(hit.transform, unit->transform());
    // The sphere's local centre at y = 1 plus its radius of 0.5; the part itself sits at the
    // unit's origin.
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-4f);
}

TEST_F(RaycastBoard, TriggersCanBeLeftOutOfQueries) {
    nodeA->GetComponent<BoxCollider>()->isTrigger = true;
    EXPECT_EQ(HitName({0, 5, 0}, {0, -1, 0}), "NodeA");
    // The switch belongs to the engine's physics module, not to the collider or the call, so it
    // affects each later query on this engine; the next test gets a fresh one.
    engine.GetModule<PhysicsModule>()->queriesHitTriggers = false;
    EXPECT_EQ(HitName({0, 5, 0}, {0, -1, 0}), "Floor");
}

TEST_F(RaycastBoard, OverlapSphere) {
    auto names = [](const std::vector<Collider*>& list) {
        std::vector<std::string> out;
        for (Collider* c : list) out.push_back(c->gameObject()->name);
        return out;
    };
    using Names = std::vector<std::string>;
    // The sphere reaches down to y = 0.15, short of the floor, and lies wholly inside the node,
    // which still counts as overlapping.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0.25f, 0}, 0.1f)), (Names{"NodeA"}));
    // Midway between the nodes each face is 0.5 away, so a radius of 0.55 touches both and 0.45
    // neither.
    EXPECT_EQ(names(Physics::OverlapSphere({1, 0.25f, 0}, 0.55f, LayerMask::GetMask("Node"))), (Names{"NodeA", "NodeB"}));
    EXPECT_EQ(names(Physics::OverlapSphere({1, 0.25f, 0}, 0.45f, LayerMask::GetMask("Node"))), Names{});
    // The floor is 0.6 below; the nearest node edges are sqrt(0.5 * 0.5 + 0.1 * 0.1) = 0.51 away.
    // A radius of 0.7 reaches all three.
    EXPECT_EQ(names(Physics::OverlapSphere({1, 0.6f, 0}, 0.7f)), (Names{"Floor", "NodeA", "NodeB"}));
    // The corner of a box is farther than its faces.
    EXPECT_EQ(names(Physics::OverlapSphere({0.9f, 0.25f, 0.9f}, 0.5f, LayerMask::GetMask("Node"))), Names{});
}

TEST(LayerMaskTable, NamesMasksAndTheirErrors) {
    Log::SetEcho(false);
    Log::Drain();
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Node"), kNode);
    EXPECT_EQ(LayerMask::NameToLayer("Floor"), kFloor);
    EXPECT_EQ(LayerMask::NameToLayer("Unit"), kUnit);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(9), "Floor");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    EXPECT_EQ(LayerMask::GetMask("Node", "Floor"), (1 << 8) | (1 << 9));
    EXPECT_EQ(LayerMask::GetMask(std::string("Unit")), 1 << 10);

    // A misspelt name counts for nothing and is reported once however often it is asked for.
    EXPECT_EQ(LayerMask::GetMask("Nodes", "Unit"), 1 << 10);
    EXPECT_EQ(LayerMask::GetMask("Nodes"), 0);
    int errors = 0;
    // Draining empties the log, so this sees the lines of both lookups at once and leaves none for
    // the count further down. Filtering by the misspelt name keeps out whatever the earlier
    // lookups may have logged.
    for (auto& l : Log::Drain())
        if (l.level == LogLevel::Error && l.text.find("Nodes") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1);

    // Set through Physics and read through LayerMask: both work on the same table.
    Physics::SetLayerName(12, "Debris");
    EXPECT_EQ(LayerMask::NameToLayer("Debris"), 12);
    Physics::SetLayerName(12, "");
    EXPECT_EQ(LayerMask::NameToLayer("Debris"), -1);
    Physics::SetLayerName(32, "Bad");
    // Layers run from 0 to 31, one per bit of the mask, so 32 is refused with one line. The exact
    // count also requires the two valid renames before it to log nothing.
    EXPECT_EQ(Log::Drain().size(), 1u);
    // There is no fixture here to tidy up, so the test resets the names and the echo itself.
    LayerMask::ResetLayerNames();
    Log::SetEcho(true);
}

TEST(PhysicsTemplates, CollidersAndMasksComeFromTemplates) {
    Log::SetEcho(false);
    Log::Drain();
    Engine engine;
    auto tree = TemplateLoader::FromJson(nlohmann::json::parse(R"({
        "name": "Node", "layer": 8, "position": [3, 0, 0],
        "components": [{"type": "BoxCollider", "size": [1, 0.5, 1], "center": [0, 0.25, 0]}],
        "children": [{"name": "Top", "components": [
            {"type": "CapsuleCollider", "radius": 0.25, "height": 1, "direction": "Z", "isTrigger": true}]}]
    })"),
                                         "test:node");
    // The tree is dereferenced below, so a failed load has to end the test here.
    ASSERT_TRUE(tree);
    for (auto& line : Log::Drain()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    // Without a position the instance takes the template's own, (3, 0, 0); the second call
    // overrides it. The two then stand 6 apart and each ray can reach just one of them.
    GameObject* a = engine.Instantiate(*tree);
    GameObject* b = engine.Instantiate(*tree, Vector3{-3, 0, 0}, Quaternion::identity());
    RaycastHit hit;
    for (GameObject* g : {a, b}) {
        Vector3 p = g->transform()->position();
        ASSERT_TRUE(Physics::Raycast(Ray(p + Vector3{0, 5, 0}, {0, -1, 0}), hit, 10, LayerMask::GetMask("Node")));
        EXPECT_EQ(hit.collider->gameObject(), g);
        // Centre 0.25 plus half of 0.5 puts the box's top at 0.5. The child capsule lies along z
        // with radius 0.25 around y = 0, so it stays below that and cannot be hit first.
        EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
    }
    auto* capsule = a->transform()->Find("Top")->gameObject()->GetComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->direction, CapsuleDirection::Z);
    EXPECT_TRUE(capsule->isTrigger);
    EXPECT_FLOAT_EQ(capsule->radius, 0.25f);
    Log::SetEcho(true);
}

}  // namespace
