/*
 * Constant display data for two lines of ten units, held in parallel arrays. Index i in a line's
 * name, damage, health and information arrays describes the same unit, so inserting or moving a
 * unit means the same change in all four. Everything is constexpr, so it can be read without
 * loading or creating anything.
 */
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace Stackfront {

// What the unlock and card screens show about each unit type, by line index: display name,
// damage, health and the special-effect description. Units fight with their templates' values,
// not with these; the table generator also uses them to weigh enemy formations.
class DataHandWrite {
public:
    static constexpr std::array<std::string_view, 10> MeleeName{
        "Dretch", "Rapter", "Basilisk", "Tyrant", "Super Tytant",
        "Queen", "Venom", "Predator", "RedWarlord", "XenomorphRex",
    };
    // Index 3, for example, ties together Tyrant, 40 damage, 264 health and the 8% heal text.
    static constexpr std::array<std::int32_t, 10> MeleeDame{3, 7, 17, 40, 93, 221, 521, 1100, 2860, 7665};
    static constexpr std::array<std::int32_t, 10> MeleeHeal{20, 47, 110, 264, 622, 1400, 3200, 7600, 19760, 52956};
    // The chances and times are plain text: the last entry says 25% and 1s, while the rex fights
    // with its own stunAttackRate and attackStunTime. A balance change has to touch both.
    static constexpr std::array<std::string_view, 10> MeleeInformation{
        "",
        "Each attack has a 5% chance to appear poison effect",
        "Each attack has a 5% chance to double the damage",
        "Each attack has a 8% chance to heal self's heart",
        "Each attack has a 8% chance to stun to 1s",
        "Each attack has a 10% chance to heal self's heart",
        "Each attack has a 13% chance to double the damage",
        "Each attack has a 15% chance to stun to 1s",
        "Each attack has a 20% chance to double the damage",
        "Each attack has a 25% chance to stun to 1s",
    };

    static constexpr std::array<std::string_view, 10> AcherName{
        "RifleMan", "FlameThrower", "Machine", "Bazooka", "BullsEye",
        "Jeep", "Tank", "Helicopter", "BladeWolf", "MechanicalDino",
    };
    // A list with too few entries still compiles and ends in 0, so count them when editing.
    static constexpr std::array<std::int32_t, 10> AcherDame{4, 10, 23, 54, 128, 304, 724, 1700, 4420, 11845};
    static constexpr std::array<std::int32_t, 10> AcherHeal{8, 19, 45, 108, 256, 609, 1450, 3400, 8840, 24000};
    static constexpr std::array<std::string_view, 10> AcherInformation{
        "",
        "Each attack has a 5% chance to appear poison effect",
        "Each attack has a 5% chance to double the damage",
        "Each attack has a 8% chance to stun to 1s",
        "Each attack has a 8% chance to double the damage",
        "Each attack has a 10% chance to cause a freeze effect to 3s",
        "Each attack has a 10% chance to double the damage",
        "Each attack has a 15% chance to stun to 1s",
        "Each attack has a 20% chance to double the damage",
        "Each attack has a 25% chance to stun to 1s",
    };
};

}  // namespace Stackfront
