#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class Button;
class GameObject;
class Sprite;
class Text;
}  // namespace platform

namespace Stackfront {

// The player settings as flags every part of the game reads (music, sound effects, vibration,
// extra particle effects, damage numbers, reduced motion, battle speed), and the settings panel
// that toggles them and exports and imports the save. The flags are read from the preference store
// once when the game starts and then follow the toggles.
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
    platform::Ref<platform::Button> damageNumberButton, reduceMotionButton;
    platform::Ref<platform::Button> exportSaveButton, importSaveButton, confirmImportButton, cancelImportButton;
    platform::Ref<platform::GameObject> saveButtons, importConfirm;  // the confirm step replaces the two buttons
    platform::Ref<platform::Text> saveMessageText, versionText;
    std::shared_ptr<platform::Sprite> soundOnSprite, soundOffSprite, volumeOnSprite, volumeOffSprite;
    std::shared_ptr<platform::Sprite> vibrateOnSprite, vibrateOffSprite, graphicOnSprite, graphicOffSprite;
    std::shared_ptr<platform::Sprite> damageNumberOnSprite, damageNumberOffSprite, reduceMotionOnSprite, reduceMotionOffSprite;

    static constexpr const char* SpriteSheetPath = "Sprite/UISprite/SettingPanel";

    void Awake() override;

    void OnButtonSound();
    void OnButtonVolume();
    void OnButtonVibrate();
    void OnButtonGraphic();
    void OnButtonDamageNumber();
    void OnButtonReduceMotion();
    void OnButtonClose();

    // Save backup: export writes a file (the desktop: the backup folder; the browser: a download)
    // and says where; import shows what the chosen file holds and waits for confirm or cancel.
    void OnButtonExportSave();
    void OnButtonImportSave();
    void OnButtonConfirmImport();
    void OnButtonCancelImport();
    // Shows what `text` holds and asks for the player's word, or says why it cannot be imported;
    // `name` is the file's name for the message.
    void OfferImport(const std::string& text, const std::string& name);
    bool importPending() const { return !pendingImport_.empty(); }

private:
    struct Toggle {
        std::int32_t (*get)();
        void (*set)(std::int32_t);
        bool* flag;
        platform::Ref<platform::Button> SettingManager::*button;
        std::shared_ptr<platform::Sprite> SettingManager::*onSprite;
        std::shared_ptr<platform::Sprite> SettingManager::*offSprite;
        const char* name;
        // The stored key names the opposite ("hide damage numbers"): on = stored value is not 1.
        bool inverted = false;
    };
    static const Toggle kSound, kVolume, kVibrate, kGraphic, kDamageNumber, kReduceMotion;

    // Flips one setting; returns the new state.
    bool Flip(const Toggle& t);
    void ShowState(const Toggle& t, bool on);
    bool ShownOn(const Toggle& t) const;
    platform::Ref<platform::Button> FindButton(const char* childName);
    void LoadSprites();
    void BindSaveBackup();
    void ShowMessage(const std::string& text, bool problem);
    void ShowConfirmStep(bool shown);

    std::string pendingImport_;  // the text of the file waiting for the player's word
};

}  // namespace Stackfront
