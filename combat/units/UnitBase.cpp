/*
 * Holds what fighting units share: health, team marking, hit feedback, status and skill effects,
 * and the battle hooks subclasses extend. Damage goes through Hit, which applies the blocks, shows
 * the result and calls Dead when health runs out. Most timed effects work alike: the entry call
 * sets or renews a remaining time and starts a sequence if none runs, and the sequence undoes its
 * change at the end. ClearTotalAdverseEffects stops sequences midway and undoes their changes
 * itself, so a new effect needs its cleanup in both places.
 */
#include "combat/units/UnitBase.h"

#include <algorithm>
#include <cstring>

#include "combat/effects/BattleFeedback.h"
#include "combat/effects/EffectPoolManager.h"
#include "foundation/GameManager.h"
#include "foundation/SettingManager.h"
#include "foundation/StaticFuction.h"
#include "platform/Camera.h"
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
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/render/GroundRing.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "services/SceneDirectory.h"

using Stackfront::UnitBase;

// bodyRadius is set through SetBodyRadius instead of as a plain field. currenHeal is listed too,
// but Awake overwrites it with maxHeal.
STACKFRONT_REGISTER_COMPONENT(UnitBase, platform::Component) {
    type.Field("dame", &UnitBase::dame)
        .Field("maxHeal", &UnitBase::maxHeal)
        .Field("currenHeal", &UnitBase::currenHeal)
        .Field("isEnemy", &UnitBase::isEnemy)
        .Field("spawnCode", &UnitBase::spawnCode)
        .Field("rotationSpeed", &UnitBase::rotationSpeed)
        .Field("normalMoveSpeed", &UnitBase::normalMoveSpeed)
        .Field("attackDistance", &UnitBase::attackDistance)
        .Field("dragonArmorRotationSpeed", &UnitBase::dragonArmorRotationSpeed)
        .Property<float>(
            "bodyRadius", [](const UnitBase& u) { return u.bodyRadius(); },
            [](UnitBase& u, const float& r) { u.SetBodyRadius(r); });
}

namespace Stackfront {

namespace {

using platform::GameObject;
using platform::Log;
using platform::Quaternion;
using platform::Vector3;

// A missing child gives nullptr. That makes the attachment points optional: Attach, for one, falls
// back to the unit's own transform.
platform::Transform* ChildTransform(const platform::Transform* parent, const std::string& name) {
    platform::GameObject* g = StaticFuction::FindChild(parent, name);
    return g ? g->transform() : nullptr;
}

// The battle's numbers and shake, beside the pools; none without pools.
BattleFeedback* Feedback() {
    EffectPoolManager* pools = Directory().effectPoolManager.get();
    return pools ? pools->GetComponent<BattleFeedback>() : nullptr;
}

// Gives a pooled effect back to the pool it came from.
using ReturnFn = void (EffectPoolManager::*)(platform::ParticleSystem*);

// An effect from the pools, as the object the unit places or attaches; none when the scene has
// no pools (said once per engine) or the kind's template failed to load (the pool says so).
GameObject* Lend(platform::ParticleSystem* (EffectPoolManager::*get)()) {
    EffectPoolManager* pools = Directory().effectPoolManager.get();
    if (!pools) {
        // Remembers which engine was told, so a later engine in the same process logs the line
        // again.
        static const platform::Engine* reportedFor = nullptr;
        platform::Engine* engine = platform::Engine::CurrentOrNull();
        if (engine != reportedFor) {
            reportedFor = engine;
            Log::Info("UnitBase: no effect pools in the scene; status effects are shown without their particles");
        }
        return nullptr;
    }
    platform::ParticleSystem* effect = (pools->*get)();
    return effect ? effect->gameObject() : nullptr;
}

// Detaching a held effect: off the unit, switched off, back on its pool's stack.
void Detach(platform::Ref<GameObject>& holder, ReturnFn giveBack) {
    GameObject* effect = holder.get();
    // Emptied first, so the unit no longer counts the effect as held. An empty holder ends at the
    // next line, which lets ClearTotalAdverseEffects call this without checking.
    holder = {};
    if (!effect) return;
    effect->transform()->SetParent(nullptr, true);
    effect->SetActive(false);
    // Without pools the effect just stays detached and switched off.
    if (EffectPoolManager* pools = Directory().effectPoolManager.get()) (pools->*giveBack)(effect->GetComponent<platform::ParticleSystem>());
}

// For an object the unit instantiated itself, such as the wind run effect. Pooled effects go
// through Detach instead.
void DestroyHeld(platform::Ref<GameObject>& holder) {
    if (GameObject* g = holder.get()) platform::Destroy(g);
    holder = {};
}

// Each constant must match the getter its process lends from: an effect from GetPoisonPool given
// back through kReturnFreeze would end up among the freeze effects.
constexpr ReturnFn kReturnPoison = &EffectPoolManager::ReturnPoisonPool;
constexpr ReturnFn kReturnFreeze = &EffectPoolManager::ReturnFreezePool;
constexpr ReturnFn kReturnStun = &EffectPoolManager::ReturnStunPool;
constexpr ReturnFn kReturnBurn = &EffectPoolManager::ReturnBurnPool;
constexpr ReturnFn kReturnSnowBoulder = &EffectPoolManager::ReturnSnowBoulderPool;
constexpr ReturnFn kReturnLifeSteal = &EffectPoolManager::ReturnLifeStealPool;

}  // namespace

// ---- creation ------------------------------------------------------------------------------

void UnitBase::Awake() {
    // Health and speed are set before InitComponent, which is virtual and so runs a subclass's
    // setup as well. The animator is known only after that call, which is why the idle pose comes
    // last.
    currenHeal = maxHeal;
    moveSpeed = normalMoveSpeed;
    InitComponent();
    // Idle units on the board should not breathe in step.
    if (animator) animator->Play("Idle", 0, platform::Random::Range(0.0f, 1.0f));
}

void UnitBase::Start() { InitAttackAudio(); }

// A repeated call adds no second source. Enemies keep a null source, which PlayAttackSound checks
// for.
void UnitBase::InitAttackAudio() {
    // Enemy units never make attack sounds, so only the player's get a source.
    if (isEnemy || attackAudioSource) return;
    platform::AudioSource* source = gameObject()->AddComponent<platform::AudioSource>();
    source->playOnAwake = false;
    attackAudioSource = source;
}

// Caches the named children and components the rest of the class works with. MeleeUnit calls this
// before its own setup and relies on myModel being filled.
void UnitBase::InitComponent() {
    platform::Transform* own = transform();
    myTransform = own;
    myModel = ChildTransform(own, "Model");
    myCenter = ChildTransform(own, "Center");
    poisonEffectParent = ChildTransform(own, "PoisonedParent");
    freezeEffectParent = ChildTransform(own, "FreezeParent");
    stunEffectParent = ChildTransform(own, "StunParent");
    fireStrikeBurnParent = ChildTransform(own, "FireBurnParent");
    dragonArmorParent = ChildTransform(own, "DragonArmorParent");
    lifeStealParent = ChildTransform(own, "LifeStealParent");
    if (IsMeleeUnit()) windrunParent = ChildTransform(own, "WindrunParent");
    myCollider = GetComponent<platform::Collider>();
    if (platform::Camera* cam = platform::Camera::main()) cameraT = cam->transform();
    animator = myModel ? myModel->GetComponent<platform::Animator>() : nullptr;

    platform::Transform* canvasT = ChildTransform(own, "Canvas");
    healCanvas = canvasT ? canvasT->GetComponent<platform::Canvas>() : nullptr;
    if (healCanvas) {
        healCanvas->worldCamera = platform::Camera::main();
        // The bar stays hidden until StartBattle shows it.
        healCanvas->SetEnabled(false);
    }
    healBar = ChildTransform(canvasT, "HealBar");
    platform::Transform* fillT = ChildTransform(canvasT, "Fill");
    healFill = fillT ? fillT->GetComponent<platform::Image>() : nullptr;
    // The armor model is loaded when the first armor is made: most units never wear one.
}

void UnitBase::LateUpdate() {
    // Must stay above the early return below, or a unit whose health bar is hidden would keep its
    // glow.
    FadeFlash();
    // Keep the bar parallel to the camera's view plane so it reads flat on screen.
    if (!healCanvas || !healCanvas->enabled() || !healBar || !cameraT) return;
    platform::Transform* bar = healBar.get();
    const Quaternion camRot = cameraT->rotation();
    const Vector3 at = bar->position();
    const platform::Transform* above = bar->parent();
    const Quaternion aboveRot = above ? above->rotation() : Quaternion::identity();
    // Gathers all the turn depends on, plus the bar's present local rotation. If everything
    // matches the last turn, LookAt is skipped; if other code has rotated the bar meanwhile,
    // `written` differs and the bar is turned again.
    const BarTurn now{bar, camRot, aboveRot, bar->localRotation(), at};
    if (now.SameAs(barTurn_)) return;
    bar->LookAt(at + camRot * Vector3::forward(), camRot * Vector3::up());
    barTurn_ = now;
    // Taken after LookAt, because the value collected in `now` is the rotation from before the
    // turn.
    barTurn_.written = bar->localRotation();
}

// Compares raw bytes, so even the smallest change counts. A false difference, such as 0 against
// -0, costs no more than one extra LookAt.
bool UnitBase::BarTurn::SameAs(const BarTurn& o) const {
    return bar == o.bar && std::memcmp(&camera, &o.camera, sizeof camera) == 0 && std::memcmp(&above, &o.above, sizeof above) == 0 &&
           std::memcmp(&written, &o.written, sizeof written) == 0 && std::memcmp(&position, &o.position, sizeof position) == 0;
}

// ---- board placement contract --------------------------------------------------------------

void UnitBase::SetPositionInFloor(Vector3 pos, Quaternion rot) {
    // Kept as the home pose. Only the position is applied here; ResetUnitForNewBattle later
    // applies both position and rotation.
    startPosition = pos;
    startRotation = rot;
    transform()->SetPosition(pos);
}

void UnitBase::SelectTeam(bool enemy, platform::Color color) {
    isEnemy = enemy;
    if (healFill) healFill->color = color;
    // The side's ring on the ground. Its outer edge is the body radius the crowd separation keeps
    // between units, so neighbours' rings touch at most; kept inside the node's tile.
    platform::GroundRing* ring = GetComponent<platform::GroundRing>();
    // An existing ring is reused, so changing sides recolours it instead of adding a second one.
    if (!ring) ring = gameObject()->AddComponent<platform::GroundRing>();
    ring->radius = TeamRingRadius(bodyRadius());
    ring->color = {color.r, color.g, color.b, teamRingAlpha};
    teamRing = ring;
}

float UnitBase::TeamRingRadius(float bodyRadius) {
    // Units of the lines stay within their tile; a boss is as wide as its body.
    if (bodyRadius > 1) return bodyRadius;
    // A radius of exactly 1 is still clamped here, while 1.5 has already been returned unchanged.
    return std::clamp(bodyRadius, teamRingMinRadius, teamRingMaxRadius);
}

// Falls back to transform() as long as InitComponent has not filled the cache.
platform::Transform* UnitBase::GetUnitTransform() const { return myTransform ? myTransform.get() : transform(); }

void UnitBase::ChangerHealFill(platform::Image* newHealFill) { healFill = newHealFill; }

void UnitBase::SetHealBar() {
    // A maxHeal of 0 would divide by zero. Below, the casts keep the fraction: 30 of 120 gives
    // 0.25, where integer division would give 0.
    if (!healFill || maxHeal == 0) return;
    // A fill is a fraction: an overkill shows empty and a life steal past full health shows full.
    healFill->fillAmount = std::clamp(static_cast<float>(currenHeal) / static_cast<float>(maxHeal), 0.0f, 1.0f);
}

void UnitBase::ShowHealBar(bool show) {
    if (healCanvas) healCanvas->SetEnabled(show);
}

// ---- battle hooks --------------------------------------------------------------------------

void UnitBase::ResetUnitForNewBattle() {
    gameObject()->SetActive(true);
    ShowHealBar(false);
    transform()->SetPositionAndRotation(startPosition, startRotation);
    ResetAnimator();
    // Cleared so that the next battle does not open with a target from the last one.
    unitTarget = {};
    // Assigned, not adjusted, so freeze and wind shares must be settled by now. Dead, StopBattle
    // and WinBattle do that through ClearTotalAdverseEffects.
    moveSpeed = normalMoveSpeed;
    // This also drops any health a life steal lifted above full.
    currenHeal = maxHeal;
    if (healFill) healFill->fillAmount = 1;
    // Collider and ring are what Dead switched off.
    if (myCollider) myCollider->SetEnabled(true);
    if (teamRing) teamRing->SetEnabled(true);
    flashLeft_ = 0;
    // Needed because FadeFlash does nothing once flashLeft_ is 0, so a half-faded glow would stay.
    SetFlash(0);
}

void UnitBase::StartBattle() { ShowHealBar(true); }

void UnitBase::StopBattle() {
    ClearTotalAdverseEffects();
    PlayAnimation("Idle");
    ShowHealBar(false);
}

void UnitBase::WinBattle() {
    ClearTotalAdverseEffects();
    SetAnimationToVictory(true);
    ShowHealBar(false);
}

void UnitBase::Hit(std::int32_t dameIn, bool dameFromSkill) {
    // Further hits on a body end here, so Dead is not called a second time before the health is
    // restored.
    if (currenHeal <= 0) return;
    std::int32_t taken = dameIn;
    // Skill damage skips immortality, stone skin and dragon armor. Poison ticks pass false and can
    // be blocked like a blow; burns and meteors pass true.
    if (!dameFromSkill) {
        if (GameManager::IsImmortalArmy()) return;  // attacks hurt nobody, on either side
        // One layer swallows one whole hit, whatever its size. With 2 layers left, the first hit
        // leaves 1, the second removes the skin and the third does damage.
        if (remainStoneSkin > 0) {
            if (--remainStoneSkin == 0) RemoveStoneSkin();
            return;
        }
        if (blockDameRatioDragonArmor > 0) taken = DecreaseDame(taken, blockDameRatioDragonArmor);
    }
    currenHeal -= taken;
    SetHealBar();
    // Shows the full amount even when less health was left: a hit of 50 on a unit with 30 shows
    // 50.
    ShowHit(taken);
    if (currenHeal <= 0) {
        // Set before Dead, so that code called from there does not see negative health.
        currenHeal = 0;
        Dead();
    }
}

void UnitBase::Dead() {
    if (myCollider) myCollider->SetEnabled(false);
    // A unit can die while it celebrates: a meteor still falling when its side won lands on it.
    // Both bools would then pull the animator back and forth between the two poses every frame,
    // leaving it standing; the fall wins.
    if (animator) animator->SetBool("Victory", false);
    SetAnimationToDead(true);
    ShowHealBar(false);
    if (teamRing) teamRing->SetEnabled(false);
    // Stops the unit's sequences and returns its effects. Dead may itself be running inside a
    // poison or burn tick, which is why those test IsDead right after Hit.
    ClearTotalAdverseEffects();
    // The board is told last, when collider, pose, bar and effects are already in their dead
    // state.
    if (!Directory().board.RemoveUnitDead(*this, isEnemy)) Log::Info("UnitBase: " + gameObject()->name + " died with no board in the scene to tell");
}

void UnitBase::PlayAttackSound() {
    // A unit whose type has not given its source a clip stays silent.
    if (!SettingManager::volumeStatus || !IsPlayer() || !attackAudioSource || !attackAudioSource->clip) return;
    // Starts the clip over if the sound of the previous blow is still playing.
    attackAudioSource->Stop();
    attackAudioSource->Play();
}

void UnitBase::PlayAnimation(const std::string& animationName) {
    if (animator) animator->SetTrigger(animationName);
}

// Passing !isEnemy asks for the other side. The target can be empty afterwards, so callers have to
// check it.
void UnitBase::ChoiceTarget() {
    unitTarget = Directory().board.FindNearestAlive(transform()->position(), !isEnemy);
}

// The blocked part is truncated and at least 1 damage gets through: 7 at ratio 0.5 blocks 3 and
// deals 4, and 7 at ratio 1 deals 1.
std::int32_t UnitBase::DecreaseDame(std::int32_t dameIn, float decreaseRatio) {
    const auto blocked = static_cast<std::int32_t>(static_cast<float>(dameIn) * decreaseRatio);
    return std::max<std::int32_t>(1, dameIn - blocked);
}

// Spends a layer without going through Hit. True means the skin absorbed the blow.
bool UnitBase::TryUseStoneSkin() {
    if (remainStoneSkin <= 0) return false;
    if (--remainStoneSkin == 0) RemoveStoneSkin();
    return true;
}

// Capped, unlike life steal: 95 of 100 healed by 10 gives 100. The bar is not redrawn here; that
// takes a call to SetHealBar.
void UnitBase::Healing(std::int32_t healRegen) { currenHeal = std::min(maxHeal, currenHeal + healRegen); }

void UnitBase::SetAnimationToVictory(bool value) {
    if (!animator) return;
    animator->SetBool("Victory", value);
    // The random starting point keeps a winning line from celebrating in step.
    animator->Play("Victory", 0, platform::Random::Range(0.0f, 1.0f));
}

void UnitBase::SetAnimationToDead(bool value) {
    if (IsMeleeUnit() && animator) animator->SetBool("Dead", value);
}

void UnitBase::ResetAnimator() {
    if (!animator) return;
    // A "Dead" or "Victory" bool left on, or a trigger not yet consumed, could pull the animator
    // straight out of Idle again.
    for (const auto& p : animator->parameters()) {
        if (p.type == platform::AnimatorController::ParameterType::Bool) animator->SetBool(p.name, false);
        else if (p.type == platform::AnimatorController::ParameterType::Trigger) animator->ResetTrigger(p.name);
    }
    animator->Play("Idle", 0, platform::Random::Range(0.0f, 0.2f));
}

// ---- status and skill effects --------------------------------------------------------------

void UnitBase::Attach(GameObject* effect, platform::Transform* parent, Quaternion localRotation) {
    // Null when Lend had nothing to give; the status then runs without particles.
    if (!effect) return;
    effect->transform()->SetParent(parent ? parent : transform(), false);
    // A pooled effect may still carry the pose of its last use, so position and rotation are set
    // anew under the new parent.
    effect->transform()->SetLocalPosition(Vector3{});
    effect->transform()->SetLocalRotation(localRotation);
    effect->SetActive(true);
}

// Poisons stack. Every cast starts its own three ticks, so two overlapping casts of 5 take 10 per
// second before any blocking.
void UnitBase::AttackPoison(std::int32_t damePerSecond) {
    if (IsDead() || !gameObject()->activeInHierarchy()) return;
    StartSequence(PoisonProcess(damePerSecond));
}

platform::Sequence UnitBase::PoisonProcess(std::int32_t damePerSecond) {
    // A ticket for this cast. With two casts the first holds 1 and the second 2; when the first
    // ends, poisonTime is 2, so the effect stays until the second is done.
    const std::int32_t mine = ++poisonTime;
    if (!poisonEffectHolder) {
        poisonEffectHolder = Lend(&EffectPoolManager::GetPoisonPool);
        Attach(poisonEffectHolder.get(), poisonEffectParent.get(), Quaternion::identity());
    }
    for (int tick = 0; tick < 3; ++tick) {
        co_await platform::Wait(1);
        Hit(damePerSecond, false);
        // Dead has already returned the effect through ClearTotalAdverseEffects, so nothing is
        // left to undo.
        if (IsDead()) co_return;
    }
    // Only the latest poison takes the glow off: an earlier one ending leaves it on.
    if (mine == poisonTime) Detach(poisonEffectHolder, kReturnPoison);
}

void UnitBase::AttackFreeze(float speedRatio, float duration) {
    if (IsDead() || !gameObject()->activeInHierarchy()) return;
    // The longer time wins, not the sum: 2 s left and a new freeze of 3 s give 3 s. A freeze
    // already running keeps its first speedRatio.
    remainTimeFreeze = std::max(remainTimeFreeze, duration);
    if (!freezeRuning) StartSequence(FreezeProcess(speedRatio));
}

// The countdowns below take each frame's time after that frame: the frame a condition arrives in
// does not count against it.
platform::Sequence UnitBase::FreezeProcess(float speedRatio) {
    freezeRuning = true;
    if (!freezeEffectHolder) {
        freezeEffectHolder = Lend(&EffectPoolManager::GetFreezePool);
        Attach(freezeEffectHolder.get(), freezeEffectParent.get(), Quaternion::identity());
    }
    // The freeze's whole share is taken off and given back at the end: a plain unit walks at
    // freezeMoveSpeed less the ratio of its normal speed, and a wind run started before or during
    // the freeze keeps its own share on top. Either may end first; the unit ends at its old speed.
    freezeMinusSpeed = normalMoveSpeed - freezeMoveSpeed + normalMoveSpeed * speedRatio;
    // With normal speed 100, freezeMoveSpeed 60 and ratio 0.25 the share is 65, leaving 35; a wind
    // run of 50 on top makes 85. The share sits in a member so that ClearTotalAdverseEffects can
    // give it back when this sequence is cut short.
    moveSpeed -= freezeMinusSpeed;
    while (remainTimeFreeze > 0) {
        co_await platform::NextFrame();
        remainTimeFreeze -= platform::Time::deltaTime();
    }
    remainTimeFreeze = 0;
    Detach(freezeEffectHolder, kReturnFreeze);
    freezeRuning = false;
    moveSpeed += freezeMinusSpeed;
    freezeMinusSpeed = 0;
}

void UnitBase::AttackStun(float time) {
    if (IsDead() || !gameObject()->activeInHierarchy()) return;
    const float old = remainStunTime;
    // Stuns add up, unlike freezes: 1 s left plus a new 2 s gives 3 s.
    remainStunTime = old + time;
    if (old > 0) return;  // the running stun simply lasts longer
    StartSequence(StunProcess());
}

platform::Sequence UnitBase::StunProcess() {
    // MeleeUnit reads this flag to stop turning, walking and starting attacks.
    isStunning = true;
    if (!stunEffectHolder) {
        stunEffectHolder = Lend(&EffectPoolManager::GetStunPool);
        Attach(stunEffectHolder.get(), stunEffectParent.get(), Quaternion::identity());
    }
    while (remainStunTime > 0) {
        co_await platform::NextFrame();
        remainStunTime -= platform::Time::deltaTime();
    }
    // Removes the small negative rest of the last frame. AttackStun adds to this value, so the
    // rest would shorten the next stun.
    remainStunTime = 0;
    Detach(stunEffectHolder, kReturnStun);
    isStunning = false;
}

void UnitBase::HitByFireStrike(std::int32_t heartRatio) {
    // The burst comes before the checks below, so it also shows on a unit that is already burning
    // or dead.
    if (GameObject* burst = Lend(&EffectPoolManager::GetFireStrikePool)) {
        burst->transform()->SetPosition(transform()->position());
        burst->SetActive(true);
    }
    if (remainTimeFireStrikeBurn > 0) {
        // A burning unit burns longer; the damage of each burn stays that of the first strike.
        remainTimeFireStrikeBurn = 5;
        return;
    }
    if (IsDead() || !gameObject()->activeInHierarchy()) return;
    // heartRatio is the percentage of maxHeal for the whole burn, spread over five ticks: 25 with
    // maxHeal 200 gives 0.05, so 10 damage per tick and 50 in all. Integer division drops the
    // remainder, so 27 gives the same.
    const float percent = static_cast<float>(heartRatio / 5) / 100.0f;
    StartSequence(FireStrikeBurnProcess(static_cast<std::int32_t>(percent * static_cast<float>(maxHeal))));
}

platform::Sequence UnitBase::FireStrikeBurnProcess(std::int32_t damePerTick) {
    remainTimeFireStrikeBurn = 5;
    if (!burnEffectHolder) {
        burnEffectHolder = Lend(&EffectPoolManager::GetBurnPool);
        Attach(burnEffectHolder.get(), fireStrikeBurnParent.get(), Quaternion::identity());
    }
    // The first damage falls after a full second. A new strike during the loop sets the count back
    // to 5, and the same loop carries on.
    while (remainTimeFireStrikeBurn > 0) {
        co_await platform::Wait(1);
        --remainTimeFireStrikeBurn;
        Hit(damePerTick, true);
        if (IsDead()) co_return;
    }
    Detach(burnEffectHolder, kReturnBurn);
}

void UnitBase::HitByMeteor(float healRatio) {
    // Read before the hit, because the blow may kill the unit. A body that was already dead does
    // not shake the camera.
    const bool wasAlive = IsAlive();
    Hit(static_cast<std::int32_t>(static_cast<float>(maxHeal) * healRatio), true);
    // A meteor coming down is always one of the heaviest blows.
    if (wasAlive)
        if (BattleFeedback* feedback = Feedback()) feedback->Shake(1);
}

BattleFeedback* UnitBase::SceneFeedback() { return Feedback(); }

void UnitBase::HitCritical(std::int32_t dameIn) {
    // Raised just for this call. ShowHit reads it through HitNumberKind; left on, it would make
    // the next ordinary hit show as critical.
    criticalHit_ = true;
    Hit(dameIn, false);
    criticalHit_ = false;
}

BattleFeedback::NumberKind UnitBase::HitNumberKind() const {
    return criticalHit_ ? BattleFeedback::NumberKind::Critical : BattleFeedback::NumberKind::Damage;
}

void UnitBase::ShowHit(std::int32_t taken) {
    StartFlash();
    BattleFeedback* feedback = Feedback();
    if (!feedback) return;
    // Without a "Center" child the number appears at the unit's root.
    const platform::Transform* at = myCenter ? myCenter.get() : transform();
    feedback->ShowNumber(at->position(), taken, HitNumberKind());
    if (BattleFeedback::IsHeavyHit(taken, maxHeal)) feedback->Shake(0.6f);
}

void UnitBase::StartFlash() {
    if (!myModel) return;
    // The renderers are collected at the first hit and then kept, so parts added to the model
    // afterwards do not flash.
    if (!flashPartsFound_) {
        flashPartsFound_ = true;
        for (platform::MeshRenderer* r : myModel->gameObject()->GetComponentsInChildren<platform::MeshRenderer>(true)) flashParts_.emplace_back(r);
    }
    flashLeft_ = hitFlashTime;
    SetFlash(1);
}

// Before the first hit the list is empty and this does nothing. Each reference is checked because
// a part may have been destroyed since it was collected.
void UnitBase::SetFlash(float strength) {
    const float glow = hitFlashGlow * strength;
    for (const auto& part : flashParts_)
        if (platform::MeshRenderer* r = part.get()) r->flash = {glow, glow, glow, 1};
}

void UnitBase::FadeFlash() {
    if (flashLeft_ <= 0) return;
    // Fades evenly: with half of hitFlashTime left, the glow is at half strength. The floor at 0
    // makes the last call write exactly no glow before the early return takes over.
    flashLeft_ = std::max(0.0f, flashLeft_ - platform::Time::deltaTime());
    SetFlash(flashLeft_ / hitFlashTime);
}

void UnitBase::HitBySnowBoulder(float duration) {
    if (isSnowBoulder) {
        // A second boulder replaces the time left, even when that shortens the hold.
        remainSnowBoulderTime = duration;
        return;
    }
    // Leaves before the time is stored, so an inactive unit keeps no pending hold.
    if (!gameObject()->activeInHierarchy()) return;
    remainSnowBoulderTime = std::max(remainSnowBoulderTime, duration);
    StartSequence(SnowBoulderProcess());
}

platform::Sequence UnitBase::SnowBoulderProcess() {
    // While this is set, MeleeUnit::FixedUpdate writes no walk velocity. Unlike a stun, it does
    // not stop attacks on a target in reach.
    isSnowBoulder = true;
    if (!SnowBoulderHolder) {
        SnowBoulderHolder = Lend(&EffectPoolManager::GetSnowBoulderPool);
        if (GameObject* spike = SnowBoulderHolder.get()) {
            // The spikes stand on the ground, not on the unit.
            const Vector3 at = transform()->position();
            spike->SetActive(true);
            spike->transform()->SetPosition(Vector3{at.x, 0, at.z});
        }
    }
    while (remainSnowBoulderTime > 0) {
        co_await platform::NextFrame();
        remainSnowBoulderTime -= platform::Time::deltaTime();
    }
    remainSnowBoulderTime = 0;
    isSnowBoulder = false;
    Detach(SnowBoulderHolder, kReturnSnowBoulder);
}

void UnitBase::Windrun(GameObject* windrunPrefab, platform::Transform* windrunStart, float speedRatio, float duration) {
    if (!IsMeleeUnit()) return;
    const Vector3 at = transform()->position();
    // The start object is moved to the ground under the unit on each call, even when a wind is
    // already running.
    if (windrunStart) windrunStart->SetPosition(Vector3{at.x, 0, at.z});
    const float old = remainTimeWindrunSpeed;
    remainTimeWindrunSpeed = duration;
    if (old > 0) return;  // the running wind keeps its bonus and just lasts longer
    if (!gameObject()->activeInHierarchy()) {
        // Must go back to 0, or the next call would take the wind as running and not start its
        // sequence.
        remainTimeWindrunSpeed = 0;
        return;
    }
    if (windrunPrefab) {
        GameObject* own = platform::Instantiate(windrunPrefab, windrunParent ? windrunParent.get() : transform());
        windrunHolder = own;
    } else {
        Log::Error("UnitBase: Windrun on " + gameObject()->name + " without an effect template; the unit runs unseen");
    }
    windrunSpeedAdd = normalMoveSpeed * speedRatio;
    // Normal speed 100 with ratio 0.5 adds 50. The share comes from the normal speed, so a freeze
    // in progress does not shrink it.
    moveSpeed += windrunSpeedAdd;
    StartSequence(WindrunProcess());
}

platform::Sequence UnitBase::WindrunProcess() {
    if (GameObject* effect = windrunHolder.get()) {
        Attach(effect, windrunParent.get(), Quaternion::identity());
        if (auto* ps = effect->GetComponent<platform::ParticleSystem>()) ps->Play();
    }
    while (remainTimeWindrunSpeed > 0) {
        co_await platform::NextFrame();
        remainTimeWindrunSpeed -= platform::Time::deltaTime();
    }
    remainTimeWindrunSpeed = 0;
    // Takes off exactly the stored share, which leaves a freeze that is still running its own.
    moveSpeed -= windrunSpeedAdd;
    windrunSpeedAdd = 0;
    DestroyHeld(windrunHolder);
}

void UnitBase::CreateStoneSkin(float time) {
    // Refills the layers instead of adding to those left. On an inactive unit no timer starts, so
    // hits or a general clearing end the skin.
    remainStoneSkin = stoneSkinBlockCount;
    if (gameObject()->activeInHierarchy()) StartSequence(StoneSkinProcess(time));
}

platform::Sequence UnitBase::StoneSkinProcess(float time) {
    // Every cast keeps its own timer: the first one still ends a renewed skin at its own time.
    co_await platform::Wait(time);
    // Hits may have used up the layers during the wait. RemoveStoneSkin has then already run and
    // is not called again.
    if (remainStoneSkin > 0) {
        remainStoneSkin = 0;
        RemoveStoneSkin();
    }
}

void UnitBase::CreateDragonArmor(float blockDameRatio) {
    const float old = remainDragonArmorLifeTime;
    remainDragonArmorLifeTime = dragonArmorLifeTime;
    if (old > 0) return;  // renewed; the first armor's ratio stays
    if (!gameObject()->activeInHierarchy()) {
        // As in Windrun, a time left standing would make the next call believe an armor is already
        // active.
        remainDragonArmorLifeTime = 0;
        return;
    }
    blockDameRatioDragonArmor = blockDameRatio;
    if (!dragonArmorLoadTried_) {
        // Set before the attempt, so a failed load is neither repeated nor reported again by this
        // unit.
        dragonArmorLoadTried_ = true;
        // Asked quietly first so a missing model costs exactly one line from this unit.
        if (platform::Resources::FindFile(dragonArmorPrefabsPath, {".json"}))
            dragonArmorPrefabs = platform::Resources::LoadTemplate(dragonArmorPrefabsPath);
        if (!dragonArmorPrefabs)
            Log::Error(std::string("UnitBase: no dragon armor model at ") + dragonArmorPrefabsPath +
                       "; the armor blocks without being seen");
    }
    if (dragonArmorPrefabs) {
        platform::Transform* parent = dragonArmorParent ? dragonArmorParent.get() : transform();
        GameObject* armor = platform::Instantiate(dragonArmorPrefabs, parent->position(), Quaternion::identity(), parent);
        dragonArmorHolder = armor ? armor->transform() : nullptr;
    }
    // Started even without a model, because the sequence also ends the blocking.
    StartSequence(DragonArmorProcess());
}

platform::Sequence UnitBase::DragonArmorProcess() {
    while (remainDragonArmorLifeTime > 0) {
        co_await platform::NextFrame();
        const float dt = platform::Time::deltaTime();
        // Turning about the world's vertical axis keeps the spin upright whatever way the unit
        // faces.
        if (platform::Transform* armor = dragonArmorHolder.get())
            armor->Rotate(Vector3{0, dragonArmorRotationSpeed * dt, 0}, platform::Space::World);
        remainDragonArmorLifeTime -= dt;
    }
    remainDragonArmorLifeTime = 0;
    if (platform::Transform* armor = dragonArmorHolder.get()) platform::Destroy(armor->gameObject());
    dragonArmorHolder = {};
    // Hit tests this ratio and not the model, so damage is reduced until this line even when no
    // armor is visible.
    blockDameRatioDragonArmor = 0;
}

void UnitBase::ActiveLifeSteal(float ratioHealPerSecond) {
    const std::int32_t old = remainTimeLifeSteal;
    // Counts ticks, not running time. A renewal sets it back to the full count and keeps the first
    // ratio.
    remainTimeLifeSteal = lifeStealTime;
    if (old > 0) return;
    if (!gameObject()->activeInHierarchy()) {
        remainTimeLifeSteal = 0;
        return;
    }
    StartSequence(LifeStealProcess(ratioHealPerSecond));
}

platform::Sequence UnitBase::LifeStealProcess(float ratioHealPerSecond) {
    if (!lifeStealHolder) {
        lifeStealHolder = Lend(&EffectPoolManager::GetLifeStealPool);
        Attach(lifeStealHolder.get(), lifeStealParent.get(), Quaternion::Euler(-90, 0, 0));
    }
    // Heals first and waits afterwards, so the first share arrives at once: ratio 0.05 of maxHeal
    // 200 gives 10 per tick. The effect stays for one more second after the last tick.
    while (remainTimeLifeSteal > 0) {
        // Not capped: a life steal may lift health past full (the bar then simply shows full).
        currenHeal += std::max<std::int32_t>(0, static_cast<std::int32_t>(ratioHealPerSecond * static_cast<float>(maxHeal)));
        SetHealBar();
        --remainTimeLifeSteal;
        co_await platform::Wait(1);
    }
    Detach(lifeStealHolder, kReturnLifeSteal);
}

void UnitBase::ClearTotalAdverseEffects() {
    // Comes first, because a stopped sequence never reaches its own cleanup and the lines below do
    // that work instead. It also ends subclass sequences such as MeleeUnit's cool-down and delayed
    // start.
    StopAllSequences();
    Detach(poisonEffectHolder, kReturnPoison);
    if (freezeRuning || freezeEffectHolder) {
        Detach(freezeEffectHolder, kReturnFreeze);
        freezeRuning = false;
        remainTimeFreeze = 0;
        moveSpeed += freezeMinusSpeed;
        // Zeroed once it is given back, so another call cannot add the share twice.
        freezeMinusSpeed = 0;
    }
    if (isStunning || stunEffectHolder) {
        isStunning = false;
        remainStunTime = 0;
        Detach(stunEffectHolder, kReturnStun);
    }
    // Left above 0, this would make the next fire strike extend a burn that no longer runs instead
    // of starting one.
    remainTimeFireStrikeBurn = 0;
    Detach(burnEffectHolder, kReturnBurn);
    if (isSnowBoulder || SnowBoulderHolder) {
        isSnowBoulder = false;
        remainSnowBoulderTime = 0;
        Detach(SnowBoulderHolder, kReturnSnowBoulder);
    }
    // Helpful effects are undone here as well, since their sequences were stopped along with the
    // harmful ones.
    if (remainTimeWindrunSpeed > 0 || windrunHolder) {
        moveSpeed -= windrunSpeedAdd;
        windrunSpeedAdd = 0;
        remainTimeWindrunSpeed = 0;
        DestroyHeld(windrunHolder);
    }
    // RemoveStoneSkin is called only while a skin is still up.
    if (remainStoneSkin > 0) {
        remainStoneSkin = 0;
        RemoveStoneSkin();
    }
    if (remainDragonArmorLifeTime > 0 || dragonArmorHolder) {
        remainDragonArmorLifeTime = 0;
        blockDameRatioDragonArmor = 0;
        if (platform::Transform* armor = dragonArmorHolder.get()) platform::Destroy(armor->gameObject());
        dragonArmorHolder = {};
    }
    // Reset for the same reason as the burn: ActiveLifeSteal starts no sequence while this is
    // above 0.
    remainTimeLifeSteal = 0;
    Detach(lifeStealHolder, kReturnLifeSteal);
}

// Levels count from 1. With a table of 10, 20, 30, level 2 gives 20; level 0 gives 10 and level 5
// gives 30, both with an error logged.
std::int32_t UnitBase::SkillValueForLevel(const std::vector<std::int32_t>& perLevel, std::int32_t level,
                                          const std::string& skillName) {
    // Must precede the clamp below, whose bounds would be 1 and 0 for an empty table.
    if (perLevel.empty()) {
        Log::Error("UnitBase: skill " + skillName + " has no strength table; it acts with strength 0");
        return 0;
    }
    const auto count = static_cast<std::int32_t>(perLevel.size());
    if (level < 1 || level > count) {
        const std::int32_t used = std::clamp(level, 1, count);
        Log::Error("UnitBase: skill " + skillName + " cast at level " + std::to_string(level) + ", outside 1.." +
                   std::to_string(count) + "; level " + std::to_string(used) + " is used");
        level = used;
    }
    return perLevel[static_cast<std::size_t>(level - 1)];
}

}  // namespace Stackfront
