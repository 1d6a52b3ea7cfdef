#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Stackfront {

// Every piece of the player's progress, as keys of the preference store. Nothing is cached: each
// call reads or writes the store at once. Flags are presence-only (set writes 1, the test asks
// whether the key exists, clearing deletes it). Operations that change several keys commit them
// together; callers that change keys across several calls (coins and a unit, say) wrap them in
// one platform::PlayerPrefs::Batch.
class SaveManager {
public:
    // Runs the first-time set-up on a fresh store and returns true; false (changing nothing) when
    // it has run before, or when the store could not keep the set-up (then it runs next start).
    static bool CheckFirstTimePlay();
    // Called after the first-time set-up wrote the settings, so the settings can be re-read.
    static std::function<void()> onSettingsReset;

    // Saved formation: one spawn code (or "") per board node. Stored strings come back as
    // written, even when they are not spawn codes.
    static void SavePlayerUnitInformation(const std::string& unitStatus, std::int32_t index);
    static void SaveTotalPlayerUnitInformation(const std::vector<std::string>& unitStatus);
    static void RemovePlayerInformation(std::int32_t index);
    static std::vector<std::string> LoadPlayerUnitInformation(std::int32_t sll);

    // Saved bag.
    static void SaveStoreBag(const std::vector<std::string>& storeBagStatus);
    static std::vector<std::string> LoadStoreBag(std::int32_t sll);
    static void UnlockBagSlot(std::int32_t index);
    static bool IsBagSlotHasUnlock(std::int32_t index);

    // Collected unit types, by line index.
    static void UnlockMeleeUnit(std::int32_t meleeUnitIndex);
    static bool IsMeleeUnitUnlock(std::int32_t meleeUnitIndex);
    static void UnlockAcherUnit(std::int32_t acherUnitIndex);
    static bool IsAcherUnitUnlock(std::int32_t acherUnitIndex);

    // Cards not looked at yet, by spawn code.
    static void SetNewCard(const std::string& cardName);
    static bool IsNewCard(const std::string& cardName);
    static void SetCardToOld(const std::string& cardName);

    static void SetWatchedAdsInCardPanel(const std::string& spawnCode, std::int32_t watchedAdsSll);
    static std::int32_t GetWatchedAdsInCardPanel(const std::string& spawnCode);

    // Coins are 0..INT32_MAX: a negative total is stored as 0 (with an error line), and a stored
    // negative total (a damaged store) is read as 0 and repaired, with an error line.
    static void SetCoin(std::int32_t coin);
    static std::int32_t GetCoin();
    // Adds `amount` (negative: takes) to the coins, held at the top of the range instead of wrapping.
    static void AddCoin(std::int64_t amount);
    // a + b held to the 32-bit range: totals and counters saturate instead of wrapping.
    static std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b);
    static void SetLevel(std::int32_t level);
    static std::int32_t GetLevel();
    static void SetMeleeBuyTime(std::int32_t buyTime);
    static std::int32_t GetMeleeBuyTime();
    static void SetAcherBuyTime(std::int32_t buyTime);
    static std::int32_t GetAcherBuyTime();

    // The two skill slots chosen for battle, older first; -1 means none.
    static void SetSkillSelect(std::int32_t select1, std::int32_t select2);
    static std::array<std::int32_t, 2> GetSkillSelect();
    // The value under a skill level key ("FireStrikeLevel", ...).
    static std::int32_t GetSkillLevel(const std::string& name);

    // Settings: 1 is on, anything else off.
    static void SetSoundSetting(std::int32_t value);
    static std::int32_t GetSoundSetting();
    static void SetVolumeSetting(std::int32_t value);
    static std::int32_t GetVolumeSetting();
    static void SetVibrateSetting(std::int32_t value);
    static std::int32_t GetVibrateSetting();
    static void SetGraphicSetting(std::int32_t value);
    static std::int32_t GetGraphicSetting();
    // Player options added later; their defaults are the absent key, so stores written before
    // them play exactly as they did: damage numbers shown, full motion, battles at normal speed.
    static void SetHideDamageNumbersSetting(std::int32_t value);  // 1 = numbers hidden
    static std::int32_t GetHideDamageNumbersSetting();
    static void SetReduceMotionSetting(std::int32_t value);  // 1 = no screen shake, no light-ray spins
    static std::int32_t GetReduceMotionSetting();
    static void SetBattleSpeedSetting(std::int32_t value);  // 2 = battles at double speed, else normal
    static std::int32_t GetBattleSpeedSetting();

    static void SetAutoMergerTime(std::int32_t autoMergerTime);
    static std::int32_t GetAutoMergerTime();
    static void SetLosingStreak(std::int32_t value);
    static std::int32_t GetLosingStreak();
    static void SetAdsLosingStreak(std::int32_t value);
    static std::int32_t GetAdsLosingStreak();

    static void ActiveAds();
    static bool IsActiveAds();
    static void ConductRated();
    static bool IsRated();
    static void RewardLevelGift(std::int32_t index);
    static bool RewardLevelGiftAvailable(std::int32_t index);

    // New-skill marks, by skill level key.
    static void SetNewSkill(const std::string& skillName);
    static bool IsNewSkill(const std::string& skillName);
    static void SetSkillToOld(const std::string& skillName);

    // Development shortcuts; the game never calls them.
    static void CheatCoin(std::int32_t coin);
    static void CheatLevel(std::int32_t level);
    static void CheatUnit();
    static void TestBag();
    static void CheatSkill();

    // Key names, for the few places that must name a key directly (tools, tests).
    static constexpr const char* SetUpFirstTimeKey = "SetUpFirstTime";
    static constexpr const char* UnitInFloorStatusKey = "unitInFloorStatus";
    static constexpr const char* StoreBagKey = "storeBagKey";
    static constexpr const char* BagSlotUnlockKey = "bagSlotUnlock";
    static constexpr const char* MeleeUnitUnlockKey = "meleeUnitUnlock";
    static constexpr const char* AcherUnitUnlockKey = "acherUnitUnlock";
    static constexpr const char* NewCardKey = "NewCard";
    static constexpr const char* WatchedAdsInCardKey = "watchedAdsInCard";
    static constexpr const char* CoinKey = "coin";
    static constexpr const char* LevelKey = "level";
    static constexpr const char* BuyMeleeTimeKey = "buyMeleeTime";
    static constexpr const char* BuyAcherTimeKey = "buyAcherTime";
    static constexpr const char* StartSkillSelectKey = "startSkillSelect";
    static constexpr const char* LastSkillSelectKey = "lastSkillSelect";
    static constexpr const char* SettingSoundKey = "settingSound";
    static constexpr const char* SettingVolumeKey = "settingVolume";
    static constexpr const char* SettingVibrateKey = "settingVibrate";
    static constexpr const char* SettingGraphicKey = "settingGraphic";
    static constexpr const char* SettingHideDamageNumbersKey = "settingHideDamageNumbers";
    static constexpr const char* SettingReduceMotionKey = "settingReduceMotion";
    static constexpr const char* SettingBattleSpeedKey = "settingBattleSpeed";
    static constexpr const char* AutoMergerTimeKey = "autoMergerTime";
    static constexpr const char* LosingStreakKey = "losingStreak";
    static constexpr const char* AdsLosingStreakKey = "adsLosingStreak";
    static constexpr const char* ActiveAdsKey = "activeAds";
    static constexpr const char* ConductRatedKey = "ConductRated";
    static constexpr const char* RewardLevelGiftKey = "rewardLevelGift";
    static constexpr const char* NewSkillNoticeKey = "NewSkillNotice";
    static constexpr const char* FireStrikeLevelKey = "FireStrikeLevel";
};

}  // namespace Stackfront
