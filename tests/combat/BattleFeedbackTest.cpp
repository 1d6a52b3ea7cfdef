// What a hit shows on the test board: a number per hit that landed (critical ones larger), from a
// pool that a long battle never grows past its size, hidden by the player's setting; a short
// flash on the model hit; a camera shake for the heaviest blows that reduce motion turns off.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "combat/effects/BattleFeedback.h"
#include "foundation/SettingManager.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "tests/combat/CombatTestSupport.h"

namespace {

using Stackfront::BattleFeedback;
using Stackfront::SettingManager;
using Stackfront::UnitBase;
using Texts = std::vector<std::pair<std::string, int>>;

class BattleFeedbackTest : public combattest::CombatTest {
protected:
    void SetUp() override {
        combattest::CombatTest::SetUp();
        numbers_ = SettingManager::damageNumberStatus;
        motion_ = SettingManager::reduceMotionStatus;
        SettingManager::damageNumberStatus = true;
        SettingManager::reduceMotionStatus = false;
    }
    void TearDown() override {
        SettingManager::damageNumberStatus = numbers_;
        SettingManager::reduceMotionStatus = motion_;
        combattest::CombatTest::TearDown();
    }
    BattleFeedback* Feedback() const { return pools ? pools->GetComponent<BattleFeedback>() : nullptr; }
    // One probe a side on the board, the battle running.
    std::pair<combattest::ProbeMelee*, combattest::ProbeMelee*> Duel(std::int32_t heal = 100) {
        Boot();
        auto* mine = MakeProbe("Mine", heal);
        auto* theirs = MakeProbe("Theirs", heal);
        PutPlayer(mine, 2);
        PutEnemy(theirs, 0, 2);
        board->StartBattle();
        return {mine, theirs};
    }

private:
    bool numbers_ = true, motion_ = false;
};

TEST_F(BattleFeedbackTest, EveryHitThatLandsShowsItsNumberCriticalsLarger) {
    auto [mine, theirs] = Duel();
    BattleFeedback* feedback = Feedback();
    ASSERT_NE(feedback, nullptr);
    theirs->Hit(7, false);
    theirs->HitCritical(14);
    theirs->Hit(9, true);  // skill damage counts the same
    theirs->remainStoneSkin = 1;
    theirs->Hit(50, false);  // absorbed by the stone skin: nothing landed, no number
    EXPECT_EQ(feedback->ShownTexts(), (Texts{{"7", BattleFeedback::numberFontSize},
                                             {"14!", BattleFeedback::criticalFontSize},
                                             {"9", BattleFeedback::numberFontSize}}));
    // A killing blow shows what it took off, not more.
    theirs->Hit(1000, true);
    EXPECT_EQ(feedback->ShownTexts().back().first, "1000");
    theirs->Hit(5, false);  // a dead unit takes nothing
    EXPECT_EQ(feedback->ShownNumbers(), 4);
    // They float up and go.
    Seconds(BattleFeedback::numberLifetime + 0.1f);
    EXPECT_EQ(feedback->ShownNumbers(), 0);
}

TEST_F(BattleFeedbackTest, HiddenDamageNumbersShowNoneAndClearThoseInTheAir) {
    auto [mine, theirs] = Duel();
    BattleFeedback* feedback = Feedback();
    theirs->Hit(3, false);
    ASSERT_EQ(feedback->ShownNumbers(), 1);
    SettingManager::damageNumberStatus = false;
    engine->Tick(combattest::kFrame);
    EXPECT_EQ(feedback->ShownNumbers(), 0);
    theirs->Hit(3, false);
    theirs->HitCritical(6);
    EXPECT_EQ(feedback->ShownNumbers(), 0);
    EXPECT_EQ(theirs->currenHeal, 100 - 12) << "the hits themselves are the same";
}

TEST_F(BattleFeedbackTest, ALongBattleReusesTheSameFewLabels) {
    Boot();
    std::vector<UnitBase*> units;
    for (int node = 0; node < 15; ++node) {
        auto* mine = MakeProbe("Mine" + std::to_string(node), 100, 3);
        auto* theirs = MakeProbe("Theirs" + std::to_string(node), 100, 3);
        mine->fights = theirs->fights = true;
        PutPlayer(mine, node);
        PutEnemy(theirs, node, node);
    }
    const Outcome out = FightUntilOutcome(600);
    ASSERT_GT(out.frames, 0);
    BattleFeedback* feedback = Feedback();
    EXPECT_GT(feedback->NumbersSpawned(), 10 * BattleFeedback::capacity) << "many hits";
    EXPECT_LE(feedback->PoolSize(), BattleFeedback::capacity);
    const int labels = feedback->PoolSize();
    // A second battle makes none.
    board->RefreshPlayer();
    board->RefreshEnemy();
    FightUntilOutcome(600);
    EXPECT_EQ(feedback->PoolSize(), labels);
}

TEST_F(BattleFeedbackTest, AHitLightsTheModelUpBriefly) {
    auto [mine, theirs] = Duel();
    platform::GameObject* part = engine->CreateGameObject("Part", theirs->myModel.get());
    auto* renderer = part->AddComponent<platform::MeshRenderer>();
    theirs->Hit(4, false);
    EXPECT_GT(renderer->flash.r, 0.5f);
    engine->Tick(combattest::kFrame);
    const float fading = renderer->flash.r;
    EXPECT_GT(fading, 0);
    EXPECT_LT(fading, UnitBase::hitFlashGlow);
    Seconds(UnitBase::hitFlashTime + 0.05f);
    EXPECT_EQ(renderer->flash.r, 0) << "back to its own colours";
}

// The heaviest blows (a quarter of the unit's health and more, and every meteor) shake the
// camera a little and put it back exactly; with reduce motion on nothing moves.
TEST_F(BattleFeedbackTest, HeavyBlowsShakeTheCameraUnlessMotionIsReduced) {
    struct Case {
        const char* what;
        std::int32_t hit;
        bool meteor;
        bool reduceMotion;
        bool shakes;
    };
    for (const Case& c : {Case{"a light blow", 10, false, false, false}, Case{"a heavy blow", 30, false, false, true},
                          Case{"a meteor", 0, true, false, true}, Case{"a heavy blow, reduced motion", 30, false, true, false},
                          Case{"a meteor, reduced motion", 0, true, true, false}}) {
        SCOPED_TRACE(c.what);
        SettingManager::reduceMotionStatus = c.reduceMotion;
        auto [mine, theirs] = Duel(100);
        platform::Camera* cam = platform::Camera::main();
        ASSERT_NE(cam, nullptr);
        Seconds(0.1f);
        const platform::Vector3 still = cam->transform()->position();
        if (c.meteor) theirs->HitByMeteor(0.1f);
        else theirs->Hit(c.hit, true);
        bool moved = false;
        for (int i = 0; i < 5; ++i) {
            engine->Tick(combattest::kFrame);
            moved = moved || platform::Vector3::Distance(cam->transform()->position(), still) > 0.001f;
        }
        EXPECT_EQ(Feedback()->Shaking() || moved, c.shakes);
        EXPECT_EQ(moved, c.shakes);
        Seconds(BattleFeedback::shakeTime + 0.1f);
        EXPECT_FALSE(Feedback()->Shaking());
        EXPECT_LT(platform::Vector3::Distance(cam->transform()->position(), still), 1e-4f) << "the camera is back where it was";
    }
}

}  // namespace
