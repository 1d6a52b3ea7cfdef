#include "combat/effects/BattleFeedback.h"

#include <algorithm>
#include <cmath>

#include "foundation/SettingManager.h"
#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/input/Screen.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

using Stackfront::BattleFeedback;

STACKFRONT_REGISTER_COMPONENT(BattleFeedback, platform::Component) {}

namespace Stackfront {

namespace {

// Under the interface (screen canvases draw by sorting order), over the world.
constexpr int kCanvasSortingOrder = -100;
constexpr float kReferenceHeight = 1920;
constexpr float kPopTime = 0.12f;  // a number starts a little larger and settles
constexpr float kPopScale = 1.35f;
// Numbers spawned in a row lean left and right and up in turn so a burst of hits does not stack.
constexpr float kSideStep = 0.22f;
constexpr float kLiftStep = 0.2f;

const platform::Color kDamageColor = platform::Color::Hex(0xFFFFFF);
const platform::Color kCriticalColor = platform::Color::Hex(0xFFE070);
const platform::Color kCoinsColor = platform::Color::Hex(0xF6C531);
const platform::Color kOutline = platform::Color::Hex(0x1B1B24);

}  // namespace

bool BattleFeedback::IsHeavyHit(std::int32_t taken, std::int32_t maxHeal) {
    return maxHeal > 0 && static_cast<float>(taken) >= heavyHitShare * static_cast<float>(maxHeal);
}

bool BattleFeedback::EnsureCanvas() {
    if (canvas_) return true;
    numbers_.clear();  // their canvas went with the scene
    platform::GameObject* root = platform::Engine::Current().CreateGameObject("DamageNumbers", nullptr, true);
    auto* canvas = root->AddComponent<platform::Canvas>();
    canvas->renderMode = platform::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = kCanvasSortingOrder;
    canvas_ = root;
    return true;
}

BattleFeedback::Number* BattleFeedback::FreeNumber() {
    for (Number& n : numbers_)
        if (n.object && !n.flying) return &n;
    if (static_cast<int>(numbers_.size()) < capacity) {
        platform::GameObject* g = platform::Engine::Current().CreateGameObject("DamageNumber", canvas_->transform(), true);
        auto* text = g->AddComponent<platform::Text>();
        text->alignment = platform::TextAnchor::MiddleCenter;
        text->bold = true;
        text->outline = true;
        text->outlineColor = kOutline;
        text->raycastTarget = false;
        platform::RectTransform* rect = g->rectTransform();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetSizeDelta({320, 90});
        g->SetActive(false);
        Number n;
        n.object = g;
        n.text = text;
        n.rect = rect;
        numbers_.push_back(n);
        return &numbers_.back();
    }
    // Every label is in the air: the oldest makes way.
    auto oldest = std::min_element(numbers_.begin(), numbers_.end(), [](const Number& a, const Number& b) { return a.order < b.order; });
    return oldest == numbers_.end() ? nullptr : &*oldest;
}

void BattleFeedback::ShowNumber(platform::Vector3 at, std::int32_t amount, NumberKind kind) {
    if (!SettingManager::damageNumberStatus || !EnsureCanvas()) return;
    Number* n = FreeNumber();
    if (!n) return;
    // Five places across and two heights in turn, so the blows of a crowd on one big target
    // (the raid boss) stay readable.
    const float side = static_cast<float>(spawned_ % 5 - 2) * kSideStep;
    const float lift = static_cast<float>(spawned_ % 2) * kLiftStep;
    ++spawned_;
    n->world = at + platform::Vector3{side, numberHeight + lift, 0};
    n->age = 0;
    n->flying = true;
    n->order = spawned_;
    switch (kind) {
        case NumberKind::Damage:
            n->text->text = std::to_string(amount);
            n->text->color = kDamageColor;
            n->fontSize = numberFontSize;
            break;
        case NumberKind::Critical:
            n->text->text = std::to_string(amount) + "!";
            n->text->color = kCriticalColor;
            n->fontSize = criticalFontSize;
            break;
        case NumberKind::Coins:
            n->text->text = "+" + std::to_string(amount);
            n->text->color = kCoinsColor;
            n->fontSize = coinsFontSize;
            break;
    }
    n->object->SetActive(true);
    PlaceNumbers();
}

int BattleFeedback::ShownNumbers() const {
    return static_cast<int>(std::count_if(numbers_.begin(), numbers_.end(), [](const Number& n) { return n.object && n.flying; }));
}

std::vector<std::pair<std::string, int>> BattleFeedback::ShownTexts() const {
    std::vector<const Number*> flying;
    for (const Number& n : numbers_)
        if (n.object && n.flying) flying.push_back(&n);
    std::sort(flying.begin(), flying.end(), [](const Number* a, const Number* b) { return a->order < b->order; });
    std::vector<std::pair<std::string, int>> out;
    for (const Number* n : flying) out.emplace_back(n->text->text, n->fontSize);
    return out;
}

void BattleFeedback::Update() {
    const float dt = platform::Time::deltaTime();
    for (Number& n : numbers_) {
        if (!n.object || !n.flying) continue;
        n.age += dt;
        // Hidden by the player mid-battle: the numbers in the air go too.
        if (n.age >= numberLifetime || !SettingManager::damageNumberStatus) {
            n.flying = false;
            n.object->SetActive(false);
        }
    }
    if (shakeLeft_ > 0) {
        shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
        shakeClock_ += dt;
    }
}

void BattleFeedback::LateUpdate() {
    PlaceNumbers();
    ShakeCamera();
}

void BattleFeedback::PlaceNumbers() {
    platform::Camera* cam = platform::Camera::main();
    const float pixels = static_cast<float>(platform::Screen::height()) / kReferenceHeight;
    for (Number& n : numbers_) {
        if (!n.object || !n.flying) continue;
        const float t = std::clamp(n.age / numberLifetime, 0.0f, 1.0f);
        // Quick rise that slows down, fading out over the last half of its life.
        const float rise = numberRise * (1 - (1 - t) * (1 - t));
        const platform::Vector3 world = n.world + platform::Vector3{0, rise, 0};
        if (cam) {
            const platform::Vector3 screen = cam->WorldToScreenPoint(world);
            // Behind the camera: nothing to show.
            if (screen.z <= 0) {
                n.text->color.a = 0;
                continue;
            }
            n.rect->SetAnchoredPosition({screen.x, screen.y});
        }
        const float pop = n.age < kPopTime ? kPopScale - (kPopScale - 1) * (n.age / kPopTime) : 1.0f;
        n.text->fontSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(n.fontSize) * pixels * pop)));
        n.text->outlineWidth = static_cast<float>(n.text->fontSize) * 0.1f;
        n.text->color.a = t < 0.5f ? 1.0f : 1 - (t - 0.5f) * 2;
    }
}

void BattleFeedback::Shake(float strength) {
    if (SettingManager::reduceMotionStatus) return;
    const float s = std::clamp(strength, 0.0f, 1.0f);
    // A new blow renews the shake; a weaker one does not weaken a shake under way.
    shakeStrength_ = shakeLeft_ > 0 ? std::max(s, shakeStrength_ * shakeLeft_ / shakeTime) : s;
    shakeLeft_ = shakeTime;
    shakeClock_ = 0;
}

void BattleFeedback::ShakeCamera() {
    platform::Camera* cam = platform::Camera::main();
    // A camera that moves by a tween (the battle view coming in) is not shaken: the tween writes
    // its position every frame and would fight the offset.
    if (shakenCamera_.get() != cam || (cam && platform::tween::Tween::IsTweening(cam->transform(), true))) {
        shakenCamera_ = {};
        shakeOffset_ = {};
        if (!cam || platform::tween::Tween::IsTweening(cam->transform(), true)) return;
    }
    RestoreCamera();
    if (shakeLeft_ <= 0 || SettingManager::reduceMotionStatus) return;
    const float fade = shakeLeft_ / shakeTime;
    const float a = shakeAmplitude * shakeStrength_ * fade;
    platform::Transform* t = cam->transform();
    // Two unrelated sines across and up the view: a jolt, not a wobble.
    const platform::Vector3 offset = t->right() * (a * std::sin(shakeClock_ * 83.0f)) + t->up() * (a * 0.7f * std::sin(shakeClock_ * 61.0f + 1.3f));
    t->SetPosition(t->position() + offset);
    shakenCamera_ = cam;
    shakeOffset_ = offset;
}

void BattleFeedback::RestoreCamera() {
    platform::Camera* cam = shakenCamera_.get();
    if (cam && (shakeOffset_.x != 0 || shakeOffset_.y != 0 || shakeOffset_.z != 0))
        cam->transform()->SetPosition(cam->transform()->position() - shakeOffset_);
    shakeOffset_ = {};
}

void BattleFeedback::OnDestroy() {
    RestoreCamera();
    if (platform::GameObject* g = canvas_.get())
        if (!g->pendingDestroy()) platform::Destroy(g);
}

}  // namespace Stackfront
