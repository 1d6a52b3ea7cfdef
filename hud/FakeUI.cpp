/*
 * Puts a tappable copy of one main-screen button on a tutorial overlay. Each Init method looks up
 * its real button through the scene directory and passes it, possibly null, to MakeCopy, which
 * hides the original, instantiates the copy under the overlay and wires the tap. The tap runs the
 * step's own preparation, then the caller's action, then destroys the overlay. The directory holds
 * the current overlay, so Awake can find and remove an earlier one.
 */
#include "hud/FakeUI.h"

#include "board/UnitShop.h"
#include "hud/UIManager.h"
#include "hud/UnlockFunctionManger.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "services/SceneDirectory.h"

using Stackfront::FakeUI;

STACKFRONT_REGISTER_COMPONENT(FakeUI, platform::Component) {}

namespace Stackfront {

namespace {

using platform::Log;
using platform::tween::Tween;

platform::GameObject* ObjectOf(platform::Button* b) { return b ? b->gameObject() : nullptr; }

}  // namespace

void FakeUI::Awake() {
    // The newest overlay replaces an older one.
    FakeUI* older = Directory().fakeUI.get();
    if (older && older != this && !older->gameObject()->pendingDestroy()) platform::Destroy(older->gameObject());
    Directory().fakeUI = this;
}

void FakeUI::OnDestroy() {
    // A replaced overlay can get here after Awake of the newer one has taken the slot, so the
    // release names this overlay as well as the slot.
    SceneDirectory::Release(Directory().fakeUI, this);
}

platform::GameObject* FakeUI::MakeCopy(platform::GameObject* real, std::function<void()> beforeTap, std::function<void()> onclick) {
    if (!real) {
        // Nothing to copy: an overlay with nothing on it would only lock the screen.
        Log::Error("FakeUI: the main screen has no such button; the overlay is not shown");
        platform::Destroy(gameObject());
        return nullptr;
    }
    if (fake_) platform::Destroy(fake_.get());
    real->SetActive(false);
    platform::GameObject* copy = platform::Instantiate(real, transform());
    if (!copy) return nullptr;
    // The copy is taken from an object that was just switched off and starts in that same state,
    // so it has to be switched on.
    copy->SetActive(true);
    fake_ = copy;
    fakeName_ = real->name;
    tapped_ = false;
    auto* button = copy->GetComponent<platform::Button>();
    if (!button) {
        Log::Error("FakeUI: \"" + real->name + "\" has no button to copy");
        return copy;
    }
    // The real button may be disabled at this moment; the copy would inherit that and leave the
    // player behind a blocker with nothing to tap.
    button->interactable = true;
    platform::Ref<FakeUI> self(this);
    button->onClick.AddListener([self, before = std::move(beforeTap), click = std::move(onclick)] {
        // One tap leads on; a second one in the same frame finds the overlay already going.
        if (!self || self->tapped_) return;
        self->tapped_ = true;
        if (before) before();
        if (click) click();
        // The caller's action may itself have removed the overlay, so self is checked again.
        if (self) platform::Destroy(self->gameObject());
    });
    return copy;
}

void FakeUI::PointHandAtCopy() {
    UnlockFunctionManger* hand = Directory().unlockFunctionManger.get();
    if (hand && fake_) hand->ActiveHandTutorials(fake_->transform()->position());
}

void FakeUI::InitFakeStartBattleButton(std::function<void()> onclick) {
    UIManager* hud = Directory().uiManager.get();
    platform::Button* real = hud ? hud->startBattleButton.get() : nullptr;
    // The copy starts still and at its normal size, whatever the pulse was doing.
    if (real) hud->StopPulseStartButton();
    platform::Ref<UIManager> hudRef(hud);
    MakeCopy(
        ObjectOf(real),
        [hudRef] {
            if (hudRef && hudRef->startBattleButton) Tween::Kill(hudRef->startBattleButton->transform());
        },
        std::move(onclick));
}

void FakeUI::InitFakeLevelPanel(std::function<void()> onclick) {
    UIManager* hud = Directory().uiManager.get();
    platform::Ref<UIManager> hudRef(hud);
    MakeCopy(
        ObjectOf(hud ? hud->GetLevelPanelButton() : nullptr),
        [hudRef] {
            // Runs before onclick, so the caller's action finds the level panel already active.
            if (hudRef && hudRef->levelPanel) hudRef->levelPanel->SetActive(true);
        },
        std::move(onclick));
    PointHandAtCopy();
}

void FakeUI::InitFakeSkillButton(std::function<void()> onclick) {
    UIManager* hud = Directory().uiManager.get();
    MakeCopy(ObjectOf(hud ? hud->skillPanelButton.get() : nullptr), nullptr, std::move(onclick));
    PointHandAtCopy();
}

void FakeUI::InitFakeBuyMeleeUnitButton(std::function<void()> onclick) {
    UIManager* hud = Directory().uiManager.get();
    UnitShop* shop = hud ? hud->unitShop.get() : nullptr;
    MakeCopy(ObjectOf(shop ? shop->buyMeleeUnitButton.get() : nullptr), nullptr, std::move(onclick));
}

}  // namespace Stackfront
