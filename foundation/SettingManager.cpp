#include "foundation/SettingManager.h"

#include <vector>

#include "foundation/AudioManager.h"
#include "foundation/GameInfo.h"
#include "foundation/SaveBackup.h"
#include "foundation/SaveManager.h"
#include "foundation/StartUp.h"
#include "foundation/StaticFuction.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace Stackfront {

using platform::Button;
using platform::Log;
using platform::Ref;
using platform::Sprite;

STACKFRONT_REGISTER_COMPONENT(SettingManager, platform::Component) {}

bool SettingManager::soundStatus = false;
bool SettingManager::volumeStatus = false;
bool SettingManager::vibrateStatus = false;
bool SettingManager::graphicStatus = false;
bool SettingManager::damageNumberStatus = true;
bool SettingManager::reduceMotionStatus = false;
std::int32_t SettingManager::battleSpeed = 1;
std::function<void()> SettingManager::onPanelClosed;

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
const SettingManager::Toggle SettingManager::kDamageNumber{
    &SaveManager::GetHideDamageNumbersSetting, &SaveManager::SetHideDamageNumbersSetting,
    &SettingManager::damageNumberStatus,       &SettingManager::damageNumberButton,
    &SettingManager::damageNumberOnSprite,     &SettingManager::damageNumberOffSprite,
    "DamageNumber",                            true};
const SettingManager::Toggle SettingManager::kReduceMotion{
    &SaveManager::GetReduceMotionSetting, &SaveManager::SetReduceMotionSetting, &SettingManager::reduceMotionStatus,
    &SettingManager::reduceMotionButton,  &SettingManager::reduceMotionOnSprite, &SettingManager::reduceMotionOffSprite,
    "ReduceMotion"};

namespace {
// Message colours on the panel's cream: dark brown for news, dark red for a problem (both above
// 7:1 against the cream).
const platform::Color kInk = platform::Color::Hex(0x5A3B1E);
const platform::Color kProblem = platform::Color::Hex(0x9B1C1C);
}  // namespace

void SettingManager::UpdateStatus() {
    soundStatus = SaveManager::GetSoundSetting() == 1;
    volumeStatus = SaveManager::GetVolumeSetting() == 1;
    vibrateStatus = SaveManager::GetVibrateSetting() == 1;
    graphicStatus = SaveManager::GetGraphicSetting() == 1;
    damageNumberStatus = SaveManager::GetHideDamageNumbersSetting() != 1;
    reduceMotionStatus = SaveManager::GetReduceMotionSetting() == 1;
    battleSpeed = SaveManager::GetBattleSpeedSetting() == 2 ? 2 : 1;
    // The loading scene reads the settings before the first-start set-up has stored the defaults;
    // without a second read a fresh install would play its first session in silence.
    if (!SaveManager::onSettingsReset) SaveManager::onSettingsReset = [] { UpdateStatus(); };
    // An imported save replaces everything the play scene holds in memory (the board's units, the
    // coin label): the game starts again from the store, as after the loading screen.
    if (!SaveBackup::onImported) SaveBackup::onImported = [] {
        if (platform::Engine* engine = platform::Engine::CurrentOrNull()) StartUp::OpenPlayScene(*engine);
    };
}

Ref<Button> SettingManager::FindButton(const char* childName) {
    platform::GameObject* child = StaticFuction::FindChild(transform(), childName);
    Button* button = child ? child->GetComponent<Button>() : nullptr;
    if (!button) Log::Error(std::string("SettingManager: the settings panel has no button \"") + childName + "\"");
    return Ref<Button>(button);
}

void SettingManager::LoadSprites() {
    std::vector<std::shared_ptr<Sprite>> sheet = platform::Resources::LoadAll<Sprite>(SpriteSheetPath);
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
    damageNumberOnSprite = pick("DamageNumberOn");
    damageNumberOffSprite = pick("DamageNumberOff");
    reduceMotionOnSprite = pick("ReduceMotionOn");
    reduceMotionOffSprite = pick("ReduceMotionOff");
}

void SettingManager::Awake() {
    Ref<SettingManager> self(this);
    closeButton = FindButton("CloseButton");
    if (closeButton) closeButton->onClick.AddListener([self] {
        if (self) self->OnButtonClose();
    });
    LoadSprites();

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
        {&kDamageNumber, "DamageNumberButton", &SettingManager::OnButtonDamageNumber},
        {&kReduceMotion, "ReduceMotionButton", &SettingManager::OnButtonReduceMotion},
    };
    for (const Binding& b : bindings) {
        Ref<Button>& button = this->*(b.toggle->button);
        button = FindButton(b.child);
        if (button) button->onClick.AddListener([self, handler = b.handler] {
            if (self) (self.get()->*handler)();
        });
        ShowState(*b.toggle, ShownOn(*b.toggle));
    }
    BindSaveBackup();
}

bool SettingManager::ShownOn(const Toggle& t) const {
    // The panel shows any non-zero stored value as on, even where the flag reads it as off; a key
    // that names the opposite is on unless it holds 1, exactly as its flag.
    return t.inverted ? t.get() != 1 : t.get() != 0;
}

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
    bool on = !ShownOn(t);
    if (t.inverted) t.set(on ? 0 : 1);
    else t.set(on ? 1 : 0);
    *t.flag = on;
    ShowState(t, on);
    return on;
}

void SettingManager::OnButtonSound() {
    bool on = Flip(kSound);
    if (on) Directory().audio().PlayThemeMusic();
    else Directory().audio().StopThemeMusic();
}

void SettingManager::OnButtonVolume() { Flip(kVolume); }
void SettingManager::OnButtonVibrate() { Flip(kVibrate); }
void SettingManager::OnButtonGraphic() { Flip(kGraphic); }
void SettingManager::OnButtonDamageNumber() { Flip(kDamageNumber); }
void SettingManager::OnButtonReduceMotion() { Flip(kReduceMotion); }

// ---- save backup -----------------------------------------------------------------------------

void SettingManager::BindSaveBackup() {
    Ref<SettingManager> self(this);
    auto bind = [&](Ref<Button>& button, const char* child, void (SettingManager::*handler)()) {
        button = FindButton(child);
        if (button) button->onClick.AddListener([self, handler] {
            if (self) (self.get()->*handler)();
        });
    };
    bind(exportSaveButton, "ExportSaveButton", &SettingManager::OnButtonExportSave);
    bind(importSaveButton, "ImportSaveButton", &SettingManager::OnButtonImportSave);
    bind(confirmImportButton, "ConfirmImportButton", &SettingManager::OnButtonConfirmImport);
    bind(cancelImportButton, "CancelImportButton", &SettingManager::OnButtonCancelImport);
    auto text = [&](const char* child) {
        platform::GameObject* g = StaticFuction::FindChild(transform(), child);
        platform::Text* t = g ? g->GetComponent<platform::Text>() : nullptr;
        if (!t) Log::Error(std::string("SettingManager: the settings panel has no text \"") + child + "\"");
        return Ref<platform::Text>(t);
    };
    saveMessageText = text("SaveMessageText");
    versionText = text("VersionText");
    saveButtons = Ref<platform::GameObject>(StaticFuction::FindChild(transform(), "SaveButtons"));
    importConfirm = Ref<platform::GameObject>(StaticFuction::FindChild(transform(), "ImportConfirm"));
    if (versionText) versionText->text = std::string("Version ") + GameVersion();
    ShowMessage("", false);
    ShowConfirmStep(false);
}

void SettingManager::ShowMessage(const std::string& text, bool problem) {
    platform::Text* label = saveMessageText.get();
    if (!label) {
        if (!text.empty()) Log::Info("SettingManager: " + text);
        return;
    }
    label->text = text;
    label->color = problem ? kProblem : kInk;
    // A long path or reason gets a smaller size rather than running past the panel's edge.
    const platform::RectTransform* rect = label->gameObject()->rectTransform();
    const float width = rect ? rect->sizeDelta().x : 0;
    for (label->fontSize = 34; width > 0 && label->fontSize > 20 && label->preferredWidth() > width; --label->fontSize) {
    }
}

void SettingManager::ShowConfirmStep(bool shown) {
    if (saveButtons) saveButtons->SetActive(!shown);
    if (importConfirm) importConfirm->SetActive(shown);
    if (!shown) pendingImport_.clear();
}

void SettingManager::OnButtonExportSave() {
    Directory().audio().PlayClick();
    ShowConfirmStep(false);
    std::string error;
    if (SaveBackup::exportSink) {
        std::optional<std::string> text = SaveBackup::Export(&error);
        std::optional<std::string> shown;
        if (text) shown = SaveBackup::exportSink(*text, SaveBackup::FileNameFor(platform::Clock::Now().ToIso()), &error);
        if (shown) ShowMessage(*shown, false);
        else ShowMessage("Export failed: " + error, true);
        return;
    }
    std::optional<std::string> path = SaveBackup::ExportToFolder(SaveBackup::Folder(), &error);
    if (!path) {
        Log::Error("SettingManager: export failed: " + error);
        ShowMessage("Export failed: " + error, true);
        return;
    }
    const std::size_t slash = path->rfind('/');
    ShowMessage("Saved to\n" + path->substr(0, slash + 1) + "\n" + path->substr(slash + 1), false);
}

void SettingManager::OnButtonImportSave() {
    Directory().audio().PlayClick();
    ShowConfirmStep(false);
    if (SaveBackup::importSource) {
        // The browser's file picker answers later, maybe after the panel has closed.
        Ref<SettingManager> self(this);
        ShowMessage("Choose a save file...", false);
        SaveBackup::importSource([self](const std::string& text) {
            if (self) self->OfferImport(text, "the chosen file");
        });
        return;
    }
    std::string path, error;
    std::optional<std::string> text = SaveBackup::ReadImportCandidate(&path, &error);
    if (!text) {
        ShowMessage("Cannot import: " + error, true);
        return;
    }
    OfferImport(*text, path.substr(path.rfind('/') + 1));
}

void SettingManager::OfferImport(const std::string& text, const std::string& name) {
    const SaveBackup::Inspection inspection = SaveBackup::Inspect(text);
    if (!inspection.ok) {
        Log::Error("SettingManager: " + name + " cannot be imported: " + inspection.error);
        ShowMessage("Cannot import " + name + ":\n" + inspection.error + ".\nNothing was changed.", true);
        return;
    }
    ShowConfirmStep(true);
    pendingImport_ = text;
    ShowMessage(name + " holds\n" + SaveBackup::Describe(inspection.contents) + ".\nReplace your progress with it?", false);
}

void SettingManager::OnButtonConfirmImport() {
    Directory().audio().PlayClick();
    if (pendingImport_.empty()) return;
    const std::string text = pendingImport_;
    ShowConfirmStep(false);
    std::string error;
    // On success the game starts again from the new store, and this panel goes with the scene.
    if (SaveBackup::Import(text, &error)) ShowMessage("Save imported.", false);
    else ShowMessage("Import failed: " + error + ".", true);
}

void SettingManager::OnButtonCancelImport() {
    Directory().audio().PlayClick();
    ShowConfirmStep(false);
    ShowMessage("Import cancelled. Nothing was changed.", false);
}

void SettingManager::OnButtonClose() {
    Directory().audio().PlayClick();
    if (onPanelClosed) onPanelClosed();
    if (platform::Engine* engine = engineState().engine) engine->Destroy(gameObject());
}

}  // namespace Stackfront
