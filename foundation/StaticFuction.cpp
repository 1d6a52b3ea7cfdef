#include "foundation/StaticFuction.h"

#include "foundation/FileConfict.h"
#include "foundation/StringHolder.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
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

constexpr std::array<std::int32_t, 10> kMeleeAdsPrice{
    FileConfict::DretchAdsPrice,  FileConfict::RapterAdsPrice,           FileConfict::BasiliskAdsPrice,
    FileConfict::TyrantAdsPrice,  FileConfict::SuperTytantAdsPrice,      FileConfict::QueenAdsPrice,
    FileConfict::DragoonAdsPrice, FileConfict::AlienTerminatorSAdsPrice, FileConfict::WarlordAdsPrice,
    FileConfict::XenomorphRexAdsPrice,
};
constexpr std::array<std::int32_t, 10> kAcherAdsPrice{
    FileConfict::RifleManAdsPrice, FileConfict::FlameThrowerAdsPrice, FileConfict::MachineAdsPrice,
    FileConfict::BazookaAdsPrice,  FileConfict::BullsEyeAdsPrice,     FileConfict::JeepAdsPrice,
    FileConfict::TankAdsPrice,     FileConfict::HelicopterAdsPrice,   FileConfict::BladeWolfAdsPrice,
    FileConfict::MechanicalDinoAdsPrice,
};

int IndexIn(const std::array<const char*, 10>& codes, const std::string& code) {
    for (int i = 0; i < 10; ++i)
        if (code == codes[static_cast<std::size_t>(i)]) return i;
    return -1;
}

// Where a code sits in the catalogue.
struct Place {
    bool melee = false;
    int index = -1;
};

Place Find(const std::string& code) {
    if (int i = IndexIn(StringHolder::meleeSpawnCodes, code); i >= 0) return {true, i};
    if (int i = IndexIn(StringHolder::acherSpawnCodes, code); i >= 0) return {false, i};
    return {};
}

std::string Pick(const std::string& code, const std::array<const char*, 10>& melee,
                 const std::array<const char*, 10>& acher) {
    const Place p = Find(code);
    if (p.index < 0) return {};
    return (p.melee ? melee : acher)[static_cast<std::size_t>(p.index)];
}

std::string TwoDigits(std::int32_t v) { return v < 10 ? "0" + std::to_string(v) : std::to_string(v); }

platform::GameObject* FindInTree(platform::GameObject* object, const std::string& name) {
    if (object->name == name) return object;
    for (const auto& child : object->children())
        if (platform::GameObject* hit = FindInTree(child.get(), name)) return hit;
    return nullptr;
}

}  // namespace

std::string StaticFuction::GetMeleeSpawnCodeFollowIndex(std::int32_t meleeIndex) {
    if (meleeIndex < 0 || meleeIndex >= unitLineLength) return {};
    return StringHolder::meleeSpawnCodes[static_cast<std::size_t>(meleeIndex)];
}

std::string StaticFuction::GetAcherSpawnCodeFollowIndex(std::int32_t acherIndex) {
    if (acherIndex < 0 || acherIndex >= unitLineLength) return {};
    return StringHolder::acherSpawnCodes[static_cast<std::size_t>(acherIndex)];
}

bool StaticFuction::IsMeleeSpawnCode(const std::string& spawnCode) {
    return IndexIn(StringHolder::meleeSpawnCodes, spawnCode) >= 0;
}

bool StaticFuction::IsAcherSpawnCode(const std::string& spawnCode) {
    return IndexIn(StringHolder::acherSpawnCodes, spawnCode) >= 0;
}

bool StaticFuction::IsSpawnCode(const std::string& spawnCode) { return Find(spawnCode).index >= 0; }

std::int32_t StaticFuction::GetLineIndex(const std::string& spawnCode) { return Find(spawnCode).index; }

std::string StaticFuction::GetNextLevelSpawnCode(const std::string& spawnCode) {
    const Place p = Find(spawnCode);
    if (p.index < 0 || p.index + 1 >= unitLineLength) return {};
    return p.melee ? GetMeleeSpawnCodeFollowIndex(p.index + 1) : GetAcherSpawnCodeFollowIndex(p.index + 1);
}

std::int32_t StaticFuction::GetMergerCandidateIndex(const std::string& spawnCode) {
    for (std::size_t i = 0; i < mergerCandidateOrder.size(); ++i)
        if (spawnCode == mergerCandidateOrder[i]) return static_cast<std::int32_t>(i);
    return -1;
}

std::int32_t StaticFuction::GetAdsSllToGetUnitFromCard(const std::string& spawnCode) {
    const Place p = Find(spawnCode);
    if (p.index < 0) return 0;
    return (p.melee ? kMeleeAdsPrice : kAcherAdsPrice)[static_cast<std::size_t>(p.index)];
}

std::string StaticFuction::GetUnitPrefabPath(const std::string& spawnCode) {
    std::string path = Pick(spawnCode, StringHolder::meleeUnitPrefabs, StringHolder::acherUnitPrefabs);
    if (path.empty()) platform::Log::Error("some thing is wrong!!! not have unit: " + spawnCode);
    return path;
}

std::string StaticFuction::GetPreviewPrefabPath(const std::string& spawnCode) {
    return Pick(spawnCode, StringHolder::meleePreviewPrefabs, StringHolder::acherPreviewPrefabs);
}

std::string StaticFuction::GetCardSpritePath(const std::string& spawnCode) {
    return Pick(spawnCode, StringHolder::meleeCardSprites, StringHolder::acherCardSprites);
}

std::string StaticFuction::GetSpriteName(const std::string& spawnCode) {
    return Pick(spawnCode, StringHolder::meleeSpriteNames, StringHolder::acherSpriteNames);
}

std::string StaticFuction::GetSpawnCodeFromEnemyName(const std::string& enemyName) {
    const auto it = StringHolder::dictMappingNameEnemys.find(enemyName);
    return it == StringHolder::dictMappingNameEnemys.end() ? std::string(StringHolder::WrongDataFromCSV) : it->second;
}

std::string StaticFuction::ChangerNumberToText(std::int32_t number) {
    if (number < 1000) return std::to_string(number);
    if (number < 1000000) return std::to_string(number / 1000) + "k";
    return std::to_string(number / 1000000) + "m";
}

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
        return !engine || !platform::EventSystem::RaycastTop(*engine, Input::GetTouch(0).position);
    }
    return !platform::EventSystem::IsPointerOverGameObject();
}

void StaticFuction::SpringsButton(platform::Transform* transform) {
    using platform::tween::Ease;
    using platform::tween::Tween;
    if (!transform || Tween::IsTweening(transform)) return;
    // The second tween only starts if the first completes, which it cannot once the transform is gone.
    Tween::Scale(transform, 0.7f, 0.05f).SetEase(Ease::InSine).OnComplete([transform] {
        Tween::Scale(transform, 1.0f, 0.06f).SetEase(Ease::InSine);
    });
}

void StaticFuction::SetButtonCanAct(platform::Button* button, bool canAct) {
    if (!button) return;
    button->interactable = canAct;
    platform::GameObject* g = button->gameObject();
    auto* group = g->GetComponent<platform::CanvasGroup>();
    if (!group && canAct) return;  // never dimmed: nothing to undo
    if (!group) group = g->AddComponent<platform::CanvasGroup>();
    group->alpha = canAct ? 1.0f : cannotActAlpha;
}

bool StaticFuction::ButtonLooksAble(const platform::Button* button) {
    if (!button || !button->IsInteractable()) return false;
    const auto* group = button->gameObject()->GetComponent<platform::CanvasGroup>();
    return !group || !group->enabled() || group->alpha > cannotActAlpha + 0.01f;
}

void StaticFuction::TurnAboutZForever(platform::Transform* transform, float secondsPerTurn) {
    using platform::tween::Ease;
    using platform::tween::Tween;
    if (!transform) return;
    platform::Ref<platform::Transform> ref(transform);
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
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta({0, 0});  // stretched anchors plus no extra size: exactly the parent
    }
    return object->AddComponent<platform::Image>();
}

std::shared_ptr<platform::Sprite> StaticFuction::GetSpriteFromArray(
    const std::vector<std::shared_ptr<platform::Sprite>>& sprites, const std::string& name) {
    for (const auto& sprite : sprites)
        if (sprite && sprite->name == name) return sprite;
    return nullptr;
}

}  // namespace Stackfront
