#pragma once
#include <cstdint>
#include <vector>

namespace stackfront::tools {

// The unit materials: one flat-shaded toy-plastic colour each, written to
// Materials/Units/<key>.json. Aliens take purples, teals and acid greens (organic, glowing eyes),
// the army olive, khaki, sand and gunmetal; a few small accents (skin, glass, rubber, flame, bone)
// keep the faces and machines readable.
struct UnitMaterial {
    const char* key;
    std::uint32_t color;     // 0xRRGGBB
    std::uint32_t emissive;  // 0 = none
};

inline const std::vector<UnitMaterial>& UnitPalette() {
    static const std::vector<UnitMaterial> palette{
        // aliens
        {"AlienPurple", 0x7A3FC0, 0},
        {"AlienPurpleDark", 0x4B2380, 0},
        {"AlienViolet", 0xA66BE3, 0},
        {"AlienMagenta", 0xC23A9A, 0},
        {"AlienTeal", 0x1FA7A0, 0},
        {"AlienTealDark", 0x127570, 0},
        {"AlienAcid", 0x9BE22D, 0},
        {"AlienChitin", 0x2C2143, 0},
        {"AlienBone", 0xEDE3C8, 0},
        {"AlienCrimson", 0x9E2448, 0},
        {"AlienEye", 0xC8FF4A, 0x7FC21A},
        {"AlienGlow", 0x62F5C8, 0x2FB890},
        // army
        {"ArmyOlive", 0x6B7A3A, 0},
        {"ArmyOliveDark", 0x47522A, 0},
        {"ArmyKhaki", 0xB9A874, 0},
        {"ArmySand", 0xD8C38E, 0},
        {"ArmyGunmetal", 0x4A4F57, 0},
        {"ArmyGunmetalDark", 0x2D3137, 0},
        {"ArmySkin", 0xE9B48A, 0},
        {"ArmyRubber", 0x1F2023, 0},
        {"ArmyGlass", 0x8FD3F0, 0},
        {"ArmyBrass", 0xC9A23A, 0},
        {"ArmyFlame", 0xFF8A1E, 0xE05A00},
        {"ArmyLamp", 0xFFD23F, 0xD09A10},
    };
    return palette;
}

}  // namespace stackfront::tools
