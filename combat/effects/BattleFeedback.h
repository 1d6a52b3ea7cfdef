#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

namespace platform {
class Camera;
class GameObject;
class RectTransform;
class Text;
}  // namespace platform

namespace Stackfront {

// What a hit looks like to the player beyond the health bar: a number floating up from the unit
// hit (larger for a critical hit; in the raid the coins the hit earned) and a light shake of the
// camera for the heaviest blows. It sits next to the effect pools, which create it.
//
// Numbers are a fixed pool of labels on one screen-space canvas drawn under the interface: all of
// them are one draw (they share the glyph atlas), and a long battle never makes more than
// `capacity` of them; when all are in the air the oldest one is taken. Everything follows game
// time, so numbers and shakes pause and speed up with the battle. Nothing here draws from the
// game's random generator: feedback never changes how a battle goes.
class BattleFeedback : public platform::Component {
public:
    enum class NumberKind { Damage, Critical, Coins };

    static constexpr int capacity = 24;
    static constexpr float numberLifetime = 0.8f;   // seconds from pop to gone
    static constexpr float numberHeight = 0.55f;    // above the unit's centre at the start
    static constexpr float numberRise = 0.8f;       // world units it floats up over its life
    static constexpr int numberFontSize = 40;       // on a 1920-pixel-high screen
    static constexpr int criticalFontSize = 60;
    static constexpr int coinsFontSize = 46;
    // A single hit taking at least this share of the unit's full health shakes the camera.
    static constexpr float heavyHitShare = 0.25f;
    static constexpr float shakeTime = 0.3f;        // seconds
    static constexpr float shakeAmplitude = 0.09f;  // world units at the start, fading to none

    // A number of `amount` above `at` (a world point), unless the player hid damage numbers.
    void ShowNumber(platform::Vector3 at, std::int32_t amount, NumberKind kind);
    // Starts (or restarts) a light camera shake of strength 0..1, unless reduce motion is on.
    void Shake(float strength);
    // The hit of `taken` on a unit of `maxHeal` full health shakes when it is one of the heaviest.
    static bool IsHeavyHit(std::int32_t taken, std::int32_t maxHeal);

    // ---- what the battle shows now (tests, runner) ----
    // Labels made so far (the pool's size).
    int PoolSize() const { return static_cast<int>(numbers_.size()); }
    // Numbers in the air.
    int ShownNumbers() const;
    // Texts of the numbers in the air, oldest first, with their font sizes.
    std::vector<std::pair<std::string, int>> ShownTexts() const;
    bool Shaking() const { return shakeLeft_ > 0; }
    // Numbers shown since the start (every one, taken labels included).
    int NumbersSpawned() const { return spawned_; }

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Number {
        platform::Ref<platform::GameObject> object;
        platform::Text* text = nullptr;
        platform::RectTransform* rect = nullptr;
        platform::Vector3 world;
        float age = 0;
        int fontSize = numberFontSize;
        bool flying = false;
        int order = 0;  // when it was spawned, to find the oldest
    };
    Number* FreeNumber();
    bool EnsureCanvas();
    void PlaceNumbers();
    void ShakeCamera();
    void RestoreCamera();

    platform::Ref<platform::GameObject> canvas_;
    std::vector<Number> numbers_;
    int spawned_ = 0;
    float shakeLeft_ = 0;
    float shakeStrength_ = 0;
    float shakeClock_ = 0;
    platform::Ref<platform::Camera> shakenCamera_;
    platform::Vector3 shakeOffset_{};
};

}  // namespace Stackfront
