/*
 * Keeps the settings in static flags that can be read without touching the store, and runs the
 * panel on which the player changes them. UpdateStatus fills the flags from SaveManager and
 * arranges to be called again after the first-time set-up. Each panel button is described by a
 * Toggle, a table entry that ties together its stored value, flag, button and two sprites. Awake
 * binds the buttons and shows the stored state; a click then goes through Flip, which updates
 * store, flag and picture together.
 */
#include "foundation/SettingManager.h"

#include <vector>

#include "foundation/AudioManager.h"
#include "foundation/SaveManager.h"
#include "foundation/StaticFuction.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace Stackfront {

using platform::Button;
using platform::Log;
using platform::Ref;
using platform::Sprite;

STACKFRONT_REGISTER_COMPONENT(SettingManager, platform::Component) {}

// These values hold only until the first UpdateStatus; before that the four switches read as off
// whatever the store says.
bool SettingManager::soundStatus = false;
bool SettingManager::volumeStatus = false;
bool SettingManager::vibrateStatus = false;
bool SettingManager::graphicStatus = false;
// The stored key means "hidden" while this flag means "shown", so it starts as true.
bool SettingManager::damageNumberStatus = true;
bool SettingManager::reduceMotionStatus = false;
std::int32_t SettingManager::battleSpeed = 1;
std::function<void()> SettingManager::onPanelClosed;

// The getter, setter and flag are shared by the whole class, while the button and sprites are
// pointers to members, resolved with this->* on the panel in use. That lets one constant table
// entry serve any panel instance.
const SettingManager::Toggle SettingManager::kSound{&SaveManager::GetSoundSetting,     &SaveManager::SetSoundSetting,
                                                    &SettingManager::soundStatus,      &SettingManager::soundButton,
                                                    &SettingManager::soundOnSprite,    &SettingManager::soundOffSprite,
                                                    "Sound"};
const SettingManager::Toggle SettingManager::kVolume{&SaveManager::GetVolumeSetting,   &SaveManager::SetVolumeSetting,
                                                     &SettingManager::volumeStatus,    &SettingManager::volumeButton,
                                                     &SettingManager::volumeOnSprite,  &SettingManager::volumeOffSprite,
                                                     "Volume"};
const SettingManager::Toggle SettingManager::kVibrate{&SaveManager::GetVibrateSetting, &SaveManager::SetVibrateSetting,
                                                      &SettingManager::vibrateStatus,  &SettingManager::vibrateButton,
                                                      &SettingManager::vibrateOnSprite, &SettingManager::vibrateOffSprite,
                                                      "Vibrate"};
const SettingManager::Toggle SettingManager::kGraphic{&SaveManager::GetGraphicSetting, &SaveManager::SetGraphicSetting,
                                                      &SettingManager::graphicStatus,  &SettingManager::graphicButton,
                                                      &SettingManager::graphicOnSprite, &SettingManager::graphicOffSprite,
                                                      "Graphic"};

// Can be called repeatedly: it recomputes every flag, and takes the hook only when it is empty, so
// a handler set elsewhere stays in place.
void SettingManager::UpdateStatus() {
    soundStatus = SaveManager::GetSoundSetting() == 1;
    volumeStatus = SaveManager::GetVolumeSetting() == 1;
    vibrateStatus = SaveManager::GetVibrateSetting() == 1;
    graphicStatus = SaveManager::GetGraphicSetting() == 1;
    // Tests for "not 1", so any value other than 1 leaves the numbers visible.
    damageNumberStatus = SaveManager::GetHideDamageNumbersSetting() != 1;
    reduceMotionStatus = SaveManager::GetReduceMotionSetting() == 1;
    // Only an exact 2 doubles the speed; a stored 0 or 3 both give 1, so the result is always 1 or
    // 2.
    battleSpeed = SaveManager::GetBattleSpeedSetting() == 2 ? 2 : 1;
    // The loading scene reads the settings before the first-start set-up has stored the defaults;
    // without a second read a fresh install would play its first session in silence.
    if (!SaveManager::onSettingsReset) SaveManager::onSettingsReset = [] { UpdateStatus(); };
}

// A missing child and a child without a Button end the same way, with one error line and an empty
// reference. Callers must test the result before using it.
Ref<Button> SettingManager::FindButton(const char* childName) {
    platform::GameObject* child = StaticFuction::FindChild(transform(), childName);
    Button* button = child ? child->GetComponent<Button>() : nullptr;
    if (!button) Log::Error(std::string("SettingManager: the settings panel has no button \"") + childName + "\"");
    return Ref<Button>(button);
}

void SettingManager::LoadSprites() {
    std::vector<std::shared_ptr<Sprite>> sheet = platform::Resources::LoadAll<Sprite>(SpriteSheetPath);
    // A missing sprite is logged and left null, which ShowState accepts, so incomplete art does
    // not stop the panel from opening.
    auto pick = [&](const char* name) {
        auto s = StaticFuction::GetSpriteFromArray(sheet, name);
        if (!s) Log::Error(std::string("SettingManager: sprite \"") + name + "\" is missing from " + SpriteSheetPath);
        return s;
    };
    soundOnSprite = pick("SoundOn");
    soundOffSprite = pick("SoundOff");
    volumeOnSprite = pick("VolumeOn");
    volumeOffSprite = pick("VolumeOff");
    vibrateOnSprite = pick("VibrateOn");
    vibrateOffSprite = pick("VibrateOff");
    graphicOnSprite = pick("GraphicOn");
    graphicOffSprite = pick("GraphicOff");
}

void SettingManager::Awake() {
    // The click handlers capture this reference and test it on each call, so a click does nothing
    // once it has become empty.
    Ref<SettingManager> self(this);
    closeButton = FindButton("CloseButton");
    if (closeButton) closeButton->onClick.AddListener([self] {
        if (self) self->OnButtonClose();
    });
    // Has to run before the loop below, because ShowState picks from these sprites.
    LoadSprites();

    // The handler is listed separately from the toggle because the sound button does more than
    // flip its value.
    struct Binding {
        const Toggle* toggle;
        const char* child;
        void (SettingManager::*handler)();
    };
    const Binding bindings[] = {
        {&kSound, "SoundButton", &SettingManager::OnButtonSound},
        {&kVolume, "VolumeButton", &SettingManager::OnButtonVolume},
        {&kVibrate, "VibrateButton", &SettingManager::OnButtonVibrate},
        {&kGraphic, "GraphicButton", &SettingManager::OnButtonGraphic},
    };
    for (const Binding& b : bindings) {
        // A reference to the panel's own member, so the button found here is the one ShowState and
        // later clicks will use.
        Ref<Button>& button = this->*(b.toggle->button);
        button = FindButton(b.child);
        // The handler is copied into the listener, since the bindings array is gone when Awake
        // returns.
        if (button) button->onClick.AddListener([self, handler = b.handler] {
            if (self) (self.get()->*handler)();
        });
        // The panel shows any non-zero stored value as on, even where the flag reads it as off.
        ShowState(*b.toggle, b.toggle->get() != 0);
    }
}

// Changes only the picture, not the store or flag. A missing button returns quietly, as FindButton
// has already logged it.
void SettingManager::ShowState(const Toggle& t, bool on) {
    Button* button = (this->*(t.button)).get();
    if (!button) return;
    platform::Image* image = button->GetComponent<platform::Image>();
    if (!image) {
        Log::Error(std::string("SettingManager: the ") + t.name + " button has no image to show its state");
        return;
    }
    const std::shared_ptr<Sprite>& sprite = on ? this->*(t.onSprite) : this->*(t.offSprite);
    // A sprite the art does not have yet leaves the button as it is (its absence was logged).
    if (sprite) image->sprite = sprite;
}

bool SettingManager::Flip(const Toggle& t) {
    Directory().audio().PlayClick();
    // Follows what the panel shows, not the flag: a stored 5 appears as on, so the click turns it
    // off and stores 0. After a flip the value is 0 or 1, which panel and flag read alike.
    bool on = t.get() == 0;
    t.set(on ? 1 : 0);
    *t.flag = on;
    ShowState(t, on);
    return on;
}

// Flip comes first, so soundStatus already has its new value when the music is started or stopped.
void SettingManager::OnButtonSound() {
    bool on = Flip(kSound);
    if (on) Directory().audio().PlayThemeMusic();
    else Directory().audio().StopThemeMusic();
}

void SettingManager::OnButtonVolume() { Flip(kVolume); }
void SettingManager::OnButtonVibrate() { Flip(kVibrate); }
void SettingManager::OnButtonGraphic() { Flip(kGraphic); }

// The callback runs while the panel still exists, and the destruction is requested last because it
// takes this component with it. Without an engine the panel is not destroyed.
void SettingManager::OnButtonClose() {
    Directory().audio().PlayClick();
    if (onPanelClosed) onPanelClosed();
    if (platform::Engine* engine = engineState().engine) engine->Destroy(gameObject());
}

}  // namespace Stackfront
