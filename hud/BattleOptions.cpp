/*
 * Keeps battle speed and pause in line with the board by checking them again every frame. Update
 * runs Apply, which reads the board's phase, the saved speed and the pause hold, then sets the
 * controls and the engine's speed. The paused state has no member of its own: it is the hold in
 * Time, which Pause takes and Resume releases. Start binds the buttons to handlers that change the
 * setting or the hold, and a button or panel it fails to find is skipped afterwards.
 */
#include "hud/BattleOptions.h"

#include <string>

#include "board/UnitManager.h"
#include "foundation/AudioManager.h"
#include "foundation/SaveManager.h"
#include "foundation/SettingManager.h"
#include "foundation/StaticFuction.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/SceneDirectory.h"

namespace Stackfront {

STACKFRONT_REGISTER_COMPONENT(BattleOptions, platform::Component) {}

namespace {

using platform::Log;
using platform::Time;

void Click() { Directory().audio().PlayClick(); }

}  // namespace

UnitManager* BattleOptions::Board() const { return Directory().unitManager.get(); }

// A missing child and a child without a Button end the same way: one error line and an empty ref,
// which the caller has to test.
platform::Ref<platform::Button> BattleOptions::FindButton(const char* name) {
    platform::GameObject* g = StaticFuction::FindChild(transform(), name);
    platform::Button* b = g ? g->GetComponent<platform::Button>() : nullptr;
    if (!b) Log::Error(std::string("BattleOptions: the battle screen has no button \"") + name + "\"");
    return platform::Ref<platform::Button>(b);
}

void BattleOptions::Start() {
    // The listeners hold a Ref instead of a bare pointer, so a click that arrives after this
    // component is gone does nothing.
    platform::Ref<BattleOptions> self(this);
    auto bind = [&](platform::Ref<platform::Button>& button, const char* name, void (BattleOptions::*handler)()) {
        button = FindButton(name);
        if (button) button->onClick.AddListener([self, handler] {
            if (self) (self.get()->*handler)();
        });
    };
    bind(speedButton, "BattleSpeedButton", &BattleOptions::OnButtonSpeed);
    bind(pauseButton, "PauseButton", &BattleOptions::OnButtonPause);
    bind(resumeButton, "ResumeButton", &BattleOptions::OnButtonResume);
    bind(settingsButton, "PauseSettingsButton", &BattleOptions::OnButtonSettings);
    // The label is optional: without it no error is logged and ShowControls leaves the text out.
    if (speedButton)
        if (platform::GameObject* label = StaticFuction::FindChild(speedButton->transform(), "Label"))
            speedLabel = platform::Ref<platform::Text>(label->GetComponent<platform::Text>());
    pausePanel = platform::Ref<platform::GameObject>(StaticFuction::FindChild(transform(), "PausePanel"));
    if (!pausePanel) Log::Error("BattleOptions: the battle screen has no \"PausePanel\"");
    if (pausePanel) pausePanel->SetActive(false);
    ShowControls(false);
}

bool BattleOptions::InBattle() const {
    const UnitManager* board = Board();
    return board && board->battlePhase == UnitManager::BattlePhase::Running;
}

bool BattleOptions::IsPaused() const { return Time::heldBy(kPauseHold); }

// A stored value other than 2 counts as 1. With the setting at 2, a running battle gives 2,
// pausing it gives 1, and resuming gives 2 again.
std::int32_t BattleOptions::WantedSpeed() const {
    return InBattle() && !IsPaused() && SettingManager::battleSpeed == 2 ? 2 : 1;
}

// Visibility follows the battle alone, so a paused battle keeps both controls shown.
void BattleOptions::ShowControls(bool shown) {
    for (const auto* b : {&speedButton, &pauseButton})
        if (*b && (*b)->gameObject()->activeSelf() != shown) (*b)->gameObject()->SetActive(shown);
    // Written only when it changes: this runs every frame, and a new text re-lays the label out.
    const char* wanted = SpeedText(SettingManager::battleSpeed);
    if (speedLabel && speedLabel->text != wanted) speedLabel->text = wanted;
}

void BattleOptions::Apply() {
    const bool inBattle = InBattle();
    // Whatever ended the battle (an outcome, a raid or boss-run change, a restart), nothing of it
    // stays paused and the next screen runs at normal speed.
    if (!inBattle && IsPaused()) Resume();
    ShowControls(inBattle);
    Time::SetGameSpeed(WantedSpeed());
}

void BattleOptions::Update() { Apply(); }

// The hold and the speed live in Time, outside this component, so both are reset here without
// asking about the battle; otherwise they would outlast it.
void BattleOptions::OnDisable() {
    Time::Release(kPauseHold);
    Time::SetGameSpeed(1);
    if (pausePanel) pausePanel->SetActive(false);
}

void BattleOptions::OnApplicationFocus(bool focus) {
    // A call or a switch to another app mid-battle: the battle waits for the player.
    if (!focus && InBattle() && !IsPaused()) {
        Log::Info("BattleOptions: focus lost during a battle, pausing it");
        Pause();
    }
}

void BattleOptions::OnButtonSpeed() {
    Click();
    // A stored 1 becomes 2 and a 2 becomes 1. Apply then shows the new label and speed at once
    // instead of on the next frame.
    const std::int32_t speed = SettingManager::battleSpeed == 2 ? 1 : 2;
    SaveManager::SetBattleSpeedSetting(speed);
    SettingManager::battleSpeed = speed;
    Apply();
}

void BattleOptions::OnButtonPause() {
    Click();
    Pause();
}

void BattleOptions::OnButtonResume() {
    Click();
    Resume();
}

void BattleOptions::OnButtonSettings() {
    Click();
    // The panel opens only while paused, because Resume is what closes it again.
    if (!IsPaused()) return;
    platform::GameObject* prefab = platform::Resources::LoadTemplate(settingPanelPrefabPath);
    if (!prefab) {
        Log::Error(std::string("BattleOptions: no settings panel at ") + settingPanelPrefabPath);
        return;
    }
    if (platform::GameObject* panel = platform::Instantiate(prefab, transform())) {
        panel->transform()->SetAsLastSibling();
        settingsPanel = platform::Ref<platform::GameObject>(panel);
    }
}

bool BattleOptions::Pause() {
    if (!InBattle() || IsPaused()) return false;
    // The hold does not depend on the panel: a screen without one still pauses.
    Time::Hold(kPauseHold);
    if (pausePanel) {
        pausePanel->SetActive(true);
        pausePanel->transform()->SetAsLastSibling();
    }
    Time::SetGameSpeed(1);
    return true;
}

bool BattleOptions::Resume() {
    if (!IsPaused()) return false;
    // The release must come before WantedSpeed below, which would still see the pause and answer
    // 1.
    Time::Release(kPauseHold);
    if (pausePanel) pausePanel->SetActive(false);
    // The settings panel may already have been closed, so one that is gone or on its way out is
    // left alone.
    if (platform::GameObject* panel = settingsPanel.get(); panel && !panel->pendingDestroy()) platform::Destroy(panel);
    settingsPanel.Reset();
    Time::SetGameSpeed(WantedSpeed());
    return true;
}

bool BattleOptions::OnBackKey() { return Pause(); }

}  // namespace Stackfront
