#include "skills/SkillManager.h"

#include <algorithm>

#include "foundation/AudioManager.h"
#include "foundation/SaveManager.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "services/AnalyticsLogMgr.h"
#include "skills/NewSkillNotification.h"

namespace Stackfront {

STACKFRONT_REGISTER_COMPONENT(SkillManager, platform::Component) {}

SkillManager* SkillManager::instance = nullptr;

namespace {

using platform::Log;

struct SlotInfo {
    const char* name;
    const char* levelKey;
    const char* title;
};

// Slot order.
constexpr SlotInfo kSlots[SkillManager::skillCount] = {
    {"FireStrike", "FireStrikeLevel", "Meteor"},        {"StoneSkin", "StoneSkinLevel", "Stone Skin"},
    {"Windrun", "WindrunLevel", "Windrun"},              {"LifeSteal", "LifeStealLevel", "Life Steal"},
    {"Meteor", "MeteorLevel", "Fire Strike"},           {"DragonArmor", "DragonArmorLevel", "Dragon Armor"},
    {"SnowBoulder", "SnowBoulderLevel", "Snow Boulder"}, {"Bash", "BashLevel", "Bash"},
};

bool ValidSlot(std::int32_t slot) { return slot >= 0 && slot < SkillManager::skillCount; }

// The order in which the new-skill marks are looked at.
constexpr const char* kNewMarkOrder[] = {"FireStrikeLevel", "MeteorLevel", "SnowBoulderLevel", "BashLevel",
                                         "WindrunLevel",    "StoneSkinLevel", "DragonArmorLevel", "LifeStealLevel"};

}  // namespace

void SkillManager::Awake() {
    if (instance && instance != this) {
        duplicate_ = true;
        platform::Destroy(gameObject());
        return;
    }
    instance = this;
    const auto stored = SaveManager::GetSkillSelect();
    skillSelect = {stored[0], stored[1]};
}

void SkillManager::OnDestroy() {
    if (!duplicate_ && instance == this) instance = nullptr;
}

std::string SkillManager::ConvertSkillIndexToName(std::int32_t index) {
    return ValidSlot(index) ? kSlots[index].name : "";
}

std::string SkillManager::LevelKeyOf(std::int32_t slot) { return ValidSlot(slot) ? kSlots[slot].levelKey : ""; }

std::int32_t SkillManager::UnlockLevelOf(std::int32_t slot) const {
    const std::int32_t levels[skillCount] = {FireStrikeUnlockLv, StoneSkinUnlockLv, WindrunUnlockLv,    LifeStealUnlockLv,
                                             MeteorUnlockLv,     DragonArmorUnlockLv, SnowBoulderUnlockLv, BashUnlockLv};
    return ValidSlot(slot) ? levels[slot] : -1;
}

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

const SkillManager::LevelTable& SkillManager::EffectTableOf(std::int32_t slot) {
    static const LevelTable none{};
    static const LevelTable* tables[skillCount] = {&meteorFollowLv,    &stoneSkinFollowLv,  &WindrunFollowLv,     &lifeStealFollowLv,
                                                   &fireStrikeFollowLv, &dragonArmorFollowLv, &snowBoulderFollowLv, &BashFollowLv};
    return ValidSlot(slot) ? *tables[slot] : none;
}

std::int32_t SkillManager::EffectAt(std::int32_t slot, std::int32_t level) {
    if (!ValidSlot(slot)) {
        Log::Error("SkillManager: no skill slot " + std::to_string(slot));
        return 0;
    }
    if (level < 1 || level > skillLevelMax) {
        Log::Error("SkillManager: " + ConvertSkillIndexToName(slot) + " read at level " + std::to_string(level) +
                   "; using the nearest level");
        level = std::clamp(level, 1, skillLevelMax);
    }
    return EffectTableOf(slot)[static_cast<std::size_t>(level - 1)];
}

std::int32_t SkillManager::LevelOf(std::int32_t slot) { return ValidSlot(slot) ? SaveManager::GetSkillLevel(kSlots[slot].levelKey) : 0; }

std::string SkillManager::TitleOf(std::int32_t slot) { return ValidSlot(slot) ? kSlots[slot].title : ""; }

std::string SkillManager::DescriptionOf(std::int32_t slot, std::int32_t level) {
    if (!ValidSlot(slot)) return "";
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

std::int32_t SkillManager::TryUnlockSkill() {
    const std::int32_t level = SaveManager::GetLevel();
    std::int32_t unlocked = -1;
    for (std::int32_t slot = 0; slot < skillCount; ++slot) {
        if (level != UnlockLevelOf(slot) || SaveManager::GetSkillLevel(kSlots[slot].levelKey) != 0) continue;
        platform::PlayerPrefs::SetInt(kSlots[slot].levelKey, 1);
        unlocked = slot;
    }
    if (unlocked < 0) return -1;
    const std::string key = kSlots[unlocked].levelKey;
    if (showNewSkillNotification) showNewSkillNotification(key);
    else NewSkillNotification::Show(key);
    SaveManager::SetNewSkill(key);
    if (setNoticeInSkillPanelButton) setNoticeInSkillPanelButton(true);
    return unlocked;
}

bool SkillManager::TryUpgradeSkill(std::int32_t slot) {
    if (!ValidSlot(slot)) {
        Log::Error("SkillManager: no skill slot " + std::to_string(slot));
        return false;
    }
    const std::string key = kSlots[slot].levelKey;
    const std::int32_t coins = SaveManager::GetCoin();
    const std::int32_t level = SaveManager::GetSkillLevel(key);
    const LevelTable& prices = UpgradePricesOf(slot);
    // A locked skill offers no upgrade; a full one only clicks.
    if (level < 1 || level > skillLevelMax - 1 || coins < prices[static_cast<std::size_t>(level)]) {
        if (AudioManager::instance) AudioManager::instance->PlayClick();
        return false;
    }
    const std::int32_t price = prices[static_cast<std::size_t>(level)];
    if (AudioManager::instance) AudioManager::instance->PlayUpgradeButton();
    {
        // Coins and level change together or not at all.
        platform::PlayerPrefs::Batch batch;
        SaveManager::SetCoin(coins - price);
        platform::PlayerPrefs::SetInt(key, level + 1);
        if (!batch.Commit()) {
            Log::Error("SkillManager: the upgrade of " + key + " could not be saved; nothing changed");
            return false;
        }
    }
    AnalyticsLogMgr::LogAnalyticsEvent(AnalyticsLogMgr::eventName_ConsumeCoin, {{"Source", "Update_Skill_" + key}, {"Total", price}});
    return true;
}

std::array<std::int32_t, 2> SkillManager::ChooseSkill(std::array<std::int32_t, 2> current, std::int32_t slot) {
    if (!ValidSlot(slot) || slot == current[0] || slot == current[1]) return current;
    if (AudioManager::instance) AudioManager::instance->PlayClick();
    const std::array<std::int32_t, 2> next{current[1], slot};
    SaveManager::SetSkillSelect(next[0], next[1]);
    return next;
}

bool SkillManager::AtleastANewSkill() {
    for (const char* key : kNewMarkOrder)
        if (SaveManager::IsNewSkill(key)) return true;
    return false;
}

}  // namespace Stackfront
