#include "modes/BossBase.h"

#include <algorithm>
#include <limits>
#include <string>

#include "board/TransformHolder.h"
#include "board/UnitManager.h"
#include "foundation/AudioManager.h"
#include "foundation/SaveManager.h"
#include "foundation/StaticFuction.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using Stackfront::BossBase;

STACKFRONT_REGISTER_COMPONENT(BossBase, Stackfront::MeleeUnit) {
    type.Field("secondHealFillSpeed", &BossBase::secondHealFillSpeed)
        .Property<std::string>(
            "normalAttackClip", [](const BossBase& b) { return b.attackClipName[0]; },
            [](BossBase& b, const std::string& name) { b.attackClipName[0] = name; })
        .Property<std::string>(
            "specialAttackClip", [](const BossBase& b) { return b.attackClipName[1]; },
            [](BossBase& b, const std::string& name) { b.attackClipName[1] = name; });
}

namespace Stackfront {

std::int32_t BossBase::level_ = 0;

namespace {

using platform::Log;

// Sums that cannot leave 32 bits: a long raid must not wrap the reward round to a negative.
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

template <class T>
platform::Ref<T> PanelPart(const platform::Transform* panel, const char* name, bool required) {
    platform::GameObject* g = StaticFuction::FindChild(panel, name);
    T* part = g ? g->GetComponent<T>() : nullptr;
    if (!part && required) Log::Error(std::string("BossBase: the boss health panel has no \"") + name + "\"");
    return platform::Ref<T>(part);
}

}  // namespace

// ---- the stage ------------------------------------------------------------------------------

void BossBase::LevelUp() {
    if (level_ < maxLevel_) ++level_;
}

void BossBase::DestroyBoss() {
    ClearDependentComponent();
    SceneDirectory::Release(Directory().bossBase, this);
    // The board forgets the boss at once: destruction waits for the end of the frame, and the
    // enemy side must read empty (and be clearable) right away.
    if (UnitManager* board = Directory().unitManager.get()) {
        if (board->bossBaseHolder.get() == this) board->bossBaseHolder = {};
        for (auto& entry : board->enemyInFloor)
            if (entry.get() == this) entry = {};
    }
    if (!gameObject()->pendingDestroy()) platform::Destroy(gameObject());
}

// ---- engine steps ---------------------------------------------------------------------------

void BossBase::Awake() {
    Directory().bossBase = this;
    UnitBase::Awake();
    playerCoin = coinShowing = SaveManager::GetCoin();
    StartCoinDisplay();
}

void BossBase::Start() {
    UnitBase::Start();
    if (IsPlayer() && attackAudioSource)
        attackAudioSource->clip = Directory().audio().DretchRapterAttackSound;
    CustomSkin();
    LoadHealAndDame();
    currenHeal = maxHeal;
    BuildHealPanel();
    // The two attack clips come from the model's own controller; without the special one the boss
    // simply always strikes normally.
    if (animator && animator->controller) {
        for (int i = 0; i < 2; ++i) {
            for (const auto& clip : animator->controller->clips)
                if (clip && clip->name == attackClipName[static_cast<std::size_t>(i)]) attackClip[static_cast<std::size_t>(i)] = clip;
            if (!attackClip[static_cast<std::size_t>(i)])
                Log::Error("BossBase '" + gameObject()->name + "': the controller has no attack clip \"" +
                           attackClipName[static_cast<std::size_t>(i)] + "\"");
        }
    }
}

void BossBase::LateUpdate() {
    UnitBase::LateUpdate();
    // The trailing bar eases down towards the health bar after every hit.
    if (!secondHealFill || !healFill) return;
    const float main = healFill->fillAmount;
    float& trailing = secondHealFill->fillAmount;
    if (trailing > main) trailing -= (trailing - main) * std::min(1.0f, secondHealFillSpeed * platform::Time::deltaTime());
    if (trailing < main) trailing = main;
}

void BossBase::OnDestroy() {
    SceneDirectory::Release(Directory().bossBase, this);
    // A boss removed without its clearing (the scene closing, a fault elsewhere) takes its panel.
    if (platform::Transform* panel = bossHealPanel.get())
        if (!panel->gameObject()->pendingDestroy()) platform::Destroy(panel->gameObject());
    bossHealPanel = {};
}

// ---- the health panel ---------------------------------------------------------------------

void BossBase::BuildHealPanel() {
    platform::GameObject* prefab = platform::Resources::LoadTemplate(bossHealPanelPath);
    if (!prefab) return;  // the resource store has said so; the boss fights without its panel
    platform::Transform* canvas = Directory().mainCanvas.get();
    if (!canvas) Log::Error("BossBase: no main canvas to put the boss health panel under");
    platform::GameObject* panel = platform::Instantiate(prefab, canvas);
    if (!panel) return;
    bossHealPanel = panel->transform();
    panel->SetActive(false);
    platform::Ref<platform::Image> mainFill = PanelPart<platform::Image>(panel->transform(), "HealFill", true);
    secondHealFill = PanelPart<platform::Image>(panel->transform(), "SecondHealFill", true);
    bossHealText = PanelPart<platform::Text>(panel->transform(), "BossHealText", true);
    bossNameText = PanelPart<platform::Text>(panel->transform(), "BossNameText", false);
    bossRewardText = PanelPart<platform::Text>(panel->transform(), "BossRewardText", false);
    // The unit's own health-bar update now drives the panel's main bar.
    if (mainFill) {
        ChangerHealFill(mainFill.get());
        mainFill->fillAmount = 1;
    }
    if (secondHealFill) secondHealFill->fillAmount = 1;
    if (bossHealText) bossHealText->text = std::to_string(maxHeal);
    UpdatePanelTexts();
}

void BossBase::ShowHealPanel(bool shown) {
    if (bossHealPanel) bossHealPanel->gameObject()->SetActive(shown);
}

void BossBase::UpdatePanelTexts() {
    if (bossNameText) bossNameText->text = StageName();
    if (bossRewardText) bossRewardText->text = "+" + StaticFuction::ChangerNumberToText(coinGetFromBoss);
}

// ---- the coin display ---------------------------------------------------------------------

void BossBase::StartCoinDisplay() {
    if (coinDisplay_ && IsSequenceRunning(coinDisplay_)) return;
    if (!gameObject()->activeInHierarchy()) return;
    coinDisplay_ = StartSequence(CoinDisplayLoop());
}

platform::Sequence BossBase::CoinDisplayLoop() {
    for (;;) {
        co_await platform::Wait(coinDisplayInterval);
        StepCoinDisplay();
    }
}

void BossBase::StepCoinDisplay() {
    if (coinShowing >= playerCoin) return;
    const HudHooks& hud = Directory().hud;
    // Once a result panel is open it shows the coins (its own count-up of what it pays): the
    // boss's count would write older, smaller totals over it.
    if (hud.IsResultPanelOpen()) {
        coinShowing = playerCoin;
        return;
    }
    const std::int64_t gap = static_cast<std::int64_t>(playerCoin) - coinShowing;
    const std::int64_t step = std::max<std::int64_t>(coinDisplayMinStep, static_cast<std::int64_t>(static_cast<double>(gap) * 0.1));
    coinShowing = static_cast<std::int32_t>(std::min<std::int64_t>(playerCoin, coinShowing + step));
    // Only the display: the reward is paid by the victory or defeat panel.
    hud.ShowCoins(coinShowing);
}

// ---- battle ---------------------------------------------------------------------------------

void BossBase::StartBattle() {
    MeleeUnit::StartBattle();
    ShowHealPanel(true);
    ShowHealBar(false);
    // Coins spent in the set-up since the boss came are not there to count up from.
    const std::int32_t stored = SaveManager::GetCoin();
    coinShowing = stored;
    playerCoin = SaturatingAdd(stored, coinGetFromBoss);
    StartCoinDisplay();
    StartSequence(TargetRecheckLoop());
}

platform::Sequence BossBase::TargetRecheckLoop() {
    for (;;) {
        co_await platform::Wait(targetRecheckInterval);
        RecheckTarget();
    }
}

void BossBase::RecheckTarget() {
    UnitBase* target = unitTarget.get();
    if (!target || !IsAlive()) return;
    const float distance = platform::Vector3::Distance(transform()->position(), target->transform()->position());
    if (distance > 2 * attackDistance) ChooseTarget();
}

void BossBase::WinBattle() {
    MeleeUnit::WinBattle();
    ShowHealPanel(false);
    // Ending every condition stopped every sequence: the display still finishes its count.
    StartCoinDisplay();
}

void BossBase::Dead() {
    MeleeUnit::Dead();
    ShowHealPanel(false);
    StartCoinDisplay();
}

void BossBase::Hit(std::int32_t dameIn, bool dameFromSkill) {
    MeleeUnit::Hit(dameIn, dameFromSkill);
    playerCoin = SaturatingAdd(playerCoin, dameIn);
    coinGetFromBoss = SaturatingAdd(coinGetFromBoss, dameIn);
    if (bossHealText) bossHealText->text = std::to_string(currenHeal);
    UpdatePanelTexts();
}

void BossBase::ClearDependentComponent() {
    MeleeUnit::ClearDependentComponent();
    if (platform::Transform* panel = bossHealPanel.get())
        if (!panel->gameObject()->pendingDestroy()) platform::Destroy(panel->gameObject());
    bossHealPanel = {};
    bossHealText = {};
    secondHealFill = {};
    bossNameText = {};
    bossRewardText = {};
}

void BossBase::PlayAnimation(const std::string& animationName) {
    if (animationName == "Attack") {
        if (isLastAttackSpecial) {
            isLastAttackSpecial = false;
            InstallAttackClip(0);
        } else if (platform::Random::Range(0, 2) == 1) {
            isLastAttackSpecial = true;
            InstallAttackClip(1);
        }
    }
    MeleeUnit::PlayAnimation(animationName);
}

void BossBase::InstallAttackClip(int index) {
    installedClip_ = index;
    if (!animator) return;
    // The controller's "Attack" state plays the chosen clip from its next start.
    animator->OverrideClip(attackClipName[0], index == 0 ? nullptr : attackClip[static_cast<std::size_t>(index)]);
}

void BossBase::AttackMethod() {
    UnitBase* target = unitTarget.get();
    if (!target) return;
    PlayAttackSound();
    target->Hit(dame, false);
}

}  // namespace Stackfront
