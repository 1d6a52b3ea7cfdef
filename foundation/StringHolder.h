/*
 * Gives resource paths and fixed names one shared spelling for the code that loads by them. The
 * constants come in two sorts: values read through Stackfront::UnitOf from the unit catalogue, and
 * literals written out here. The compiler works out both, so static initialisers may read them;
 * the enemy-name map alone is filled at run time, in StringHolder.cpp. Nothing here opens a
 * resource, so a mistyped literal still compiles and only matters once something asks for that
 * path.
 */
#pragma once
#include <array>
#include <map>
#include <string>

#include "foundation/UnitCatalogue.h"

// Every resource path and fixed name the game's code asks the resource store for, and the map from
// the enemy names designers write in the level table to spawn codes. Paths are relative to the
// resource root and carry no extension. "SuperTytant" is a spawn code (saved data holds it so);
// its resources use the stem "SuperTyrant", and the flamethrower's sprites use "Flamethrower".
class StringHolder {
public:
    // Per unit type: spawn code, unit template, preview model, card sprite and sprite name, read
    // from the unit catalogue (melee line, then archer line, in line order).
    static constexpr const char* DretchSpawnCode = Stackfront::UnitOf("Dretch").spawnCode;
    // The text passed to UnitOf picks the row and the member after it picks the value; the
    // constant's own name plays no part. A line copied for another unit with "Dretch" left in it
    // would still compile and give Dretch's path under the other unit's name.
    static constexpr const char* DretchUnitPrefab = Stackfront::UnitOf("Dretch").unitPrefab;
    // The preview model has its own field in the row, so pointing the unit template at another
    // resource leaves the preview as it was.
    static constexpr const char* DretchPreviewPrefab = Stackfront::UnitOf("Dretch").previewPrefab;
    static constexpr const char* DretchCardSprite = Stackfront::UnitOf("Dretch").cardSprite;
    static constexpr const char* DretchSpriteName = Stackfront::UnitOf("Dretch").spriteName;
    // These are plain character pointers. Comparing two of them with == compares addresses, not
    // text; put one side in a std::string, as a map lookup by std::string key does by itself.
    static constexpr const char* RapterSpawnCode = Stackfront::UnitOf("Rapter").spawnCode;
    static constexpr const char* RapterUnitPrefab = Stackfront::UnitOf("Rapter").unitPrefab;
    static constexpr const char* RapterPreviewPrefab = Stackfront::UnitOf("Rapter").previewPrefab;
    static constexpr const char* RapterCardSprite = Stackfront::UnitOf("Rapter").cardSprite;
    static constexpr const char* RapterSpriteName = Stackfront::UnitOf("Rapter").spriteName;
    // Each unit has the same five constants in the same order: spawn code, unit template, preview,
    // card sprite, sprite name. The order of the blocks sets no line index, because
    // StaticFuction's index lookups ask UnitCatalogue and not this class.
    static constexpr const char* BasiliskSpawnCode = Stackfront::UnitOf("Basilisk").spawnCode;
    static constexpr const char* BasiliskUnitPrefab = Stackfront::UnitOf("Basilisk").unitPrefab;
    static constexpr const char* BasiliskPreviewPrefab = Stackfront::UnitOf("Basilisk").previewPrefab;
    static constexpr const char* BasiliskCardSprite = Stackfront::UnitOf("Basilisk").cardSprite;
    static constexpr const char* BasiliskSpriteName = Stackfront::UnitOf("Basilisk").spriteName;
    static constexpr const char* TyrantSpawnCode = Stackfront::UnitOf("Tyrant").spawnCode;
    static constexpr const char* TyrantUnitPrefab = Stackfront::UnitOf("Tyrant").unitPrefab;
    static constexpr const char* TyrantPreviewPrefab = Stackfront::UnitOf("Tyrant").previewPrefab;
    static constexpr const char* TyrantCardSprite = Stackfront::UnitOf("Tyrant").cardSprite;
    static constexpr const char* TyrantSpriteName = Stackfront::UnitOf("Tyrant").spriteName;
    // The argument must keep this spelling to reach the row. Changing it to "SuperTyrant" here
    // would ask for a different row, and changing the code itself would no longer match the saved
    // data that holds it.
    static constexpr const char* SuperTytantSpawnCode = Stackfront::UnitOf("SuperTytant").spawnCode;
    static constexpr const char* SuperTytantUnitPrefab = Stackfront::UnitOf("SuperTytant").unitPrefab;
    static constexpr const char* SuperTytantPreviewPrefab = Stackfront::UnitOf("SuperTytant").previewPrefab;
    static constexpr const char* SuperTytantCardSprite = Stackfront::UnitOf("SuperTytant").cardSprite;
    // This name is spelled with "Tyrant" while the four above say "Tytant", so a search for one
    // spelling misses the other. The row asked for is the same in all five.
    static constexpr const char* SuperTyrantSpriteName = Stackfront::UnitOf("SuperTytant").spriteName;
    // There is no attack sound constant under this unit's name below; TyrantQueenAttackSound reads
    // the Tyrant row.
    static constexpr const char* AlienQueenSpawnCode = Stackfront::UnitOf("AlienQueen").spawnCode;
    static constexpr const char* AlienQueenUnitPrefab = Stackfront::UnitOf("AlienQueen").unitPrefab;
    static constexpr const char* AlienQueenPreviewPrefab = Stackfront::UnitOf("AlienQueen").previewPrefab;
    static constexpr const char* AlienQueenCardSprite = Stackfront::UnitOf("AlienQueen").cardSprite;
    static constexpr const char* AlienQueenSpriteName = Stackfront::UnitOf("AlienQueen").spriteName;
    // The attack sound read from this unit's row is called VenomAttackSound below, so searching
    // for the unit's name in constant names does not find it.
    static constexpr const char* DragoonSpawnCode = Stackfront::UnitOf("Dragoon").spawnCode;
    static constexpr const char* DragoonUnitPrefab = Stackfront::UnitOf("Dragoon").unitPrefab;
    static constexpr const char* DragoonPreviewPrefab = Stackfront::UnitOf("Dragoon").previewPrefab;
    static constexpr const char* DragoonCardSprite = Stackfront::UnitOf("Dragoon").cardSprite;
    static constexpr const char* DragoonSpriteName = Stackfront::UnitOf("Dragoon").spriteName;
    // Here too the sound constant goes by another name: PredatorAttackSound reads this row.
    static constexpr const char* AlienTerminatorSpawnCode = Stackfront::UnitOf("AlienTerminator").spawnCode;
    static constexpr const char* AlienTerminatorUnitPrefab = Stackfront::UnitOf("AlienTerminator").unitPrefab;
    static constexpr const char* AlienTerminatorPreviewPrefab = Stackfront::UnitOf("AlienTerminator").previewPrefab;
    static constexpr const char* AlienTerminatorCardSprite = Stackfront::UnitOf("AlienTerminator").cardSprite;
    static constexpr const char* AlienTerminatorSpriteName = Stackfront::UnitOf("AlienTerminator").spriteName;
    static constexpr const char* RedWarlordSpawnCode = Stackfront::UnitOf("RedWarlord").spawnCode;
    static constexpr const char* RedWarlordUnitPrefab = Stackfront::UnitOf("RedWarlord").unitPrefab;
    static constexpr const char* RedWarlordPreviewPrefab = Stackfront::UnitOf("RedWarlord").previewPrefab;
    static constexpr const char* RedWarlordCardSprite = Stackfront::UnitOf("RedWarlord").cardSprite;
    static constexpr const char* RedWarlordSpriteName = Stackfront::UnitOf("RedWarlord").spriteName;
    // The last of the ten melee units. Besides its attack sound, its extraSound field is read
    // below as the walk sound.
    static constexpr const char* XenomorphRexSpawnCode = Stackfront::UnitOf("XenomorphRex").spawnCode;
    static constexpr const char* XenomorphRexUnitPrefab = Stackfront::UnitOf("XenomorphRex").unitPrefab;
    static constexpr const char* XenomorphRexPreviewPrefab = Stackfront::UnitOf("XenomorphRex").previewPrefab;
    static constexpr const char* XenomorphRexCardSprite = Stackfront::UnitOf("XenomorphRex").cardSprite;
    static constexpr const char* XenomorphRexSpriteName = Stackfront::UnitOf("XenomorphRex").spriteName;

    // The ten archer units start here. Unlike the melee units above, each of them also has a
    // projectile constant further down, read from the bulletPrefab field of the same row.
    static constexpr const char* RifleManSpawnCode = Stackfront::UnitOf("RifleMan").spawnCode;
    static constexpr const char* RifleManUnitPrefab = Stackfront::UnitOf("RifleMan").unitPrefab;
    static constexpr const char* RifleManPreviewPrefab = Stackfront::UnitOf("RifleMan").previewPrefab;
    static constexpr const char* RifleManCardSprite = Stackfront::UnitOf("RifleMan").cardSprite;
    static constexpr const char* RifleManSpriteName = Stackfront::UnitOf("RifleMan").spriteName;
    static constexpr const char* FlameThrowerSpawnCode = Stackfront::UnitOf("FlameThrower").spawnCode;
    static constexpr const char* FlameThrowerUnitPrefab = Stackfront::UnitOf("FlameThrower").unitPrefab;
    static constexpr const char* FlameThrowerPreviewPrefab = Stackfront::UnitOf("FlameThrower").previewPrefab;
    static constexpr const char* FlameThrowerCardSprite = Stackfront::UnitOf("FlameThrower").cardSprite;
    // Spelled with a small "t", unlike the four constants above it, but the argument keeps the
    // capital: "FlameThrower" is the key of the row. The sound and projectile constants of this
    // unit use the small "t" as well.
    static constexpr const char* FlamethrowerSpriteName = Stackfront::UnitOf("FlameThrower").spriteName;
    static constexpr const char* MachineSpawnCode = Stackfront::UnitOf("Machine").spawnCode;
    static constexpr const char* MachineUnitPrefab = Stackfront::UnitOf("Machine").unitPrefab;
    static constexpr const char* MachinePreviewPrefab = Stackfront::UnitOf("Machine").previewPrefab;
    static constexpr const char* MachineCardSprite = Stackfront::UnitOf("Machine").cardSprite;
    static constexpr const char* MachineSpriteName = Stackfront::UnitOf("Machine").spriteName;
    static constexpr const char* BazookaSpawnCode = Stackfront::UnitOf("Bazooka").spawnCode;
    static constexpr const char* BazookaUnitPrefab = Stackfront::UnitOf("Bazooka").unitPrefab;
    static constexpr const char* BazookaPreviewPrefab = Stackfront::UnitOf("Bazooka").previewPrefab;
    static constexpr const char* BazookaCardSprite = Stackfront::UnitOf("Bazooka").cardSprite;
    static constexpr const char* BazookaSpriteName = Stackfront::UnitOf("Bazooka").spriteName;
    // Watch the spelling when searching: this block and the projectile constant say "BullsEye",
    // while the shoot sound, the reload sound and the destruction effect say "BullEyes".
    static constexpr const char* BullsEyeSpawnCode = Stackfront::UnitOf("BullsEye").spawnCode;
    static constexpr const char* BullsEyeUnitPrefab = Stackfront::UnitOf("BullsEye").unitPrefab;
    static constexpr const char* BullsEyePreviewPrefab = Stackfront::UnitOf("BullsEye").previewPrefab;
    static constexpr const char* BullsEyeCardSprite = Stackfront::UnitOf("BullsEye").cardSprite;
    static constexpr const char* BullsEyeSpriteName = Stackfront::UnitOf("BullsEye").spriteName;
    // Jeep has a projectile constant below but no attack sound constant, and the same holds for
    // MechanicalDino. Code that needs their clips has to go to the catalogue row.
    static constexpr const char* JeepSpawnCode = Stackfront::UnitOf("Jeep").spawnCode;
    static constexpr const char* JeepUnitPrefab = Stackfront::UnitOf("Jeep").unitPrefab;
    static constexpr const char* JeepPreviewPrefab = Stackfront::UnitOf("Jeep").previewPrefab;
    static constexpr const char* JeepCardSprite = Stackfront::UnitOf("Jeep").cardSprite;
    static constexpr const char* JeepSpriteName = Stackfront::UnitOf("Jeep").spriteName;
    static constexpr const char* TankSpawnCode = Stackfront::UnitOf("Tank").spawnCode;
    static constexpr const char* TankUnitPrefab = Stackfront::UnitOf("Tank").unitPrefab;
    static constexpr const char* TankPreviewPrefab = Stackfront::UnitOf("Tank").previewPrefab;
    static constexpr const char* TankCardSprite = Stackfront::UnitOf("Tank").cardSprite;
    static constexpr const char* TankSpriteName = Stackfront::UnitOf("Tank").spriteName;
    static constexpr const char* HelicopterSpawnCode = Stackfront::UnitOf("Helicopter").spawnCode;
    static constexpr const char* HelicopterUnitPrefab = Stackfront::UnitOf("Helicopter").unitPrefab;
    static constexpr const char* HelicopterPreviewPrefab = Stackfront::UnitOf("Helicopter").previewPrefab;
    static constexpr const char* HelicopterCardSprite = Stackfront::UnitOf("Helicopter").cardSprite;
    static constexpr const char* HelicopterSpriteName = Stackfront::UnitOf("Helicopter").spriteName;
    static constexpr const char* BladeWolfSpawnCode = Stackfront::UnitOf("BladeWolf").spawnCode;
    static constexpr const char* BladeWolfUnitPrefab = Stackfront::UnitOf("BladeWolf").unitPrefab;
    static constexpr const char* BladeWolfPreviewPrefab = Stackfront::UnitOf("BladeWolf").previewPrefab;
    static constexpr const char* BladeWolfCardSprite = Stackfront::UnitOf("BladeWolf").cardSprite;
    static constexpr const char* BladeWolfSpriteName = Stackfront::UnitOf("BladeWolf").spriteName;
    static constexpr const char* MechanicalDinoSpawnCode = Stackfront::UnitOf("MechanicalDino").spawnCode;
    static constexpr const char* MechanicalDinoUnitPrefab = Stackfront::UnitOf("MechanicalDino").unitPrefab;
    static constexpr const char* MechanicalDinoPreviewPrefab = Stackfront::UnitOf("MechanicalDino").previewPrefab;
    static constexpr const char* MechanicalDinoCardSprite = Stackfront::UnitOf("MechanicalDino").cardSprite;
    static constexpr const char* MechanicalDinoSpriteName = Stackfront::UnitOf("MechanicalDino").spriteName;

    // Data tables.
    static constexpr const char* DataUnitTable = "Excel/dataUnit";
    // Tables are named like other resources, by path without extension, so the letter case of
    // "dataBoss" is part of the name to keep.
    static constexpr const char* DataBossTable = "Excel/dataBoss";
    static constexpr const char* DataPriceCharacterTable = "Excel/dataPriceCharacter";

    // Template folders and sprite folders looked up by prefix.
    static constexpr const char* MeleeUnitFolder = "Prefabs/Units/MeleeUnit/";
    // The slash at the end lets a unit's stem be appended directly: this folder plus "RifleMan"
    // gives "Prefabs/Units/AcherUnit/RifleMan". Dropping it would run the two together as
    // "AcherUnitRifleMan".
    static constexpr const char* AcherUnitFolder = "Prefabs/Units/AcherUnit/";
    static constexpr const char* PreviewUnitFolder = "Prefabs/PreviewUnits/";
    // No slash at the end here, unlike the three folders above. Appending a name needs a "/" in
    // between, or "Sprite/CardAvatar" and the name become one word.
    static constexpr const char* CardAvatarFolder = "Sprite/CardAvatar";

    // Sounds.
    static constexpr const char* ThemeSound = "Audio/Theme";
    static constexpr const char* ClickSound = "Audio/Click";
    static constexpr const char* ConfirmSound = "Audio/Confirm";
    static constexpr const char* VictorySound = "Audio/Victory";
    static constexpr const char* LoseSound = "Audio/Lose";
    static constexpr const char* BuyButtonSound = "Audio/BuyButton";
    // This clip and AlienHit are fixed paths, not fields of the unit rows, so giving one unit its
    // own attack clip in the catalogue does not touch them.
    static constexpr const char* ArmyHitSound = "Audio/ArmyHit";
    static constexpr const char* AlienHitSound = "Audio/AlienHit";
    static constexpr const char* UnlockSound = "Audio/Unlock";
    static constexpr const char* ClaimButtonSound = "Audio/ClaimButton";
    static constexpr const char* RewardSound = "Audio/Reward";
    // CoinReward, CoinMove and FlyCoin are three separate clips, and Reward above is a fourth.
    // Replacing one leaves the others as they were.
    static constexpr const char* CoinRewardSound = "Audio/CoinReward";
    static constexpr const char* CoinMoveSound = "Audio/CoinMove";
    static constexpr const char* UpgradeButtonSound = "Audio/UpgradeButton";
    static constexpr const char* FlyCoinSound = "Audio/FlyCoin";
    static constexpr const char* NextComicSound = "Audio/NextComic";
    static constexpr const char* MachineAppearSound = "Audio/MachineAppear";
    static constexpr const char* HoldUnitSound = "Audio/HoldUnit";
    static constexpr const char* DropUnitSound = "Audio/DropUnit";
    // The units' own clips come from their catalogue rows.
    static constexpr const char* XenomorphRexWalkSound = Stackfront::UnitOf("XenomorphRex").extraSound;
    // Named after two units but read from the Dretch row alone. A new attack clip in the Rapter
    // row would not show through this constant.
    static constexpr const char* DretchRapterAttackSound = Stackfront::UnitOf("Dretch").attackSound;
    static constexpr const char* BasiliskAttackSound = Stackfront::UnitOf("Basilisk").attackSound;
    // Only the Tyrant row is read here, although the name also mentions a queen; the AlienQueen
    // row has no say in it.
    static constexpr const char* TyrantQueenAttackSound = Stackfront::UnitOf("Tyrant").attackSound;
    static constexpr const char* SuperTyrantAttackSound = Stackfront::UnitOf("SuperTytant").attackSound;
    // Reads the Dragoon row. The name differs from the unit's, so follow the argument and not the
    // constant when changing a clip.
    static constexpr const char* VenomAttackSound = Stackfront::UnitOf("Dragoon").attackSound;
    // Reads the AlienTerminator row, again under a name that is not the unit's.
    static constexpr const char* PredatorAttackSound = Stackfront::UnitOf("AlienTerminator").attackSound;
    static constexpr const char* RedWarlordAttackSound = Stackfront::UnitOf("RedWarlord").attackSound;
    static constexpr const char* XenomorphRexAttackSound = Stackfront::UnitOf("XenomorphRex").attackSound;
    static constexpr const char* RifleShootSound = Stackfront::UnitOf("RifleMan").attackSound;
    static constexpr const char* FlamethrowerShootSound = Stackfront::UnitOf("FlameThrower").attackSound;
    static constexpr const char* MachineShootSound = Stackfront::UnitOf("Machine").attackSound;
    static constexpr const char* BazookaShootSound = Stackfront::UnitOf("Bazooka").attackSound;
    // The argument needs the "s" of "BullsEye" that the constant's name lacks.
    static constexpr const char* BullEyesShootSound = Stackfront::UnitOf("BullsEye").attackSound;
    static constexpr const char* TankShootSound = Stackfront::UnitOf("Tank").attackSound;
    static constexpr const char* HelicopterShootSound = Stackfront::UnitOf("Helicopter").attackSound;
    static constexpr const char* BladeWolfShootSound = Stackfront::UnitOf("BladeWolf").attackSound;
    // Uses extraSound, the same field that gives XenomorphRex its walk sound. What the field means
    // therefore depends on the unit: code that plays it for units in general cannot take it for a
    // reload sound.
    static constexpr const char* BullEyesReloadSound = Stackfront::UnitOf("BullsEye").extraSound;
    // From here to the end of the sounds the paths are literals again, not tied to a catalogue
    // row, so a rename of the resource has to be repeated here by hand.
    static constexpr const char* FireStrikeSound = "Audio/FireStrike";
    static constexpr const char* StoneSkinSound = "Audio/StoneSkin";
    static constexpr const char* WindrunSound = "Audio/Windrun";
    static constexpr const char* LifeStealSound = "Audio/LifeSteal";
    static constexpr const char* MeteorSound = "Audio/Meteor";
    static constexpr const char* DragonArmorSound = "Audio/DragonArmor";
    static constexpr const char* SnowBoulderSound = "Audio/SnowBoulder";
    static constexpr const char* BashSound = "Audio/Bash";

    // Boss.
    static constexpr const char* PiggyBossPrefab = "Prefabs/Units/Boss/PiggyBoss";
    static constexpr const char* BossHealPanelPrefab = "Prefabs/Units/Boss/BossHealPanel";
    // The three pig materials lie in the boss folder next to the template, not under "Materials/"
    // like the board's materials further down.
    static constexpr const char* BankPigMaterial = "Prefabs/Units/Boss/BankPigMaterial";
    static constexpr const char* ZombiePigMaterial = "Prefabs/Units/Boss/ZombiePigMaterial";
    static constexpr const char* EvilPigMaterial = "Prefabs/Units/Boss/EvilPigMaterial";

    // Projectiles.
    static constexpr const char* RifleBulletPrefab = Stackfront::UnitOf("RifleMan").bulletPrefab;
    // The projectile path follows the unit's row, so editing bulletPrefab there changes this
    // constant without an edit here. The destruction effects below are separate literals and do
    // not follow.
    static constexpr const char* FlamethrowerBulletPrefab = Stackfront::UnitOf("FlameThrower").bulletPrefab;
    static constexpr const char* MachineBulletPrefab = Stackfront::UnitOf("Machine").bulletPrefab;
    static constexpr const char* BazookaBulletPrefab = Stackfront::UnitOf("Bazooka").bulletPrefab;
    static constexpr const char* BullsEyeBulletPrefab = Stackfront::UnitOf("BullsEye").bulletPrefab;
    static constexpr const char* JeepBulletPrefab = Stackfront::UnitOf("Jeep").bulletPrefab;
    static constexpr const char* TankBulletPrefab = Stackfront::UnitOf("Tank").bulletPrefab;
    static constexpr const char* HelicopterBulletPrefab = Stackfront::UnitOf("Helicopter").bulletPrefab;
    static constexpr const char* BladeWolfBulletPrefab = Stackfront::UnitOf("BladeWolf").bulletPrefab;
    static constexpr const char* MechanicalDinoBulletPrefab = Stackfront::UnitOf("MechanicalDino").bulletPrefab;
    // The fake bullets are templates of their own with fixed paths, not catalogue fields. Machine,
    // Jeep and MechanicalDino have one in addition to the projectile above; moving the real
    // template in the catalogue leaves the fake where it is.
    static constexpr const char* FakeMachineBulletPrefab = "Prefabs/FakeBullets/FakeMachineBullet";
    static constexpr const char* FakeJeepBulletPrefab = "Prefabs/FakeBullets/FakeJeepBullet";
    static constexpr const char* FakeMechanicalDinoBulletPrefab = "Prefabs/FakeBullets/FakeMechanicalDinoBullet";

    // Effects.
    static constexpr const char* BazookaBulletDestroyEffect = "Prefabs/Effect/BulletEffect/BazookaBulletDestroy";
    static constexpr const char* HelicopterBulletDestroyEffect = "Prefabs/Effect/BulletEffect/HelicopterBulletDestroy";
    static constexpr const char* TankBulletDestroyEffect = "Prefabs/Effect/BulletEffect/TankBulletDestroy";
    // Constant and path both say "BullEyes" here, so a path built from the spawn code "BullsEye"
    // would not match this resource.
    static constexpr const char* BullEyesBulletDestroyEffect = "Prefabs/Effect/BulletEffect/BullEyesBulletDestroy";
    static constexpr const char* BladeWolfBulletDestroyEffect = "Prefabs/Effect/BulletEffect/BladeWolfBulletDestroy";
    // This effect sits in "NormalAttackEffect", a different folder from the "AttackEffect" one
    // used by the status effects below.
    static constexpr const char* RedWarlordAttackEffect = "Prefabs/Effect/NormalAttackEffect/RedWarlordAttackEffect";
    static constexpr const char* NukeEnergyEffect = "Prefabs/Effect/OtherEffect/NukeEnergy";
    static constexpr const char* MergerUnitEffect = "Prefabs/Effect/OtherEffect/MergerUnit";
    static constexpr const char* MergerSuggestEffect = "Prefabs/Effect/OtherEffect/MergerSuggest";
    static constexpr const char* DeadEffect = "Prefabs/Effect/OtherEffect/DeadEffect";
    // A separate template from DeadEffect above, so a change to one kind of death effect has to be
    // made in the other as well if both are meant.
    static constexpr const char* MeleeDeadEffect = "Prefabs/Effect/OtherEffect/MeleeDeadEffect";
    // The five names with "Start" and the four without it are different templates in the same
    // folder. Taking one for the other still compiles, since both are plain strings.
    static constexpr const char* StartPoisonedEffect = "Prefabs/Effect/AttackEffect/StartPoisoned";
    static constexpr const char* StartFreezeEffect = "Prefabs/Effect/AttackEffect/StartFreeze";
    static constexpr const char* StartStunEffect = "Prefabs/Effect/AttackEffect/StartStun";
    // The only one of the "Start" effects here without a partner: there is no plain "Critical"
    // among the four that follow.
    static constexpr const char* StartCriticalEffect = "Prefabs/Effect/AttackEffect/StartCritical";
    static constexpr const char* StartHealRegenEffect = "Prefabs/Effect/AttackEffect/StartHealRegen";
    static constexpr const char* PoisonedEffect = "Prefabs/Effect/AttackEffect/Poisoned";
    static constexpr const char* FreezeEffect = "Prefabs/Effect/AttackEffect/Freeze";
    static constexpr const char* StunEffect = "Prefabs/Effect/AttackEffect/Stun";
    static constexpr const char* HealRegenEffect = "Prefabs/Effect/AttackEffect/HealRegen";
    static constexpr const char* FireStrikeEffect = "Prefabs/Effect/ActiveSkill/FireStrike";
    static constexpr const char* BurnEffect = "Prefabs/Effect/ActiveSkill/Burn";
    static constexpr const char* MeteorEffect = "Prefabs/Effect/ActiveSkill/Meteor";
    // A second template beside Meteor itself. Both paths are literals, so renaming the stem means
    // editing the two lines.
    static constexpr const char* MeteorDestroyEffect = "Prefabs/Effect/ActiveSkill/MeteorDestroy";
    // The resource is called "IceSpike", not "SnowBoulder" like the constant and its sound.
    // Building the path from the skill's name would miss it.
    static constexpr const char* SnowBoulderEffect = "Prefabs/Effect/ActiveSkill/IceSpike";
    static constexpr const char* StoneSkinEffect = "Prefabs/Effect/ActiveSkill/StoneSkin";
    static constexpr const char* LifeStealEffect = "Prefabs/Effect/ActiveSkill/LifeSteal";
    static constexpr const char* WindrunEffect = "Prefabs/Effect/ActiveSkill/Windrun";
    // Here "Start" comes last, while the status effects above put it first, so one naming rule
    // cannot produce both sets of paths.
    static constexpr const char* WindrunStartEffect = "Prefabs/Effect/ActiveSkill/WindrunStart";
    // Kept in "ModelEffect" and not in "ActiveSkill" with the effects above, so a prefix for skill
    // effects does not reach it.
    static constexpr const char* DragonArmorModel = "Prefabs/ModelEffect/DragonArmor";
    // Lies directly in the effect folder, with no subfolder between.
    static constexpr const char* SoldierPlasticParts = "Prefabs/Effect/SoldierPlasticParts";

    // Materials.
    static constexpr const char* NormalNodeMaterial = "Materials/NodeMaterial/NormalNodeMaterial";
    static constexpr const char* SelectingNodeMaterial = "Materials/NodeMaterial/SelectingNodeMaterial";
    // Not in the "NodeMaterial" subfolder that the two node materials share.
    static constexpr const char* FloorMaterial = "Materials/FloorMaterial";

    // Interface templates.
    static constexpr const char* MeleeCardPrefab = "Prefabs/UIPrefabs/MeleeCard";
    // MeleeCard and AcherCard are two templates, one for each unit line, so a change to the card
    // layout usually concerns both.
    static constexpr const char* AcherCardPrefab = "Prefabs/UIPrefabs/AcherCard";
    static constexpr const char* PreviewPanelPrefab = "Prefabs/UIPrefabs/PreviewPanel";
    static constexpr const char* CardPanelPrefab = "Prefabs/UIPrefabs/CardPanel";
    static constexpr const char* SkillPanelPrefab = "Prefabs/UIPrefabs/SkillPanel";
    static constexpr const char* DungeonPanelPrefab = "Prefabs/UIPrefabs/DungeonPanel";
    // The panel's template, which shares its last word with the sprite sheet
    // "Sprite/UISprite/SettingPanel" below. The folder in front is what tells the two apart.
    static constexpr const char* SettingPanelPrefab = "Prefabs/UIPrefabs/SettingPanel";
    static constexpr const char* ComicPanelPrefab = "Prefabs/UIPrefabs/ComicPanel";
    static constexpr const char* NewSkillNotificationPanelPrefab = "Prefabs/UIPrefabs/NewSkillNotificationPanel";
    static constexpr const char* NewMapNotificationPanelPrefab = "Prefabs/UIPrefabs/NewMapNotificationPanel";
    static constexpr const char* PreviewSkillPrefab = "Prefabs/UIPrefabs/PreviewSkill";
    static constexpr const char* RatePopUpPrefab = "Prefabs/UIPrefabs/RatePopUp";
    // The one interface template here with a subfolder of its own, hence "StoreBag" twice in the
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
    // SettingManager::SpriteSheetPath holds the same text as a literal of its own. If the sheet
    // moves, both have to change, because neither is defined through the other.
    static constexpr const char* SettingPanelSprite = "Sprite/UISprite/SettingPanel";
    // As with CardAvatarFolder, there is no slash at the end, so joining a name to it needs one.
    static constexpr const char* DungeonImageFolder = "Sprite/DungeonImage";
    // Bare sprite names, not paths, in the same map order as mapPrefabs below. The two lists share
    // an index but not a spelling: entry 3 is "BathRoomSprite" against "BathroomMap", and entry 6
    // is "RooftopSprite" against "TerraceMap", so neither can be made from the other. Insert,
    // remove or move a map in both at once, or a map gets its neighbour's picture. The size is
    // fixed at 8: a ninth name does not compile, while a missing one leaves a null pointer at the
    // end.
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
