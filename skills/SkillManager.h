#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace platform

namespace Stackfront {

class UnitBase;

// The eight active skills: their catalogue (slot, name, stored level key, unlock level, upgrade
// prices, effect numbers per level, preview texts) and the rules that change a skill's stored
// state (unlocking on level progression, upgrading, choosing, the new-skill marks). Casting in
// battle casts them from the skill bar: the chosen buttons, a price that doubles with every paid
// cast of a choice in one battle, a 4 s countdown per button and the eight effects. One per play scene: a second one removes its own object.
//
// Slots 0 and 4 are crossed between name and effect: the level stored for slot 0 (the skill every
// player owns from the start, "FireStrikeLevel") drives the meteor numbers, and the level stored
// for slot 4 ("MeteorLevel") drives the fire-strike numbers.
class SkillManager : public platform::Component {
public:
    static constexpr std::int32_t skillCount = 8;
    static constexpr std::int32_t skillLevelMax = 5;
    using LevelTable = std::array<std::int32_t, 5>;

    // ---- unlock levels (slot order) ----
    std::int32_t FireStrikeUnlockLv = -1;  // opened by the first-start set-up instead
    std::int32_t StoneSkinUnlockLv = 31;
    std::int32_t WindrunUnlockLv = 51;
    std::int32_t LifeStealUnlockLv = 41;
    std::int32_t MeteorUnlockLv = 71;
    std::int32_t DragonArmorUnlockLv = 61;
    std::int32_t SnowBoulderUnlockLv = 81;
    std::int32_t BashUnlockLv = 91;

    // ---- upgrade prices: entry L is the price of going from level L to L + 1 ----
    LevelTable FireStrikeUnlockPrice{0, 20000, 60000, 160000, 500000};
    LevelTable StoneSkinUnlockPrice{0, 20000, 60000, 160000, 500000};
    LevelTable WindrunUnlockPrice{0, 100000, 300000, 800000, 2500000};
    LevelTable LifeStealUnlockPrice{0, 60000, 180000, 480000, 1500000};
    LevelTable MeteorUnlockPrice{0, 60000, 180000, 480000, 1500000};
    LevelTable DragonArmorUnlockPrice{0, 100000, 300000, 800000, 2500000};
    LevelTable SnowBoulderUnlockPrice{0, 200000, 600000, 1600000, 5000000};
    LevelTable BashUnlockPrice{0, 200000, 600000, 1600000, 5000000};

    // ---- effect numbers by level - 1 ----
    static constexpr LevelTable meteorFollowLv{10, 15, 20, 25, 30};
    static constexpr LevelTable stoneSkinFollowLv{5, 10, 15, 25, 50};
    static constexpr LevelTable WindrunFollowLv{100, 120, 150, 200, 250};
    static constexpr LevelTable lifeStealFollowLv{5, 10, 15, 20, 30};
    static constexpr LevelTable fireStrikeFollowLv{15, 20, 25, 30, 50};
    static constexpr LevelTable dragonArmorFollowLv{10, 20, 30, 40, 50};
    static constexpr LevelTable snowBoulderFollowLv{2, 3, 4, 7, 10};
    static constexpr LevelTable BashFollowLv{3, 4, 5, 7, 10};

    // The selection the battle last read (older, newer; -1 = none).
    std::array<std::int32_t, 2> skillSelect{-1, -1};

    // What an unlock asks of the interface: the unlock notice for a level key (left empty, the
    // manager opens NewSkillNotification under the main canvas itself), and the badge on the main
    // screen's skill-panel button (skipped when empty).
    std::function<void(const std::string& levelKey)> showNewSkillNotification;
    std::function<void(bool active)> setNoticeInSkillPanelButton;

    // ---- battle ----
    static constexpr float skillButtonClickCountdown = 0.2f;
    static constexpr std::int32_t fireStrikeTargetCount = 5;
    static constexpr float bashStunTime = 2.0f;
    static constexpr float windrunTime = 10.0f;
    static constexpr const char* skillParentName = "SkillParent";
    static constexpr const char* windrunPrefabPath = "Prefabs/Effect/ActiveSkill/Windrun";
    static constexpr const char* windrunStartPrefabPath = "Prefabs/Effect/ActiveSkill/WindrunStart";
    static constexpr const char* meteorPrefabPath = "Prefabs/Effect/ActiveSkill/Meteor";
    static constexpr const char* meteorDestroyPrefabPath = "Prefabs/Effect/ActiveSkill/MeteorDestroy";

    // The board's living units, shared with it (empty until InitComponent finds the board).
    std::vector<platform::Ref<UnitBase>>* enemyUnitAlive = nullptr;
    std::vector<platform::Ref<UnitBase>>* playerUnitAlive = nullptr;
    // The eight casts' buttons and countdown overlays, by cast number (0 fire strike, 1 stone skin,
    // 2 windrun, 3 life steal, 4 meteor, 5 dragon armour, 6 snow boulder, 7 bash).
    std::array<platform::Ref<platform::Button>, skillCount> skillButtons;
    std::array<platform::Ref<platform::Image>, skillCount> skillFills;
    // Price multipliers of the older and the newer choice in the running battle.
    std::int32_t skill1TimeInLevel = 1;
    std::int32_t skill2TimeInLevel = 1;
    // Game time of the last accepted tap on any skill button.
    float lastTimeUseSkill = -1;
    platform::Ref<platform::Text> skillSelectingPriceText1, skillSelectingPriceText2;
    platform::Ref<platform::GameObject> skillParent;

    // What a cast asks of the main screen; left empty, the scene's UIManager is used.
    std::function<void()> setCoinText;
    std::function<void()> showNotEnoughCoinNotification;

    // The button name of a cast, and the bar position (= the slot a player chooses) its button
    // sits at: the meteor cast reads slot 0's level, so its button is the bar's first, and the
    // fire-strike cast reads slot 4's level and sits fifth.
    static std::string ButtonNameOf(std::int32_t cast);
    static std::int32_t BarSlotOfCast(std::int32_t cast);
    static std::int32_t CastOfBarSlot(std::int32_t slot) { return BarSlotOfCast(slot); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Finds the board and the bar, binds the buttons through the tap filter, shows the chosen ones.
    void InitComponent();
    void ActiveSkillButtonsSelecting();
    void UpdateSkillPriceText();
    void ResetSkillTimeInLevel();
    // The win-coin value of the stored level: the price of a first cast.
    static std::int32_t BasePrice();
    // The current price of the choice whose button sits at bar slot `slot`.
    std::int32_t PriceOfSlot(std::int32_t slot) const;
    // Charges one cast of `skillIndex` (the cast number); false, with nothing changed, when the
    // coins do not reach the price.
    bool PayMoneyForSkill(std::int32_t skillIndex);
    // A tap on a skill button: accepted only 0.2 s of game time after the last accepted one.
    void OnTapSkill(std::int32_t cast);
    void OnButtonFireStrike() { Cast(0); }
    void OnButtonStoneSkin() { Cast(1); }
    void OnButtonWindRun() { Cast(2); }
    void OnButtonLifeSteal() { Cast(3); }
    void OnButtonMeteor() { Cast(4); }
    void OnButtonDragonArmor() { Cast(5); }
    void OnButtonSnowBoulder() { Cast(6); }
    void OnButtonBash() { Cast(7); }
    // Up to sll living enemies, every melee one (list order) before any ranged one.
    std::vector<UnitBase*> GetEnemyTargetForSkill(std::int32_t sll) const;
    std::vector<UnitBase*> GetTotalMeleePlayer() const;
    std::vector<UnitBase*> GetTotalAcherPlayer() const;
    // Number of meteors cast so far (each one lands on the enemy it was aimed at).
    std::int32_t meteorsLaunched = 0;

    // ---- catalogue ----
    static std::string ConvertSkillIndexToName(std::int32_t index);
    // The stored level key of a slot; "" outside 0..7.
    static std::string LevelKeyOf(std::int32_t slot);
    std::int32_t UnlockLevelOf(std::int32_t slot) const;
    // Prices of a slot; all zero (with an error line) outside 0..7.
    const LevelTable& UpgradePricesOf(std::int32_t slot) const;
    // The effect array a slot's cast and description read (crossed for slots 0 and 4).
    static const LevelTable& EffectTableOf(std::int32_t slot);
    // The effect number of a slot at a stored level. A level outside 1..5 would read outside the
    // array: it is clamped into range and logged (a locked skill has level 0).
    static std::int32_t EffectAt(std::int32_t slot, std::int32_t level);
    // Current stored level of a slot (0 = locked).
    static std::int32_t LevelOf(std::int32_t slot);
    // Preview title and text of a slot at a level.
    static std::string TitleOf(std::int32_t slot);
    static std::string DescriptionOf(std::int32_t slot, std::int32_t level);

    // ---- rules ----
    // After the stored level was raised: unlocks the skill whose unlock level equals it exactly.
    // Returns the slot unlocked, or -1.
    std::int32_t TryUnlockSkill();
    // The upgrade button: pays and raises the level when below 5 and affordable (upgrade sound,
    // analytics), otherwise only clicks. Returns whether the skill was upgraded.
    bool TryUpgradeSkill(std::int32_t slot);
    // The select button on a slot, given the panel's current (older, newer) pair: a slot already
    // chosen changes nothing; otherwise the newer moves to older, the slot becomes the newer and
    // the pair is stored. Returns the new pair.
    static std::array<std::int32_t, 2> ChooseSkill(std::array<std::int32_t, 2> current, std::int32_t slot);
    static bool AtleastANewSkill();

private:
    void Cast(std::int32_t cast);
    void PressFeedback(platform::Button* button);
    void ApplyEffect(std::int32_t cast, std::int32_t level);
    void LaunchMeteors(float ratio);
    void DoSetCoinText();
    void DoShowNotEnoughCoin();

    bool duplicate_ = false;
    bool initialised_ = false;
};

}  // namespace Stackfront
