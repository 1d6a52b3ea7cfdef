#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class Button;
class GameObject;
class Text;
}  // namespace platform

namespace Stackfront {

class UnitManager;

// The battle's own options on the battle screen: the speed toggle ("BattleSpeedButton", x1 / x2)
// and the pause button ("PauseButton") with its panel ("PausePanel": "ResumeButton",
// "PauseSettingsButton"). Both controls show only while a battle runs.
//
// Speed: at x2 the engine runs two whole game frames per real frame (Time::SetGameSpeed), each of
// the usual length with fixed steps of the usual size, so a battle is the same battle, sooner. The
// choice is the player's setting (SettingManager::battleSpeed, stored under "settingBattleSpeed");
// it applies only while the board's battle runs and not paused. Everything else (set-up, reward
// panels, adverts) runs at x1: the speed is set back to 1 as soon as the battle is no longer
// running, whatever ended it, and when this component goes.
//
// Pause: the panel holds game time (Time::Hold under kPauseHold): units, projectiles, statuses,
// skill cool-downs and battle timers stand still, and skill buttons refuse casts while game time is
// held. The hold composes with an advert's hold, in any order. Resume releases it; the battle goes
// on exactly where it stopped. Losing the application's focus during a battle pauses it; the back
// key during a battle opens the panel (and, through the back key's list of pop-ups, closes it).
class BattleOptions : public platform::Component {
public:
    static constexpr const char* kPauseHold = "battlePause";
    static constexpr const char* settingPanelPrefabPath = "Prefabs/UIPrefabs/SettingPanel";

    platform::Ref<platform::Button> speedButton, pauseButton, resumeButton, settingsButton;
    platform::Ref<platform::Text> speedLabel;
    platform::Ref<platform::GameObject> pausePanel;
    // The settings panel opened from the pause panel; resuming closes it with the pause panel.
    platform::Ref<platform::GameObject> settingsPanel;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focus) override;

    // A battle is running on the board (the only time the options apply).
    bool InBattle() const;
    bool IsPaused() const;
    // The engine's game speed the options want now: the setting while a battle runs unpaused, else 1.
    std::int32_t WantedSpeed() const;

    void OnButtonSpeed();  // flips x1 / x2 and stores it
    void OnButtonPause();
    void OnButtonResume();
    void OnButtonSettings();  // the settings panel above the pause panel
    // Opens the pause panel during a battle; false (nothing done) outside one or when paused.
    bool Pause();
    // Closes the pause panel and lets game time run; false when not paused.
    bool Resume();
    // The back key found no pop-up to close: during a battle it pauses. True when it did.
    bool OnBackKey();

    static const char* SpeedText(std::int32_t speed) { return speed == 2 ? "x2" : "x1"; }

private:
    UnitManager* Board() const;
    void Apply();
    void ShowControls(bool shown);
    platform::Ref<platform::Button> FindButton(const char* name);
};

}  // namespace Stackfront
