// A raid through the real game: the raid button places the first stage's boss, each won stage
// pays the boss's reward once and brings the next, stronger boss, the last won stage brings the
// level's enemies back; a lost boss battle pays its reward once and replays the level with its
// own formation; a restart in the middle of a raid leaves no boss and loses nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/UnitManager.h"
#include "foundation/StaticFuction.h"
#include "foundation/DataDungeonMgr.h"
#include "foundation/SaveManager.h"
#include "hud/LosePanelManager.h"
#include "hud/UIManager.h"
#include "hud/WinPanelManager.h"
#include "modes/BossBase.h"
#include "modes/PiggyBoss.h"
#include "progression/ProgressionTestSupport.h"
#include "progression/RaidBossManager.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/render/MeshRenderer.h"
#include "services/SceneDirectory.h"

namespace {

using progressiontest::Game;
using Stackfront::BossBase;
using Stackfront::PiggyBoss;
using Stackfront::SaveManager;
using Stackfront::UnitBase;
using Stackfront::UnitManager;

class Raid : public ::testing::Test {
protected:
    // The open morning raid at a stored level, with a rifleman and a dretch on the board.
    void Boot(int level, int coins) {
        game.Run("clock 2026-03-02T10:30:00");
        game.Run("seed 3");
        game.Run("pref set coin int " + std::to_string(coins));
        game.PlayAt(level);
        board = Stackfront::Directory().unitManager.get();
        ASSERT_NE(board, nullptr);
        board->AddPlayerUnit("RifleMan", 2);
        board->AddPlayerUnit("Dretch", 1);
        game.Frames(1);
    }
    // Taps the open raid button and waits out the fade.
    PiggyBoss* StartRaid() {
        Stackfront::RaidBossManager* raid = Stackfront::Directory().raidBossManager.get();
        EXPECT_NE(raid, nullptr);
        if (!raid) return nullptr;
        EXPECT_TRUE(raid->canRaidBoss);
        raid->OnButtonPlayRaidBoss();
        game.Run("wait 1");
        return dynamic_cast<PiggyBoss*>(Stackfront::Directory().bossBase.get());
    }
    // Starts the battle, deals the boss `damage` in one skill hit, and waits for the panel.
    void Fight(int damage) {
        game.Run("battle start");
        game.Frames(2);
        ASSERT_NE(Stackfront::Directory().bossBase.get(), nullptr);
        Stackfront::Directory().bossBase->Hit(damage, true);
        game.Run("wait 3.8");
    }
    Stackfront::WinPanelManager* Win() {
        auto* ui = Stackfront::Directory().uiManager.get();
        return ui ? ui->winPanelManager.get() : nullptr;
    }
    Stackfront::LosePanelManager* Lose() {
        auto* ui = Stackfront::Directory().uiManager.get();
        return ui ? ui->losePanelManager.get() : nullptr;
    }
    std::vector<std::string> EnemyCodes() {
        std::vector<std::string> codes;
        for (const auto& e : board->enemyInFloor)
            if (e) codes.push_back(e->spawnCode);
        return codes;
    }
    std::vector<std::string> PlayerCodes() { return board->GetPlayerNodeInformation(); }
    void TearDown() override { BossBase::ResetLevel(); }

    Game game;
    UnitManager* board = nullptr;
};

TEST_F(Raid, ThreeStagesInOrderEachPaidOnceThenTheLevelsEnemiesComeBack) {
    Boot(5, 1000);
    const std::vector<std::string> formation = PlayerCodes();
    PiggyBoss* boss = StartRaid();
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(EnemyCodes() == std::vector<std::string>{"PiggyBoss"}) << "the boss alone on the enemy side";
    const struct {
        int stage, storedLevel;
        Stackfront::PiggySkin skin;
        bool hat, horn;
    } stages[] = {
        {0, 5, Stackfront::PiggySkin::piggyBank, true, false},
        {1, 6, Stackfront::PiggySkin::piggyZombie, false, false},
        {2, 7, Stackfront::PiggySkin::piggyEvil, false, true},
    };
    int coins = 1000;
    for (const auto& s : stages) {
        SCOPED_TRACE("stage " + std::to_string(s.stage));
        boss = dynamic_cast<PiggyBoss*>(Stackfront::Directory().bossBase.get());
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(BossBase::level(), s.stage);
        EXPECT_EQ(SaveManager::GetLevel(), s.storedLevel);
        EXPECT_EQ(boss->currenSkin, s.skin);
        EXPECT_EQ(boss->theHat->gameObject()->activeSelf(), s.hat);
        EXPECT_EQ(boss->theHorn->gameObject()->activeSelf(), s.horn);
        EXPECT_EQ(boss->maxHeal, Stackfront::Directory().dataDungeonMgr->GetDataBoss(s.storedLevel)[static_cast<std::size_t>(s.stage)].second);
        EXPECT_EQ(boss->coinGetFromBoss, 0) << "a new boss counts its reward from 0";
        // An overkill: the whole hit is the reward.
        const int hit = boss->currenHeal + 250;
        Fight(hit);
        EXPECT_EQ(board->battlePhase, UnitManager::BattlePhase::Won);
        auto* win = Win();
        ASSERT_NE(win, nullptr);
        ASSERT_TRUE(win->IsOpen());
        EXPECT_EQ(win->coinRewardInLevel, hit);
        game.Run("wait 3.1");
        win->OnButtonNextLevelWin();
        win->OnButtonNextLevelWin();  // a second tap pays nothing more
        coins += hit;
        EXPECT_EQ(SaveManager::GetCoin(), coins) << "paid once, before any fade";
        game.Run("wait 1.5");
        EXPECT_EQ(PlayerCodes(), formation) << "the player's board is kept";
    }
    // After the last stage: no boss, the formation of the new stored level.
    EXPECT_EQ(Stackfront::Directory().bossBase.get(), nullptr);
    EXPECT_FALSE(board->IsBossFightOn());
    EXPECT_EQ(SaveManager::GetLevel(), 8);
    const auto entries = Stackfront::Directory().dataDungeonMgr->GetEnemysLevel(8);
    std::vector<std::string> expected;
    for (const auto& [code, node] : entries) expected.push_back(code);
    EXPECT_EQ(EnemyCodes(), expected);
    EXPECT_FALSE(Stackfront::Directory().dataDungeonMgr->dataBoss.has_value()) << "the boss table is dropped after the raid";
    EXPECT_EQ(SaveManager::GetCoin(), coins);
    // The next battle is an ordinary one with no boss panel left over.
    int panels = 0;
    for (const auto& child : game.engine().Find("MainCanvas")->children()) panels += child->name == "BossHealPanel" && !child->pendingDestroy();
    EXPECT_EQ(panels, 0);
    EXPECT_EQ(progressiontest::Errors(), std::vector<std::string>{});
}

// The bank piggy is tall and stands behind the board; in the set-up view none of it (its hat
// included) may rise above the level panel at the top of the screen.
TEST_F(Raid, TheBossStaysUnderTheLevelPanelsTopEdge) {
    Boot(5, 0);
    PiggyBoss* boss = StartRaid();
    ASSERT_NE(boss, nullptr);
    game.Run("wait 2");
    platform::GameObject* hat = Stackfront::StaticFuction::FindChild(boss->transform(), "Hat");
    ASSERT_NE(hat, nullptr);
    ASSERT_TRUE(hat->activeInHierarchy()) << "the first stage wears its hat";
    const platform::Camera* camera = platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    Stackfront::UIManager* hud = Stackfront::Directory().uiManager.get();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->levelPanel);
    ASSERT_TRUE(hud->levelPanel->activeInHierarchy());
    auto* panel = dynamic_cast<platform::RectTransform*>(hud->levelPanel->transform());
    ASSERT_NE(panel, nullptr);
    const auto r = panel->screenRect();  // from the bottom-left, y up
    // The highest screen point of every vertex of every visible part, over a whole idle bob
    // (about 1.4 s): one instant would pass or fail with the phase it happens to catch.
    float top = -1e9f;
    for (int sample = 0; sample < 20; ++sample) {
        for (auto* part : boss->gameObject()->GetComponentsInChildren<platform::MeshRenderer>(false)) {
            const auto mesh = part->sharedMesh();
            ASSERT_TRUE(mesh) << part->mesh;
            const auto& m = part->transform()->localToWorldMatrix();
            for (const auto& v : mesh->vertices) top = std::max(top, camera->WorldToScreenPoint(m.MultiplyPoint3x4(v.position)).y);
        }
        game.Run("wait 0.1");
    }
    EXPECT_LT(top, r.y + r.height) << "the boss pokes above the level panel";
}

TEST_F(Raid, ALostBossBattlePaysItsRewardOnceAndReplaysTheLevelWithItsFormation) {
    Boot(5, 1000);
    const std::vector<std::string> formation = PlayerCodes();
    PiggyBoss* boss = StartRaid();
    ASSERT_NE(boss, nullptr);
    game.Run("battle start");
    game.Frames(2);
    boss->Hit(70, true);
    // The player's side falls.
    const auto players = board->playerAlive;  // a death takes the unit off the list
    for (const auto& unit : players)
        if (unit) unit->Hit(100000, true);
    game.Run("wait 3.8");
    EXPECT_EQ(board->battlePhase, UnitManager::BattlePhase::Lost);
    auto* lose = Lose();
    ASSERT_NE(lose, nullptr);
    ASSERT_TRUE(lose->IsOpen());
    // First defeat in a row: the replay pays twice the boss's reward.
    EXPECT_EQ(lose->coinRewardInLevel, 2 * 70);
    EXPECT_EQ(lose->coinRewardByAds, 10 * 70);
    game.Run("wait 3.1");
    lose->OnButtonReplayLevelLost();
    lose->OnButtonReplayLevelLost();
    EXPECT_EQ(SaveManager::GetCoin(), 1000 + 140);
    game.Frames(1);
    EXPECT_EQ(Stackfront::Directory().bossBase.get(), nullptr);
    EXPECT_FALSE(board->IsBossFightOn());
    EXPECT_EQ(SaveManager::GetLevel(), 5) << "the lost level is replayed";
    std::vector<std::string> expected;
    for (const auto& [code, node] : Stackfront::Directory().dataDungeonMgr->GetEnemysLevel(5)) expected.push_back(code);
    EXPECT_EQ(EnemyCodes(), expected);
    EXPECT_EQ(PlayerCodes(), formation);
    for (int i = 0; i < 15; ++i)
        if (UnitBase* u = board->GetPlayerInFloor(i)) {
            EXPECT_TRUE(u->IsAlive()) << "node " << i << " stands again";
        }
    EXPECT_EQ(progressiontest::Errors(), std::vector<std::string>{});
}

TEST_F(Raid, ARestartMidRaidLeavesNoBossAndLosesNoCoinsOrUnits) {
    Boot(5, 1000);
    const std::vector<std::string> formation = PlayerCodes();
    PiggyBoss* boss = StartRaid();
    ASSERT_NE(boss, nullptr);
    game.Run("battle start");
    game.Frames(2);
    boss->Hit(300, true);
    game.Run("wait 0.5");
    EXPECT_EQ(SaveManager::GetCoin(), 1000) << "damage is not stored until a panel pays";
    // The game goes away in the middle of the boss battle and starts again on the same store.
    game.Run("boot play");
    board = Stackfront::Directory().unitManager.get();
    EXPECT_EQ(Stackfront::Directory().bossBase.get(), nullptr);
    EXPECT_FALSE(board->IsBossFightOn());
    EXPECT_EQ(SaveManager::GetCoin(), 1000);
    EXPECT_EQ(SaveManager::GetLevel(), 5);
    EXPECT_EQ(PlayerCodes(), formation);
    std::vector<std::string> expected;
    for (const auto& [code, node] : Stackfront::Directory().dataDungeonMgr->GetEnemysLevel(5)) expected.push_back(code);
    EXPECT_EQ(EnemyCodes(), expected);
    // The raid was started: the button waits out its hour.
    auto* raid = Stackfront::Directory().raidBossManager.get();
    ASSERT_NE(raid, nullptr);
    EXPECT_FALSE(raid->canRaidBoss);
    EXPECT_EQ(game.State()["boss"], nlohmann::json(nullptr));
}

}  // namespace
