// The unit unlock panels in the real play scene: the announcement a first merge opens (model,
// texts, the walk button by line, the 1 s guard), the card preview's advertisement counter and its
// grant (stored first, on the lowest free node, once, kept over a restart), the board-full
// warning and its guard, the animation buttons, turning the model by dragging, and the framing of
// every unit inside its picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/DataHandWrite.h"
#include "foundation/SaveManager.h"
#include "foundation/StaticFuction.h"
#include "hud/CardUI.h"
#include "hud/UnitUnlockManager.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/ModelView.h"
#include "platform/ui/RawImage.h"
#include "services/SceneDirectory.h"
#include "services/TimeMgr.h"
#include "tests/hud/HudTestSupport.h"

namespace {

using Stackfront::CardUI;
using Stackfront::DataHandWrite;
using Stackfront::SaveManager;
using Stackfront::StaticFuction;
using Stackfront::UnitUnlockManager;

platform::GameObject* PartOf(const platform::Component* c, const char* name) {
    return c ? StaticFuction::FindChild(c->transform(), name) : nullptr;
}

std::string TextOf(const platform::Component* c, const char* name) {
    platform::GameObject* g = PartOf(c, name);
    auto* t = g ? g->GetComponent<platform::Text>() : nullptr;
    return t ? t->text : "<none>";
}

bool Press(const platform::Component* c, const char* name) {
    platform::GameObject* g = PartOf(c, name);
    auto* b = g ? g->GetComponent<platform::Button>() : nullptr;
    return b && b->Click();
}

bool AllOnLayer(const platform::GameObject* g, int layer) {
    if (g->layer != layer) return false;
    for (const auto& child : g->children())
        if (!AllOnLayer(child.get(), layer)) return false;
    return true;
}

class UnitUnlockManagerTest : public hudtest::HudTest {
protected:
    void SetUp() override {
        hudtest::HudTest::SetUp();
        // The advert clock is static; an earlier test's later game time would refuse the videos.
        KestrelKit::TimeMgr::ResetAdsTimes();
    }

    // The open panels of that name at the scene root.
    std::vector<UnitUnlockManager*> Panels(const std::string& name) {
        std::vector<UnitUnlockManager*> out;
        for (const auto& root : session.engine().activeScene().roots())
            if (root->name == name && !root->pendingDestroy())
                if (auto* m = root->GetComponent<UnitUnlockManager>()) out.push_back(m);
        return out;
    }

    UnitUnlockManager* Announce(const std::string& code) {
        hud->ShowNewCharacterUnlock(code);
        Wait(0.02f);
        auto* m = hud->unlockUnitHolder ? hud->unlockUnitHolder->GetComponent<UnitUnlockManager>() : nullptr;
        EXPECT_NE(m, nullptr) << code;
        return m;
    }

    // Opens the card collection from the main screen and taps the card of that line and index.
    UnitUnlockManager* OpenPreview(bool melee, int index) {
        EXPECT_TRUE(hud->cardButton->Click());
        Wait(0.02f);
        CardUI* ui = Stackfront::Directory().cardUI.get();
        if (!ui) {
            ADD_FAILURE() << "no card collection";
            return nullptr;
        }
        if (!melee) {
            EXPECT_TRUE(PanelButton(ui, "AcherButton")->Click());
            Wait(0.15f);
        }
        platform::GameObject* card = (melee ? ui->meleeCards : ui->acherCards)[static_cast<std::size_t>(index)].get();
        platform::GameObject* open = card ? StaticFuction::FindChild(card->transform(), "OpenCardButton") : nullptr;
        auto* button = open ? open->GetComponent<platform::Button>() : nullptr;
        EXPECT_TRUE(button && button->Click());
        Wait(0.02f);
        std::vector<UnitUnlockManager*> previews = Panels("PreviewPanel");
        EXPECT_EQ(previews.size(), 1u);
        return previews.empty() ? nullptr : previews.back();
    }

    platform::Button* PanelButton(CardUI* ui, const char* name) {
        platform::GameObject* g = StaticFuction::FindChild(ui->transform(), name);
        return g ? g->GetComponent<platform::Button>() : nullptr;
    }

    // The first start lays out its own formation, so a stored one goes in after it.
    void BootWith(std::int32_t level, const std::vector<std::string>& prefs) {
        Boot(level);
        for (const auto& p : prefs) Exec("pref set " + p);
        Restart();
    }

    void Restart() {
        hudtest::BootPlay(session, hud, board);
        if (HasFatalFailure()) return;
        hudtest::Errors();
    }

    std::vector<std::string> FullBoard() {
        std::vector<std::string> prefs;
        for (int i = 0; i < 15; ++i) prefs.push_back("unitInFloorStatus" + std::to_string(i) + " string RifleMan");
        return prefs;
    }

    int CountOnBoard(const std::string& code) {
        int n = 0;
        for (const auto& c : board->playerNodesInformation) n += c == code;
        return n;
    }
};

// The announcement shows the model and texts of the code's line and index: "SuperTytant" takes
// the SuperTyrant model and melee index 4; army units have no walk button. The model stands on
// the stage at its origin on the preview layer, turned by its "Axis", with its preview animator.
TEST_F(UnitUnlockManagerTest, AnnouncementShowsTheModelAndTextsOfTheCode) {
    struct Case {
        const char* code;
        const char* model;
        bool melee;
        int index;
    };
    const Case cases[] = {
        {"SuperTytant", "SuperTyrant", true, 4},
        {"Dretch", "Dretch", true, 0},
        {"Tank", "Tank", false, 6},
        {"MechanicalDino", "MechanicalDino", false, 9},
        {"Jeep", "Jeep", false, 5},  // the longest description
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Boot(3);
        UnitUnlockManager* m = Announce(c.code);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->gameObject()->parent(), nullptr);
        EXPECT_EQ(m->gameObject()->name, "UnlockUnit");
        ASSERT_TRUE(m->previewModel);
        EXPECT_EQ(m->previewModel->name, c.model);
        platform::GameObject* stage = PartOf(m, "ModelStage");
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(m->previewModel->parent(), stage);
        EXPECT_EQ(m->previewModel->transform()->localPosition(), (platform::Vector3{0, 0, 0}));
        EXPECT_TRUE(AllOnLayer(m->previewModel.get(), UnitUnlockManager::previewLayer));
        ASSERT_TRUE(m->modelHolder);
        EXPECT_EQ(m->modelHolder->gameObject()->name, "Axis");
        ASSERT_TRUE(m->unitAnimator);
        for (const char* p : {"Idle", "Walk", "Attack", "Victory"}) EXPECT_TRUE(m->unitAnimator->HasParameter(p)) << p;

        const auto i = static_cast<std::size_t>(c.index);
        EXPECT_EQ(TextOf(m, "NameText"), std::string(c.melee ? DataHandWrite::MeleeName[i] : DataHandWrite::AcherName[i]));
        EXPECT_EQ(TextOf(m, "DameText"), std::to_string(c.melee ? DataHandWrite::MeleeDame[i] : DataHandWrite::AcherDame[i]));
        EXPECT_EQ(TextOf(m, "HealText"), std::to_string(c.melee ? DataHandWrite::MeleeHeal[i] : DataHandWrite::AcherHeal[i]));
        // Long descriptions are broken into two lines to fit the board; the words stay the same.
        std::string information = TextOf(m, "InformationText");
        std::replace(information.begin(), information.end(), '\n', ' ');
        EXPECT_EQ(information, std::string(c.melee ? DataHandWrite::MeleeInformation[i] : DataHandWrite::AcherInformation[i]));
        auto* label = PartOf(m, "InformationText")->GetComponent<platform::Text>();
        EXPECT_LE(platform::TextLayout::Measure(*label).x, label->rectTransform()->GetRect().width);
        EXPECT_EQ(PartOf(m, "WalkButton")->activeSelf(), c.melee);
        // The stage's camera sees the preview layer and nothing else; the picture shows it.
        auto* camera = stage->GetComponentInChildren<platform::Camera>(true);
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->cullingMask, 1u << UnitUnlockManager::previewLayer);
        auto* view = PartOf(m, "ModelImage")->GetComponent<platform::ModelView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->camera.get(), camera);
        EXPECT_TRUE(camera->targetTexture);
        EXPECT_EQ(PartOf(m, "ModelImage")->GetComponent<platform::RawImage>()->renderTexture, camera->targetTexture);
        EXPECT_TRUE(hudtest::Errors().empty());
    }
}

// An unknown code shows no model and says so; the panel still closes with its button.
TEST_F(UnitUnlockManagerTest, AnUnknownCodeShowsNothing) {
    Boot(3);
    UnitUnlockManager* m = Announce("Wrong data from CSV");
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->previewModel);
    EXPECT_FALSE(m->modelHolder);
    EXPECT_EQ(hudtest::Errors().size(), 1u);
    Wait(0.6f);
    EXPECT_TRUE(Press(m, "CloseButton"));
    Wait(0.02f);
    EXPECT_TRUE(Panels("UnlockUnit").empty());
}

// On creation the board pops from nothing in 0.25 s, the light grows and then keeps turning, the
// buttons work and the close button takes the whole panel away.
TEST_F(UnitUnlockManagerTest, ThePanelPopsItsLightTurnsAndItCloses) {
    Boot(3);
    hud->ShowNewCharacterUnlock("Rapter");
    UnitUnlockManager* m = hud->unlockUnitHolder->GetComponent<UnitUnlockManager>();
    platform::Transform* board = PartOf(m, "NewCharacterPanel")->transform();
    platform::Transform* light = PartOf(m, "LightImage")->transform();
    EXPECT_EQ(board->localScale().x, 0);
    EXPECT_EQ(light->localScale().x, 0);
    Wait(0.35f);
    EXPECT_FLOAT_EQ(board->localScale().x, 1);
    EXPECT_FLOAT_EQ(light->localScale().x, 1);
    Wait(1.5f);
    // A quarter turn in 1.5 s of the 6 s turn (from when the light reached full size).
    const float z = light->localEulerAngles().z;
    EXPECT_GT(z, 70);
    EXPECT_LT(z, 95);
    Wait(6.0f);
    EXPECT_NEAR(light->localEulerAngles().z, z, 2.0f) << "a whole turn later it is where it was";
    EXPECT_TRUE(Press(m, "CloseButton"));
    Wait(0.02f);
    EXPECT_TRUE(Panels("UnlockUnit").empty());
    EXPECT_FALSE(hud->unlockUnitHolder);
}

// A second announcement less than a second after the first is dropped: its type stays unlocked
// and its card new. Once a second has passed they open again.
TEST_F(UnitUnlockManagerTest, ASecondAnnouncementWithinASecondIsDropped) {
    Boot(3);
    board->TryUnlockMeleeUnit("Rapter", 1);
    Wait(0.5f);
    board->TryUnlockMeleeUnit("Basilisk", 2);
    Wait(0.02f);
    std::vector<UnitUnlockManager*> open = Panels("UnlockUnit");
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->shownSpawnCode, "Rapter");
    EXPECT_TRUE(SaveManager::IsMeleeUnitUnlock(2));
    EXPECT_TRUE(SaveManager::IsNewCard("Basilisk"));
    Wait(0.4f);
    hud->ShowNewCharacterUnlock("Tyrant");
    Wait(0.02f);
    EXPECT_EQ(Panels("UnlockUnit").size(), 1u);
    Wait(0.1f);
    hud->ShowNewCharacterUnlock("Tyrant");
    Wait(0.02f);
    open = Panels("UnlockUnit");
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(hud->unlockUnitHolder->GetComponent<UnitUnlockManager>()->shownSpawnCode, "Tyrant");
}

// The card preview counts the advertisements of its unit. Each watched one is stored at once;
// the last one puts the unit on the lowest free node, clears the count and closes the preview and
// the collection. The unit is saved (a restart keeps it) and granted once.
TEST_F(UnitUnlockManagerTest, WatchedAdvertisementsGrantTheUnitAtTheCount) {
    struct Case {
        const char* what;
        bool melee;
        int index;
        const char* code;
        int watched;
        const char* shownBefore;
        const char* shownAfter;
        bool granted;
    };
    const Case cases[] = {
        {"Tank, the fifth of five", false, 6, "Tank", 4, "4/5", "0/5", true},
        {"Tank, the first of five", false, 6, "Tank", 0, "0/5", "1/5", false},
        {"Rapter, one is enough", true, 1, "Rapter", 0, "0/1", "0/1", true},
        {"SuperTytant, the third of three", true, 4, "SuperTytant", 2, "2/3", "0/3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string unlockKey = std::string(c.melee ? "meleeUnitUnlock" : "acherUnitUnlock") + std::to_string(c.index);
        // Nodes 0 and 2 are taken, so the lowest free node is 1.
        BootWith(5, {unlockKey + " int 1", std::string("watchedAdsInCard") + c.code + " int " + std::to_string(c.watched),
                     "unitInFloorStatus2 string Dretch"});
        // A handle: if the preview closes when it should not, the checks fail instead of crashing.
        platform::Ref<UnitUnlockManager> m(OpenPreview(c.melee, c.index));
        ASSERT_TRUE(m);
        EXPECT_EQ(m->shownSpawnCode, c.code);
        EXPECT_EQ(TextOf(m.get(), "AdsWatchText"), c.shownBefore);
        Exec("ads ready");
        Wait(1);
        Exec("ads next reward");
        EXPECT_TRUE(Press(m.get(), "RewardUnitButton"));
        Wait(0.5f);
        EXPECT_EQ(SaveManager::GetWatchedAdsInCardPanel(c.code), c.granted ? 0 : c.watched + 1);
        EXPECT_EQ(board->GetPlayerNodeInformation(1), c.granted ? c.code : "");
        EXPECT_EQ(CountOnBoard(c.code), c.granted ? 1 : 0);
        EXPECT_EQ(Panels("PreviewPanel").empty(), c.granted);
        EXPECT_EQ(Stackfront::Directory().cardUI.get() == nullptr, c.granted);
        if (!c.granted) {
            EXPECT_EQ(TextOf(m.get(), "AdsWatchText"), c.shownAfter);
        }
        EXPECT_TRUE(hudtest::Errors().empty());
        // A restart on the same store shows what was stored.
        Restart();
        EXPECT_EQ(board->GetPlayerNodeInformation(1), c.granted ? c.code : "");
        EXPECT_EQ(CountOnBoard(c.code), c.granted ? 1 : 0);
        EXPECT_EQ(SaveManager::GetWatchedAdsInCardPanel(c.code), c.granted ? 0 : c.watched + 1);
    }
}

// What the advertisement button does when it cannot earn anything: a full board shows the warning
// and asks for no advertisement; with no video loaded nothing happens at all. The count stays.
TEST_F(UnitUnlockManagerTest, AFullBoardOrNoVideoLeavesTheCountAlone) {
    struct Case {
        const char* what;
        bool fullBoard;
        bool videoLoaded;
        bool warning;
    };
    const Case cases[] = {
        {"full board, video loaded", true, true, true},
        {"room on the board, no video", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> prefs = c.fullBoard ? FullBoard() : std::vector<std::string>{};
        prefs.push_back("acherUnitUnlock6 int 1");
        prefs.push_back("watchedAdsInCardTank int 4");
        // Without a video the stand-in must not fill from the start, or one is already loaded.
        Exec("reset");
        Exec(c.videoLoaded ? "ads ready" : "ads none");
        Exec("pref set level int 5");
        Restart();
        for (const auto& p : prefs) Exec("pref set " + p);
        Restart();
        Wait(1);
        Exec("ads next reward");
        const std::vector<std::string> before = board->playerNodesInformation;
        platform::Ref<UnitUnlockManager> m(OpenPreview(false, 6));
        ASSERT_TRUE(m);
        ASSERT_TRUE(m->fullSlotImage);
        EXPECT_FALSE(m->fullSlotImage->gameObject()->activeSelf());
        EXPECT_TRUE(Press(m.get(), "RewardUnitButton"));
        Wait(0.3f);
        EXPECT_EQ(m->fullSlotImage->gameObject()->activeSelf(), c.warning);
        EXPECT_EQ(SaveManager::GetWatchedAdsInCardPanel("Tank"), 4);
        EXPECT_EQ(TextOf(m.get(), "AdsWatchText"), "4/5");
        EXPECT_EQ(board->playerNodesInformation, before);
        EXPECT_EQ(Panels("PreviewPanel").size(), 1u);
        EXPECT_NE(Stackfront::Directory().cardUI.get(), nullptr);
        // The advertisement-not-available pop-up is not this button's answer.
        EXPECT_EQ(hudtest::FindLive(hud, "AdsNotAvailable"), nullptr);
        if (!c.fullBoard) continue;
        // Once there is room, the same video pays as usual.
        board->RemovePlayerUnit(3);
        EXPECT_TRUE(Press(m.get(), "RewardUnitButton"));
        Wait(0.5f);
        EXPECT_EQ(board->GetPlayerNodeInformation(3), "Tank");
        EXPECT_EQ(SaveManager::GetWatchedAdsInCardPanel("Tank"), 0);
    }
}

// A watched advertisement is never lost: a reward that arrives after the preview was closed still
// counts and grants; one that finds the board full keeps the count at the price, and the next
// press, once there is room, grants the unit without another advertisement.
TEST_F(UnitUnlockManagerTest, ALateOrBlockedRewardIsKept) {
    struct Case {
        const char* what;
        bool previewOpen;
        bool fullBoard;
        int storedAfterReward;
        bool grantedAtReward;
    };
    const Case cases[] = {
        {"the preview was closed before the reward", false, false, 0, true},
        {"the board filled up before the reward", true, true, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> prefs = c.fullBoard ? FullBoard() : std::vector<std::string>{};
        prefs.push_back("acherUnitUnlock6 int 1");
        prefs.push_back("watchedAdsInCardTank int 4");
        Exec("reset");
        Exec("ads none");
        Exec("pref set level int 5");
        Restart();
        for (const auto& p : prefs) Exec("pref set " + p);
        Restart();
        platform::Ref<UnitUnlockManager> m(OpenPreview(false, 6));
        ASSERT_TRUE(m);
        if (!c.previewOpen) {
            m->ClosePanel();
            Wait(0.02f);
            ASSERT_FALSE(m);
        }
        UnitUnlockManager::RewardUnit(m, "Tank", 5);
        Wait(0.1f);
        EXPECT_EQ(SaveManager::GetWatchedAdsInCardPanel("Tank"), c.storedAfterReward);
        EXPECT_EQ(CountOnBoard("Tank"), c.grantedAtReward ? 1 : 0);
        EXPECT_EQ(Stackfront::Directory().cardUI.get() == nullptr, c.grantedAtReward);
        if (c.grantedAtReward) continue;
        ASSERT_TRUE(m);
        EXPECT_TRUE(m->fullSlotImage->gameObject()->activeSelf());
        EXPECT_EQ(TextOf(m.get(), "AdsWatchText"), "5/5");
        Wait(0.3f);
        board->RemovePlayerUnit(9);
        EXPECT_TRUE(Press(m.get(), "RewardUnitButton"));  // no video loaded, none needed
        Wait(0.1f);
        EXPECT_EQ(board->GetPlayerNodeInformation(9), "Tank");
        EXPECT_EQ(CountOnBoard("Tank"), 1);
        EXPECT_EQ(SaveManager::GetWatchedAdsInCardPanel("Tank"), 0);
        EXPECT_FALSE(m);
        EXPECT_EQ(Stackfront::Directory().cardUI.get(), nullptr);
    }
}

// The board-full warning rises from -110 to 50 in a second and hides; a second one within 0.2 s
// does not restart it, a later one does.
TEST_F(UnitUnlockManagerTest, TheBoardFullWarningRisesAndIgnoresQuickRepeats) {
    Boot(5, 0, {"acherUnitUnlock6 int 1"});
    UnitUnlockManager* m = OpenPreview(false, 6);
    ASSERT_NE(m, nullptr);
    platform::Transform* warning = m->fullSlotImage.get();
    ASSERT_NE(warning, nullptr);
    const float x = warning->localPosition().x;
    m->ShowFullSlot();
    EXPECT_TRUE(warning->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(warning->localPosition().y, UnitUnlockManager::warningLowY);
    Wait(0.1f);
    const float risen = warning->localPosition().y;
    EXPECT_GT(risen, UnitUnlockManager::warningLowY);
    m->ShowFullSlot();  // within 0.2 s: ignored
    EXPECT_EQ(warning->localPosition().y, risen);
    Wait(0.15f);
    m->ShowFullSlot();
    EXPECT_FLOAT_EQ(warning->localPosition().y, UnitUnlockManager::warningLowY);
    EXPECT_FLOAT_EQ(warning->localPosition().x, x);
    Wait(1.05f);
    EXPECT_FALSE(warning->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(warning->localPosition().y, UnitUnlockManager::warningHighY);
    // The announcement has no warning: nothing happens there.
    UnitUnlockManager* a = Announce("Rapter");
    ASSERT_NE(a, nullptr);
    a->ShowFullSlot();
    EXPECT_FALSE(a->fullSlotImage);
}

// Each animation button asks for its clip once: the four bools go false and the clip's true. The
// same button again leaves the animator alone (a value changed meanwhile stays changed).
TEST_F(UnitUnlockManagerTest, AnAnimationButtonSetsTheAnimatorOncePerNewClip) {
    Boot(3);
    UnitUnlockManager* m = Announce("Basilisk");
    ASSERT_NE(m, nullptr);
    platform::Animator* animator = m->unitAnimator.get();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(Press(m, "AttackButton"));
    EXPECT_EQ(m->currenClip, "Attack");
    for (const char* p : {"Idle", "Walk", "Victory"}) EXPECT_FALSE(animator->GetBool(p)) << p;
    EXPECT_TRUE(animator->GetBool("Attack"));
    Wait(0.1f);
    EXPECT_TRUE(animator->IsInState("Attack"));

    animator->SetBool("Attack", false);
    EXPECT_TRUE(Press(m, "AttackButton"));
    EXPECT_FALSE(animator->GetBool("Attack")) << "the same clip again must not touch the animator";

    EXPECT_TRUE(Press(m, "VictoryButton"));
    EXPECT_TRUE(animator->GetBool("Victory"));
    EXPECT_FALSE(animator->GetBool("Attack"));
    Wait(0.1f);
    EXPECT_TRUE(animator->IsInState("Victory"));
    EXPECT_TRUE(Press(m, "IdleButton"));
    EXPECT_TRUE(Press(m, "WalkButton"));
    EXPECT_EQ(m->currenClip, "Walk");
    EXPECT_TRUE(animator->GetBool("Walk"));
    EXPECT_FALSE(animator->GetBool("Idle"));
}

// Dragging sideways turns the model by -(pixels x rotationSpeed x frame time) a frame, but only
// moves above minMouseMove count, and nothing turns in the first 0.5 s of the panel.
TEST_F(UnitUnlockManagerTest, DraggingSidewaysTurnsTheModel) {
    struct Case {
        const char* what;
        float waitFirst;  // seconds after opening before the press
        float stepX;      // pixels a frame
        float stepY;
        float expectedTurn;  // degrees after ten steps (1/60 s each)
    };
    const float perStep = 20.0f / 60.0f;  // rotationSpeed x frame time
    const Case cases[] = {
        {"4 px a frame is a shaky finger", 0.6f, 4, 0, 0},
        {"exactly 5 px does not count either", 0.6f, 5, 0, 0},
        {"10 px a frame to the right", 0.6f, 10, 0, -10 * 10 * perStep},
        {"10 px a frame to the left", 0.6f, -10, 0, 10 * 10 * perStep},
        {"up and down do not turn", 0.6f, 0, 12, 0},
        {"too soon after opening", 0.05f, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot(3);
        UnitUnlockManager* m = Announce("Tyrant");
        ASSERT_NE(m, nullptr);
        ASSERT_TRUE(m->modelHolder);
        if (c.waitFirst > 0.03f) Wait(c.waitFirst - 0.02f);
        platform::Vector2 p{400, 900};
        platform::Input::InjectPointer(platform::PointerAction::Down, p);
        session.Frames(1);
        // Ten steps, one a frame; in the "too soon" case they all fall in the first 0.5 s.
        for (int i = 0; i < 10; ++i) {
            p.x += c.stepX;
            p.y += c.stepY;
            platform::Input::InjectPointer(platform::PointerAction::Move, p);
            session.Frames(1);
        }
        platform::Input::InjectPointer(platform::PointerAction::Up, p);
        session.Frames(1);
        float turn = m->modelHolder->localEulerAngles().y;
        if (turn > 180) turn -= 360;
        EXPECT_NEAR(turn, c.expectedTurn, 0.05f);
    }
}

// Pressed during the first 0.5 s and held: the model does not jump by everything moved meanwhile.
TEST_F(UnitUnlockManagerTest, APressHeldFromTheOpeningDoesNotJumpTheModel) {
    Boot(3);
    UnitUnlockManager* m = Announce("Tyrant");
    ASSERT_NE(m, nullptr);
    platform::Vector2 p{300, 900};
    platform::Input::InjectPointer(platform::PointerAction::Down, p);
    session.Frames(1);
    p.x += 200;
    platform::Input::InjectPointer(platform::PointerAction::Move, p);
    session.Frames(1);
    Wait(0.6f);
    p.x += 3;
    platform::Input::InjectPointer(platform::PointerAction::Move, p);
    session.Frames(1);
    EXPECT_NEAR(m->modelHolder->localEulerAngles().y, 0, 0.01f);
    p.x += 10;
    platform::Input::InjectPointer(platform::PointerAction::Move, p);
    session.Frames(1);
    float turn = m->modelHolder->localEulerAngles().y;
    if (turn > 180) turn -= 360;
    EXPECT_NEAR(turn, -10 * 20.0f / 60.0f, 0.05f);
    platform::Input::InjectPointer(platform::PointerAction::Up, p);
    session.Frames(1);
}

// Every unit, small or large, fits inside its picture whichever way the player turns it: each
// corner of every part projects inside the stage camera's view.
TEST_F(UnitUnlockManagerTest, EveryUnitFitsItsPictureAtEveryTurn) {
    Boot(3);
    for (int line = 0; line < 2; ++line) {
        for (int index = 0; index < 10; ++index) {
            const std::string code =
                line == 0 ? StaticFuction::GetMeleeSpawnCodeFollowIndex(index) : StaticFuction::GetAcherSpawnCodeFollowIndex(index);
            SCOPED_TRACE(code);
            Wait(1.1f);  // past the announcement guard
            UnitUnlockManager* m = Announce(code);
            ASSERT_NE(m, nullptr);
            Wait(0.05f);
            auto* camera = PartOf(m, "ModelStage")->GetComponentInChildren<platform::Camera>(true);
            ASSERT_NE(camera, nullptr);
            ASSERT_TRUE(camera->targetTexture);
            float lowest = 1, highest = 0, left = 1, right = 0;
            for (float turn : {0.0f, 45.0f, 90.0f, 135.0f, 180.0f, 270.0f}) {
                m->modelHolder->SetLocalEulerAngles({0, turn, 0});
                for (platform::MeshRenderer* r : m->previewModel->GetComponentsInChildren<platform::MeshRenderer>()) {
                    auto mesh = r->sharedMesh();
                    ASSERT_NE(mesh, nullptr);
                    for (int k = 0; k < 8; ++k) {
                        const platform::Vector3 lo = mesh->boundsMin(), hi = mesh->boundsMax();
                        const platform::Vector3 corner{k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z};
                        const platform::Vector3 v = camera->WorldToViewportPoint(r->transform()->TransformPoint(corner));
                        EXPECT_GT(v.z, camera->nearClipPlane);
                        EXPECT_LT(v.z, camera->farClipPlane);
                        EXPECT_GE(v.x, 0.0f);
                        EXPECT_LE(v.x, 1.0f);
                        EXPECT_GE(v.y, 0.0f);
                        EXPECT_LE(v.y, 1.0f);
                        lowest = std::min(lowest, v.y);
                        highest = std::max(highest, v.y);
                        left = std::min(left, v.x);
                        right = std::max(right, v.x);
                    }
                }
            }
            // And it fills a good part of the picture, however small the unit is.
            EXPECT_GT(std::max(highest - lowest, right - left), 0.6f);
            m->ClosePanel();
        }
    }
}

}  // namespace
