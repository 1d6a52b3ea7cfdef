/*
 * Turns the player's progress into keys of the preference store and back, keeping no copy in
 * memory, so a read sees whatever was last written. Small helpers build key names, handle presence
 * flags and save or load numbered runs of slots; the public methods are mostly thin pairs over
 * them. CheckFirstTimePlay seeds a fresh store in one batch and then calls a hook so that settings
 * read earlier can be refreshed. Coins have stricter rules: reads and writes both hold the total
 * at 0 or above, and additions saturate.
 */
#include "foundation/SaveManager.h"

#include <algorithm>
#include <limits>

#include "foundation/StaticFuction.h"
#include "foundation/StringHolder.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

namespace Stackfront {
namespace {

using platform::PlayerPrefs;

// Indexed keys are the prefix and the decimal index, no padding or separator.
std::string Indexed(const char* prefix, std::int32_t index) { return prefix + std::to_string(index); }
// The name is appended as it stands, so the calls that set, test and clear a mark must pass
// exactly the same text. "NewSkillNotice" with "FireStrikeLevel" gives
// "NewSkillNoticeFireStrikeLevel", which stays apart from the level key "FireStrikeLevel" itself.
std::string Named(const char* prefix, const std::string& name) { return prefix + name; }

void SetFlag(const std::string& key) { PlayerPrefs::SetInt(key, 1); }
// Only presence counts: a flag key holding 0 still reads as set, so a flag must be cleared by
// deleting it, not by writing 0.
bool HasFlag(const std::string& key) { return PlayerPrefs::HasKey(key); }
void ClearFlag(const std::string& key) { PlayerPrefs::DeleteKey(key); }

// Writes one key per element, empty strings included, so a unit that left its slot is overwritten.
// Keys past the end of the vector are not touched: saving 3 codes over 5 leaves slots 3 and 4 with
// their old content, so callers pass the full slot count. Callers also open the batch.
void SaveSlots(const char* prefix, const std::vector<std::string>& codes) {
    for (std::size_t i = 0; i < codes.size(); ++i)
        PlayerPrefs::SetString(Indexed(prefix, static_cast<std::int32_t>(i)), codes[i]);
}

// The result has exactly sll entries, with position i holding slot i, or none when sll is 0 or
// less. Loading can also write to the store, because a slot holding a number is repaired on the
// way.
std::vector<std::string> LoadSlots(const char* prefix, std::int32_t sll) {
    std::vector<std::string> out;
    if (sll <= 0) return out;
    out.reserve(static_cast<std::size_t>(sll));
    for (std::int32_t i = 0; i < sll; ++i) {
        // A stored 7 answers 7 to both defaults and is caught; a stored text answers 0 and then 1,
        // so it passes through.
        const std::string key = Indexed(prefix, i);
        // A key holds one kind: one that answers both integer defaults with the same value holds a
        // number, which no slot can hold. The slot is emptied, once and said so; a text (even one
        // that names no unit) is left for the board and bag to report.
        if (PlayerPrefs::HasKey(key) && PlayerPrefs::GetInt(key, 0) == PlayerPrefs::GetInt(key, 1)) {
            platform::Log::Error("SaveManager: " + key + " holds the number " + std::to_string(PlayerPrefs::GetInt(key)) +
                                 ", not a unit code; the slot is emptied");
            // Must come before the read below, so that the caller receives the emptied slot.
            PlayerPrefs::SetString(key, "");
        }
        out.push_back(PlayerPrefs::GetString(key));
    }
    return out;
}

}  // namespace

// Empty until someone assigns it; SettingManager::UpdateStatus puts itself here if the place is
// still free.
std::function<void()> SaveManager::onSettingsReset;

// False has two meanings: the set-up was done before, or it could not be stored. In both cases the
// hook is not called.
bool SaveManager::CheckFirstTimePlay() {
    if (HasFlag(SetUpFirstTimeKey)) return false;
    bool committed = false;
    {
        // The flag commits with the rest: a crash half-way must not leave a player marked as set
        // up without a formation.
        PlayerPrefs::Batch batch;
        SetFlag(SetUpFirstTimeKey);
        // Every node starts as an empty string, so the save below writes a key for each node and
        // not just for the one that holds a unit.
        std::vector<std::string> formation(static_cast<std::size_t>(StaticFuction::nodeSlotOfATeam));
        formation[0] = StringHolder::RifleManSpawnCode;
        // This call and SetSkillSelect open batches of their own inside the outer one; the set-up
        // relies on them joining it, as the commit below has to cover everything.
        SaveTotalPlayerUnitInformation(formation);
        UnlockBagSlot(0);
        PlayerPrefs::SetInt(FireStrikeLevelKey, 1);
        // -1 in both places means no skill is chosen, although the first skill level has just been
        // set to 1.
        SetSkillSelect(-1, -1);
        UnlockMeleeUnit(0);
        UnlockAcherUnit(0);
        // Sound, volume and graphic are stored as on. Vibrate gets no value here, so its key stays
        // absent.
        SetSoundSetting(1);
        SetVolumeSetting(1);
        SetGraphicSetting(1);
        // The result is kept in a variable outside the block so that the batch is closed before
        // the outcome is logged or the hook runs.
        committed = batch.Commit();
    }
    if (!committed) {
        platform::Log::Error("SaveManager: the first-time set-up could not be stored; it will run again next start");
        return false;
    }
    // Runs only after a successful commit, so whoever re-reads the settings finds the stored
    // defaults.
    if (onSettingsReset) onSettingsReset();
    return true;
}

// Changes a single node and leaves the others alone. The index goes straight into the key name
// without a range check, so it must be one that the loading count covers.
void SaveManager::SavePlayerUnitInformation(const std::string& unitStatus, std::int32_t index) {
    PlayerPrefs::SetString(Indexed(UnitInFloorStatusKey, index), unitStatus);
}

// The batch makes the formation change as a whole, so that a unit moved between two nodes is not
// stored in both or in neither.
void SaveManager::SaveTotalPlayerUnitInformation(const std::vector<std::string>& unitStatus) {
    PlayerPrefs::Batch batch;
    SaveSlots(UnitInFloorStatusKey, unitStatus);
}

// Stores an empty string instead of deleting the key, the same form an empty node has after a full
// save.
void SaveManager::RemovePlayerInformation(std::int32_t index) {
    PlayerPrefs::SetString(Indexed(UnitInFloorStatusKey, index), "");
}

std::vector<std::string> SaveManager::LoadPlayerUnitInformation(std::int32_t sll) {
    return LoadSlots(UnitInFloorStatusKey, sll);
}

void SaveManager::SaveStoreBag(const std::vector<std::string>& storeBagStatus) {
    PlayerPrefs::Batch batch;
    SaveSlots(StoreBagKey, storeBagStatus);
}

std::vector<std::string> SaveManager::LoadStoreBag(std::int32_t sll) { return LoadSlots(StoreBagKey, sll); }

// No method of this class takes an unlock back; repeating the call just writes the same flag
// again.
void SaveManager::UnlockBagSlot(std::int32_t index) { SetFlag(Indexed(BagSlotUnlockKey, index)); }
bool SaveManager::IsBagSlotHasUnlock(std::int32_t index) { return HasFlag(Indexed(BagSlotUnlockKey, index)); }

void SaveManager::UnlockMeleeUnit(std::int32_t meleeUnitIndex) { SetFlag(Indexed(MeleeUnitUnlockKey, meleeUnitIndex)); }
bool SaveManager::IsMeleeUnitUnlock(std::int32_t meleeUnitIndex) {
    return HasFlag(Indexed(MeleeUnitUnlockKey, meleeUnitIndex));
}
void SaveManager::UnlockAcherUnit(std::int32_t acherUnitIndex) { SetFlag(Indexed(AcherUnitUnlockKey, acherUnitIndex)); }
bool SaveManager::IsAcherUnitUnlock(std::int32_t acherUnitIndex) {
    return HasFlag(Indexed(AcherUnitUnlockKey, acherUnitIndex));
}

void SaveManager::SetNewCard(const std::string& cardName) { SetFlag(Named(NewCardKey, cardName)); }
bool SaveManager::IsNewCard(const std::string& cardName) { return HasFlag(Named(NewCardKey, cardName)); }
// Deletes the key, since IsNewCard would still answer true for a key holding 0.
void SaveManager::SetCardToOld(const std::string& cardName) { ClearFlag(Named(NewCardKey, cardName)); }

void SaveManager::SetWatchedAdsInCardPanel(const std::string& spawnCode, std::int32_t watchedAdsSll) {
    PlayerPrefs::SetInt(Named(WatchedAdsInCardKey, spawnCode), watchedAdsSll);
}
std::int32_t SaveManager::GetWatchedAdsInCardPanel(const std::string& spawnCode) {
    return PlayerPrefs::GetInt(Named(WatchedAdsInCardKey, spawnCode));
}

void SaveManager::SetCoin(std::int32_t coin) {
    if (coin < 0) {
        platform::Log::Error("SaveManager: a coin total of " + std::to_string(coin) + " is below 0; 0 is stored");
        coin = 0;
    }
    PlayerPrefs::SetInt(CoinKey, coin);
}

// A read that may write: the repair is stored at once, so the next call finds 0 and logs nothing.
std::int32_t SaveManager::GetCoin() {
    const std::int32_t coin = PlayerPrefs::GetInt(CoinKey);
    if (coin >= 0) return coin;
    platform::Log::Error("SaveManager: the stored coin total " + std::to_string(coin) + " is negative; repaired to 0");
    PlayerPrefs::SetInt(CoinKey, 0);
    return 0;
}

// Taking more than the player has ends at 0 without an error line, because the result is raised to
// 0 before SetCoin sees it: 50 coins and an amount of -80 give -30, stored as 0. A caller that
// must refuse an unaffordable purchase has to check GetCoin first.
void SaveManager::AddCoin(std::int64_t amount) { SetCoin(std::max(0, SaturatingAdd(GetCoin(), amount))); }

std::int32_t SaveManager::SaturatingAdd(std::int32_t a, std::int64_t b) {
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min(), high = std::numeric_limits<std::int32_t>::max();
    // b is clamped first so that the sum itself cannot leave 64 bits.
    const std::int64_t sum = static_cast<std::int64_t>(a) + std::clamp(b, 2 * low, 2 * high);
    // The second clamp makes the narrowing lossless. With a = 100 and the largest 64-bit b, b
    // becomes 4294967294, the sum 4294967394, and the result 2147483647.
    return static_cast<std::int32_t>(std::clamp(sum, low, high));
}
// Stored as given, with no range check. SaveBackup describes the level shown to the player as the
// stored one plus 1, so a stored 11 is level 12.
void SaveManager::SetLevel(std::int32_t level) { PlayerPrefs::SetInt(LevelKey, level); }
std::int32_t SaveManager::GetLevel() { return PlayerPrefs::GetInt(LevelKey); }
void SaveManager::SetMeleeBuyTime(std::int32_t buyTime) { PlayerPrefs::SetInt(BuyMeleeTimeKey, buyTime); }
std::int32_t SaveManager::GetMeleeBuyTime() { return PlayerPrefs::GetInt(BuyMeleeTimeKey); }
void SaveManager::SetAcherBuyTime(std::int32_t buyTime) { PlayerPrefs::SetInt(BuyAcherTimeKey, buyTime); }
std::int32_t SaveManager::GetAcherBuyTime() { return PlayerPrefs::GetInt(BuyAcherTimeKey); }

// Both keys change in one batch so that the pair never mixes an old choice with a new one.
void SaveManager::SetSkillSelect(std::int32_t select1, std::int32_t select2) {
    PlayerPrefs::Batch batch;
    PlayerPrefs::SetInt(StartSkillSelectKey, select1);
    PlayerPrefs::SetInt(LastSkillSelectKey, select2);
}
std::array<std::int32_t, 2> SaveManager::GetSkillSelect() {
    return {PlayerPrefs::GetInt(StartSkillSelectKey), PlayerPrefs::GetInt(LastSkillSelectKey)};
}
// The name is the whole key, with no prefix added, so it must match the key the level was written
// under, such as FireStrikeLevelKey.
std::int32_t SaveManager::GetSkillLevel(const std::string& name) { return PlayerPrefs::GetInt(name); }

// The setting accessors pass raw numbers through; SettingManager decides which values count as on.
void SaveManager::SetSoundSetting(std::int32_t value) { PlayerPrefs::SetInt(SettingSoundKey, value); }
std::int32_t SaveManager::GetSoundSetting() { return PlayerPrefs::GetInt(SettingSoundKey); }
void SaveManager::SetVolumeSetting(std::int32_t value) { PlayerPrefs::SetInt(SettingVolumeKey, value); }
std::int32_t SaveManager::GetVolumeSetting() { return PlayerPrefs::GetInt(SettingVolumeKey); }
void SaveManager::SetVibrateSetting(std::int32_t value) { PlayerPrefs::SetInt(SettingVibrateKey, value); }
std::int32_t SaveManager::GetVibrateSetting() { return PlayerPrefs::GetInt(SettingVibrateKey); }
void SaveManager::SetGraphicSetting(std::int32_t value) { PlayerPrefs::SetInt(SettingGraphicKey, value); }
std::int32_t SaveManager::GetGraphicSetting() { return PlayerPrefs::GetInt(SettingGraphicKey); }
void SaveManager::SetHideDamageNumbersSetting(std::int32_t value) { PlayerPrefs::SetInt(SettingHideDamageNumbersKey, value); }
std::int32_t SaveManager::GetHideDamageNumbersSetting() { return PlayerPrefs::GetInt(SettingHideDamageNumbersKey); }
void SaveManager::SetReduceMotionSetting(std::int32_t value) { PlayerPrefs::SetInt(SettingReduceMotionKey, value); }
std::int32_t SaveManager::GetReduceMotionSetting() { return PlayerPrefs::GetInt(SettingReduceMotionKey); }
void SaveManager::SetBattleSpeedSetting(std::int32_t value) { PlayerPrefs::SetInt(SettingBattleSpeedKey, value); }
std::int32_t SaveManager::GetBattleSpeedSetting() { return PlayerPrefs::GetInt(SettingBattleSpeedKey); }

void SaveManager::SetAutoMergerTime(std::int32_t autoMergerTime) { PlayerPrefs::SetInt(AutoMergerTimeKey, autoMergerTime); }
std::int32_t SaveManager::GetAutoMergerTime() { return PlayerPrefs::GetInt(AutoMergerTimeKey); }
void SaveManager::SetLosingStreak(std::int32_t value) { PlayerPrefs::SetInt(LosingStreakKey, value); }
std::int32_t SaveManager::GetLosingStreak() { return PlayerPrefs::GetInt(LosingStreakKey); }
void SaveManager::SetAdsLosingStreak(std::int32_t value) { PlayerPrefs::SetInt(AdsLosingStreakKey, value); }
std::int32_t SaveManager::GetAdsLosingStreak() { return PlayerPrefs::GetInt(AdsLosingStreakKey); }

void SaveManager::ActiveAds() { SetFlag(ActiveAdsKey); }
bool SaveManager::IsActiveAds() { return HasFlag(ActiveAdsKey); }
void SaveManager::ConductRated() { SetFlag(ConductRatedKey); }
bool SaveManager::IsRated() { return HasFlag(ConductRatedKey); }
void SaveManager::RewardLevelGift(std::int32_t index) { SetFlag(Indexed(RewardLevelGiftKey, index)); }
// The flag marks a gift already taken, so the answer is inverted: true until RewardLevelGift has
// run for that index.
bool SaveManager::RewardLevelGiftAvailable(std::int32_t index) { return !HasFlag(Indexed(RewardLevelGiftKey, index)); }

void SaveManager::SetNewSkill(const std::string& skillName) { SetFlag(Named(NewSkillNoticeKey, skillName)); }
bool SaveManager::IsNewSkill(const std::string& skillName) { return HasFlag(Named(NewSkillNoticeKey, skillName)); }
void SaveManager::SetSkillToOld(const std::string& skillName) { ClearFlag(Named(NewSkillNoticeKey, skillName)); }

void SaveManager::CheatCoin(std::int32_t coin) { SetCoin(coin); }
void SaveManager::CheatLevel(std::int32_t level) { SetLevel(level); }

// Replaces the whole formation: nodes not listed, such as 0, 5 and 6, are emptied. The list needs
// a team of at least 11 nodes.
void SaveManager::CheatUnit() {
    std::vector<std::string> formation(static_cast<std::size_t>(StaticFuction::nodeSlotOfATeam));
    for (std::size_t slot : {1, 2, 3, 4, 7, 8, 9, 10}) formation[slot] = StringHolder::MechanicalDinoSpawnCode;
    SaveTotalPlayerUnitInformation(formation);
}

// Unlocking starts at slot 1 because the first-time set-up already opens slot 0. The bag is
// replaced as a whole, so slot 0 and those from 3 up end empty, and the outer batch keeps unlocks
// and content together.
void SaveManager::TestBag() {
    PlayerPrefs::Batch batch;
    for (std::int32_t slot = 1; slot < StaticFuction::storeBagSlotCount; ++slot) UnlockBagSlot(slot);
    std::vector<std::string> bag(static_cast<std::size_t>(StaticFuction::storeBagSlotCount));
    bag[1] = StringHolder::HelicopterSpawnCode;
    bag[2] = StringHolder::RapterSpawnCode;
    SaveStoreBag(bag);
}

void SaveManager::CheatSkill() {}

}  // namespace Stackfront
