#pragma once
#include <functional>
#include <optional>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/Vector3.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace Stackfront {

class UIManager;

// The tutorial's pointing hand and its overlay. The hand (with its pulsing circle) points at
// whatever the player should tap next: the start and buy buttons of the first levels, the merge
// hint's auto-merge button, a drag between two units; the overlay offers a working copy of one
// real button. The steps that decide what to point at live in TutorialSteps (hud/TutorialSteps.h,
// which also maps where the rest of the tutorial lives); the two guide operations below are their
// entry points. Sits on the main screen and finds the hand and its anchors there.
class UnlockFunctionManger : public platform::Component {
public:

    static constexpr float handOffsetX = 80, handOffsetY = -80;
    static constexpr float handPulseScale = 0.8f, handPulseTime = 0.6f;
    static constexpr float circlePulseTime = 0.6f, circleRestTime = 0.7f;
    static constexpr float shuttleTime = 1.0f, shuttlePause = 0.2f;
    // How long the hand follows a panel's part while the panel settles (frames).
    static constexpr int settleFrames = 60;

    // The overlay template; the hand under the main screen, its circle (first child) and the two
    // anchors it points at for the start and buy-melee buttons.
    platform::GameObject* tutorialPanelPrefab = nullptr;
    platform::Ref<platform::GameObject> handImage, circleInHand;
    platform::Ref<platform::Transform> handPositionInStartBt, handPositionInBuyAlienBt;

    void Awake() override;
    void OnDestroy() override;

    // ---- the feature guides (the steps are TutorialSteps') ----
    // Level 21: the skill button's copy on the overlay; its tap opens the skill panel in tutorial
    // mode with the hand on the first skill. The next start press hides the hand.
    void UnlockSkillButton();
    // Level 20, once the new map's announcement has closed: the level panel's copy; its tap opens
    // the reward track in tutorial mode with the hand on its first gift.
    void TutorialRewardDungeon();

    // ---- the overlay with one copy ----
    // Each opens the overlay with a copy of the start or buy-melee button; false when the overlay
    // could not be made (then nothing is hidden and the caller leaves the real button usable).
    bool TutorialPlay(std::function<void()> onclick);
    bool TutorialBuyMeleeButton(std::function<void()> onclick);

    // ---- the hand ----
    void SetHandToStartButton();
    void SetHandToBuyMeleeButton();
    // Shows the hand pulsing at (x + 80, y - 80) in screen pixels, its circle pulsing too, in front
    // of everything.
    void ActiveHandTutorials(platform::Vector3 inPosition);
    void ActiveHandTutorials(float x, float y) { ActiveHandTutorials(platform::Vector3{x, y, 0}); }
    void DisableHandTutorial();
    void TurnOnHand();
    void TurnOffCircleInHand();
    void TurnOffHandTween();
    void DisableHand();
    // The hand slides from pos1 to pos2 in 1 s, rests 0.2 s and starts again, until its tweens are
    // killed.
    void MoveHandBetweenTwoPoin(platform::Vector3 pos1, platform::Vector3 pos2);

    bool handShown() const;
    platform::Vector3 handPosition() const;
    // Whether the hand is sliding between two points (the drag it demonstrates).
    bool handShuttling() const { return shuttling_; }

private:
    // The feature guides open the overlay and point the hand at a panel's part.
    friend class TutorialSteps;

    platform::Transform* MainCanvas() const;
    platform::GameObject* OpenOverlay();
    // Points the hand at a panel's part now and again after the panel's first frames.
    void PointHandOnceLaidOut(std::function<std::optional<platform::Vector3>()> target);
    platform::Sequence PointHandAfterLayout(std::function<std::optional<platform::Vector3>()> target);
    void StartHandPulse();
    void StartCirclePulse();

    bool shuttling_ = false;
};

}  // namespace Stackfront
