// The camera's three views, the unit placement contract, and the idle merge hint.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "board/CameraManager.h"
#include "board/MergerSuggest.h"
#include "combat/units/AcherUnit.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "services/SceneDirectory.h"

namespace {

using boardtest::BoardTest;
using Stackfront::CameraManager;
using Stackfront::MergerSuggest;
using Stackfront::SaveManager;

// Drives the camera, a placed unit and the idle merge hint on an engine that the tests tick by
// hand, so a delay is a frame count times the frame step. ExpectNear compares poses axis by axis
// and names the failing step. The hint tests give MergerSuggest callbacks that ask the live board
// whether a merge is possible and count how often the hand is shown or hidden. Boot has to run
// before the directory or the board is used; Make does this for the hint tests.
void ExpectNear(platform::Vector3 a, platform::Vector3 b, float eps, const char* what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

TEST_F(BoardTest, CameraMovesBetweenTheViewsAndANewMoveStartsFromTheCurrentPose) {
    Boot();
    CameraManager* cam = Stackfront::Directory().cameraManager.get();
    ASSERT_NE(cam, nullptr);
    ExpectNear(cam->mergerPos, {0, 11, -10}, 1e-4f, "set-up view from the scene");
    cam->MoveCameraToBattle1();
    // Twenty frames of 0.05 s make one second, which is enough for the move to end before the pose
    // is compared.
    Frames(20, 0.05f);
    ExpectNear(cam->cameraT->localPosition(), cam->battlePos1, 1e-3f, "battle view");
    ExpectNear(cam->cameraT->localEulerAngles(), cam->battleRot1, 1e-2f, "battle rotation");

    cam->MoveCameraToSetupPos();
    Frames(2, 0.05f);  // part way back
    const platform::Vector3 midway = cam->cameraT->localPosition();
    cam->MoveCameraWhenOpenBag(0.45f);
    // A tick of zero seconds lets the new move run without advancing it, so the camera must still
    // stand at midway.
    engine->Tick(0.0f);
    // The set-up move is stopped: the bag move starts where the camera is.
    ExpectNear(cam->cameraT->localPosition(), midway, 1e-3f, "bag move starts from the current pose");
    Frames(20, 0.05f);
    ExpectNear(cam->cameraT->localPosition(), cam->bagInterfacePos, 1e-3f, "bag view");
    cam->MoveCameraToSetupPos();
    Frames(20, 0.05f);
    ExpectNear(cam->cameraT->localPosition(), cam->mergerPos, 1e-3f, "back to set-up");

    // A second camera manager leaves the first in charge.
    engine->CreateGameObject("Other")->AddComponent<CameraManager>();
    // The tick lets the second manager start up and its object go away before both lookups.
    engine->Tick(0.02f);
    EXPECT_EQ(Stackfront::Directory().cameraManager.get(), cam);
    EXPECT_EQ(engine->Find("//Other"), nullptr);
}

TEST_F(BoardTest, PlacementContractRemembersButDoesNotApplyTheRotation) {
    Stackfront::UnitManager* b = Boot();
    Stackfront::UnitBase* u = b->AddAUnitButNotPutInFloor("RifleMan");
    ASSERT_NE(u, nullptr);
    const platform::Quaternion turned = platform::Quaternion::Euler(0, 90, 0);
    // The position reaches the transform at once, while the rotation is only stored in
    // startRotation, so the transform keeps its identity rotation.
    u->SetPositionInFloor({1, 0, 2}, turned);
    EXPECT_EQ(u->transform()->position(), (platform::Vector3{1, 0, 2}));
    EXPECT_EQ(u->startRotation, turned);
    EXPECT_EQ(u->transform()->rotation(), platform::Quaternion::identity());
    u->SelectTeam(true, b->enemyHeartColor);
    EXPECT_TRUE(u->IsEnemy());
    EXPECT_EQ(u->healFill->color, b->enemyHeartColor);
    EXPECT_EQ(u->GetUnitTransform(), u->transform());
    EXPECT_EQ(u->GetGameObject(), u->gameObject());
    // Both values are set before SetHealBar reads them: 30 / 120 gives a fill of 0.25.
    u->currenHeal = 30;
    u->maxHeal = 120;
    u->SetHealBar();
    EXPECT_FLOAT_EQ(u->healFill->fillAmount, 0.25f);
    EXPECT_TRUE(u->IsAlive());
    // Player units get an attack sound source before their first frame; enemy units never do.
    engine->Tick(0.02f);
    EXPECT_FALSE(u->attackAudioSource);
    // The first unit was never put on the floor, so this archer takes node 0.
    EXPECT_TRUE(b->AddPlayerAcherUnit());
    engine->Tick(0.02f);
    EXPECT_TRUE(b->GetPlayerInFloor(0)->attackAudioSource);
}

class HintTest : public BoardTest {
protected:
    // canMerge asks the board at the moment of the call, so units added after Make count. The
    // lambdas write to this fixture's counters.
    MergerSuggest* Make() {
        Boot();
        MergerSuggest* s = engine->CreateGameObject("Hint")->AddComponent<MergerSuggest>();
        s->canMerge = [this] { return board->IsAtleastTwoUnitCanMerger(); };
        s->isAutoMergerButtonActive = [] { return true; };
        s->showHand = [this] { ++shown; };
        s->hideHand = [this] { ++hidden; };
        s->hideCircle = [] {};
        return s;
    }
    // Only queues the two events; they take effect in the frames that a test runs afterwards.
    void Press() {
        platform::Input::InjectPointer(platform::PointerAction::Down, {10, 10});
        platform::Input::InjectPointer(platform::PointerAction::Up, {10, 10});
    }
    int shown = 0, hidden = 0;
};

TEST_F(HintTest, HintShowsAfterTheDelayOnlyWhenAMergeIsPossible) {
    MergerSuggest* s = Make();
    s->ShowMergerSuggest(MergerSuggest::pressDelay);
    Frames(200);  // 4 s, nothing to merge
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(s->mergerSuggestCorou);
    board->AddPlayerUnit("Dretch");
    board->AddPlayerUnit("Dretch");
    // The first wait has ended without a hint and its sequence is gone, so a new one is started
    // now that a pair exists.
    s->ShowMergerSuggest(MergerSuggest::pressDelay);
    // The delay lies between 3.4 s and 3.6 s: 170 frames of 0.02 s stay short of it and the next
    // ten cross it.
    Frames(170);  // 3.4 s
    EXPECT_EQ(shown, 0);
    Frames(10);
    EXPECT_EQ(shown, 1);
}

TEST_F(HintTest, EveryPressRestartsTheWait) {
    MergerSuggest* s = Make();
    board->AddPlayerUnit("Rapter");
    board->AddPlayerUnit("Rapter");
    s->ShowMergerSuggest(MergerSuggest::pressDelay);
    // Four rounds last 8 s in all, well over one delay, so a wait that ignored the presses would
    // have shown the hand by now.
    for (int i = 0; i < 4; ++i) {  // a press every 2 s keeps the hint away
        Frames(100);
        Press();
    }
    Frames(2);
    EXPECT_EQ(shown, 0);
    Frames(180);  // 3.6 s after the last press
    EXPECT_EQ(shown, 1);
    // A press while the hand shows hides it and starts the wait again.
    Press();
    Frames(2);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(s->mergerSuggestCorou);
    // This also cancels the wait that the last press began, which is why the count stays at 1 over
    // the next 4 s.
    s->StopSuggestMerger();
    EXPECT_FALSE(s->isActiveSuggestMerger);
    Frames(200);
    EXPECT_EQ(shown, 1);
    Press();
    Frames(200);  // the cycle is over: presses no longer start it
    EXPECT_EQ(shown, 1);
}

TEST_F(HintTest, LevelsThatShowTheHint) {
    // The levels sit on both sides of each change: the hint opens at 2, closes at 20 and opens
    // again at 22.
    for (auto [level, allowed] : std::vector<std::pair<int, bool>>{{0, false}, {1, false}, {2, true}, {19, true},
                                                                   {20, false}, {21, false}, {22, true}})
        EXPECT_EQ(MergerSuggest::LevelAllowsSuggest(level), allowed) << level;
    MergerSuggest* s = Make();
    SaveManager::SetLevel(1);
    // The level is read when this is called: 1 is refused and leaves the flag down, 5 raises it.
    s->ActiveAutoMergerSuggest();
    EXPECT_FALSE(s->isActiveSuggestMerger);
    SaveManager::SetLevel(5);
    s->ActiveAutoMergerSuggest();
    EXPECT_TRUE(s->isActiveSuggestMerger);
    s->StopMergerSuggest();
    EXPECT_FALSE(s->isActiveSuggestMerger);
    EXPECT_FALSE(s->mergerSuggestCorou);
}

}  // namespace
