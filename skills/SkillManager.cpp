/*
 * Stores skill levels and the two chosen slots, sells upgrades and casts the chosen skills in
 * battle for coins. Two numberings are in play: the slot indexes levels, tables and places in the
 * skill bar, while the cast number indexes buttons, sounds and effects. BarSlotOfCast turns the
 * second into the first, and only 0 and 4 change. A tap runs from OnTapSkill to Cast, which checks
 * the cooldown, takes payment through PayMoneyForSkill and passes the level to ApplyEffect.
 * InitComponent must run before any tap, since it binds the buttons and the target lists.
 */
#include "skills/SkillManager.h"

#include <algorithm>

#include "board/TransformHolder.h"
#include "board/UnitManager.h"
#include "board/UnitShop.h"
#include "combat/units/UnitBase.h"
#include "foundation/AudioManager.h"
#include "foundation/DataDungeonMgr.h"
#include "foundation/FileConfict.h"
#include "foundation/SaveManager.h"
#include "foundation/StaticFuction.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AnalyticsLogMgr.h"
#include "skills/NewSkillNotification.h"

namespace Stackfront {

STACKFRONT_REGISTER_COMPONENT(SkillManager, platform::Component) {}

namespace {

using platform::Log;

// One row per slot, so the row order has to match the tables in UnlockLevelOf, UpgradePricesOf and
// EffectTableOf.
struct SlotInfo {
    const char* name;
    // The PlayerPrefs key of the level. A stored 0 means locked and 1 is the first owned level.
    const char* levelKey;
    // The text shown to the player. It differs from the name in slots 0 and 4: slot 0 is named
    // FireStrike but titled Meteor, and slot 4 the other way round.
    const char* title;
};

// Slot order.
constexpr SlotInfo kSlots[SkillManager::skillCount] = {
    {"FireStrike", "FireStrikeLevel", "Meteor"},        {"StoneSkin", "StoneSkinLevel", "Stone Skin"},
    {"Windrun", "WindrunLevel", "Windrun"},              {"LifeSteal", "LifeStealLevel", "Life Steal"},
    {"Meteor", "MeteorLevel", "Fire Strike"},           {"DragonArmor", "DragonArmorLevel", "Dragon Armor"},
    {"SnowBoulder", "SnowBoulderLevel", "Snow Boulder"}, {"Bash", "BashLevel", "Bash"},
};

// The bounds check made before the slot-indexed arrays are read. Cast numbers share the range 0 to
// skillCount - 1, so it serves for them too.
bool ValidSlot(std::int32_t slot) { return slot >= 0 && slot < SkillManager::skillCount; }

// The order in which the new-skill marks are looked at.
constexpr const char* kNewMarkOrder[] = {"FireStrikeLevel", "MeteorLevel", "SnowBoulderLevel", "BashLevel",
                                         "WindrunLevel",    "StoneSkinLevel", "DragonArmorLevel", "LifeStealLevel"};

// Button names by cast number.
constexpr const char* kButtonNames[SkillManager::skillCount] = {
    "FireStrikeButton", "StoneSkinButton",   "WindrunButton",     "LifeStealButton",
    "MeteorButton",     "DragonArmorButton", "SnowBoulderButton", "BashButton"};

}  // namespace

std::string SkillManager::ButtonNameOf(std::int32_t cast) { return ValidSlot(cast) ? kButtonNames[cast] : ""; }

// Swaps 0 and 4 and leaves the other numbers alone, so applying it twice gives the number back.
// Example: FireStrikeButton is cast 0 and sits at child 4 of the bar, so its level and numbers
// come from slot 4.
std::int32_t SkillManager::BarSlotOfCast(std::int32_t cast) {
    if (!ValidSlot(cast)) return -1;
    if (cast == 0) return 4;
    if (cast == 4) return 0;
    return cast;
}

void SkillManager::Awake() {
    // One manager holds the scene's entry. A second one marks itself before it is destroyed,
    // because InitComponent and OnDestroy both depend on that mark.
    if (!SceneDirectory::Claim(Directory().skillManager, this)) {
        duplicate_ = true;
        platform::Destroy(gameObject());
        return;
    }
    const auto stored = SaveManager::GetSkillSelect();
    skillSelect = {stored[0], stored[1]};
}

void SkillManager::Start() { InitComponent(); }

void SkillManager::OnDestroy() {
    // A duplicate did not win the entry, so it has nothing to give back here.
    if (!duplicate_) SceneDirectory::Release(Directory().skillManager, this);
}

std::string SkillManager::ConvertSkillIndexToName(std::int32_t index) {
    return ValidSlot(index) ? kSlots[index].name : "";
}

std::string SkillManager::LevelKeyOf(std::int32_t slot) { return ValidSlot(slot) ? kSlots[slot].levelKey : ""; }

// Gives -1 for a bad slot. TryUnlockSkill compares the result with the player's level for
// equality.
std::int32_t SkillManager::UnlockLevelOf(std::int32_t slot) const {
    const std::int32_t levels[skillCount] = {FireStrikeUnlockLv, StoneSkinUnlockLv, WindrunUnlockLv,    LifeStealUnlockLv,
                                             MeteorUnlockLv,     DragonArmorUnlockLv, SnowBoulderUnlockLv, BashUnlockLv};
    return ValidSlot(slot) ? levels[slot] : -1;
}

// The entry at index L is the price of going from level L to L + 1, so an upgrade from level 1
// reads index 1. This differs from the effect tables, where level L is at index L - 1.
const SkillManager::LevelTable& SkillManager::UpgradePricesOf(std::int32_t slot) const {
    static const LevelTable none{};
    const LevelTable* prices[skillCount] = {&FireStrikeUnlockPrice, &StoneSkinUnlockPrice, &WindrunUnlockPrice,
                                            &LifeStealUnlockPrice,  &MeteorUnlockPrice,    &DragonArmorUnlockPrice,
                                            &SnowBoulderUnlockPrice, &BashUnlockPrice};
    if (!ValidSlot(slot)) {
        Log::Error("SkillManager: no skill slot " + std::to_string(slot));
        return none;
    }
    return *prices[slot];
}

// Slots 0 and 4 take the meteor and fire-strike tables in that order, which matches the titles in
// kSlots and the swap in BarSlotOfCast. Changing one of the three alone would give a skill the
// other one's numbers.
const SkillManager::LevelTable& SkillManager::EffectTableOf(std::int32_t slot) {
    static const LevelTable none{};
    static const LevelTable* tables[skillCount] = {&meteorFollowLv,    &stoneSkinFollowLv,  &WindrunFollowLv,     &lifeStealFollowLv,
                                                   &fireStrikeFollowLv, &dragonArmorFollowLv, &snowBoulderFollowLv, &BashFollowLv};
    return ValidSlot(slot) ? *tables[slot] : none;
}

// The number's meaning depends on the slot: a percentage, seconds or a count of targets.
// ApplyEffect and DescriptionOf both read it here, so text and effect draw on the same table.
std::int32_t SkillManager::EffectAt(std::int32_t slot, std::int32_t level) {
    if (!ValidSlot(slot)) {
        Log::Error("SkillManager: no skill slot " + std::to_string(slot));
        return 0;
    }
    if (level < 1 || level > skillLevelMax) {
        Log::Error("SkillManager: " + ConvertSkillIndexToName(slot) + " read at level " + std::to_string(level) +
                   "; using the nearest level");
        // Clamping keeps the index below inside the table. Level 0, a locked skill, is read as
        // level 1 and gives entry 0.
        level = std::clamp(level, 1, skillLevelMax);
    }
    return EffectTableOf(slot)[static_cast<std::size_t>(level - 1)];
}

std::int32_t SkillManager::LevelOf(std::int32_t slot) { return ValidSlot(slot) ? SaveManager::GetSkillLevel(kSlots[slot].levelKey) : 0; }

std::string SkillManager::TitleOf(std::int32_t slot) { return ValidSlot(slot) ? kSlots[slot].title : ""; }

std::string SkillManager::DescriptionOf(std::int32_t slot, std::int32_t level) {
    if (!ValidSlot(slot)) return "";
    // Returns before EffectAt is called, so the level passed for this slot is not looked at.
    if (slot == 3) return "All Regen 5% HP in 3s.";
    const std::string n = std::to_string(EffectAt(slot, level));
    switch (slot) {
        case 0: return "Target all enemy, \n dealing " + n + "% damage.";
        case 1: return "Damage Block Two Hit all \n Armymen for " + n + "s.";
        case 2: return "Speed Bonus all melee " + n + "% for 10s.";
        case 4: return "Target 05 enemy, Has to burn the enemy, dealing " + n + "% HP each for 5s.";
        case 5: return "All Damage Block Chance : " + n + "% each 5s.";
        case 6: return "Target all enemy, Freezes all melee enemies for time " + n + "s.";
        default: return "Stunt the " + n + " enemy for 2s.";
    }
}

// Grants level 1 to slots whose unlock level equals the player's level exactly and which are still
// at 0. Because of the second condition, calling again at the same level grants nothing and
// returns -1.
std::int32_t SkillManager::TryUnlockSkill() {
    const std::int32_t level = SaveManager::GetLevel();
    std::int32_t unlocked = -1;
    for (std::int32_t slot = 0; slot < skillCount; ++slot) {
        if (level != UnlockLevelOf(slot) || SaveManager::GetSkillLevel(kSlots[slot].levelKey) != 0) continue;
        platform::PlayerPrefs::SetInt(kSlots[slot].levelKey, 1);
        // If several slots match, each gets its level, but the last one found is the one
        // announced, marked as new and returned.
        unlocked = slot;
    }
    if (unlocked < 0) return -1;
    const std::string key = kSlots[unlocked].levelKey;
    // The callback replaces the built-in notification when it is set; the two are not shown
    // together.
    if (showNewSkillNotification) showNewSkillNotification(key);
    else NewSkillNotification::Show(key);
    // This mark is what AtleastANewSkill later looks for.
    SaveManager::SetNewSkill(key);
    if (setNoticeInSkillPanelButton) setNoticeInSkillPanelButton(true);
    return unlocked;
}

// Returns true only once the new level and the lower coin count are both committed. Callers can
// take false as no change, whether the slot was bad, the skill locked or full, the coins too few
// or the save refused.
bool SkillManager::TryUpgradeSkill(std::int32_t slot) {
    if (!ValidSlot(slot)) {
        Log::Error("SkillManager: no skill slot " + std::to_string(slot));
        return false;
    }
    const std::string key = kSlots[slot].levelKey;
    const std::int32_t coins = SaveManager::GetCoin();
    const std::int32_t level = SaveManager::GetSkillLevel(key);
    // The level tests below come before the price lookup, and short-circuiting makes that order
    // matter: a full skill would otherwise index the prices with skillLevelMax. Having exactly the
    // price is enough, as only fewer coins are refused.
    const LevelTable& prices = UpgradePricesOf(slot);
    // A locked skill offers no upgrade; a full one only clicks.
    if (level < 1 || level > skillLevelMax - 1 || coins < prices[static_cast<std::size_t>(level)]) {
        Directory().audio().PlayClick();
        return false;
    }
    const std::int32_t price = prices[static_cast<std::size_t>(level)];
    Directory().audio().PlayUpgradeButton();
    {
        // Coins and level change together or not at all.
        platform::PlayerPrefs::Batch batch;
        SaveManager::SetCoin(coins - price);
        platform::PlayerPrefs::SetInt(key, level + 1);
        // The purchase is logged to analytics only after this succeeds, so a failed save is not
        // counted as coins spent.
        if (!batch.Commit()) {
            Log::Error("SkillManager: the upgrade of " + key + " could not be saved; nothing changed");
            return false;
        }
    }
    AnalyticsLogMgr::LogAnalyticsEvent(AnalyticsLogMgr::eventName_ConsumeCoin, {{"Source", "Update_Skill_" + key}, {"Total", price}});
    return true;
}

// Keeps the two latest choices: the older one drops out and the new one goes second. Example: with
// {2, 5}, choosing 7 gives {5, 7}. A bad slot or one already chosen returns the same pair, with no
// sound and no save. The pair is saved and returned but skillSelect is not touched; the bar takes
// it up in ActiveSkillButtonsSelecting.
std::array<std::int32_t, 2> SkillManager::ChooseSkill(std::array<std::int32_t, 2> current, std::int32_t slot) {
    if (!ValidSlot(slot) || slot == current[0] || slot == current[1]) return current;
    Directory().audio().PlayClick();
    const std::array<std::int32_t, 2> next{current[1], slot};
    SaveManager::SetSkillSelect(next[0], next[1]);
    return next;
}

bool SkillManager::AtleastANewSkill() {
    // Only whether a mark exists is returned, so the order affects just how soon the search stops.
    for (const char* key : kNewMarkOrder)
        if (SaveManager::IsNewSkill(key)) return true;
    return false;
}

}  // namespace Stackfront

namespace Stackfront {

// ---- battle -------------------------------------------------------------------------------------

void SkillManager::InitComponent() {
    // A second run would add another listener to each button. The flag is set before the lookups,
    // so a run that stops at a missing parent is not tried again.
    if (duplicate_ || initialised_) return;
    initialised_ = true;
    // The callbacks below are kept by the board and the buttons, which may outlive this component.
    // They test this reference before using it.
    platform::Ref<SkillManager> self(this);
    UnitManager* board = Directory().unitManager.get();
    if (board) {
        // These point at the board's own lists rather than copies, so later casts see units that
        // were added or removed since. Without a board, the target functions test for null and
        // find nobody.
        enemyUnitAlive = &board->enemyAlive;
        playerUnitAlive = &board->playerAlive;
        board->events.resetSkillTimeInLevel = [self] {
            if (self) self->ResetSkillTimeInLevel();
        };
    } else {
        Log::Error("SkillManager: no board in the scene; skills have no targets");
    }
    const platform::Transform* canvas = Directory().mainCanvas.get();
    platform::GameObject* parent = canvas ? StaticFuction::FindChild(canvas, skillParentName) : nullptr;
    if (!parent) {
        Log::Error("SkillManager: no \"SkillParent\" under the main canvas; no skill can be cast");
        return;
    }
    skillParent = parent;
    for (std::int32_t cast = 0; cast < skillCount; ++cast) {
        // Buttons are found by name and stored by cast number, whereas ActiveSkillButtonsSelecting
        // picks them by child position, which is the slot. The order of the bar's children is
        // therefore part of the contract.
        platform::GameObject* g = StaticFuction::FindChild(parent->transform(), kButtonNames[cast]);
        platform::Button* button = g ? g->GetComponent<platform::Button>() : nullptr;
        if (!button) {
            Log::Error(std::string("SkillManager: no skill button \"") + kButtonNames[cast] + "\"");
            continue;
        }
        // Stored before the fill is looked up, so a button without a fill image still works; Cast
        // then has no cooldown to check for it.
        skillButtons[cast] = button;
        button->onClick.AddListener([self, cast] {
            if (self) self->OnTapSkill(cast);
        });
        platform::GameObject* fill = StaticFuction::FindChild(g->transform(), "CountdownFill");
        if (fill) skillFills[cast] = fill->GetComponent<platform::Image>();
        if (!skillFills[cast]) Log::Error(std::string("SkillManager: ") + kButtonNames[cast] + " has no \"CountdownFill\" image");
    }
    ActiveSkillButtonsSelecting();
}

// Rebuilds the bar from the saved choice: hides all the buttons, then shows the chosen ones. Call
// it after the choice changes, because prices and multipliers are matched against skillSelect,
// which is refreshed here.
void SkillManager::ActiveSkillButtonsSelecting() {
    if (!skillParent) return;
    platform::Transform* bar = skillParent->transform();
    for (int i = 0; i < bar->childCount(); ++i) bar->GetChild(i)->gameObject()->SetActive(false);
    const auto stored = SaveManager::GetSkillSelect();
    skillSelect = {stored[0], stored[1]};
    // Clearing the labels first keeps UpdateSkillPriceText from writing to a button that is no
    // longer shown, for instance when a choice is now empty.
    skillSelectingPriceText1 = {};
    skillSelectingPriceText2 = {};
    auto show = [&](std::int32_t slot, platform::Ref<platform::Text>& label) {
        // A negative slot is an empty choice, not an error, so it is passed over without a log.
        if (slot < 0) return;
        if (slot >= bar->childCount()) {
            Log::Error("SkillManager: the skill bar has no button for slot " + std::to_string(slot));
            return;
        }
        platform::Transform* child = bar->GetChild(slot);
        child->gameObject()->SetActive(true);
        platform::GameObject* text = StaticFuction::FindChild(child, "ActivePriceText");
        if (text) label = text->GetComponent<platform::Text>();
        if (!label) Log::Error("SkillManager: " + child->gameObject()->name + " has no \"ActivePriceText\"");
    };
    show(skillSelect[0], skillSelectingPriceText1);
    show(skillSelect[1], skillSelectingPriceText2);
    UpdateSkillPriceText();
}

// The price of a first cast is the win reward of the player's current level. Without the dungeon
// data it is 0, which makes the casts free.
std::int32_t SkillManager::BasePrice() {
    if (!Directory().dataDungeonMgr) return 0;
    return Directory().dataDungeonMgr->GetWinCoinLevel(SaveManager::GetLevel());
}

// A slot other than the first choice is priced with the second multiplier, so the result is
// meaningful only for the two chosen slots.
std::int32_t SkillManager::PriceOfSlot(std::int32_t slot) const {
    const std::int32_t multiplier = slot == skillSelect[0] ? skill1TimeInLevel : skill2TimeInLevel;
    return BasePrice() * multiplier;
}

void SkillManager::UpdateSkillPriceText() {
    const std::int32_t w = BasePrice();
    if (skillSelectingPriceText1) skillSelectingPriceText1->text = StaticFuction::ChangerNumberToText(w * skill1TimeInLevel);
    if (skillSelectingPriceText2) skillSelectingPriceText2->text = StaticFuction::ChangerNumberToText(w * skill2TimeInLevel);
}

// Puts both prices back to the base. The board triggers this through the callback set in
// InitComponent; the labels change at the next UpdateSkillPriceText.
void SkillManager::ResetSkillTimeInLevel() {
    skill1TimeInLevel = 1;
    skill2TimeInLevel = 1;
}

// Takes the coins for one cast and doubles the price of the next cast of the same choice. With a
// base of 100, casts cost 100, 200, then 400 until ResetSkillTimeInLevel. With too few coins it
// returns false and leaves both coins and multiplier as they were.
bool SkillManager::PayMoneyForSkill(std::int32_t skillIndex) {
    if (!ValidSlot(skillIndex)) {
        Log::Error("SkillManager: no skill " + std::to_string(skillIndex) + " to pay for");
        return false;
    }
    // The multiplier belongs to the choice whose button was tapped: the bar slot, not the cast
    // number (they differ for the meteor and fire-strike buttons, which sit at each other's slot).
    const std::int32_t slot = BarSlotOfCast(skillIndex);
    // A reference, so the doubling below reaches the member itself. The price is worked out before
    // that, and the labels are refreshed after it so they show the next price.
    std::int32_t& multiplier = slot == skillSelect[0] ? skill1TimeInLevel : skill2TimeInLevel;
    const std::int32_t price = multiplier * BasePrice();
    const std::int32_t coins = SaveManager::GetCoin();
    if (coins < price) return false;
    multiplier *= 2;
    SaveManager::SetCoin(coins - price);
    AnalyticsLogMgr::LogAnalyticsEvent(AnalyticsLogMgr::eventName_ConsumeCoin,
                                       {{"Source", "UseSkill_" + ConvertSkillIndexToName(skillIndex)}, {"Total", price}});
    DoSetCoinText();
    UpdateSkillPriceText();
    return true;
}

void SkillManager::OnTapSkill(std::int32_t cast) {
    // While game time stands still (the battle is paused, an advert shows) no skill is cast.
    if (platform::Time::held()) return;
    const float now = platform::Time::time();
    // One interval is shared by all the buttons, so two skills cannot be cast in the same moment.
    // A tap exactly at its end is still refused.
    if (!(now > lastTimeUseSkill + skillButtonClickCountdown)) return;
    // Set before Cast runs, so a tap turned down for cooldown or lack of coins also starts the
    // interval.
    lastTimeUseSkill = now;
    Cast(cast);
}

// Shrinks the button to 0.7 and back in about 0.11 s, with a click.
void SkillManager::PressFeedback(platform::Button* button) {
    if (!button) return;
    platform::Transform* t = button->transform();
    using platform::tween::Ease;
    using platform::tween::Tween;
    // A tap during a bounce is ignored, sound included, so two scale tweens do not work against
    // each other.
    if (Tween::IsTweening(t)) return;
    Directory().audio().PlayClick();
    // The second half starts only when the first completes, and the button may be gone by then.
    platform::Ref<platform::Transform> target(t);
    // The bounce is the button's own: real time, the same at any battle speed.
    Tween::Scale(t, 0.7f, 0.05f).SetEase(Ease::InSine).SetUpdate(true).OnComplete([target] {
        if (target) Tween::Scale(target.get(), 1.0f, 0.06f).SetEase(Ease::InSine).SetUpdate(true);
    });
}

// The order of the steps matters: the button reacts to any valid tap, the free checks come next,
// and payment is the last thing that can refuse. Coins are therefore not taken during a cooldown
// or once a team is clear.
void SkillManager::Cast(std::int32_t cast) {
    if (!ValidSlot(cast)) return;
    PressFeedback(skillButtons[cast].get());
    platform::Image* fill = skillFills[cast].get();
    // The fill image is the cooldown itself, not just its picture: above 0 the skill is blocked.
    // Anything else that changes fillAmount also changes when the skill is ready.
    if (fill && fill->fillAmount > 0) return;
    UnitManager* board = Directory().unitManager.get();
    if (board && board->CheckATeamIsClear()) return;
    if (!PayMoneyForSkill(cast)) {
        DoShowNotEnoughCoin();
        return;
    }
    {
        AudioManager& audio = Directory().audio();
        switch (cast) {
            case 0: audio.PlayFireStrike(); break;
            case 1: audio.PlayStoneSkin(); break;
            case 2: audio.PlayWindRun(); break;
            case 3: audio.PlayLifeSteal(); break;
            case 4: audio.PlayMeteor(); break;
            case 5: audio.PlayDragonArmor(); break;
            case 6: audio.PlaySnowBoulder(); break;
            default: audio.PlayBash(); break;
        }
    }
    // Each cast reads the level of the slot its button sits at.
    const std::int32_t level = LevelOf(BarSlotOfCast(cast));
    if (fill) {
        using platform::tween::Tween;
        platform::Ref<platform::Image> f(fill);
        // Full at once, so the skill is blocked from here on. The tween then brings it down to 0
        // evenly over skillCountdownTime.
        fill->fillAmount = 1;
        Tween::Float(
            fill, [f] { return f ? f->fillAmount : 0.0f; },
            [f](float v) {
                if (f) f->fillAmount = v;
            },
            0.0f, FileConfict::skillCountdownTime)
            .SetEase(platform::tween::Ease::Linear);
    }
    ApplyEffect(cast, level);
}

// Casts by cast number but reads the strength by slot. Table percentages become ratios for most
// skills, so 40 is passed on as 0.40; fire strike gets the whole number, and stone skin and snow
// boulder get seconds.
void SkillManager::ApplyEffect(std::int32_t cast, std::int32_t level) {
    const std::int32_t n = EffectAt(BarSlotOfCast(cast), level);
    // Copies the living units into a list of their own, so the loops do not depend on the board's
    // list staying unchanged while effects are applied.
    auto allOf = [](const std::vector<platform::Ref<UnitBase>>* list) {
        std::vector<UnitBase*> units;
        if (list)
            for (const auto& u : *list)
                if (u) units.push_back(u.get());
        return units;
    };
    switch (cast) {
        case 0:
            // The number of targets is fixed and the level sets the strength. Bash is the reverse:
            // the level sets how many are hit and the stun time is fixed.
            for (UnitBase* u : GetEnemyTargetForSkill(fireStrikeTargetCount)) u->HitByFireStrike(n);
            break;
        case 1:
            for (UnitBase* u : GetTotalAcherPlayer()) u->CreateStoneSkin(static_cast<float>(n));
            break;
        case 2: {
            platform::GameObject* wind = platform::Resources::LoadTemplate(windrunPrefabPath);
            platform::GameObject* start = platform::Resources::LoadTemplate(windrunStartPrefabPath);
            if (!wind || !start) Log::Error("SkillManager: a windrun effect template is missing");
            for (UnitBase* u : GetTotalMeleePlayer()) {
                // Each melee unit gets a start effect of its own, while the wind template is
                // handed over as it is. A missing template is logged, but the speed bonus is still
                // given.
                platform::GameObject* s = start ? platform::Instantiate(start) : nullptr;
                u->Windrun(wind, s ? s->transform() : nullptr, static_cast<float>(n) / 100.0f, windrunTime);
            }
            break;
        }
        case 3:
            for (UnitBase* u : allOf(playerUnitAlive)) u->ActiveLifeSteal(static_cast<float>(n) / 100.0f);
            break;
        case 4: LaunchMeteors(static_cast<float>(n) / 100.0f); break;
        case 5:
            for (UnitBase* u : allOf(playerUnitAlive)) u->CreateDragonArmor(static_cast<float>(n) / 100.0f);
            break;
        case 6:
            for (UnitBase* u : allOf(enemyUnitAlive)) u->HitBySnowBoulder(static_cast<float>(n));
            break;
        default:
            for (UnitBase* u : GetEnemyTargetForSkill(n)) u->HitByBash(bashStunTime);
            break;
    }
}

// Drops one meteor on each living enemy; the damage comes when the rock lands, not at the cast.
void SkillManager::LaunchMeteors(float ratio) {
    using platform::tween::Tween;
    platform::GameObject* meteor = platform::Resources::LoadTemplate(meteorPrefabPath);
    platform::GameObject* impact = platform::Resources::LoadTemplate(meteorDestroyPrefabPath);
    if (!meteor) Log::Error(std::string("SkillManager: no meteor template at ") + meteorPrefabPath);
    if (!impact) Log::Error(std::string("SkillManager: no meteor impact at ") + meteorDestroyPrefabPath);
    if (!enemyUnitAlive) return;
    // A copy of the references, since the board's list may change as enemies are hit. One that is
    // gone by its turn tests as null and is skipped.
    const std::vector<platform::Ref<UnitBase>> targets = *enemyUnitAlive;
    for (const platform::Ref<UnitBase>& enemy : targets) {
        if (!enemy) continue;
        const platform::Transform* c = enemy->GetUnitCenter();
        const platform::Vector3 centre = c ? c->position() : enemy->transform()->position();
        ++meteorsLaunched;
        if (!meteor) {
            // Without a rock to wait for, the hit is applied at once, so a missing template costs
            // the picture and not the damage.
            enemy->HitByMeteor(ratio);
            continue;
        }
        // Height and fall time vary a little per rock, so they do not land all together. For a
        // centre at y = 1, the rock starts between 7 and 7.5 and falls for 0.4 to 0.5 s.
        const float height = platform::Random::Range(6.0f, 6.5f);
        platform::GameObject* m = platform::Instantiate(meteor, platform::Vector3{centre.x, centre.y + height, centre.z},
                                                        platform::Quaternion::identity());
        if (!m) continue;
        platform::Ref<platform::GameObject> rock(m);
        platform::Ref<UnitBase> target = enemy;
        const float duration = platform::Random::Range(0.4f, 0.5f);
        // The rock falls straight to where the enemy stood at launch and does not follow it, yet
        // the hit goes to that enemy wherever it is now.
        Tween::MoveY(m->transform(), centre.y, duration).OnComplete([rock, target, impact, ratio] {
            // The target may have died during the fall, so it is tested apart from the rock. The
            // impact and the clean-up happen either way.
            if (target) target->HitByMeteor(ratio);
            if (!rock) return;
            const platform::Vector3 at = rock->transform()->position();
            // The impact is placed on the ground at height 0, below the point where the rock
            // stopped.
            if (impact) platform::Instantiate(impact, platform::Vector3{at.x, 0, at.z}, platform::Quaternion::identity());
            platform::Destroy(rock.get());
        });
    }
}

// Picks up to sll living enemies, melee units first, each group in list order. For ranged A, melee
// B, ranged C, melee D and a count of 3, the result is B, D, A. Fewer are returned when fewer are
// alive.
std::vector<UnitBase*> SkillManager::GetEnemyTargetForSkill(std::int32_t sll) const {
    std::vector<UnitBase*> chosen;
    // Zero and negative counts must stop here: converted to an unsigned size, a negative one would
    // become huge and select everyone.
    if (!enemyUnitAlive || sll <= 0) return chosen;
    const auto count = static_cast<std::size_t>(sll);
    // Two passes over the same list: the first takes melee units, the second the rest if there is
    // still room.
    for (bool melee : {true, false})
        for (const auto& u : *enemyUnitAlive) {
            if (chosen.size() >= count) return chosen;
            if (u && u->IsMeleeUnit() == melee) chosen.push_back(u.get());
        }
    return chosen;
}

std::vector<UnitBase*> SkillManager::GetTotalMeleePlayer() const {
    std::vector<UnitBase*> units;
    if (playerUnitAlive)
        for (const auto& u : *playerUnitAlive)
            if (u && u->IsMeleeUnit()) units.push_back(u.get());
    return units;
}

// The units that are not melee, so together with GetTotalMeleePlayer it covers the player's living
// units without overlap.
std::vector<UnitBase*> SkillManager::GetTotalAcherPlayer() const {
    std::vector<UnitBase*> units;
    if (playerUnitAlive)
        for (const auto& u : *playerUnitAlive)
            if (u && !u->IsMeleeUnit()) units.push_back(u.get());
    return units;
}

void SkillManager::DoSetCoinText() {
    // The hook is optional. When it is not set, the coins are still taken and just the display is
    // not told.
    if (setCoinText) setCoinText();
}

void SkillManager::DoShowNotEnoughCoin() {
    if (showNotEnoughCoinNotification) showNotEnoughCoinNotification();
}

}  // namespace Stackfront
