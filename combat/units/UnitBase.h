#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Quaternion.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"
#include "combat/effects/BattleFeedback.h"

namespace platform {
class Animator;
class AudioSource;
class Canvas;
class Collider;
class GameObject;
class Image;
class Transform;
class GroundRing;
class MeshRenderer;
}  // namespace platform

namespace Stackfront {

// Base component of every unit that stands on a node and fights. It holds what all units share
// (health, damage, side, start placement, the parts of the model found by name, target choice,
// damage and death, the status and skill conditions) and the placement contract the board relies
// on. Walking, striking, aiming and shooting live in the two lines below it.
class UnitBase : public platform::Component {
public:
    // ---- set per template ----
    std::int32_t dame = 0;
    std::int32_t maxHeal = 0;
    std::int32_t currenHeal = 0;  // set to maxHeal on creation; a template value is overwritten
    static constexpr float freezeMoveSpeed = 50;
    bool isEnemy = false;
    // The type this template is (the board model's code); lets tools and checks tell a unit's
    // type without going back to the template path.
    std::string spawnCode;
    float rotationSpeed = 7;
    float moveSpeed = 0;
    float normalMoveSpeed = 100;
    platform::Vector3 moveDirection{};
    static constexpr float attackCountdown = 1.1f;
    float attackDistance = 0.7f;

    // ---- found on creation ----
    platform::Ref<platform::Collider> myCollider;
    platform::Ref<UnitBase> unitTarget;  // not owned
    platform::Ref<platform::Transform> myTransform;
    platform::Ref<platform::Transform> myModel;   // child "Model"
    platform::Ref<platform::Transform> myCenter;  // child "Center"
    platform::Ref<platform::Animator> animator;   // on "Model"; may be absent
    platform::Ref<platform::Transform> cameraT;
    platform::Ref<platform::Canvas> healCanvas;   // child "Canvas", hidden outside battles
    platform::Ref<platform::Transform> healBar;   // "HealBar" under the canvas
    platform::Ref<platform::Image> healFill;      // "Fill" under the canvas
    bool isStunning = false;
    platform::Ref<platform::Transform> poisonEffectParent, freezeEffectParent, stunEffectParent;
    // Pooled effects currently attached (particle effects are game objects from the effect pools).
    platform::Ref<platform::GameObject> poisonEffectHolder, freezeEffectHolder, stunEffectHolder;
    platform::Ref<platform::Transform> fireStrikeBurnParent;
    platform::Ref<platform::GameObject> burnEffectHolder;
    platform::Ref<platform::GameObject> SnowBoulderHolder;
    bool isSnowBoulder = false;
    static constexpr std::int32_t stoneSkinBlockCount = 2;
    std::int32_t remainStoneSkin = 0;
    platform::Ref<platform::Transform> dragonArmorParent;
    platform::Ref<platform::Transform> dragonArmorHolder;
    float dragonArmorRotationSpeed = 100;
    float blockDameRatioDragonArmor = 0;
    platform::Ref<platform::Transform> lifeStealParent;
    platform::Ref<platform::GameObject> lifeStealHolder;
    platform::Ref<platform::Transform> windrunParent;  // melee units only
    platform::Ref<platform::GameObject> windrunHolder;
    platform::Ref<platform::AudioSource> attackAudioSource;  // player units only
    // The side's ring under the unit, made by SelectTeam; hidden while the unit lies dead.
    platform::Ref<platform::GroundRing> teamRing;
    static constexpr float teamRingAlpha = 0.9f;
    static constexpr float teamRingMinRadius = 0.3f;
    static constexpr float teamRingMaxRadius = 0.44f;  // half the node's tile

    // ---- placement on the node ----
    platform::Vector3 startPosition{};
    platform::Quaternion startRotation{};

    // ---- status bookkeeping ----
    std::int32_t poisonTime = 0;
    float remainTimeFreeze = 0;
    bool freezeRuning = false;
    float freezeMinusSpeed = 0;
    float remainStunTime = 0;
    std::int32_t remainTimeFireStrikeBurn = 0;
    float remainSnowBoulderTime = 0;
    float windrunSpeedAdd = 0;
    float remainTimeWindrunSpeed = 0;
    static constexpr float dragonArmorLifeTime = 5;
    float remainDragonArmorLifeTime = 0;
    static constexpr std::int32_t lifeStealTime = 3;
    std::int32_t remainTimeLifeSteal = 0;

    // The armor model every dragon armor shows, loaded at the first armor; nullptr when missing.
    platform::GameObject* dragonArmorPrefabs = nullptr;
    static constexpr const char* dragonArmorPrefabsPath = "Prefabs/ModelEffect/DragonArmor";

    float bodyRadius() const { return bodyRadius_; }
    void SetBodyRadius(float radius) { bodyRadius_ = radius; }

    // ---- engine steps ----
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // ---- virtual operations, in slot order ----
    virtual void InitAttackAudio();
    virtual void InitComponent();
    // Brings the unit back onto its node for the next battle: active, full health, idle, no target.
    virtual void ResetUnitForNewBattle();
    virtual bool IsMeleeUnit() const = 0;
    // Releases whatever the unit created outside its own object, just before the board destroys it.
    virtual void ClearDependentComponent() {}
    // Shows the health bar; the lines start their state machines after calling this.
    virtual void StartBattle();
    // Ends every condition, idles and hides the bar.
    virtual void StopBattle();
    // Ends every condition, celebrates and hides the bar.
    virtual void WinBattle();
    // Deals damage. Attacks, projectiles and poison (dameFromSkill false) are absorbed by a stone
    // skin, reduced by a dragon armor and ignored under ImmortalArmy; skill damage is not.
    virtual void Hit(std::int32_t dame, bool dameFromSkill);
    // Collider off, death pose, bar hidden, every condition ended, then the board is told (which may
    // end the battle at once). The lines continue after calling this.
    virtual void Dead();
    virtual void AttackStun(float time);
    virtual void HitBySnowBoulder(float duration);
    virtual void CreateStoneSkin(float time);
    virtual void RemoveStoneSkin() {}
    // Player units only, and only with sound effects on.
    virtual void PlayAttackSound();
    // Sets the animator trigger of that name; skipped without an animator.
    virtual void PlayAnimation(const std::string& animationName);
    // Drag hooks: the player lifts the unit off its node / lets it go.
    virtual void PickByMouse() {}
    virtual void DropByMouse() {}
    // Name of the unit's current state ("IDLE", "WALK", "AIM", ...) for tools and the scenario
    // runner; the lines report their state machine's state.
    virtual std::string StateName() const { return IsAlive() ? "ALIVE" : "DEAD"; }

    // ---- board placement contract ----
    // Remembers the node placement (restored before every battle) and moves the unit there. The
    // rotation is only remembered: the board creates the unit already turned.
    void SetPositionInFloor(platform::Vector3 pos, platform::Quaternion rot);
    // Side flag, the colour of the health-bar fill and of the ring under the unit.
    void SelectTeam(bool enemy, platform::Color color);
    // Outer radius of the ring under a unit of that body radius.
    static float TeamRingRadius(float bodyRadius);
    platform::Transform* GetUnitTransform() const;
    platform::GameObject* GetGameObject() const { return gameObject(); }

    // ---- queries and small setters ----
    bool IsPlayer() const { return !isEnemy; }
    bool IsEnemy() const { return isEnemy; }
    bool IsAlive() const { return currenHeal > 0; }
    bool IsDead() const { return currenHeal <= 0; }
    bool HasTarget() const { return static_cast<bool>(unitTarget); }
    platform::Transform* GetUnitCenter() const { return myCenter.get(); }
    void SetNormalSpeed(float newNormalSpeed) { normalMoveSpeed = newNormalSpeed; }
    void ResetSpeed() { moveSpeed = normalMoveSpeed; }
    void ResetHeal() { currenHeal = maxHeal; }
    void ChangerHealFill(platform::Image* newHealFill);
    // Fill amount = current over full health.
    void SetHealBar();
    void ShowHealBar(bool show);

    // ---- battle ----
    // The nearest living unit of the other side, from the board; no target when there is none.
    void ChoiceTarget();
    // max(1, dame - trunc(dame * decreaseRatio)): armor never turns a hit into nothing.
    static std::int32_t DecreaseDame(std::int32_t dame, float decreaseRatio);
    // Spends one stone-skin block if there is one.
    bool TryUseStoneSkin();
    // Heals up to full health; the caller redraws the bar.
    void Healing(std::int32_t healRegen);
    void SetAnimationToVictory(bool value);
    // Melee units only: ranged units vanish instead of falling.
    void SetAnimationToDead(bool value);
    // Every bool off, every trigger reset, then "Idle" from a random early point.
    void ResetAnimator();

    // ---- status and skill effects ----
    // Three ticks of ordinary damage, one a second; a second poison runs beside the first.
    void AttackPoison(std::int32_t damePerSecond);
    // Slows walking for `duration`; a second freeze only lengthens the time left.
    void AttackFreeze(float speedRatio, float duration);
    // Burst, then five burns of (heartRatio div 5) % of full health past stone skin and armor.
    void HitByFireStrike(std::int32_t heartRatio);
    void HitByMeteor(float healRatio);
    // A doubled blow or shot (the attacker rolled it): an ordinary hit whose number shows larger.
    void HitCritical(std::int32_t dame);
    // How long a hit lights the model up, and how bright (added light at the start, fading).
    static constexpr float hitFlashTime = 0.12f;
    static constexpr float hitFlashGlow = 0.75f;
    // The scene's battle feedback (numbers, shake), beside the effect pools; none without pools.
    static BattleFeedback* SceneFeedback();
    // Seconds of hit flash left (0 when the model shows its own colours).
    float HitFlashLeft() const { return flashLeft_; }
    void HitByBash(float time) { AttackStun(time); }
    // Melee units only: faster walking for `duration`, with an own copy of the skill's effect.
    void Windrun(platform::GameObject* windrunPrefab, platform::Transform* windrunStart, float speedRatio, float duration);
    // Non-skill hits lose `blockDameRatio` of their damage for five seconds.
    void CreateDragonArmor(float blockDameRatio);
    // Heals ratio x full health now and after one and two seconds, past full health.
    void ActiveLifeSteal(float ratioHealPerSecond);
    // Ends every condition and every timed sequence of the unit, giving back every pooled effect.
    void ClearTotalAdverseEffects();
    // A skill's per-level strength: levels count from 1, so level L reads entry L - 1. A level
    // outside 1..size is clamped into range with one error line naming the skill (level 0 would
    // otherwise read before the table).
    static std::int32_t SkillValueForLevel(const std::vector<std::int32_t>& perLevel, std::int32_t level,
                                           const std::string& skillName);

private:
    platform::Sequence PoisonProcess(std::int32_t damePerSecond);
    platform::Sequence FreezeProcess(float speedRatio);
    platform::Sequence StunProcess();
    platform::Sequence FireStrikeBurnProcess(std::int32_t damePerTick);
    platform::Sequence SnowBoulderProcess();
    platform::Sequence WindrunProcess();
    platform::Sequence StoneSkinProcess(float time);
    platform::Sequence DragonArmorProcess();
    platform::Sequence LifeStealProcess(float ratioHealPerSecond);
    // A held effect: parented to `parent` at local zero (and the given local rotation), active.
    void Attach(platform::GameObject* effect, platform::Transform* parent, platform::Quaternion localRotation);

protected:
    // What kind of number a hit shows; the raid's boss shows the coins a hit earns instead.
    virtual BattleFeedback::NumberKind HitNumberKind() const;

private:
    // The feedback of a hit that landed: the flash, the number, a shake for the heaviest.
    void ShowHit(std::int32_t taken);
    void StartFlash();
    void SetFlash(float strength);
    void FadeFlash();

    float bodyRadius_ = 0.3f;
    bool criticalHit_ = false;
    float flashLeft_ = 0;
    bool flashPartsFound_ = false;
    std::vector<platform::Ref<platform::MeshRenderer>> flashParts_;
    bool dragonArmorLoadTried_ = false;

    // What the health bar was last turned from: the same camera turn, bar position and turn above
    // it give the same turn again, so the bar is left as it is (a turn written dirties layout).
    struct BarTurn {
        const platform::Transform* bar = nullptr;
        platform::Quaternion camera, above, written;
        platform::Vector3 position;
        bool SameAs(const BarTurn& o) const;  // to the bit
    };
    BarTurn barTurn_;
};

}  // namespace Stackfront
