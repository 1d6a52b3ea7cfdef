#pragma once
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace Stackfront {

class UIManager;

// The tutorial overlay: a full-screen blocker over the main screen with a working copy of one real
// button on it, so the copy is the only thing the player can tap. The real button is hidden while
// the copy shows; the handlers the main screen attached to it stay on it (a copy carries none),
// and a tap on the copy runs the tutorial's own action and removes the overlay. A newer overlay
// replaces an older one. The steps that open it are in TutorialSteps (hud/TutorialSteps.h).
class FakeUI : public platform::Component {
public:

    void Awake() override;
    void OnDestroy() override;

    // Each hides its real button and puts a copy of it on the overlay; a tap on the copy calls
    // onclick (when given) and destroys the overlay. Nothing is copied (and the overlay goes) when
    // the main screen has no such button.
    void InitFakeStartBattleButton(std::function<void()> onclick);
    void InitFakeLevelPanel(std::function<void()> onclick);
    void InitFakeSkillButton(std::function<void()> onclick);
    void InitFakeBuyMeleeUnitButton(std::function<void()> onclick);

    // The copy on the overlay (empty before an Init call) and the name of the real button it
    // stands for.
    platform::GameObject* fakeButton() const { return fake_.get(); }
    const std::string& fakeName() const { return fakeName_; }

private:
    // Hides the real button and shows a copy of it on the overlay; the copy's tap runs `beforeTap`,
    // then onclick, then removes the overlay. Returns the copy, or nullptr without a real button.
    platform::GameObject* MakeCopy(platform::GameObject* real, std::function<void()> beforeTap, std::function<void()> onclick);
    void PointHandAtCopy();

    platform::Ref<platform::GameObject> fake_;
    std::string fakeName_;
    bool tapped_ = false;
};

}  // namespace Stackfront
