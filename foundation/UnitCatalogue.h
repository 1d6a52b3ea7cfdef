#pragma once
// The twenty unit types, one row each: the code the board, the saves and the cards store, the line
// and place in it, what the card and unlock screens show, the card's advert price, the sounds, the
// card portrait, the battle template and its character class, the preview model, the projectile.
// Everything else that speaks of a unit type (StringHolder's per-unit paths, DataHandWrite's
// columns, the enemy names of the level table, the unit generator) reads these rows;
// docs/units-content.md says how to add one.
//
// Includes: FileConfict for the advert prices (the configuration record owns them).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/FileConfict.h"

namespace Stackfront {

enum class UnitLine : std::uint8_t { Melee, Acher };

struct UnitRow {
    // Stored spelling, case-sensitive ("SuperTytant": saves hold it so).
    const char* spawnCode = "";
    UnitLine line = UnitLine::Melee;
    // 0..9 within the line; the unit's level is lineIndex + 1; two of index i < 9 merge into i + 1.
    std::int32_t lineIndex = 0;
    // How the level table writes the type as an enemy (exact comparison).
    const char* levelTableName = "";
    // Card and unlock screens: name, special effect ("" for none), damage and health shown. Units
    // fight with their templates' numbers, which the unit generator writes from these two.
    const char* displayName = "";
    const char* information = "";
    std::int32_t cardDame = 0;
    std::int32_t cardHeal = 0;
    // Rewarded advertisements its card asks for.
    std::int32_t adsPrice = 0;
    // Resource paths (no extension) and the sprite's own name inside the card folder.
    const char* unitPrefab = "";
    const char* previewPrefab = "";
    const char* cardSprite = "";
    const char* spriteName = "";
    // The component class the battle template names.
    const char* characterClass = "";
    // The projectile template an archer type fires ("" for the melee line).
    const char* bulletPrefab = "";
    // The clip its attack or shot plays; a second clip of its own (footstep, reload) or "".
    const char* attackSound = "";
    const char* extraSound = "";
};

// Melee line first, each line in line order.
inline constexpr std::array<UnitRow, 20> kUnitRows{{
    {.spawnCode = "Dretch", .line = UnitLine::Melee, .lineIndex = 0, .levelTableName = "Dretch",
     .displayName = "Dretch", .information = "", .cardDame = 3, .cardHeal = 20, .adsPrice = FileConfict::DretchAdsPrice,
     .unitPrefab = "Prefabs/Units/MeleeUnit/Dretch", .previewPrefab = "Prefabs/PreviewUnits/Dretch",
     .cardSprite = "Sprite/CardAvatar/DretchSprite", .spriteName = "DretchSprite",
     .characterClass = "DretchAlienCharacter", .attackSound = "Audio/DretchRapterAttack"},
    {.spawnCode = "Rapter", .line = UnitLine::Melee, .lineIndex = 1, .levelTableName = "Raptor",
     .displayName = "Rapter", .information = "Each attack has a 5% chance to appear poison effect", .cardDame = 7,
     .cardHeal = 47, .adsPrice = FileConfict::RapterAdsPrice,
     .unitPrefab = "Prefabs/Units/MeleeUnit/Rapter", .previewPrefab = "Prefabs/PreviewUnits/Rapter",
     .cardSprite = "Sprite/CardAvatar/RapterSprite", .spriteName = "RapterSprite",
     .characterClass = "RapterAlienCharacter", .attackSound = "Audio/DretchRapterAttack"},
    {.spawnCode = "Basilisk", .line = UnitLine::Melee, .lineIndex = 2, .levelTableName = "Basilisk",
     .displayName = "Basilisk", .information = "Each attack has a 5% chance to double the damage", .cardDame = 17,
     .cardHeal = 110, .adsPrice = FileConfict::BasiliskAdsPrice,
     .unitPrefab = "Prefabs/Units/MeleeUnit/Basilisk", .previewPrefab = "Prefabs/PreviewUnits/Basilisk",
     .cardSprite = "Sprite/CardAvatar/BasiliskSprite", .spriteName = "BasiliskSprite",
     .characterClass = "BasiliskAlienCharacter", .attackSound = "Audio/BasiliskAttack"},
    {.spawnCode = "Tyrant", .line = UnitLine::Melee, .lineIndex = 3, .levelTableName = "Tyrant",
     .displayName = "Tyrant", .information = "Each attack has a 8% chance to heal self's heart", .cardDame = 40,
     .cardHeal = 264, .adsPrice = FileConfict::TyrantAdsPrice,
     .unitPrefab = "Prefabs/Units/MeleeUnit/Tyrant", .previewPrefab = "Prefabs/PreviewUnits/Tyrant",
     .cardSprite = "Sprite/CardAvatar/TyrantSprite", .spriteName = "TyrantSprite",
     .characterClass = "TyrantAlienCharacter", .attackSound = "Audio/TyrantQueenAttack"},
    // The one code whose resources use another stem: "SuperTyrant".
    {.spawnCode = "SuperTytant", .line = UnitLine::Melee, .lineIndex = 4, .levelTableName = "Super Tytant",
     .displayName = "Super Tytant", .information = "Each attack has a 8% chance to stun to 1s", .cardDame = 93,
     .cardHeal = 622, .adsPrice = FileConfict::SuperTytantAdsPrice,
     .unitPrefab = "Prefabs/Units/MeleeUnit/SuperTyrant", .previewPrefab = "Prefabs/PreviewUnits/SuperTyrant",
     .cardSprite = "Sprite/CardAvatar/SuperTyrantSprite", .spriteName = "SuperTyrantSprite",
     .characterClass = "SuperTyrentAlienCharacter", .attackSound = "Audio/SuperTyrantAttack"},
    {.spawnCode = "AlienQueen", .line = UnitLine::Melee, .lineIndex = 5, .levelTableName = "Queen",
     .displayName = "Queen", .information = "Each attack has a 10% chance to heal self's heart", .cardDame = 221,
     .cardHeal = 1400, .adsPrice = FileConfict::QueenAdsPrice,
     .unitPrefab = "Prefabs/Units/MeleeUnit/AlienQueen", .previewPrefab = "Prefabs/PreviewUnits/AlienQueen",
     .cardSprite = "Sprite/CardAvatar/AlienQueenSprite", .spriteName = "AlienQueenSprite",
     .characterClass = "AlienQueenAlienCharacter", .attackSound = "Audio/TyrantQueenAttack"},
    {.spawnCode = "Dragoon", .line = UnitLine::Melee, .lineIndex = 6, .levelTableName = "Dragoon",
     .displayName = "Venom", .information = "Each attack has a 13% chance to double the damage", .cardDame = 521,
     .cardHeal = 3200, .adsPrice = FileConfict::DragoonAdsPrice,
     .unitPrefab = "Prefabs/Units/MeleeUnit/Dragoon", .previewPrefab = "Prefabs/PreviewUnits/Dragoon",
     .cardSprite = "Sprite/CardAvatar/DragoonSprite", .spriteName = "DragoonSprite",
     .characterClass = "DragoonAlienCharacter", .attackSound = "Audio/VenomAttack"},
    {.spawnCode = "AlienTerminator", .line = UnitLine::Melee, .lineIndex = 7, .levelTableName = "Predator",
     .displayName = "Predator", .information = "Each attack has a 15% chance to stun to 1s", .cardDame = 1100,
     .cardHeal = 7600, .adsPrice = FileConfict::AlienTerminatorSAdsPrice,
     .unitPrefab = "Prefabs/Units/MeleeUnit/AlienTerminator", .previewPrefab = "Prefabs/PreviewUnits/AlienTerminator",
     .cardSprite = "Sprite/CardAvatar/AlienTerminatorSprite", .spriteName = "AlienTerminatorSprite",
     .characterClass = "AlienTerminatorAlienCharacter", .attackSound = "Audio/PredatorAttack"},
    {.spawnCode = "RedWarlord", .line = UnitLine::Melee, .lineIndex = 8, .levelTableName = "WarLord",
     .displayName = "RedWarlord", .information = "Each attack has a 20% chance to double the damage", .cardDame = 2860,
     .cardHeal = 19760, .adsPrice = FileConfict::WarlordAdsPrice,
     .unitPrefab = "Prefabs/Units/MeleeUnit/RedWarlord", .previewPrefab = "Prefabs/PreviewUnits/RedWarlord",
     .cardSprite = "Sprite/CardAvatar/RedWarlordSprite", .spriteName = "RedWarlordSprite",
     .characterClass = "RedWarlordCharacter", .attackSound = "Audio/RedWarlordAttack"},
    {.spawnCode = "XenomorphRex", .line = UnitLine::Melee, .lineIndex = 9, .levelTableName = "Xenomorph Rex",
     .displayName = "XenomorphRex", .information = "Each attack has a 25% chance to stun to 1s", .cardDame = 7665,
     .cardHeal = 52956, .adsPrice = FileConfict::XenomorphRexAdsPrice,
     .unitPrefab = "Prefabs/Units/MeleeUnit/XenomorphRex", .previewPrefab = "Prefabs/PreviewUnits/XenomorphRex",
     .cardSprite = "Sprite/CardAvatar/XenomorphRexSprite", .spriteName = "XenomorphRexSprite",
     .characterClass = "XenomorphRexAlienCharacter", .attackSound = "Audio/XenomorphRexAttack",
     .extraSound = "Audio/XenomorphRexWalk"},

    {.spawnCode = "RifleMan", .line = UnitLine::Acher, .lineIndex = 0, .levelTableName = "Rifle man",
     .displayName = "RifleMan", .information = "", .cardDame = 4, .cardHeal = 8, .adsPrice = FileConfict::RifleManAdsPrice,
     .unitPrefab = "Prefabs/Units/AcherUnit/RifleMan", .previewPrefab = "Prefabs/PreviewUnits/RifleMan",
     .cardSprite = "Sprite/CardAvatar/RifleManSprite", .spriteName = "RifleManSprite",
     .characterClass = "RifleManCharacter", .bulletPrefab = "Prefabs/Bullets/RifleBullet",
     .attackSound = "Audio/RifleShoot"},
    // Its sprites use the stem "Flamethrower".
    {.spawnCode = "FlameThrower", .line = UnitLine::Acher, .lineIndex = 1, .levelTableName = "Flamethrower",
     .displayName = "FlameThrower", .information = "Each attack has a 5% chance to appear poison effect", .cardDame = 10,
     .cardHeal = 19, .adsPrice = FileConfict::FlameThrowerAdsPrice,
     .unitPrefab = "Prefabs/Units/AcherUnit/FlameThrower", .previewPrefab = "Prefabs/PreviewUnits/FlameThrower",
     .cardSprite = "Sprite/CardAvatar/FlamethrowerSprite", .spriteName = "FlamethrowerSprite",
     .characterClass = "FlamethrowerCharacter", .bulletPrefab = "Prefabs/Bullets/FlamethrowerBullet",
     .attackSound = "Audio/FlamethrowerShoot"},
    {.spawnCode = "Machine", .line = UnitLine::Acher, .lineIndex = 2, .levelTableName = "Machine",
     .displayName = "Machine", .information = "Each attack has a 5% chance to double the damage", .cardDame = 23,
     .cardHeal = 45, .adsPrice = FileConfict::MachineAdsPrice,
     .unitPrefab = "Prefabs/Units/AcherUnit/Machine", .previewPrefab = "Prefabs/PreviewUnits/Machine",
     .cardSprite = "Sprite/CardAvatar/MachineSprite", .spriteName = "MachineSprite",
     .characterClass = "MachineCharacter", .bulletPrefab = "Prefabs/Bullets/MachineBullet",
     .attackSound = "Audio/MachineShoot"},
    {.spawnCode = "Bazooka", .line = UnitLine::Acher, .lineIndex = 3, .levelTableName = "Bazooka",
     .displayName = "Bazooka", .information = "Each attack has a 8% chance to stun to 1s", .cardDame = 54,
     .cardHeal = 108, .adsPrice = FileConfict::BazookaAdsPrice,
     .unitPrefab = "Prefabs/Units/AcherUnit/Bazooka", .previewPrefab = "Prefabs/PreviewUnits/Bazooka",
     .cardSprite = "Sprite/CardAvatar/BazookaSprite", .spriteName = "BazookaSprite",
     .characterClass = "BazookaCharacter", .bulletPrefab = "Prefabs/Bullets/BazookaBullet",
     .attackSound = "Audio/BazookaShoot"},
    {.spawnCode = "BullsEye", .line = UnitLine::Acher, .lineIndex = 4, .levelTableName = "Bulls eye",
     .displayName = "BullsEye", .information = "Each attack has a 8% chance to double the damage", .cardDame = 128,
     .cardHeal = 256, .adsPrice = FileConfict::BullsEyeAdsPrice,
     .unitPrefab = "Prefabs/Units/AcherUnit/BullsEye", .previewPrefab = "Prefabs/PreviewUnits/BullsEye",
     .cardSprite = "Sprite/CardAvatar/BullsEyeSprite", .spriteName = "BullsEyeSprite",
     .characterClass = "BullsEyeCharacter", .bulletPrefab = "Prefabs/Bullets/BullsEyeBullet",
     .attackSound = "Audio/BullEyesShoot", .extraSound = "Audio/BullEyesReload"},
    {.spawnCode = "Jeep", .line = UnitLine::Acher, .lineIndex = 5, .levelTableName = "Jeep",
     .displayName = "Jeep", .information = "Each attack has a 10% chance to cause a freeze effect to 3s", .cardDame = 304,
     .cardHeal = 609, .adsPrice = FileConfict::JeepAdsPrice,
     .unitPrefab = "Prefabs/Units/AcherUnit/Jeep", .previewPrefab = "Prefabs/PreviewUnits/Jeep",
     .cardSprite = "Sprite/CardAvatar/JeepSprite", .spriteName = "JeepSprite",
     .characterClass = "JeepMachineCharacter", .bulletPrefab = "Prefabs/Bullets/JeepBullet",
     .attackSound = "Audio/MachineShoot"},
    {.spawnCode = "Tank", .line = UnitLine::Acher, .lineIndex = 6, .levelTableName = "Tank",
     .displayName = "Tank", .information = "Each attack has a 10% chance to double the damage", .cardDame = 724,
     .cardHeal = 1450, .adsPrice = FileConfict::TankAdsPrice,
     .unitPrefab = "Prefabs/Units/AcherUnit/Tank", .previewPrefab = "Prefabs/PreviewUnits/Tank",
     .cardSprite = "Sprite/CardAvatar/TankSprite", .spriteName = "TankSprite",
     .characterClass = "TankCharacter", .bulletPrefab = "Prefabs/Bullets/TankBullet",
     .attackSound = "Audio/TankShoot"},
    {.spawnCode = "Helicopter", .line = UnitLine::Acher, .lineIndex = 7, .levelTableName = "Helicopter",
     .displayName = "Helicopter", .information = "Each attack has a 15% chance to stun to 1s", .cardDame = 1700,
     .cardHeal = 3400, .adsPrice = FileConfict::HelicopterAdsPrice,
     .unitPrefab = "Prefabs/Units/AcherUnit/Helicopter", .previewPrefab = "Prefabs/PreviewUnits/Helicopter",
     .cardSprite = "Sprite/CardAvatar/HelicopterSprite", .spriteName = "HelicopterSprite",
     .characterClass = "HelicopterCharacter", .bulletPrefab = "Prefabs/Bullets/HelicopterBullet",
     .attackSound = "Audio/HelicopterShoot"},
    {.spawnCode = "BladeWolf", .line = UnitLine::Acher, .lineIndex = 8, .levelTableName = "Blade Wolf",
     .displayName = "BladeWolf", .information = "Each attack has a 20% chance to double the damage", .cardDame = 4420,
     .cardHeal = 8840, .adsPrice = FileConfict::BladeWolfAdsPrice,
     .unitPrefab = "Prefabs/Units/AcherUnit/BladeWolf", .previewPrefab = "Prefabs/PreviewUnits/BladeWolf",
     .cardSprite = "Sprite/CardAvatar/BladeWolfSprite", .spriteName = "BladeWolfSprite",
     .characterClass = "BladeWolfCharacter", .bulletPrefab = "Prefabs/Bullets/BladeWolfBullet",
     .attackSound = "Audio/BladeWolfShoot"},
    {.spawnCode = "MechanicalDino", .line = UnitLine::Acher, .lineIndex = 9, .levelTableName = "Mechanical Dino",
     .displayName = "MechanicalDino", .information = "Each attack has a 25% chance to stun to 1s", .cardDame = 11845,
     .cardHeal = 24000, .adsPrice = FileConfict::MechanicalDinoAdsPrice,
     .unitPrefab = "Prefabs/Units/AcherUnit/MechanicalDino", .previewPrefab = "Prefabs/PreviewUnits/MechanicalDino",
     .cardSprite = "Sprite/CardAvatar/MechanicalDinoSprite", .spriteName = "MechanicalDinoSprite",
     .characterClass = "MechanicalDinoCharacter", .bulletPrefab = "Prefabs/Bullets/MechanicalDinoBullet",
     .attackSound = "Audio/HelicopterShoot"},
}};

// Position in kUnitRows of a code, or of a place in a line; -1 when there is none. (Indices, not
// pointers, so that compile-time uses never compare an address.)
constexpr int UnitRowIndex(std::string_view spawnCode) {
    for (std::size_t i = 0; i < kUnitRows.size(); ++i)
        if (spawnCode == kUnitRows[i].spawnCode) return static_cast<int>(i);
    return -1;
}
constexpr int UnitRowIndex(UnitLine line, std::int32_t lineIndex) {
    for (std::size_t i = 0; i < kUnitRows.size(); ++i)
        if (kUnitRows[i].line == line && kUnitRows[i].lineIndex == lineIndex) return static_cast<int>(i);
    return -1;
}

// The row of a code; nullptr (silently) for anything else. A caller fed outside data (saves, the
// level table, the runner) says what it skipped, or asks UnitCatalogue::GetUnitPrefabPath, which
// logs the unknown code.
inline const UnitRow* FindUnit(std::string_view spawnCode) {
    const int i = UnitRowIndex(spawnCode);
    return i < 0 ? nullptr : &kUnitRows[static_cast<std::size_t>(i)];
}

// The row at a place of a line; nullptr outside 0..9.
inline const UnitRow* FindUnit(UnitLine line, std::int32_t lineIndex) {
    const int i = UnitRowIndex(line, lineIndex);
    return i < 0 ? nullptr : &kUnitRows[static_cast<std::size_t>(i)];
}

// For constants fixed at compile time: an unknown code does not compile.
consteval const UnitRow& UnitOf(std::string_view spawnCode) {
    const int i = UnitRowIndex(spawnCode);
    if (i < 0) throw "not a spawn code";
    return kUnitRows[static_cast<std::size_t>(i)];
}
consteval const UnitRow& UnitOf(UnitLine line, std::int32_t lineIndex) {
    const int i = UnitRowIndex(line, lineIndex);
    if (i < 0) throw "no unit at that place";
    return kUnitRows[static_cast<std::size_t>(i)];
}

// One column of a line in line order (the screens' per-line arrays).
template <class T, class Field>
constexpr std::array<T, 10> LineColumn(UnitLine line, Field UnitRow::*field) {
    std::array<T, 10> out{};
    for (const UnitRow& row : kUnitRows)
        if (row.line == line) out[static_cast<std::size_t>(row.lineIndex)] = T(row.*field);
    return out;
}

// The catalogue's rules and the lookups the board, the bag and the screens share. None throws: a
// code outside the catalogue gives an empty answer.
class UnitCatalogue {
public:
    // Unit types in both lines; the board, the bag and the merge counters are sized from these.
    static constexpr std::int32_t characterSll = static_cast<std::int32_t>(kUnitRows.size());
    static constexpr std::int32_t unitLineLength = 10;
    static constexpr const char* maxLevelMeleeUnitSpawnCode = UnitOf(UnitLine::Melee, unitLineLength - 1).spawnCode;
    static constexpr const char* maxLevelAcherUnitSpawnCode = UnitOf(UnitLine::Acher, unitLineLength - 1).spawnCode;

    // The mergeable types, lowest level first and at equal level melee before archer; auto-merge
    // takes the first pair it finds in this order. The two top types never merge.
    static constexpr std::array<const char*, characterSll - 2> mergerCandidateOrder = [] {
        std::array<const char*, characterSll - 2> order{};
        for (const UnitRow& row : kUnitRows)
            if (row.lineIndex < unitLineLength - 1)
                order[static_cast<std::size_t>(row.lineIndex * 2 + (row.line == UnitLine::Acher ? 1 : 0))] = row.spawnCode;
        return order;
    }();

    // Spawn code at a place of a line; "" outside 0..9.
    static std::string SpawnCodeAt(UnitLine line, std::int32_t lineIndex);

    static bool IsMeleeSpawnCode(const std::string& spawnCode);
    static bool IsAcherSpawnCode(const std::string& spawnCode);
    static bool IsSpawnCode(const std::string& spawnCode);
    // Line index 0..9 of a spawn code of either line; -1 for anything else.
    static std::int32_t GetLineIndex(const std::string& spawnCode);
    // The type two of these merge into; "" for the two top types and for unknown codes.
    static std::string GetNextLevelSpawnCode(const std::string& spawnCode);
    // Rank in mergerCandidateOrder; -1 for the top types and unknown codes.
    static std::int32_t GetMergerCandidateIndex(const std::string& spawnCode);
    // Rewarded advertisements a card asks for; 0 for unknown codes.
    static std::int32_t GetAdsPrice(const std::string& spawnCode);

    // Resource path of a unit's template. For a code outside the catalogue (the level table's
    // placeholder and a corrupt saved slot included) it logs
    // "some thing is wrong!!! not have unit: <code>" and returns "": the caller places no unit and
    // need not log again. Skip empty slots before asking.
    static std::string GetUnitPrefabPath(const std::string& spawnCode);
    // Preview model, card sprite path and sprite name of a type; "" (silently) for unknown codes.
    static std::string GetPreviewPrefabPath(const std::string& spawnCode);
    static std::string GetCardSpritePath(const std::string& spawnCode);
    static std::string GetSpriteName(const std::string& spawnCode);
    // Spawn code of a level-table enemy name; the placeholder "Wrong data from CSV" when the name
    // is not a key (exact comparison; an empty name is not a key).
    static std::string GetSpawnCodeFromEnemyName(const std::string& enemyName);
};

}  // namespace Stackfront
