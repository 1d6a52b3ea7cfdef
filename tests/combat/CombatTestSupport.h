#pragma once
// Shared fixture of the combat tests: the board scene with the standard engine modules, the test
// unit templates, an effect pool manager whose held kinds lend a small looping effect, hand-made
// probe units with no state machine of their own, and helpers to put units on both sides and run
// frames until the battle is decided.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/UnitManager.h"
#include "combat/effects/EffectPoolManager.h"
#include "combat/units/UnitBase.h"
#include "foundation/DataDungeonMgr.h"
#include "foundation/SaveManager.h"
#include "foundation/SettingManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/StandardModules.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "services/SceneDirectory.h"
#include "tests/board/BoardTestSupport.h"

namespace combattest {

using Stackfront::UnitBase;
using Stackfront::UnitManager;

constexpr float kFrame = 0.02f;  // one fixed step per frame

inline std::vector<std::string> Errors() { return boardtest::Errors(); }
using boardtest::CountContaining;
using boardtest::Row;

// Order in which probes were started, across both lines.
inline int probeStartCounter = 0;

// A unit built in code with the named parts every unit template has and no behaviour beyond the
// base class. With `fights` set it duels: every `attackCountdown` seconds it hits its target for
// `dame` plus a seeded roll of 0..2, choosing a new target only when its own is dead, so a battle of
// probes exercises target choice, damage, death and the outcome with the seeded generator.
template <bool Melee>
class ProbeUnit : public UnitBase {
public:
    bool fights = false;
    bool started = false;
    float cooldown = 0;
    int startCalls = 0, winCalls = 0, stopCalls = 0, deadCalls = 0, stoneSkinRemovals = 0;
    int startOrder = -1;

    bool IsMeleeUnit() const override { return Melee; }
    void StartBattle() override {
        UnitBase::StartBattle();
        ++startCalls;
        startOrder = probeStartCounter++;
        started = true;
        cooldown = 0;
    }
    void WinBattle() override {
        UnitBase::WinBattle();
        ++winCalls;
        started = false;
    }
    void StopBattle() override {
        UnitBase::StopBattle();
        ++stopCalls;
        started = false;
    }
    void Dead() override {
        ++deadCalls;
        started = false;
        UnitBase::Dead();
    }
    void ResetUnitForNewBattle() override {
        UnitBase::ResetUnitForNewBattle();
        started = false;
    }
    void RemoveStoneSkin() override { ++stoneSkinRemovals; }
    std::string StateName() const override {
        if (IsDead()) return "DEAD";
        return started ? "FIGHT" : "IDLE";
    }
    void Update() override {
        if (!fights || !started || IsDead() || isStunning) return;
        cooldown -= platform::Time::deltaTime();
        if (cooldown > 0) return;
        if (!unitTarget || unitTarget->IsDead()) ChoiceTarget();
        if (!unitTarget) return;
        cooldown = attackCountdown;
        unitTarget->Hit(dame + platform::Random::Range(0, 3), false);
    }
};
using ProbeMelee = ProbeUnit<true>;
using ProbeRanged = ProbeUnit<false>;

class CombatTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = platform::Resources::Root();
        platform::Resources::SetRoot(std::string(STACKFRONT_TEST_DATA_DIR) + "/resources");
        platform::Resources::ClearCache();
        platform::Log::SetEcho(false);
        platform::Log::Drain();
        platform::PlayerPrefs::Use(std::make_unique<platform::MemoryPrefsStore>());
        platform::Random::InitState(7);
        probeStartCounter = 0;
        engine = std::make_unique<platform::Engine>();
        platform::AddStandardModules(*engine, "");
    }
    void TearDown() override {
        engine.reset();
        platform::Resources::ClearCache();
        platform::Resources::SetRoot(previousRoot_);
        platform::PlayerPrefs::Use(std::make_unique<platform::MemoryPrefsStore>());
        platform::Log::SetEcho(true);
    }

    // Loads the board scene with the given saved formation and level table, adds the effect pools,
    // and runs the first frame, in which the board places both sides.
    UnitManager* Boot(const std::vector<std::string>& formation = {}, std::vector<ModelDataLevelDungeon> levels = {}) {
        std::vector<std::string> slots(15, "");
        for (std::size_t i = 0; i < formation.size() && i < 15; ++i) slots[i] = formation[i];
        Stackfront::SaveManager::SaveTotalPlayerUnitInformation(slots);
        EXPECT_TRUE(platform::SceneManager::LoadSceneFileNow(std::string(STACKFRONT_TEST_DATA_DIR) + "/scenes/board.json"));
        platform::GameObject* tables = engine->CreateGameObject("Tables");
        dungeon = tables->AddComponent<DataDungeonMgr>();
        dungeon->dataDungeons = std::move(levels);
        AddEffectPools();
        platform::Log::Drain();  // the level file and the effect templates are not in the test resources
        engine->Tick(kFrame);
        board = Stackfront::Directory().unitManager.get();
        EXPECT_NE(board, nullptr);
        return board;
    }

    // A probe unit of that line, not yet on any node. maxHeal and dame are set before it wakes.
    template <class Probe = ProbeMelee>
    Probe* MakeProbe(const std::string& name, std::int32_t maxHeal, std::int32_t dame = 0) {
        platform::GameObject* root = engine->CreateGameObject(name);
        root->SetActive(false);
        root->AddComponent<platform::BoxCollider>()->size = {0.6f, 1.5f, 0.6f};
        for (const char* part : {"Model", "Center", "PoisonedParent", "FreezeParent", "StunParent", "FireBurnParent",
                                 "DragonArmorParent", "LifeStealParent", "WindrunParent", "StoneSkinParent"}) {
            platform::GameObject* child = engine->CreateGameObject(part, root->transform());
            if (std::string(part) == "Center") child->transform()->SetLocalPosition({0, 1, 0});
        }
        platform::GameObject* canvas = engine->CreateGameObject("Canvas", root->transform(), true);
        canvas->AddComponent<platform::Canvas>()->renderMode = platform::RenderMode::WorldSpace;
        platform::GameObject* bar = engine->CreateGameObject("HealBar", canvas->transform(), true);
        platform::GameObject* fill = engine->CreateGameObject("Fill", bar->transform(), true);
        fill->AddComponent<platform::Image>()->fillAmount = 1;
        Probe* unit = root->AddComponent<Probe>();
        unit->maxHeal = maxHeal;
        unit->dame = dame;
        root->SetActive(true);
        return unit;
    }

    // Puts a unit on player node `node` (or enemy node, for the enemy side) as the board would.
    void PutPlayer(UnitBase* unit, int node) {
        platform::Vector3 p = board->GetPlayerNodePosition(node);
        p.y = 0;
        unit->transform()->SetParent(board->playerUnitParent.get(), true);
        board->playerInFloor[static_cast<std::size_t>(node)] = unit;
        unit->SelectTeam(false, board->playerHeartColor);
        unit->SetPositionInFloor(p, platform::Quaternion::identity());
    }
    void PutEnemy(UnitBase* unit, int entry, int node) {
        platform::Vector3 p = board->enemyNode[static_cast<std::size_t>(node)]->position();
        p.y = 0;
        const platform::Quaternion facing = platform::Quaternion::Euler(0, 180, 0);
        unit->transform()->SetParent(board->enemyUnitParent.get(), true);
        unit->transform()->SetRotation(facing);
        board->enemyInFloor[static_cast<std::size_t>(entry)] = unit;
        unit->SelectTeam(true, board->enemyHeartColor);
        unit->SetPositionInFloor(p, facing);
    }

    // Frames until `done` holds (checked after each frame); the frame count, or -1 after `limit`.
    int RunUntil(const std::function<bool()>& done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            engine->Tick(kFrame);
            if (done()) return i;
        }
        return -1;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Tick(kFrame);
    }
    void Seconds(float s) {
        const int frames = static_cast<int>(s / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) engine->Tick(kFrame);
    }

    struct Outcome {
        UnitManager::BattlePhase phase = UnitManager::BattlePhase::Running;
        int frames = -1;  // frames from the start until the outcome; -1 when none came
    };
    // Starts the battle and runs until one side is decided (at most `limitSeconds`).
    Outcome FightUntilOutcome(float limitSeconds = 120) {
        board->StartBattle();
        Outcome out;
        out.frames = RunUntil([&] { return board->battlePhase != UnitManager::BattlePhase::Running; },
                              static_cast<int>(limitSeconds / kFrame));
        out.phase = board->battlePhase;
        return out;
    }

    // Idle effects of a held kind waiting on its stack.
    static std::size_t Idle(const Stackfront::EffectPoolManager::StackPool& pool) { return pool.stack.Count(); }

    std::unique_ptr<platform::Engine> engine;
    DataDungeonMgr* dungeon = nullptr;
    UnitManager* board = nullptr;
    Stackfront::EffectPoolManager* pools = nullptr;
    // The looping effect every held kind lends in these tests.
    platform::GameObject* heldEffectTemplate = nullptr;

private:
    void AddEffectPools() {
        heldEffectTemplate = engine->CreateGameObject("HeldEffectTemplate");
        platform::ParticleSystem* ps = heldEffectTemplate->AddComponent<platform::ParticleSystem>();
        ps->main.looping = true;
        heldEffectTemplate->SetActive(false);
        platform::GameObject* holder = engine->CreateGameObject("EffectPoolManager");
        pools = holder->AddComponent<Stackfront::EffectPoolManager>();
        for (auto* kind : {&pools->poisonStack, &pools->freezeStack, &pools->stunStack, &pools->burnStack,
                           &pools->snowBoulderStack, &pools->stoneSkinStack, &pools->lifeStealStack})
            kind->poolPrefabs = heldEffectTemplate;
        if (Stackfront::Directory().scriptHolder.get()) Stackfront::Directory().effectPoolManager = pools;
    }

    std::string previousRoot_;
};

// Both lines on the test board with one row of enemies: a short one-shot death burst in the
// pools, the effects switch on (death bursts show only with it), and the helpers the line tests
// share.
class LineTest : public CombatTest {
protected:
    UnitManager* Setup(const std::vector<std::string>& player, const std::vector<std::pair<std::string, std::string>>& enemies) {
        Boot(player, {Row(enemies)});
        deathEffect = engine->CreateGameObject("DeathEffectTemplate");
        auto* burst = deathEffect->AddComponent<platform::ParticleSystem>();
        burst->main.looping = false;
        burst->main.duration = 0.3f;
        deathEffect->SetActive(false);
        pools->meleeDeadStack.poolPrefabs = deathEffect;
        pools->deadStack.poolPrefabs = deathEffect;
        return board;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Tick(kFrame);
    }
    // Effects the pools have lent out and that are playing now.
    std::vector<platform::GameObject*> LentEffects() const {
        std::vector<platform::GameObject*> out;
        for (const auto& child : pools->gameObject()->children())
            if (child->activeSelf()) out.push_back(child.get());
        return out;
    }
    UnitBase* Enemy(std::size_t i) { return board->enemyInFloor[i].get(); }
    // Enemies that take blows for a long time and hurt nobody.
    void MakeDummies() {
        for (auto& e : board->enemyInFloor)
            if (UnitBase* u = e.get()) {
                u->dame = 0;
                u->maxHeal = u->currenHeal = 100000;
            }
    }

    void SetUp() override {
        CombatTest::SetUp();
        previousGraphic_ = Stackfront::SettingManager::graphicStatus;
        Stackfront::SettingManager::graphicStatus = true;
    }
    void TearDown() override {
        Stackfront::SettingManager::graphicStatus = previousGraphic_;
        CombatTest::TearDown();
    }

    platform::GameObject* deathEffect = nullptr;

private:
    bool previousGraphic_ = false;
};

}  // namespace combattest
