#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "combat/units/MeleeUnit.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

namespace platform {
class AnimationClip;
class Image;
class Text;
class Transform;
}  // namespace platform

namespace Stackfront {

// A single big enemy that replaces the enemy formation during a raid. It fights like an alien,
// but shows a large health panel on the main screen (with a trailing bar that eases down after
// each hit), mixes in a special attack animation, looks again for a nearer target every few
// seconds, and turns every point of damage it is dealt into the player's raid reward. The stage
// (how strong the boss is and how it looks) is static: it outlives the boss object, since every
// won stage is followed by a new boss of the next stage.
class BossBase : public MeleeUnit {
public:
    static constexpr const char* bossHealPanelPath = "Prefabs/Units/Boss/BossHealPanel";
    static constexpr float targetRecheckInterval = 3.0f;
    static constexpr float coinDisplayInterval = 0.1f;
    static constexpr std::int32_t coinDisplayMinStep = 2;

    // The boss on the field; nullptr when there is none (the board and the panels ask it whether a
    // boss battle is on).

    std::int32_t coinShowing = 0;      // the coin value the main screen shows now
    std::int32_t playerCoin = 0;       // what it counts towards: stored coins plus damage dealt
    std::int32_t coinGetFromBoss = 0;  // the raid reward: every point of damage this boss was dealt
    platform::Ref<platform::Transform> bossHealPanel;
    platform::Ref<platform::Text> bossHealText;
    platform::Ref<platform::Image> secondHealFill;
    // Optional parts of the panel: the boss's name and stage, and the reward so far.
    platform::Ref<platform::Text> bossNameText, bossRewardText;
    float secondHealFillSpeed = 5;
    bool isLastAttackSpecial = false;
    // Names of the normal and the special attack clip in the model's controller (template fields),
    // and the clips themselves, found when the boss starts.
    std::array<std::string, 2> attackClipName{"Attack", "SpecialAttack"};
    std::array<std::shared_ptr<platform::AnimationClip>, 2> attackClip{};

    // ---- the stage ----
    static std::int32_t level() { return level_; }
    static void SetLevel(std::int32_t stage) { level_ = stage; }
    // Back to the first stage (a raid starts).
    static void ResetLevel() { level_ = 0; }
    // One stage up, unless the boss is at its last stage already.
    void LevelUp();
    std::int32_t maxLevel() const { return maxLevel_; }

    // The raid is over for this boss (or a new stage replaces it): releases what it made outside
    // itself, stops being the boss on the field and goes.
    void DestroyBoss();
    std::int32_t GetCoinEarnFromBoss() const { return coinGetFromBoss; }
    // The display name of the current stage, shown on the health panel.
    virtual std::string StageName() const { return "Boss"; }

    // ---- engine steps ----
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // ---- unit operations ----
    void ClearDependentComponent() override;
    void StartBattle() override;
    void WinBattle() override;
    // The hit of an alien, and then the whole requested damage counts towards the reward, whatever
    // the hit rules made of it (a blow past the health left, or one the unit ignored).
    void Hit(std::int32_t dame, bool dameFromSkill) override;
    void Dead() override;
    // For "Attack": after a special attack the normal clip comes back; otherwise the special clip
    // is chosen half of the time. Two special attacks never follow each other.
    void PlayAnimation(const std::string& animationName) override;
    void AttackMethod() override;

    // ---- added by the bosses ----
    virtual void CustomSkin() {}
    virtual void LoadHealAndDame() {}

    // One look at the target: a target more than twice the reach away is traded for the nearest.
    void RecheckTarget();
    // One step of the coin display towards playerCoin.
    void StepCoinDisplay();
    // The index of the attack clip installed now (0 normal, 1 special).
    int installedAttackClip() const { return installedClip_; }

protected:
    std::int32_t maxLevel_ = 0;

private:
    platform::Sequence CoinDisplayLoop();
    platform::Sequence TargetRecheckLoop();
    void StartCoinDisplay();
    void BuildHealPanel();
    void ShowHealPanel(bool shown);
    void UpdatePanelTexts();
    void InstallAttackClip(int index);

    static std::int32_t level_;
    platform::SequenceHandle coinDisplay_;
    int installedClip_ = 0;
};

}  // namespace Stackfront
