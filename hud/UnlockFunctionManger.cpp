/*
 * Drives the tutorial's pointing hand with looping tweens and lays a one-button overlay over the
 * main screen. Awake claims the scene-wide slot and finds the hand, its circle and its two
 * anchors; a part that is not found leaves its reference empty, and the methods that need it skip
 * it. The hand has two motions, a pulse in place and a slide between two points. Both are
 * registered on its transform, so starting one ends the other. shuttling_ tells them apart, and
 * the sequence that keeps the hand on a settling panel reads it to know when to stop.
 */
#include "hud/UnlockFunctionManger.h"

#include <cmath>

#include "board/TransformHolder.h"
#include "foundation/StaticFuction.h"
#include "foundation/StringHolder.h"
#include "hud/FakeUI.h"
#include "hud/TutorialSteps.h"
#include "hud/UIManager.h"
#include "hud/WinPanelManager.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSequence.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "progression/NewMapNotification.h"
#include "services/SceneDirectory.h"

using Stackfront::UnlockFunctionManger;

STACKFRONT_REGISTER_COMPONENT(UnlockFunctionManger, platform::Component) {}

namespace Stackfront {

namespace {

using platform::Log;
using platform::tween::Ease;
using platform::tween::Tween;

platform::GameObject* FindOrLog(const platform::Transform* root, const char* name) {
    platform::GameObject* g = root ? StaticFuction::FindChild(root, name) : nullptr;
    if (!g) Log::Error(std::string("UnlockFunctionManger: the main screen has no \"") + name + "\"");
    return g;
}

}  // namespace

void UnlockFunctionManger::Awake() {
    // A component that fails to claim the slot destroys itself and returns before looking anything
    // up, so it neither hides the hand nor installs the callback below.
    if (!SceneDirectory::Claim(Directory().unlockFunctionManger, this)) {
        platform::Destroy(this);
        return;
    }
    if (Directory().scriptHolder && !Directory().unlockFunctionManger) Directory().unlockFunctionManger = this;
    const platform::Transform* canvas = MainCanvas();
    tutorialPanelPrefab = platform::Resources::LoadTemplate(StringHolder::TutorialPanelPrefab);
    if (!tutorialPanelPrefab)
        Log::Error(std::string("UnlockFunctionManger: no tutorial overlay at ") + StringHolder::TutorialPanelPrefab);
    handImage = FindOrLog(canvas, "HandImage");
    if (handImage && handImage->transform()->childCount() > 0) circleInHand = handImage->transform()->GetChild(0)->gameObject();
    if (platform::GameObject* g = FindOrLog(canvas, "HandPositionInStartBt")) handPositionInStartBt = g->transform();
    if (platform::GameObject* g = FindOrLog(canvas, "HandPositionInBuyAlienBt")) handPositionInBuyAlienBt = g->transform();
    if (handImage) handImage->SetActive(false);
    // The new map's announcement hands over to the reward-track guide when it closes at level 20.
    if (!NewMapNotification::TutorialRewardDungeon) NewMapNotification::TutorialRewardDungeon = [] {
        // The callback belongs to the class and can outlive this component, so it looks the guide
        // up when it runs instead of capturing `this`.
        if (UnlockFunctionManger* guide = Directory().unlockFunctionManger.get()) guide->TutorialRewardDungeon();
    };
}

void UnlockFunctionManger::OnDestroy() {
    // An instance that failed its claim in Awake is destroyed too, and it must not empty the slot
    // of the one that holds it.
    if (Directory().unlockFunctionManger.get() != this) return;
    Directory().unlockFunctionManger.Reset();
}

platform::Transform* UnlockFunctionManger::MainCanvas() const {
    if (Directory().mainCanvas) return Directory().mainCanvas.get();
    return const_cast<platform::Transform*>(transform());
}

// ---- the overlay -----------------------------------------------------------------------------

platform::GameObject* UnlockFunctionManger::OpenOverlay() {
    if (!tutorialPanelPrefab) return nullptr;
    platform::Transform* canvas = MainCanvas();
    platform::GameObject* overlay = platform::Instantiate(tutorialPanelPrefab, canvas);
    if (!overlay) return nullptr;
    // Over every set-up button, but under the result panels (and the coin display after them):
    // a battle that ends while an overlay is up must still show its panel and let it be closed.
    overlay->transform()->SetAsLastSibling();
    UIManager* hud = Directory().uiManager.get();
    platform::Transform* results = hud && hud->winPanelManager ? hud->winPanelManager->transform() : nullptr;
    // A sibling index means something only under the same parent, hence the check. Taking the
    // result panel's index pushes that panel up by one: with the panel at 5, the overlay lands on
    // 5 and the panel moves to 6, drawn after it.
    if (results && results->parent() == canvas) overlay->transform()->SetSiblingIndex(results->GetSiblingIndex());
    // TutorialPlay and TutorialBuyMeleeButton use the FakeUI without testing it, so an overlay
    // without one is destroyed here and reported as no overlay.
    if (!overlay->GetComponent<FakeUI>()) {
        Log::Error("UnlockFunctionManger: the tutorial overlay has no FakeUI");
        platform::Destroy(overlay);
        return nullptr;
    }
    return overlay;
}

bool UnlockFunctionManger::TutorialPlay(std::function<void()> onclick) {
    platform::GameObject* overlay = OpenOverlay();
    if (!overlay) return false;
    FakeUI* fake = overlay->GetComponent<FakeUI>();
    fake->InitFakeStartBattleButton(std::move(onclick));
    return fake->fakeButton() != nullptr;
}

bool UnlockFunctionManger::TutorialBuyMeleeButton(std::function<void()> onclick) {
    platform::GameObject* overlay = OpenOverlay();
    if (!overlay) return false;
    FakeUI* fake = overlay->GetComponent<FakeUI>();
    fake->InitFakeBuyMeleeUnitButton(std::move(onclick));
    return fake->fakeButton() != nullptr;
}

// ---- the feature guides ----------------------------------------------------------------------

void UnlockFunctionManger::UnlockSkillButton() { TutorialSteps::UnlockSkillButton(*this); }

void UnlockFunctionManger::TutorialRewardDungeon() { TutorialSteps::TutorialRewardDungeon(*this); }

void UnlockFunctionManger::PointHandOnceLaidOut(std::function<std::optional<platform::Vector3>()> target) {
    // Pointed at once (so the hand moves with the tap), and again once the panel has started and
    // laid out its lists, when the target may have moved.
    platform::Canvas::ForceUpdateCanvases();
    // An empty target leaves the hand as it is. The sequence started next looks again one frame
    // later, but gives up if there is still no target or the hand is hidden.
    if (auto p = target()) ActiveHandTutorials(*p);
    StartSequence(PointHandAfterLayout(std::move(target)));
}

platform::Sequence UnlockFunctionManger::PointHandAfterLayout(std::function<std::optional<platform::Vector3>()> target) {
    // A panel lays out its lists on its first frame and may then scroll to the current entry:
    // the hand follows its target for a second (it keeps pulsing), unless it was sent elsewhere.
    std::optional<platform::Vector3> last = target();
    for (int frame = 0; frame < settleFrames; ++frame) {
        co_await platform::NextFrame();
        platform::Canvas::ForceUpdateCanvases();
        const std::optional<platform::Vector3> p = target();
        if (!p || !handImage || !handShown() || shuttling_) co_return;
        if (last) {
            const platform::Vector3 now = handImage->transform()->position();
            // The hand is still ours if it stands where the previous pass put it: for a last
            // target of (400, 300) that is (480, 220), within half a pixel. Otherwise another call
            // has moved it, and following on would pull it back. The pulse does not upset this
            // test, because it changes scale and not position.
            const bool stillOurs = std::abs(now.x - last->x - handOffsetX) < 0.5f && std::abs(now.y - last->y - handOffsetY) < 0.5f;
            if (!stillOurs) co_return;
        }
        handImage->transform()->SetPosition({p->x + handOffsetX, p->y + handOffsetY, 0});
        last = p;
    }
}

// ---- the hand --------------------------------------------------------------------------------

void UnlockFunctionManger::SetHandToStartButton() {
    if (handPositionInStartBt) ActiveHandTutorials(handPositionInStartBt->position());
}

void UnlockFunctionManger::SetHandToBuyMeleeButton() {
    if (handPositionInBuyAlienBt) ActiveHandTutorials(handPositionInBuyAlienBt->position());
}

void UnlockFunctionManger::ActiveHandTutorials(platform::Vector3 inPosition) {
    platform::GameObject* hand = handImage.get();
    if (!hand) return;
    platform::Transform* t = hand->transform();
    // Pulse and slide both have the hand as their tween target, so this one Kill ends either. A
    // pulse cut short leaves the hand somewhere between 0.8 and full size, which is why the scale
    // is set again below.
    Tween::Kill(t);
    shuttling_ = false;
    hand->SetActive(true);
    t->SetLocalScale({1, 1, 1});
    t->SetPosition({inPosition.x + handOffsetX, inPosition.y + handOffsetY, 0});
    StartHandPulse();
    if (platform::GameObject* circle = circleInHand.get()) {
        circle->SetActive(true);
        Tween::Kill(circle->transform());
        StartCirclePulse();
    }
    t->SetAsLastSibling();
}

void UnlockFunctionManger::StartHandPulse() {
    platform::Transform* t = handImage->transform();
    auto seq = Tween::Sequence();
    seq.Append(Tween::Scale(t, handPulseScale, handPulseTime).SetEase(Ease::OutSine))
        .Append(Tween::Scale(t, 1.0f, handPulseTime).SetEase(Ease::InSine));
    // One loop takes 0.6 s down to 0.8 and 0.6 s back to 1, so it repeats every 1.2 s without a
    // jump. SetTarget is what lets a Kill on the hand's transform find the sequence.
    seq.SetLoops(-1).SetTarget(t);
}

void UnlockFunctionManger::StartCirclePulse() {
    platform::Transform* t = circleInHand->transform();
    t->SetLocalScale({1, 1, 1});
    auto seq = Tween::Sequence();
    // The shrink ends at 0, so each loop first puts the circle back to full size. The callback
    // holds a Ref because the loop has no end and the circle may be destroyed while it runs.
    seq.AppendCallback([ref = platform::Ref<platform::Transform>(t)] {
           if (ref) ref->SetLocalScale({1, 1, 1});
       })
        .Append(Tween::Scale(t, 0.0f, circlePulseTime).SetEase(Ease::OutSine))
        .AppendInterval(circleRestTime);
    seq.SetLoops(-1).SetTarget(t);
}

void UnlockFunctionManger::DisableHandTutorial() {
    shuttling_ = false;
    // The circle is not switched off itself: as a child of the hand it disappears with it. Its
    // scale stays where the pulse stopped until StartCirclePulse resets it.
    if (circleInHand) Tween::Kill(circleInHand->transform());
    if (!handImage) return;
    Tween::Kill(handImage->transform());
    handImage->SetActive(false);
}

// Shows the hand where it last stood and starts no pulse. MoveHandBetweenTwoPoin does not activate
// the hand, so a hidden one needs this call as well.
void UnlockFunctionManger::TurnOnHand() {
    if (!handImage) return;
    handImage->transform()->SetLocalScale({1, 1, 1});
    handImage->SetActive(true);
}

void UnlockFunctionManger::TurnOffCircleInHand() {
    if (!circleInHand) return;
    Tween::Kill(circleInHand->transform());
    circleInHand->SetActive(false);
}

// Freezes the hand but leaves it visible: a slide stops at the point it had reached, a pulse
// returns to full size.
void UnlockFunctionManger::TurnOffHandTween() {
    shuttling_ = false;
    if (!handImage) return;
    Tween::Kill(handImage->transform());
    handImage->transform()->SetLocalScale({1, 1, 1});
}

// Unlike DisableHandTutorial, this leaves the hand's tweens in place; the next ActiveHandTutorials
// or MoveHandBetweenTwoPoin kills them before starting its own.
void UnlockFunctionManger::DisableHand() {
    shuttling_ = false;
    if (handImage) handImage->SetActive(false);
}

void UnlockFunctionManger::MoveHandBetweenTwoPoin(platform::Vector3 pos1, platform::Vector3 pos2) {
    if (!handImage) return;
    platform::Transform* t = handImage->transform();
    Tween::Kill(t);
    // Both points are used as given, without the offset of 80 and -80 that ActiveHandTutorials
    // adds, so callers pass positions for the hand itself.
    t->SetPosition(pos1);
    t->SetAsLastSibling();
    auto seq = Tween::Sequence();
    seq.AppendCallback([ref = platform::Ref<platform::Transform>(t), pos1] {
           if (ref) ref->SetPosition(pos1);
       })
        .Append(Tween::Move(t, pos2, shuttleTime).SetEase(Ease::Linear))
        .AppendInterval(shuttlePause);
    seq.SetLoops(-1).SetTarget(t);
    shuttling_ = true;
}

// Looks at the whole hierarchy, so a hand under a hidden parent counts as not shown even when it
// is active itself.
bool UnlockFunctionManger::handShown() const { return handImage && handImage->activeInHierarchy(); }

platform::Vector3 UnlockFunctionManger::handPosition() const { return handImage ? handImage->transform()->position() : platform::Vector3{}; }

}  // namespace Stackfront
