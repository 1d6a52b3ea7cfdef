/*
 * Small helpers without state of their own: catalogue lookups passed on to UnitCatalogue, number
 * and time texts, child search, and feedback on buttons and images. The two animation helpers only
 * start a tween and return, so the motion goes on after the call has ended. SetButtonCanAct writes
 * the look of a blocked button and ButtonLooksAble reads it back, both measuring against
 * cannotActAlpha. A null object pointer makes a helper give up early instead of being followed.
 */
#include "foundation/StaticFuction.h"

#include "foundation/SettingManager.h"
#include "foundation/UnitCatalogue.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Transform.h"
#include "platform/input/Input.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace Stackfront {
namespace {

// Expects a value of 0 or more: -5 would come out as "0-5", which is why the time text clamps
// negatives first.
std::string TwoDigits(std::int32_t v) { return v < 10 ? "0" + std::to_string(v) : std::to_string(v); }

// The object is tested before its children, so a match high in the tree hides one of the same name
// below it. The result is a plain pointer; the tree keeps ownership.
platform::GameObject* FindInTree(platform::GameObject* object, const std::string& name) {
    if (object->name == name) return object;
    for (const auto& child : object->children())
        if (platform::GameObject* hit = FindInTree(child.get(), name)) return hit;
    return nullptr;
}

}  // namespace

std::string StaticFuction::GetMeleeSpawnCodeFollowIndex(std::int32_t meleeIndex) {
    return UnitCatalogue::SpawnCodeAt(UnitLine::Melee, meleeIndex);
}

std::string StaticFuction::GetAcherSpawnCodeFollowIndex(std::int32_t acherIndex) {
    return UnitCatalogue::SpawnCodeAt(UnitLine::Acher, acherIndex);
}

std::int32_t StaticFuction::GetAdsSllToGetUnitFromCard(const std::string& spawnCode) {
    return UnitCatalogue::GetAdsPrice(spawnCode);
}

// The divisions drop the remainder, so 1999 reads "1k" and 999999 reads "999k". A negative number
// takes the first branch and is written in full.
std::string StaticFuction::ChangerNumberToText(std::int32_t number) {
    if (number < 1000) return std::to_string(number);
    if (number < 1000000) return std::to_string(number / 1000) + "k";
    return std::to_string(number / 1000000) + "m";
}

// 3725 gives 1 hour, 3725 % 3600 / 60 = 2 minutes and 5 seconds: "01:02:05". 3599 has no hour and
// reads "59:59".
std::string StaticFuction::ConvertFromSecondsToTimeString(std::int32_t seconds) {
    if (seconds < 0) seconds = 0;
    const std::int32_t hours = seconds / 3600;
    const std::int32_t minutes = seconds % 3600 / 60;
    const std::int32_t rest = seconds % 60;
    if (hours == 0) return TwoDigits(minutes) + ":" + TwoDigits(rest);
    return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(rest);
}

platform::GameObject* StaticFuction::FindChild(const platform::Transform* parent, const std::string& name) {
    if (!parent || !parent->gameObject()) return nullptr;
    return FindInTree(parent->gameObject(), name);
}

platform::GameObject* StaticFuction::FindChildLevel0(const platform::Transform* parent, const std::string& name) {
    if (!parent || !parent->gameObject()) return nullptr;
    for (const auto& child : parent->gameObject()->children())
        if (child->name == name) return child.get();
    return nullptr;
}

// The action is taken by value so that it lives in the coroutine across the wait; a reference
// could outlive the caller's object.
platform::Sequence StaticFuction::DelayAction(std::function<void()> action, float delay) {
    co_await platform::Wait(delay);
    if (action) action();
}

bool StaticFuction::IsClickOverUI() {
    using platform::Input;
    if (Input::touchCount() > 0) {
        if (Input::touchCount() != 1) return false;
        // The interface follows the first finger as its pointer; without that, ask at the finger.
        if (Input::simulateMouseWithTouches()) return !platform::EventSystem::IsPointerOverGameObject();
        platform::Engine* engine = platform::Engine::CurrentOrNull();
        // Without a running engine no interface can be hit, so the press counts as one for the
        // board.
        return !engine || !platform::EventSystem::RaycastTop(*engine, Input::GetTouch(0).position);
    }
    return !platform::EventSystem::IsPointerOverGameObject();
}

void StaticFuction::SpringsButton(platform::Transform* transform) {
    using platform::tween::Ease;
    using platform::tween::Tween;
    // The guard stops quick presses from stacking scale tweens. Another tween on the same
    // transform blocks the feedback too, such as the endless turn below.
    if (!transform || Tween::IsTweening(transform)) return;
    // The second tween only starts if the first completes, which it cannot once the transform is gone.
    Tween::Scale(transform, 0.7f, 0.05f).SetEase(Ease::InSine).OnComplete([transform] {
        Tween::Scale(transform, 1.0f, 0.06f).SetEase(Ease::InSine);
    });
}

void StaticFuction::SetButtonCanAct(platform::Button* button, bool canAct) {
    if (!button) return;
    button->interactable = canAct;
    // The group fades the whole button, label and icon included; the disabled tint only greys its
    // image, so the two do not fade it twice.
    button->disabledColor.a = 1.0f;
    platform::GameObject* g = button->gameObject();
    auto* group = g->GetComponent<platform::CanvasGroup>();
    if (!group && canAct) return;  // never dimmed: nothing to undo
    // Once added, the group stays on the button; allowing it again only sets its alpha back to 1.
    if (!group) group = g->AddComponent<platform::CanvasGroup>();
    group->alpha = canAct ? 1.0f : cannotActAlpha;
}

bool StaticFuction::ButtonLooksAble(const platform::Button* button) {
    if (!button || !button->IsInteractable()) return false;
    const auto* group = button->gameObject()->GetComponent<platform::CanvasGroup>();
    // The margin of 0.01 keeps a group at the dimmed alpha from passing as able through rounding.
    // A missing or disabled group does not count as dimming.
    return !group || !group->enabled() || group->alpha > cannotActAlpha + 0.01f;
}

// The reduce-motion flag is read only at the call, so switching it on later does not stop a turn
// already running.
void StaticFuction::TurnAboutZForever(platform::Transform* transform, float secondsPerTurn) {
    using platform::tween::Ease;
    using platform::tween::Tween;
    if (!transform) return;
    // With reduce motion on the rays stand still where they are.
    if (SettingManager::reduceMotionStatus) return;
    // The tween may step after the transform is destroyed, so each step checks this reference
    // first.
    platform::Ref<platform::Transform> ref(transform);
    // From 30 degrees the first turn runs to 390 and the next carries on from there. Each step
    // also sets the x and y angles to 0.
    const float start = transform->localEulerAngles().z;
    // The angle itself is tweened: a rotation tween would take the shortest way and not turn.
    Tween::To([start] { return start; },
              [ref](float angle) {
                  if (ref) ref->SetLocalEulerAngles({0, 0, angle});
              },
              start + 360.0f, secondsPerTurn, transform)
        .SetEase(Ease::Linear)
        .SetLoops(-1, platform::tween::LoopType::Incremental);
}

void StaticFuction::SetFadeImage(platform::Image* image, float alpha) {
    if (image) image->color.a = alpha;
}

platform::Image* StaticFuction::CreateaImageFullScreen(platform::Transform* parent) {
    if (!parent) return nullptr;
    platform::GameObject* object = platform::NewGameObject("Image", parent, true);
    object->transform()->SetAsLastSibling();
    object->transform()->SetLocalPosition({0, 0, 0});
    if (platform::RectTransform* rect = object->rectTransform()) {
        // The anchors decide what the size delta means: with them at the parent's corners it is
        // added to the parent's size.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta({0, 0});  // stretched anchors plus no extra size: exactly the parent
    }
    return object->AddComponent<platform::Image>();
}

// Null entries are skipped. The result shares ownership, so the sprite stays alive even if the
// array is cleared.
std::shared_ptr<platform::Sprite> StaticFuction::GetSpriteFromArray(
    const std::vector<std::shared_ptr<platform::Sprite>>& sprites, const std::string& name) {
    for (const auto& sprite : sprites)
        if (sprite && sprite->name == name) return sprite;
    return nullptr;
}

}  // namespace Stackfront
