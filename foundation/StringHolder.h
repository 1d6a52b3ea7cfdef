/*
 * Gathers fixed strings as compile-time constants, plus one map built at start-up in the .cpp
 * file. A unit has five strings, and five parallel arrays per line collect them, so one index
 * picks matching entries: melee index 4 gives the code "SuperTytant", its two model paths, its
 * card path and "SuperTyrantSprite". A new or moved unit must take the same position in all five
 * arrays of its line. The constants must stay above the arrays, because an in-class initialiser
 * can only name members already declared. Entries are char pointers, so compare their text, not
 * the pointers.
 */
#pragma once
#include <array>
#include <map>
#include <string>

// Every resource path and fixed name the game's code asks the resource store for, and the map from
// the enemy names designers write in the level table to spawn codes. Paths are relative to the
// resource root and carry no extension. "SuperTytant" is a spawn code (saved data holds it so);
// its resources use the stem "SuperTyrant", and the flamethrower's sprites use "Flamethrower".
class StringHolder {
public:
    // Melee line (aliens), in line order: spawn code, unit template, preview model, card sprite and sprite name.
    static constexpr const char* DretchSpawnCode = "Dretch";
    // This equals MeleeUnitFolder followed by the spawn code: "Prefabs/Units/MeleeUnit/" +
    // "Dretch". Nine of the ten melee units fit that pattern, so a changed code or folder must be
    // matched here; SuperTytant is the exception.
    static constexpr const char* DretchUnitPrefab = "Prefabs/Units/MeleeUnit/Dretch";
    // Preview models of both lines share one folder, unlike the unit templates, so a melee unit
    // and an archer unit must not have the same model name.
    static constexpr const char* DretchPreviewPrefab = "Prefabs/PreviewUnits/Dretch";
    // The last segment repeats the sprite name below, so change the two together: CardAvatarFolder
    // + "/" + "DretchSprite" gives this path.
    static constexpr const char* DretchCardSprite = "Sprite/CardAvatar/DretchSprite";
    // A bare name without a folder, so it cannot replace the card sprite path where a full
    // resource path is needed.
    static constexpr const char* DretchSpriteName = "DretchSprite";
    // Spelled with "er" here, while the level table key is "Raptor". Only the map joins the two
    // spellings, so a name read from the table must go through it before it is compared with this
    // code.
    static constexpr const char* RapterSpawnCode = "Rapter";
    static constexpr const char* RapterUnitPrefab = "Prefabs/Units/MeleeUnit/Rapter";
    static constexpr const char* RapterPreviewPrefab = "Prefabs/PreviewUnits/Rapter";
    static constexpr const char* RapterCardSprite = "Sprite/CardAvatar/RapterSprite";
    static constexpr const char* RapterSpriteName = "RapterSprite";
    static constexpr const char* BasiliskSpawnCode = "Basilisk";
    static constexpr const char* BasiliskUnitPrefab = "Prefabs/Units/MeleeUnit/Basilisk";
    static constexpr const char* BasiliskPreviewPrefab = "Prefabs/PreviewUnits/Basilisk";
    static constexpr const char* BasiliskCardSprite = "Sprite/CardAvatar/BasiliskSprite";
    static constexpr const char* BasiliskSpriteName = "BasiliskSprite";
    // "Tyrant" is also the ending of the "SuperTyrant" resource stem, so a test for this unit must
    // compare the whole name; a substring search would match both units.
    static constexpr const char* TyrantSpawnCode = "Tyrant";
    static constexpr const char* TyrantUnitPrefab = "Prefabs/Units/MeleeUnit/Tyrant";
    static constexpr const char* TyrantPreviewPrefab = "Prefabs/PreviewUnits/Tyrant";
    static constexpr const char* TyrantCardSprite = "Sprite/CardAvatar/TyrantSprite";
    static constexpr const char* TyrantSpriteName = "TyrantSprite";
    // The level table key has a space, "Super Tytant", and the map turns it into this code. Since
    // saved data holds the code, changing its spelling would leave older saves with a value that
    // no longer matches.
    static constexpr const char* SuperTytantSpawnCode = "SuperTytant";
    // Joining MeleeUnitFolder and the spawn code gives "Prefabs/Units/MeleeUnit/SuperTytant",
    // which is not this path. Take the template from meleeUnitPrefabs at index 4 instead of
    // building it from the code.
    static constexpr const char* SuperTytantUnitPrefab = "Prefabs/Units/MeleeUnit/SuperTyrant";
    // The same exception holds for the preview: PreviewUnitFolder plus the code does not give this
    // path, so read it from meleePreviewPrefabs at index 4.
    static constexpr const char* SuperTytantPreviewPrefab = "Prefabs/PreviewUnits/SuperTyrant";
    static constexpr const char* SuperTytantCardSprite = "Sprite/CardAvatar/SuperTyrantSprite";
    // The constant's own name has the "Tyrant" spelling, unlike the four above it, and
    // meleeSpriteNames refers to it that way.
    static constexpr const char* SuperTyrantSpriteName = "SuperTyrantSprite";
    // The level table calls this unit "Queen", so the code and the resources have a prefix that
    // the table does not.
    static constexpr const char* AlienQueenSpawnCode = "AlienQueen";
    static constexpr const char* AlienQueenUnitPrefab = "Prefabs/Units/MeleeUnit/AlienQueen";
    static constexpr const char* AlienQueenPreviewPrefab = "Prefabs/PreviewUnits/AlienQueen";
    static constexpr const char* AlienQueenCardSprite = "Sprite/CardAvatar/AlienQueenSprite";
    static constexpr const char* AlienQueenSpriteName = "AlienQueenSprite";
    static constexpr const char* DragoonSpawnCode = "Dragoon";
    static constexpr const char* DragoonUnitPrefab = "Prefabs/Units/MeleeUnit/Dragoon";
    static constexpr const char* DragoonPreviewPrefab = "Prefabs/PreviewUnits/Dragoon";
    static constexpr const char* DragoonCardSprite = "Sprite/CardAvatar/DragoonSprite";
    static constexpr const char* DragoonSpriteName = "DragoonSprite";
    // The level table knows this unit as "Predator", and so does its attack sound,
    // PredatorAttackSound. The code, models and sprites use "AlienTerminator", so a search for one
    // name finds only part of what belongs to the unit.
    static constexpr const char* AlienTerminatorSpawnCode = "AlienTerminator";
    static constexpr const char* AlienTerminatorUnitPrefab = "Prefabs/Units/MeleeUnit/AlienTerminator";
    static constexpr const char* AlienTerminatorPreviewPrefab = "Prefabs/PreviewUnits/AlienTerminator";
    static constexpr const char* AlienTerminatorCardSprite = "Sprite/CardAvatar/AlienTerminatorSprite";
    static constexpr const char* AlienTerminatorSpriteName = "AlienTerminatorSprite";
    // The table key is "WarLord" with a capital L, while the code is "RedWarlord" with a small
    // one. Adding "Red" to the key would therefore not produce the code.
    static constexpr const char* RedWarlordSpawnCode = "RedWarlord";
    static constexpr const char* RedWarlordUnitPrefab = "Prefabs/Units/MeleeUnit/RedWarlord";
    static constexpr const char* RedWarlordPreviewPrefab = "Prefabs/PreviewUnits/RedWarlord";
    static constexpr const char* RedWarlordCardSprite = "Sprite/CardAvatar/RedWarlordSprite";
    static constexpr const char* RedWarlordSpriteName = "RedWarlordSprite";
    // Last in the melee line, at index 9. The arrays have a fixed size of 10, so an eleventh unit
    // fails to compile until the sizes are raised, whereas an entry left out becomes a null
    // pointer without any error.
    static constexpr const char* XenomorphRexSpawnCode = "XenomorphRex";
    static constexpr const char* XenomorphRexUnitPrefab = "Prefabs/Units/MeleeUnit/XenomorphRex";
    static constexpr const char* XenomorphRexPreviewPrefab = "Prefabs/PreviewUnits/XenomorphRex";
    static constexpr const char* XenomorphRexCardSprite = "Sprite/CardAvatar/XenomorphRexSprite";
    static constexpr const char* XenomorphRexSpriteName = "XenomorphRexSprite";

    // Archer line (army), in line order: spawn code, unit template, preview model, card sprite and sprite name.
    static constexpr const char* RifleManSpawnCode = "RifleMan";
    // The folder is spelled "AcherUnit" in the resource paths and in AcherUnitFolder. All ten
    // archer templates equal that folder plus the spawn code, so the spelling can change only
    // together with the resource folder itself.
    static constexpr const char* RifleManUnitPrefab = "Prefabs/Units/AcherUnit/RifleMan";
    static constexpr const char* RifleManPreviewPrefab = "Prefabs/PreviewUnits/RifleMan";
    static constexpr const char* RifleManCardSprite = "Sprite/CardAvatar/RifleManSprite";
    static constexpr const char* RifleManSpriteName = "RifleManSprite";
    // The capital T matters: the table key "Flamethrower" maps to the code "FlameThrower". The
    // template and preview paths follow the code, but the card sprite, bullet and shoot sound
    // follow the key's spelling.
    static constexpr const char* FlameThrowerSpawnCode = "FlameThrower";
    static constexpr const char* FlameThrowerUnitPrefab = "Prefabs/Units/AcherUnit/FlameThrower";
    static constexpr const char* FlameThrowerPreviewPrefab = "Prefabs/PreviewUnits/FlameThrower";
    // Spawn code plus "Sprite" gives "FlameThrowerSprite", which differs from this path in one
    // letter's case. Take the path from acherCardSprites at index 1 instead of building it.
    static constexpr const char* FlameThrowerCardSprite = "Sprite/CardAvatar/FlamethrowerSprite";
    // This identifier has a small t, unlike the four constants above it, so acherSpriteNames must
    // name it with that spelling.
    static constexpr const char* FlamethrowerSpriteName = "FlamethrowerSprite";
    static constexpr const char* MachineSpawnCode = "Machine";
    static constexpr const char* MachineUnitPrefab = "Prefabs/Units/AcherUnit/Machine";
    static constexpr const char* MachinePreviewPrefab = "Prefabs/PreviewUnits/Machine";
    static constexpr const char* MachineCardSprite = "Sprite/CardAvatar/MachineSprite";
    static constexpr const char* MachineSpriteName = "MachineSprite";
    static constexpr const char* BazookaSpawnCode = "Bazooka";
    static constexpr const char* BazookaUnitPrefab = "Prefabs/Units/AcherUnit/Bazooka";
    static constexpr const char* BazookaPreviewPrefab = "Prefabs/PreviewUnits/Bazooka";
    static constexpr const char* BazookaCardSprite = "Sprite/CardAvatar/BazookaSprite";
    static constexpr const char* BazookaSpriteName = "BazookaSprite";
    // The table key is "Bulls eye", with a space and a small e. Template, preview, card and bullet
    // use "BullsEye", while the sounds and the destroy effect use "BullEyes", so those paths
    // cannot be derived from this code.
    static constexpr const char* BullsEyeSpawnCode = "BullsEye";
    static constexpr const char* BullsEyeUnitPrefab = "Prefabs/Units/AcherUnit/BullsEye";
    static constexpr const char* BullsEyePreviewPrefab = "Prefabs/PreviewUnits/BullsEye";
    static constexpr const char* BullsEyeCardSprite = "Sprite/CardAvatar/BullsEyeSprite";
    static constexpr const char* BullsEyeSpriteName = "BullsEyeSprite";
    static constexpr const char* JeepSpawnCode = "Jeep";
    static constexpr const char* JeepUnitPrefab = "Prefabs/Units/AcherUnit/Jeep";
    static constexpr const char* JeepPreviewPrefab = "Prefabs/PreviewUnits/Jeep";
    static constexpr const char* JeepCardSprite = "Sprite/CardAvatar/JeepSprite";
    static constexpr const char* JeepSpriteName = "JeepSprite";
    static constexpr const char* TankSpawnCode = "Tank";
    static constexpr const char* TankUnitPrefab = "Prefabs/Units/AcherUnit/Tank";
    static constexpr const char* TankPreviewPrefab = "Prefabs/PreviewUnits/Tank";
    static constexpr const char* TankCardSprite = "Sprite/CardAvatar/TankSprite";
    static constexpr const char* TankSpriteName = "TankSprite";
    static constexpr const char* HelicopterSpawnCode = "Helicopter";
    static constexpr const char* HelicopterUnitPrefab = "Prefabs/Units/AcherUnit/Helicopter";
    static constexpr const char* HelicopterPreviewPrefab = "Prefabs/PreviewUnits/Helicopter";
    static constexpr const char* HelicopterCardSprite = "Sprite/CardAvatar/HelicopterSprite";
    static constexpr const char* HelicopterSpriteName = "HelicopterSprite";
    static constexpr const char* BladeWolfSpawnCode = "BladeWolf";
    static constexpr const char* BladeWolfUnitPrefab = "Prefabs/Units/AcherUnit/BladeWolf";
    static constexpr const char* BladeWolfPreviewPrefab = "Prefabs/PreviewUnits/BladeWolf";
    static constexpr const char* BladeWolfCardSprite = "Sprite/CardAvatar/BladeWolfSprite";
    static constexpr const char* BladeWolfSpriteName = "BladeWolfSprite";
    // Last in the archer line, at index 9. A new unit added after it needs larger arrays, and one
    // inserted before it shifts the later indexes in all five archer arrays.
    static constexpr const char* MechanicalDinoSpawnCode = "MechanicalDino";
    static constexpr const char* MechanicalDinoUnitPrefab = "Prefabs/Units/AcherUnit/MechanicalDino";
    static constexpr const char* MechanicalDinoPreviewPrefab = "Prefabs/PreviewUnits/MechanicalDino";
    static constexpr const char* MechanicalDinoCardSprite = "Sprite/CardAvatar/MechanicalDinoSprite";
    static constexpr const char* MechanicalDinoSpriteName = "MechanicalDinoSprite";

    // By line index.
    static constexpr std::array<const char*, 10> meleeSpawnCodes{
        DretchSpawnCode, RapterSpawnCode, BasiliskSpawnCode, TyrantSpawnCode, SuperTytantSpawnCode,
        AlienQueenSpawnCode, DragoonSpawnCode, AlienTerminatorSpawnCode, RedWarlordSpawnCode, XenomorphRexSpawnCode
    };
    // By line index.
    static constexpr std::array<const char*, 10> acherSpawnCodes{
        RifleManSpawnCode, FlameThrowerSpawnCode, MachineSpawnCode, BazookaSpawnCode, BullsEyeSpawnCode,
        JeepSpawnCode, TankSpawnCode, HelicopterSpawnCode, BladeWolfSpawnCode, MechanicalDinoSpawnCode
    };
    // Unit templates by line index.
    static constexpr std::array<const char*, 10> meleeUnitPrefabs{
        DretchUnitPrefab, RapterUnitPrefab, BasiliskUnitPrefab, TyrantUnitPrefab, SuperTytantUnitPrefab,
        AlienQueenUnitPrefab, DragoonUnitPrefab, AlienTerminatorUnitPrefab, RedWarlordUnitPrefab, XenomorphRexUnitPrefab
    };
    // Unit templates by line index.
    static constexpr std::array<const char*, 10> acherUnitPrefabs{
        RifleManUnitPrefab, FlameThrowerUnitPrefab, MachineUnitPrefab, BazookaUnitPrefab, BullsEyeUnitPrefab,
        JeepUnitPrefab, TankUnitPrefab, HelicopterUnitPrefab, BladeWolfUnitPrefab, MechanicalDinoUnitPrefab
    };
    // Preview models by line index.
    static constexpr std::array<const char*, 10> meleePreviewPrefabs{
        DretchPreviewPrefab, RapterPreviewPrefab, BasiliskPreviewPrefab, TyrantPreviewPrefab, SuperTytantPreviewPrefab,
        AlienQueenPreviewPrefab, DragoonPreviewPrefab, AlienTerminatorPreviewPrefab, RedWarlordPreviewPrefab, XenomorphRexPreviewPrefab
    };
    // Preview models by line index.
    static constexpr std::array<const char*, 10> acherPreviewPrefabs{
        RifleManPreviewPrefab, FlameThrowerPreviewPrefab, MachinePreviewPrefab, BazookaPreviewPrefab, BullsEyePreviewPrefab,
        JeepPreviewPrefab, TankPreviewPrefab, HelicopterPreviewPrefab, BladeWolfPreviewPrefab, MechanicalDinoPreviewPrefab
    };
    // Card sprites by line index.
    static constexpr std::array<const char*, 10> meleeCardSprites{
        DretchCardSprite, RapterCardSprite, BasiliskCardSprite, TyrantCardSprite, SuperTytantCardSprite,
        AlienQueenCardSprite, DragoonCardSprite, AlienTerminatorCardSprite, RedWarlordCardSprite, XenomorphRexCardSprite
    };
    // Card sprites by line index.
    static constexpr std::array<const char*, 10> acherCardSprites{
        RifleManCardSprite, FlameThrowerCardSprite, MachineCardSprite, BazookaCardSprite, BullsEyeCardSprite,
        JeepCardSprite, TankCardSprite, HelicopterCardSprite, BladeWolfCardSprite, MechanicalDinoCardSprite
    };
    // Sprite names by line index.
    static constexpr std::array<const char*, 10> meleeSpriteNames{
        DretchSpriteName, RapterSpriteName, BasiliskSpriteName, TyrantSpriteName, SuperTyrantSpriteName,
        AlienQueenSpriteName, DragoonSpriteName, AlienTerminatorSpriteName, RedWarlordSpriteName, XenomorphRexSpriteName
    };
    // Sprite names by line index.
    static constexpr std::array<const char*, 10> acherSpriteNames{
        RifleManSpriteName, FlamethrowerSpriteName, MachineSpriteName, BazookaSpriteName, BullsEyeSpriteName,
        JeepSpriteName, TankSpriteName, HelicopterSpriteName, BladeWolfSpriteName, MechanicalDinoSpriteName
    };

    // Data tables.
    static constexpr const char* DataUnitTable = "Excel/dataUnit";
    // The three table paths share the "Excel/" folder but have no folder constant, so moving the
    // tables means editing all three.
    static constexpr const char* DataBossTable = "Excel/dataBoss";
    static constexpr const char* DataPriceCharacterTable = "Excel/dataPriceCharacter";

    // Template folders and sprite folders looked up by prefix.
    static constexpr const char* MeleeUnitFolder = "Prefabs/Units/MeleeUnit/";
    // Ends with a slash, so a spawn code can be appended directly: AcherUnitFolder + "Tank" equals
    // TankUnitPrefab.
    static constexpr const char* AcherUnitFolder = "Prefabs/Units/AcherUnit/";
    // Serves both lines, and also ends with a slash: PreviewUnitFolder + "Jeep" equals
    // JeepPreviewPrefab.
    static constexpr const char* PreviewUnitFolder = "Prefabs/PreviewUnits/";
    // Has no trailing slash, unlike the three folders above. Put one in when joining:
    // CardAvatarFolder + "/" + "TankSprite" equals TankCardSprite, while joining without it would
    // give "Sprite/CardAvatarTankSprite".
    static constexpr const char* CardAvatarFolder = "Sprite/CardAvatar";

    // Sounds.
    static constexpr const char* ThemeSound = "Audio/Theme";
    static constexpr const char* ClickSound = "Audio/Click";
    static constexpr const char* ConfirmSound = "Audio/Confirm";
    static constexpr const char* VictorySound = "Audio/Victory";
    static constexpr const char* LoseSound = "Audio/Lose";
    static constexpr const char* BuyButtonSound = "Audio/BuyButton";
    static constexpr const char* ArmyHitSound = "Audio/ArmyHit";
    static constexpr const char* AlienHitSound = "Audio/AlienHit";
    static constexpr const char* UnlockSound = "Audio/Unlock";
    static constexpr const char* ClaimButtonSound = "Audio/ClaimButton";
    static constexpr const char* RewardSound = "Audio/Reward";
    static constexpr const char* CoinRewardSound = "Audio/CoinReward";
    static constexpr const char* CoinMoveSound = "Audio/CoinMove";
    static constexpr const char* UpgradeButtonSound = "Audio/UpgradeButton";
    static constexpr const char* FlyCoinSound = "Audio/FlyCoin";
    static constexpr const char* NextComicSound = "Audio/NextComic";
    static constexpr const char* MachineAppearSound = "Audio/MachineAppear";
    static constexpr const char* HoldUnitSound = "Audio/HoldUnit";
    static constexpr const char* DropUnitSound = "Audio/DropUnit";
    static constexpr const char* XenomorphRexWalkSound = "Audio/XenomorphRexWalk";
    // Named after two units, Dretch and Rapter, so replacing this one resource changes what is
    // heard wherever either use of it plays.
    static constexpr const char* DretchRapterAttackSound = "Audio/DretchRapterAttack";
    static constexpr const char* BasiliskAttackSound = "Audio/BasiliskAttack";
    // Named after Tyrant and Queen; the second word is the level table's name for AlienQueen, so a
    // path built from the spawn code would not match.
    static constexpr const char* TyrantQueenAttackSound = "Audio/TyrantQueenAttack";
    // Follows the resource stem "SuperTyrant" and not the spawn code "SuperTytant", as the unit's
    // models and sprites do.
    static constexpr const char* SuperTyrantAttackSound = "Audio/SuperTyrantAttack";
    static constexpr const char* VenomAttackSound = "Audio/VenomAttack";
    // Uses the level table name; the spawn code of this unit is "AlienTerminator".
    static constexpr const char* PredatorAttackSound = "Audio/PredatorAttack";
    static constexpr const char* RedWarlordAttackSound = "Audio/RedWarlordAttack";
    static constexpr const char* XenomorphRexAttackSound = "Audio/XenomorphRexAttack";
    // Shortened to "Rifle", as in RifleBulletPrefab, although the spawn code is "RifleMan". Unit
    // sounds therefore have to be picked by constant, not composed from the code.
    static constexpr const char* RifleShootSound = "Audio/RifleShoot";
    static constexpr const char* FlamethrowerShootSound = "Audio/FlamethrowerShoot";
    static constexpr const char* MachineShootSound = "Audio/MachineShoot";
    static constexpr const char* BazookaShootSound = "Audio/BazookaShoot";
    // Spelled "BullEyes", without the inner s of the spawn code "BullsEye"; the reload sound below
    // matches this spelling.
    static constexpr const char* BullEyesShootSound = "Audio/BullEyesShoot";
    static constexpr const char* TankShootSound = "Audio/TankShoot";
    static constexpr const char* HelicopterShootSound = "Audio/HelicopterShoot";
    static constexpr const char* BladeWolfShootSound = "Audio/BladeWolfShoot";
    static constexpr const char* BullEyesReloadSound = "Audio/BullEyesReload";
    static constexpr const char* FireStrikeSound = "Audio/FireStrike";
    static constexpr const char* StoneSkinSound = "Audio/StoneSkin";
    static constexpr const char* WindrunSound = "Audio/Windrun";
    static constexpr const char* LifeStealSound = "Audio/LifeSteal";
    static constexpr const char* MeteorSound = "Audio/Meteor";
    static constexpr const char* DragonArmorSound = "Audio/DragonArmor";
    // The sound keeps the name "SnowBoulder", but SnowBoulderEffect points to a resource called
    // "IceSpike", so the two paths do not share a last segment.
    static constexpr const char* SnowBoulderSound = "Audio/SnowBoulder";
    static constexpr const char* BashSound = "Audio/Bash";

    // Boss.
    static constexpr const char* PiggyBossPrefab = "Prefabs/Units/Boss/PiggyBoss";
    // This panel sits in the boss folder, not with the other panels under "Prefabs/UIPrefabs/", so
    // moving the interface folder leaves it untouched.
    static constexpr const char* BossHealPanelPrefab = "Prefabs/Units/Boss/BossHealPanel";
    // The three pig materials also live in the boss folder instead of under "Materials/", where
    // the node and floor materials are.
    static constexpr const char* BankPigMaterial = "Prefabs/Units/Boss/BankPigMaterial";
    static constexpr const char* ZombiePigMaterial = "Prefabs/Units/Boss/ZombiePigMaterial";
    static constexpr const char* EvilPigMaterial = "Prefabs/Units/Boss/EvilPigMaterial";

    // Projectiles.
    static constexpr const char* RifleBulletPrefab = "Prefabs/Bullets/RifleBullet";
    // Spelled with a small t, so the spawn code "FlameThrower" plus "Bullet" does not give this
    // name.
    static constexpr const char* FlamethrowerBulletPrefab = "Prefabs/Bullets/FlamethrowerBullet";
    static constexpr const char* MachineBulletPrefab = "Prefabs/Bullets/MachineBullet";
    static constexpr const char* BazookaBulletPrefab = "Prefabs/Bullets/BazookaBullet";
    // Keeps the spawn code's "BullsEye" spelling, while the effect for the same bullet's
    // destruction is "BullEyesBulletDestroy".
    static constexpr const char* BullsEyeBulletPrefab = "Prefabs/Bullets/BullsEyeBullet";
    static constexpr const char* JeepBulletPrefab = "Prefabs/Bullets/JeepBullet";
    static constexpr const char* TankBulletPrefab = "Prefabs/Bullets/TankBullet";
    static constexpr const char* HelicopterBulletPrefab = "Prefabs/Bullets/HelicopterBullet";
    static constexpr const char* BladeWolfBulletPrefab = "Prefabs/Bullets/BladeWolfBullet";
    static constexpr const char* MechanicalDinoBulletPrefab = "Prefabs/Bullets/MechanicalDinoBullet";
    // The fake bullets have a folder of their own and exist for three units: Machine, Jeep and
    // MechanicalDino. Each name is the real bullet's name with "Fake" in front, so both the folder
    // and the name differ from the real one.
    static constexpr const char* FakeMachineBulletPrefab = "Prefabs/FakeBullets/FakeMachineBullet";
    static constexpr const char* FakeJeepBulletPrefab = "Prefabs/FakeBullets/FakeJeepBullet";
    static constexpr const char* FakeMechanicalDinoBulletPrefab = "Prefabs/FakeBullets/FakeMechanicalDinoBullet";

    // Effects.
    static constexpr const char* BazookaBulletDestroyEffect = "Prefabs/Effect/BulletEffect/BazookaBulletDestroy";
    static constexpr const char* HelicopterBulletDestroyEffect = "Prefabs/Effect/BulletEffect/HelicopterBulletDestroy";
    static constexpr const char* TankBulletDestroyEffect = "Prefabs/Effect/BulletEffect/TankBulletDestroy";
    // Uses "BullEyes" where the bullet template uses "BullsEye"; appending "Destroy" to the
    // bullet's name would miss it.
    static constexpr const char* BullEyesBulletDestroyEffect = "Prefabs/Effect/BulletEffect/BullEyesBulletDestroy";
    static constexpr const char* BladeWolfBulletDestroyEffect = "Prefabs/Effect/BulletEffect/BladeWolfBulletDestroy";
    static constexpr const char* RedWarlordAttackEffect = "Prefabs/Effect/NormalAttackEffect/RedWarlordAttackEffect";
    static constexpr const char* NukeEnergyEffect = "Prefabs/Effect/OtherEffect/NukeEnergy";
    static constexpr const char* MergerUnitEffect = "Prefabs/Effect/OtherEffect/MergerUnit";
    static constexpr const char* MergerSuggestEffect = "Prefabs/Effect/OtherEffect/MergerSuggest";
    static constexpr const char* DeadEffect = "Prefabs/Effect/OtherEffect/DeadEffect";
    static constexpr const char* MeleeDeadEffect = "Prefabs/Effect/OtherEffect/MeleeDeadEffect";
    // Poisoned, Freeze, Stun and HealRegen come in pairs, a "Start" resource and a plain one in
    // the same folder. The prefix is the only difference between the paths, so a mix-up still
    // compiles.
    static constexpr const char* StartPoisonedEffect = "Prefabs/Effect/AttackEffect/StartPoisoned";
    static constexpr const char* StartFreezeEffect = "Prefabs/Effect/AttackEffect/StartFreeze";
    static constexpr const char* StartStunEffect = "Prefabs/Effect/AttackEffect/StartStun";
    // Critical has only the "Start" form, so code that strips the prefix to find a plain partner
    // cannot treat it like the other four.
    static constexpr const char* StartCriticalEffect = "Prefabs/Effect/AttackEffect/StartCritical";
    static constexpr const char* StartHealRegenEffect = "Prefabs/Effect/AttackEffect/StartHealRegen";
    static constexpr const char* PoisonedEffect = "Prefabs/Effect/AttackEffect/Poisoned";
    static constexpr const char* FreezeEffect = "Prefabs/Effect/AttackEffect/Freeze";
    static constexpr const char* StunEffect = "Prefabs/Effect/AttackEffect/Stun";
    static constexpr const char* HealRegenEffect = "Prefabs/Effect/AttackEffect/HealRegen";
    static constexpr const char* FireStrikeEffect = "Prefabs/Effect/ActiveSkill/FireStrike";
    static constexpr const char* BurnEffect = "Prefabs/Effect/ActiveSkill/Burn";
    static constexpr const char* MeteorEffect = "Prefabs/Effect/ActiveSkill/Meteor";
    static constexpr const char* MeteorDestroyEffect = "Prefabs/Effect/ActiveSkill/MeteorDestroy";
    // The resource is named "IceSpike" although the constant says SnowBoulder. Search for the
    // constant to find its uses and for "IceSpike" to find the resource.
    static constexpr const char* SnowBoulderEffect = "Prefabs/Effect/ActiveSkill/IceSpike";
    static constexpr const char* StoneSkinEffect = "Prefabs/Effect/ActiveSkill/StoneSkin";
    static constexpr const char* LifeStealEffect = "Prefabs/Effect/ActiveSkill/LifeSteal";
    static constexpr const char* WindrunEffect = "Prefabs/Effect/ActiveSkill/Windrun";
    // Here "Start" comes last, the reverse of the attack effects such as "StartStun", so one
    // naming rule cannot cover both groups.
    static constexpr const char* WindrunStartEffect = "Prefabs/Effect/ActiveSkill/WindrunStart";
    // Lies under "Prefabs/ModelEffect/", outside the "Prefabs/Effect/ActiveSkill/" folder of the
    // skill effects above.
    static constexpr const char* DragonArmorModel = "Prefabs/ModelEffect/DragonArmor";
    static constexpr const char* SoldierPlasticParts = "Prefabs/Effect/SoldierPlasticParts";

    // Materials.
    static constexpr const char* NormalNodeMaterial = "Materials/NodeMaterial/NormalNodeMaterial";
    static constexpr const char* SelectingNodeMaterial = "Materials/NodeMaterial/SelectingNodeMaterial";
    // Sits directly under "Materials/", one level above the two node materials.
    static constexpr const char* FloorMaterial = "Materials/FloorMaterial";

    // Interface templates.
    static constexpr const char* MeleeCardPrefab = "Prefabs/UIPrefabs/MeleeCard";
    static constexpr const char* AcherCardPrefab = "Prefabs/UIPrefabs/AcherCard";
    static constexpr const char* PreviewPanelPrefab = "Prefabs/UIPrefabs/PreviewPanel";
    static constexpr const char* CardPanelPrefab = "Prefabs/UIPrefabs/CardPanel";
    static constexpr const char* SkillPanelPrefab = "Prefabs/UIPrefabs/SkillPanel";
    static constexpr const char* DungeonPanelPrefab = "Prefabs/UIPrefabs/DungeonPanel";
    static constexpr const char* SettingPanelPrefab = "Prefabs/UIPrefabs/SettingPanel";
    static constexpr const char* ComicPanelPrefab = "Prefabs/UIPrefabs/ComicPanel";
    static constexpr const char* NewSkillNotificationPanelPrefab = "Prefabs/UIPrefabs/NewSkillNotificationPanel";
    static constexpr const char* NewMapNotificationPanelPrefab = "Prefabs/UIPrefabs/NewMapNotificationPanel";
    static constexpr const char* PreviewSkillPrefab = "Prefabs/UIPrefabs/PreviewSkill";
    static constexpr const char* RatePopUpPrefab = "Prefabs/UIPrefabs/RatePopUp";
    // The only interface template in a subfolder of its own, so "StoreBag" appears twice in the
    // path.
    static constexpr const char* StoreBagPrefab = "Prefabs/UIPrefabs/StoreBag/StoreBag";
    static constexpr const char* CoinImagePrefab = "Prefabs/UIPrefabs/CoinImage";
    static constexpr const char* AdsNotAvailablePrefab = "Prefabs/UIPrefabs/AdsNotAvailable";
    static constexpr const char* TutorialPanelPrefab = "Prefabs/UIPrefabs/TutorialPanel";
    static constexpr const char* CantRaidBossPanelPrefab = "Prefabs/UIPrefabs/CantRaidBossPanel";
    static constexpr const char* UnlockUnitPrefab = "Prefabs/UIPrefabs/UnlockUnit";

    // Interface sprites.
    static constexpr const char* MaxLevelSkillSprite = "Sprite/UISprite/MaxLevelSkillSprite";
    static constexpr const char* UpgradeButtonSprite = "Sprite/UISprite/UpgradeButtonSprite";
    // The sprite is called plain "SettingPanel", without the "Sprite" ending of the two above. Its
    // last segment equals that of SettingPanelPrefab, and only the folder tells the two resources
    // apart.
    static constexpr const char* SettingPanelSprite = "Sprite/UISprite/SettingPanel";
    // No trailing slash, as with CardAvatarFolder, so a separator must be added before a name.
    static constexpr const char* DungeonImageFolder = "Sprite/DungeonImage";
    // Bare names in the same map order as mapPrefabs, so one index serves both arrays, 0 to 7. The
    // words do not match throughout: index 3 is "BathRoomSprite" beside "BathroomMap", and index 6
    // is "RooftopSprite" beside "TerraceMap". Look up both by index instead of turning one name
    // into the other.
    static constexpr std::array<const char*, 8> mapSpriteNames{
        "GardenSprite", "LivingRoomSprite", "KitchenSprite", "BathRoomSprite",
        "BedRoomSprite", "AtticSprite", "RooftopSprite", "BasementSprite",
    };

    // Map templates, in map order.
    static constexpr std::array<const char*, 8> mapPrefabs{
        "Prefabs/Map/GardenMap", "Prefabs/Map/LivingRoomMap", "Prefabs/Map/KitchenMap", "Prefabs/Map/BathroomMap",
        "Prefabs/Map/BedroomMap", "Prefabs/Map/AtticMap", "Prefabs/Map/TerraceMap", "Prefabs/Map/BasementMap",
    };

    // The spawn code the level table yields for an enemy name that is not in the map below. It is
    // not a spawn code: looking up its template fails like any unknown code.
    static constexpr const char* WrongDataFromCSV = "Wrong data from CSV";

    // Level-table enemy name -> spawn code. Names compare exactly (case and spaces matter).
    // Filled during static initialisation: do not read it from another static initialiser.
    static const std::map<std::string, std::string> dictMappingNameEnemys;
};
