/*
 * Throws bursts of debris from a manager and checks how many pieces fly, how they move and when
 * they come back. Pieces stay children of the manager: a flying one is active and counted in
 * activePartsCount, an idle one is inactive and counted by IdleCount. A burst takes idle pieces
 * first and instantiates the rest. After a wait and a shrink a piece goes idle again, and the
 * clean-up destroys idle pieces beyond twenty. Another test loads ammo templates from an
 * incomplete resource folder.
 */
#include <cmath>
#include <set>
#include <vector>

#include "combat/debris/AmmoDepot.h"
#include "platform/physics/Rigidbody.h"
#include "tests/combat/EffectTestSupport.h"

namespace effecttest {
namespace {

using Stackfront::PlasticPartsManager;

// Pieces flying (active) under the manager.
std::vector<platform::Rigidbody*> Flying(const PlasticPartsManager* debris) {
    // A child without a Rigidbody enters the list as null, so a caller has to check an entry
    // before using it.
    std::vector<platform::Rigidbody*> out;
    // A destroyed object can still be listed as a child until its destruction goes through, hence
    // the pendingDestroy test.
    for (const auto& c : debris->gameObject()->children())
        if (c->activeSelf() && !c->pendingDestroy()) out.push_back(c->GetComponent<platform::Rigidbody>());
    return out;
}

TEST_F(EffectTest, DebrisBurstThrowsFourOrFiveBelowThirteenFlyingAndTwoOrThreeFromThere) {
    struct Case {
        int flying, min, max;
    };
    // 12 and 13 sit on either side of the threshold, and 0 and 40 lie well away from it.
    for (const Case c : {Case{0, 4, 5}, Case{12, 4, 5}, Case{13, 2, 3}, Case{40, 2, 3}}) {
        SCOPED_TRACE(testing::Message() << c.flying << " flying");
        PlasticPartsManager* debris = MakeDebris();
        std::set<int> seen;
        // If both counts are equally likely, 40 bursts miss one of them about once in 2^39 runs,
        // so the exact set can be demanded.
        for (int i = 0; i < 40; ++i) {
            // The count is set by hand instead of having that many pieces fly. It must be set
            // again for every burst: 12 plus a throw of 4 makes 16, which would put the next burst
            // in the smaller band.
            debris->activePartsCount = c.flying;
            const int before = LiveChildren(debris->gameObject());
            debris->CreateADeadEffect({0, 1, 0});
            const int thrown = debris->activePartsCount - c.flying;
            EXPECT_EQ(LiveChildren(debris->gameObject()) - before, thrown) << "nothing idle yet: every piece is new";
            seen.insert(thrown);
        }
        EXPECT_EQ(seen, (std::set<int>{c.min, c.max})) << "both counts come up, nothing else";
        platform::Destroy(debris->gameObject());
        Frames(1);
    }
}

TEST_F(EffectTest, DebrisPiecesFlyAwayFromTheCentreAndSpinByWholeSteps) {
    PlasticPartsManager* debris = MakeDebris();
    debris->randomPositionAdd = {0.5f, 0.3f, 0.5f};
    debris->explodeVelocity = 4;
    debris->explodeAngular = 300;
    // A centre away from the origin separates directions measured from the centre from those
    // measured from the origin.
    const platform::Vector3 centre{2, 1, -1};
    for (int burst = 0; burst < 5; ++burst) debris->CreateADeadEffect(centre);
    // No frame has run since the bursts, so gravity and damping have not yet changed the
    // velocities read below.
    const auto pieces = Flying(debris);
    // The least five bursts can throw is 17: 5 + 4 + 4 reaches 13, and the last two then add 2
    // each.
    ASSERT_GE(pieces.size(), 10u);
    for (platform::Rigidbody* body : pieces) {
        ASSERT_NE(body, nullptr);
        const platform::Vector3 offset = body->transform()->position() - centre;
        EXPECT_LE(std::fabs(offset.x), 0.5f + 1e-4f);
        EXPECT_LE(std::fabs(offset.y), 0.3f + 1e-4f);
        EXPECT_LE(std::fabs(offset.z), 0.5f + 1e-4f);
        EXPECT_NEAR(body->velocity.magnitude(), 4.0f, 1e-3f);
        const platform::Vector3 dir = offset.normalized();
        EXPECT_NEAR(body->velocity.x, dir.x * 4, 1e-3f);
        EXPECT_NEAR(body->velocity.z, dir.z * 4, 1e-3f);
        // The spin is a whole multiple (-1, 0 or 1) of explodeAngular on each axis, so exact float
        // comparison holds.
        for (float spin : {body->angularVelocity.x, body->angularVelocity.y, body->angularVelocity.z})
            EXPECT_TRUE(spin == 0 || spin == 300 || spin == -300) << spin;
    }
}

TEST_F(EffectTest, DebrisPieceAtTheExactCentreGetsNoVelocity) {
    PlasticPartsManager* debris = MakeDebris();
    // With no spread the piece starts on the centre itself. Its offset has length zero, and
    // dividing by that to get a direction would give NaN.
    debris->randomPositionAdd = {0, 0, 0};
    debris->CreateADeadEffect({1, 1, 1});
    const auto pieces = Flying(debris);
    ASSERT_FALSE(pieces.empty());
    for (platform::Rigidbody* body : pieces) {
        EXPECT_EQ(body->velocity.sqrMagnitude(), 0.0f);
        EXPECT_FALSE(std::isnan(body->velocity.x));
    }
}

TEST_F(EffectTest, DebrisShrinksAwayAndIsReusedWithTheShorterDelay) {
    PlasticPartsManager* debris = MakeDebris();
    debris->CreateADeadEffect({0, 1, 0});
    const int made = debris->activePartsCount;
    const auto first = Flying(debris);
    Seconds(1.9f);
    for (auto* b : first) EXPECT_FLOAT_EQ(b->transform()->localScale().x, 1.0f) << "a new piece waits 2 s";
    // 3.1 s have now passed, enough for the 2 s wait and the whole shrink.
    Seconds(1.2f);
    EXPECT_EQ(debris->activePartsCount, 0);
    EXPECT_EQ(debris->IdleCount(), made);
    for (auto* b : first) {
        EXPECT_FALSE(b->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(b->transform()->localScale().x, 1.0f) << "an idle piece is back at full size";
    }

    debris->CreateADeadEffect({0, 1, 0});
    const int reused = debris->activePartsCount;
    // Five made and four reused leaves five children. Four made and five thrown needs one new
    // piece, which also gives five.
    EXPECT_EQ(LiveChildren(debris->gameObject()), std::max(made, reused)) << "idle pieces are taken before new ones";
    const auto second = Flying(debris);
    // 1.8 s lies between the 1.7 s delay of a reused piece and the 2 s delay of a new one.
    Seconds(1.8f);
    for (auto* b : second) {
        // Pieces first made by this burst still wait at full size, so they are left out.
        if (std::find(first.begin(), first.end(), b) == first.end()) continue;
        EXPECT_LT(b->transform()->localScale().x, 1.0f) << "a reused piece starts shrinking after 1.7 s";
    }
}

TEST_F(EffectTest, DebrisCleanUpKeepsTwentyIdlePieces) {
    for (const auto& [idle, left] : std::vector<std::pair<int, int>>{{30, 20}, {21, 20}, {20, 20}, {15, 15}}) {
        SCOPED_TRACE(idle);
        PlasticPartsManager* debris = MakeDebris();
        for (int i = 0; i < idle; ++i) {
            // Puts pieces straight into the idle state: child of the manager, inactive and listed
            // in plasticParts. No burst has to run its course first.
            platform::GameObject* piece = platform::Instantiate(debris->plasticPrefabs[0].get(), debris->transform());
            piece->SetActive(false);
            debris->plasticParts.emplace_back(piece->GetComponent<platform::Rigidbody>());
        }
        debris->ClearUpPlasticBodyParts();
        // The surplus pieces are gone for certain only after a frame has run.
        Frames(1);
        EXPECT_EQ(debris->IdleCount(), left);
        EXPECT_EQ(LiveChildren(debris->gameObject()), left);
        platform::Destroy(debris->gameObject());
        Frames(1);
    }
}

TEST_F(EffectTest, DebrisWithoutTemplatesLogsOnceAndThrowsNothing) {
    UseResources(PartialResources());
    PlasticPartsManager* debris = MakeDebris();
    // Drops what was logged while the manager loaded, so the single line counted below comes from
    // the three bursts.
    platform::Log::Drain();
    for (int i = 0; i < 3; ++i) debris->CreateADeadEffect({0, 1, 0});
    EXPECT_EQ(debris->activePartsCount, 0);
    EXPECT_EQ(LiveChildren(debris->gameObject()), 0);
    EXPECT_EQ(CountContaining(ErrorLines(), "SoldierPlasticParts"), 1);
}

TEST_F(EffectTest, AmmoDepotHoldsWhatLoadedAndLeavesMissingTemplatesEmpty) {
    UseResources(PartialResources());
    auto* depot = engine->CreateGameObject("AmmoDepot")->AddComponent<Stackfront::AmmoDepot>();
    ASSERT_TRUE(depot->rifleBulletPrefabs);
    EXPECT_EQ(depot->rifleBulletPrefabs->name, "RifleBullet");
    // The list holds addresses, so the depot's own fields are tested and not copies of them.
    for (const auto* missing : {&depot->tankBulletPrefabs, &depot->fakeMechanicalDinoPrefabs, &depot->bladeWolfBulletPrefabs})
        EXPECT_FALSE(*missing);
    EXPECT_EQ(CountContaining(ErrorLines(), "Prefabs/"), 12) << "the store names each of the twelve missing files";
}

}  // namespace
}  // namespace effecttest
