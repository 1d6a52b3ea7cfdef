#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Sequence.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Sprite;
class Transform;
}  // namespace platform

namespace Stackfront {

// The catalogue of the twenty unit types (lines, line indices, merges, per-type resources) and the
// small helpers every part of the game shares: named child lookup, number and time texts, delayed
// actions. Lookups never throw: a code outside the catalogue gives an empty answer.
class StaticFuction {
public:
    // Unit types in both lines; the board, the bag and the merge counters are sized from these.
    static constexpr std::int32_t characterSll = 20;
    static constexpr std::int32_t unitLineLength = 10;
    static constexpr std::int32_t nodeSlotOfATeam = 15;
    static constexpr std::int32_t storeBagSlotCount = 12;
    static constexpr const char* maxLevelMeleeUnitSpawnCode = "XenomorphRex";
    static constexpr const char* maxLevelAcherUnitSpawnCode = "MechanicalDino";

    // The mergeable types, lowest level first and at equal level melee before archer; auto-merge
    // takes the first pair it finds in this order. The two top types never merge.
    static constexpr std::array<const char*, characterSll - 2> mergerCandidateOrder{
        "Dretch", "RifleMan", "Rapter", "FlameThrower", "Basilisk", "Machine",
        "Tyrant", "Bazooka", "SuperTytant", "BullsEye", "AlienQueen", "Jeep",
        "Dragoon", "Tank", "AlienTerminator", "Helicopter", "RedWarlord", "BladeWolf",
    };

    // Spawn code at a line index; "" outside 0..9.
    static std::string GetMeleeSpawnCodeFollowIndex(std::int32_t meleeIndex);
    static std::string GetAcherSpawnCodeFollowIndex(std::int32_t acherIndex);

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
    static std::int32_t GetAdsSllToGetUnitFromCard(const std::string& spawnCode);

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

    // Below 1000 the number; then whole thousands and "k"; from 1 000 000 whole millions and "m".
    static std::string ChangerNumberToText(std::int32_t number);
    // "mm:ss" below an hour, else "hh:mm:ss", each field at least two digits. Negative counts
    // (a clock that went backwards) read as 0.
    static std::string ConvertFromSecondsToTimeString(std::int32_t seconds);

    // The parent itself, then every descendant (inactive ones too) in depth-first pre-order: the
    // first object whose name is exactly `name`. nullptr when none or no parent.
    static platform::GameObject* FindChild(const platform::Transform* parent, const std::string& name);
    // The same test over the direct children only, in child order.
    static platform::GameObject* FindChildLevel0(const platform::Transform* parent, const std::string& name);

    // Waits `delay` seconds of game time, then runs the action (if any). Start it on a component
    // of the caller's own, so it ends with that component's object.
    static platform::Sequence DelayAction(std::function<void()> action, float delay);

    // True when the current press may act on the board rather than the interface: with fingers on
    // the screen, exactly one, and not over an interface element; with a mouse, the pointer not
    // over one. (Without a touch the run is taken to be a desktop one.)
    static bool IsClickOverUI();
    // A button's press feedback: scale to 0.7 in 0.05 s, then back to 1 in 0.06 s (sine ease-in
    // both ways). Nothing happens while the transform is already tweening.
    static void SpringsButton(platform::Transform* transform);
    // Whether a button can act, and looks it: interactable, and the whole button (its face, icon,
    // caption and badges) at full strength; otherwise not interactable and faded to
    // `cannotActAlpha` through a canvas group on the button's object, added when first needed.
    static constexpr float cannotActAlpha = 0.45f;
    static void SetButtonCanAct(platform::Button* button, bool canAct);
    // Whether the button both takes taps and looks like it: interactable and not faded by a canvas
    // group of its own (the state SetButtonCanAct sets).
    static bool ButtonLooksAble(const platform::Button* button);
    // One turn about the local z axis every `secondsPerTurn` seconds, linear, for ever, from the
    // current angle (the rays of a light burst). The tween belongs to the transform, so killing
    // the transform's tweens stops it.
    static void TurnAboutZForever(platform::Transform* transform, float secondsPerTurn);
    // Sets the image's alpha, keeping its red, green and blue.
    static void SetFadeImage(platform::Image* image, float alpha);
    // A new image covering the parent (anchors stretched to its corners), as its last child.
    static platform::Image* CreateaImageFullScreen(platform::Transform* parent);
    // The first sprite whose name is exactly `name`, or nullptr.
    static std::shared_ptr<platform::Sprite> GetSpriteFromArray(const std::vector<std::shared_ptr<platform::Sprite>>& sprites,
                                                                const std::string& name);
};

}  // namespace Stackfront
