#pragma once
#include <cstdint>
#include <string>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Quaternion.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

namespace platform {
class Animator;
class AudioSource;
class Canvas;
class Collider;
class GameObject;
class Image;
class Transform;
}  // namespace platform

namespace Stackfront {

// Base component of every unit that stands on a node and fights. It holds what all units share
// (health, damage, side, start placement, the parts of the model found by name) and the placement
// contract the board relies on. The fighting itself lives in the subclasses' battle hooks.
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

    // ---- placement on the node ----
    platform::Vector3 startPosition{};
    platform::Quaternion startRotation{};

    // ---- status bookkeeping (the effects themselves come with the combat work) ----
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

    float bodyRadius() const { return bodyRadius_; }
    void SetBodyRadius(float radius) { bodyRadius_ = radius; }

    // ---- engine steps ----
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // ---- virtual operations, in slot order ----
    virtual void InitAttackAudio();
    virtual void InitComponent();
    // Battle hooks: the board calls them at battle start, end and reset. Their behaviour (state
    // machines, damage, death) is written with the combat code; the base versions here only keep
    // the board's calls safe to make.
    virtual void ResetUnitForNewBattle() {}
    virtual bool IsMeleeUnit() const = 0;
    // Releases whatever the unit created outside its own object, just before the board destroys it.
    virtual void ClearDependentComponent() {}
    virtual void StartBattle() {}
    virtual void StopBattle() {}
    virtual void WinBattle() {}
    virtual void Hit(std::int32_t dame, bool dameFromSkill) { (void)dame, (void)dameFromSkill; }
    virtual void Dead() {}
    virtual void AttackStun(float time) { (void)time; }
    virtual void HitBySnowBoulder(float duration) { (void)duration; }
    virtual void CreateStoneSkin(float time) { (void)time; }
    virtual void RemoveStoneSkin() {}
    virtual void PlayAttackSound() {}
    // Sets the animator trigger of that name; skipped without an animator.
    virtual void PlayAnimation(const std::string& animationName);
    // Drag hooks: the player lifts the unit off its node / lets it go.
    virtual void PickByMouse() {}
    virtual void DropByMouse() {}

    // ---- board placement contract ----
    // Remembers the node placement (restored before every battle) and moves the unit there. The
    // rotation is only remembered: the board creates the unit already turned.
    void SetPositionInFloor(platform::Vector3 pos, platform::Quaternion rot);
    // Side flag and the colour of the health-bar fill.
    void SelectTeam(bool enemy, platform::Color color);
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

private:
    float bodyRadius_ = 0.3f;
};

}  // namespace Stackfront
