#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Sequence.h"

namespace platform {
class GameObject;
class Image;
class Sprite;
class Transform;
}  // namespace platform

namespace Stackfront {

// The small helpers every part of the game shares: named child lookup, number and time texts,
// delayed actions, button feedback. The unit catalogue lives in UnitCatalogue; the three lookups
// below keep their long-standing names and read it.
class StaticFuction {
public:
    // Board and bag sizes.
    static constexpr std::int32_t nodeSlotOfATeam = 15;
    static constexpr std::int32_t storeBagSlotCount = 12;

    // Spawn code at a line index; "" outside 0..9.
    static std::string GetMeleeSpawnCodeFollowIndex(std::int32_t meleeIndex);
    static std::string GetAcherSpawnCodeFollowIndex(std::int32_t acherIndex);
    // Rewarded advertisements a card asks for; 0 for unknown codes.
    static std::int32_t GetAdsSllToGetUnitFromCard(const std::string& spawnCode);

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
