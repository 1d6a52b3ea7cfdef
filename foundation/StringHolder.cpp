/*
 * Fills the one table in StringHolder that needs run-time construction. Keys and codes are copied
 * into std::string objects before main starts, while the code constants it reads are already set
 * at compile time.
 */
#include "foundation/StringHolder.h"

// A key need not resemble its code: "Queen" yields "AlienQueen", and "Predator" yields
// "AlienTerminator".
const std::map<std::string, std::string> StringHolder::dictMappingNameEnemys = {
    {"Dretch", DretchSpawnCode},
    {"Raptor", RapterSpawnCode},
    {"Basilisk", BasiliskSpawnCode},
    {"Tyrant", TyrantSpawnCode},
    {"Super Tytant", SuperTytantSpawnCode},
    {"Queen", AlienQueenSpawnCode},
    {"Dragoon", DragoonSpawnCode},
    {"Predator", AlienTerminatorSpawnCode},
    {"WarLord", RedWarlordSpawnCode},
    {"Xenomorph Rex", XenomorphRexSpawnCode},
    {"Rifle man", RifleManSpawnCode},
    {"Flamethrower", FlameThrowerSpawnCode},
    {"Machine", MachineSpawnCode},
    {"Bazooka", BazookaSpawnCode},
    {"Bulls eye", BullsEyeSpawnCode},
    {"Jeep", JeepSpawnCode},
    {"Tank", TankSpawnCode},
    {"Helicopter", HelicopterSpawnCode},
    {"Blade Wolf", BladeWolfSpawnCode},
    {"Mechanical Dino", MechanicalDinoSpawnCode},
};
