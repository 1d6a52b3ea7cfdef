#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class Button;
class Sprite;
}  // namespace platform

namespace Stackfront {

// The four player settings as flags every part of the game reads (music, sound effects,
// vibration, extra particle effects), and the settings panel that toggles them. The flags are read
// from the preference store once when the game starts and then follow the toggles.
class SettingManager : public platform::Component {
public:
    static bool soundStatus;    // theme music
    static bool volumeStatus;   // sound effects (skill sounds excepted)
    static bool vibrateStatus;
    static bool graphicStatus;  // hit, death and projectile-destruction effects
    static bool damageNumberStatus;  // floating damage numbers in battle (on unless hidden)
    static bool reduceMotionStatus;  // no screen shake, no spinning light rays
    static std::int32_t battleSpeed;  // 1 or 2: how fast game time runs in a battle

    // Each flag is on exactly when its stored value is 1. Also re-reads them after the first-start
    // set-up has written the defaults, so a fresh install starts with music and effects on.
    static void UpdateStatus();

    // Run when the panel closes; the HUD sets it to restart its merge suggestion.
    static std::function<void()> onPanelClosed;

    // The panel, found by child name when it is created.
    platform::Ref<platform::Button> closeButton, soundButton, volumeButton, vibrateButton, graphicButton;
    std::shared_ptr<platform::Sprite> soundOnSprite, soundOffSprite, volumeOnSprite, volumeOffSprite;
    std::shared_ptr<platform::Sprite> vibrateOnSprite, vibrateOffSprite, graphicOnSprite, graphicOffSprite;

    static constexpr const char* SpriteSheetPath = "Sprite/UISprite/SettingPanel";

    void Awake() override;

    void OnButtonSound();
    void OnButtonVolume();
    void OnButtonVibrate();
    void OnButtonGraphic();
    void OnButtonClose();

private:
    struct Toggle {
        std::int32_t (*get)();
        void (*set)(std::int32_t);
        bool* flag;
        platform::Ref<platform::Button> SettingManager::*button;
        std::shared_ptr<platform::Sprite> SettingManager::*onSprite;
        std::shared_ptr<platform::Sprite> SettingManager::*offSprite;
        const char* name;
    };
    static const Toggle kSound, kVolume, kVibrate, kGraphic;

    // Flips one setting; returns the new state.
    bool Flip(const Toggle& t);
    void ShowState(const Toggle& t, bool on);
    platform::Ref<platform::Button> FindButton(const char* childName);
    void LoadSprites();
};

}  // namespace Stackfront
