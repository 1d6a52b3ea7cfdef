// The board's part in a battle: filling the alive lists and starting every unit, answering the
// units' target queries, deciding the outcome when the first side runs out of living units, and
// bringing the board back for the next battle (same formations, or the next boss of a boss run).
#include <algorithm>
#include <string>
#include <vector>

#include "board/CameraManager.h"
#include "board/UnitManager.h"
#include "foundation/AudioManager.h"
#include "foundation/SaveManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "services/AnalyticsLogMgr.h"

namespace Stackfront {

namespace {

using UnitList = std::vector<platform::Ref<UnitBase>>;

constexpr float kPanelDelay = 3.7f;
constexpr float kVictoryEffectDelay = 0.35f;

// A copy of the living units, so a unit's callback may change the list while we walk it.
std::vector<UnitBase*> Living(const UnitList& list) {
    std::vector<UnitBase*> out;
    out.reserve(list.size());
    for (const auto& ref : list)
        if (UnitBase* u = ref.get()) out.push_back(u);
    return out;
}

UnitBase* Nearest(const UnitList& list, platform::Vector3 from) {
    // Strictly smaller only: on equal distances the unit that entered the list first keeps it.
    double best = 2147483648.0;
    UnitBase* found = nullptr;
    for (const auto& ref : list) {
        UnitBase* u = ref.get();
        if (!u || u->IsDead()) continue;
        const double d = platform::Vector3::Distance(u->transform()->position(), from);
        if (d < best) {
            best = d;
            found = u;
        }
    }
    return found;
}

bool Remove(UnitList& list, const UnitBase* unit) {
    auto it = std::find_if(list.begin(), list.end(), [unit](const platform::Ref<UnitBase>& r) { return r.get() == unit; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

void StopMusicAnd(void (AudioManager::*play)()) {
    AudioManager& audio = Directory().audio();
    audio.StopThemeMusic();
    (audio.*play)();
}

void PlayTheme() {
    Directory().audio().PlayThemeMusic();
}

void CameraToSetup() {
    if (CameraManager* camera = Directory().cameraManager.get()) camera->MoveCameraToSetupPos();
}

// The boss leaves the board: its own removal when the boss part is plugged in, else the board
// releases and destroys it. Either way the board forgets it at once (destruction waits for the end
// of the frame, and the enemy side must be clearable right away).
void ForgetBoss(UnitManager& board, bool destroy) {
    UnitBase* boss = board.bossBaseHolder.get();
    if (destroy && boss && !boss->gameObject()->pendingDestroy()) {
        if (board.events.destroyBoss) {
            board.events.destroyBoss();
        } else {
            boss->ClearDependentComponent();
            platform::Destroy(boss->gameObject());
        }
    }
    for (auto& entry : board.enemyInFloor)
        if (boss && entry.get() == boss) entry = {};
    board.bossBaseHolder = {};
}

}  // namespace

void UnitManager::StartBattle() {
    playerAlive.clear();
    enemyAlive.clear();
    // A unit is listed exactly while it is alive in this battle: one still lying dead from the last
    // battle (the board was not refreshed) could never be removed, and no outcome would come.
    for (const auto& unit : playerInFloor)
        if (unit && unit->IsAlive()) playerAlive.push_back(unit);
    for (const auto& unit : enemyInFloor)
        if (unit && unit->IsAlive()) enemyAlive.push_back(unit);
    battlePhase = BattlePhase::Running;
    if (!playerAlive.empty() && !enemyAlive.empty()) {
        for (UnitBase* u : Living(playerAlive)) u->StartBattle();
        for (UnitBase* u : Living(enemyAlive)) u->StartBattle();
        HideNode();
        return;
    }
    HideNode();
    // A side nobody can fight for (an empty formation in a damaged table, units born dead) would
    // never lose its last unit, so the battle is decided at once: the player wins against nobody
    // and loses with nobody, the same way as when the last unit of that side falls.
    const bool won = !playerAlive.empty();
    platform::Log::Error("UnitManager: a battle started with " + std::to_string(playerAlive.size()) + " player and " +
                         std::to_string(enemyAlive.size()) + " enemy units; no unit is started and the battle is " +
                         (won ? "won" : "lost") + " at once");
    if (won) WinBattle();
    else LoseBattle();
}

UnitBase* UnitManager::FindNearestAliveEnemy(platform::Vector3 startPos) const { return Nearest(enemyAlive, startPos); }

UnitBase* UnitManager::FindNearestAlivePlayer(platform::Vector3 startPos) const { return Nearest(playerAlive, startPos); }

void UnitManager::RemoveUnitDead(UnitBase* unit, bool isEnemy) {
    UnitList& own = isEnemy ? enemyAlive : playerAlive;
    const UnitList& other = isEnemy ? playerAlive : enemyAlive;
    // A unit not in its list has already been counted (or never fought): it decides nothing.
    if (!Remove(own, unit)) return;
    if (battlePhase != BattlePhase::Running || !own.empty() || other.empty()) return;
    if (isEnemy) WinBattle();
    else LoseBattle();
}

bool UnitManager::CheckATeamIsClear() const { return playerAlive.empty() || enemyAlive.empty(); }

void UnitManager::WinBattle() {
    battlePhase = BattlePhase::Won;
    AnalyticsLogMgr::LogAnalyticsEvent("WinLevel_" + std::to_string(SaveManager::GetLevel()));
    if (events.resetSkillTimeInLevel) events.resetSkillTimeInLevel();
    if (gameObject()->activeInHierarchy()) StartSequence(ShowVictoryEF());
    StopMusicAnd(&AudioManager::PlayVictory);
    for (UnitBase* u : Living(playerAlive)) u->WinBattle();
    if (events.showWinPanelAuto) events.showWinPanelAuto(kPanelDelay);
}

void UnitManager::LoseBattle() {
    battlePhase = BattlePhase::Lost;
    AnalyticsLogMgr::LogAnalyticsEvent("LoseLevel_" + std::to_string(SaveManager::GetLevel()));
    if (events.resetSkillTimeInLevel) events.resetSkillTimeInLevel();
    if (events.showLosePanelAuto) events.showLosePanelAuto(kPanelDelay);
    StopMusicAnd(&AudioManager::PlayLose);
    // The enemies celebrate.
    for (UnitBase* u : Living(enemyAlive)) u->WinBattle();
}

platform::Sequence UnitManager::ShowVictoryEF() {
    co_await platform::Wait(kVictoryEffectDelay);
    platform::GameObject* ef = victoryEF.get();
    if (!ef) co_return;
    ef->SetActive(true);
    if (auto* particles = ef->GetComponent<platform::ParticleSystem>()) particles->Play();
}

void UnitManager::RefreshPlayer() {
    for (const auto& unit : playerInFloor)
        if (unit) unit->ResetUnitForNewBattle();
    battlePhase = BattlePhase::Setup;
}

void UnitManager::RefreshEnemy() {
    for (const auto& unit : enemyInFloor)
        if (unit) unit->ResetUnitForNewBattle();
    battlePhase = BattlePhase::Setup;
}

void UnitManager::CreateNewBoss() {
    platform::Ref<UnitManager> self(this);
    auto whenBlack = [self] {
        UnitManager* board = self.get();
        if (!board) return;
        ForgetBoss(*board, true);
        board->ClearMapAndCreateNewBoss();
    };
    if (events.showAFadeBlackPanel) events.showAFadeBlackPanel(whenBlack);
    else whenBlack();
}

void UnitManager::ClearMapAndCreateNewBoss() {
    PlayTheme();
    CameraToSetup();
    ClearEnemyUnit();
    LoadBossUnit();
    RefreshPlayer();
    ShowNode();
    if (events.setCoinText) events.setCoinText();
    if (events.refreshBuyButtons) events.refreshBuyButtons();
    if (events.showSetupInterface) events.showSetupInterface();
}

void UnitManager::BackToNormalUnit() {
    platform::Ref<UnitManager> self(this);
    auto whenBlack = [self] {
        UnitManager* board = self.get();
        if (!board) return;
        // The caller has destroyed the boss already; one it left standing is removed here, since
        // it would otherwise stay on the enemy side under the level's formation.
        ForgetBoss(*board, true);
        PlayTheme();
        CameraToSetup();
        board->ClearEnemyUnit();
        board->LoadEnemyUnit();
        board->RefreshPlayer();
        board->ShowNode();
        if (board->events.setCoinText) board->events.setCoinText();
        if (board->events.refreshBuyButtons) board->events.refreshBuyButtons();
        if (board->events.showSetupInterface) board->events.showSetupInterface();
    };
    if (events.showAFadeBlackPanel) events.showAFadeBlackPanel(whenBlack);
    else whenBlack();
}

}  // namespace Stackfront
