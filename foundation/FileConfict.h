#pragma once
#include <array>
#include <cstdint>

namespace Stackfront {

// The game's compiled-in tuning values: time and frame rate, the levels at which features and
// prompts unlock, clean-up periods and the number of rewarded advertisements each unit's card asks
// for. Nothing changes them at run time.
class FileConfict {
public:
    static constexpr float timeScale = 1.0f;
    static constexpr bool showOpenAdsOnChangerTag = true;
    static constexpr std::int32_t frameRate = 60;
    static constexpr float skillCountdownTime = 4.0f;
    static constexpr std::int32_t maxLosingStreak = 3;
    static constexpr std::int32_t maxAdsLosingStreak = 2;
    static constexpr std::int32_t tutorialDungeonRewardLevel = 20;
    static constexpr std::int32_t unlockRewardAndInterAdsLevel = 3;
    static constexpr std::int32_t unlockSkillButtonLevel = 21;
    static constexpr std::array<std::int32_t, 6> showRateLevel{42, 43, 44, 62, 82, 102};
    static constexpr std::int32_t suggestMergerUnlockLevel = 2;
    static constexpr std::int32_t cleanUpPlasticPartsEachLevel = 8;
    static constexpr std::int32_t cleanUpEffectEachLevel = 7;

    // Rewarded advertisements needed to get a unit from its card, archer line in line order.
    static constexpr std::int32_t RifleManAdsPrice = 1;
    static constexpr std::int32_t FlameThrowerAdsPrice = 1;
    static constexpr std::int32_t MachineAdsPrice = 1;
    static constexpr std::int32_t BazookaAdsPrice = 2;
    static constexpr std::int32_t BullsEyeAdsPrice = 3;
    static constexpr std::int32_t JeepAdsPrice = 4;
    static constexpr std::int32_t TankAdsPrice = 5;
    static constexpr std::int32_t HelicopterAdsPrice = 6;
    static constexpr std::int32_t BladeWolfAdsPrice = 8;
    static constexpr std::int32_t MechanicalDinoAdsPrice = 10;

    // The same for the melee line.
    static constexpr std::int32_t DretchAdsPrice = 1;
    static constexpr std::int32_t RapterAdsPrice = 1;
    static constexpr std::int32_t BasiliskAdsPrice = 1;
    static constexpr std::int32_t TyrantAdsPrice = 2;
    static constexpr std::int32_t SuperTytantAdsPrice = 3;
    static constexpr std::int32_t QueenAdsPrice = 4;
    static constexpr std::int32_t DragoonAdsPrice = 5;
    static constexpr std::int32_t AlienTerminatorSAdsPrice = 6;
    static constexpr std::int32_t WarlordAdsPrice = 8;
    static constexpr std::int32_t XenomorphRexAdsPrice = 10;
};

}  // namespace Stackfront
