/*
 * Offers the rate prompt and handles the player's answer. After a level-up TryOffer checks the
 * level and the rated flag and creates the pop-up, whose Awake finds the buttons, connects them
 * and grows the board. Star taps change only which stars are lit; the number is neither stored nor
 * passed on. Later shrinks the board and then removes the pop-up, while submit marks the game as
 * rated, opens the configured store page and removes it at once.
 */
#include "progression/RateManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "foundation/AudioManager.h"
#include "foundation/FileConfict.h"
#include "foundation/SaveManager.h"
#include "foundation/StaticFuction.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/device/Device.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"

namespace Stackfront {

STACKFRONT_REGISTER_COMPONENT(RateManager, platform::Component) {}

namespace {
using platform::Log;
using platform::tween::Ease;
using platform::tween::Tween;

}  // namespace

void RateManager::Awake() {
    platform::Ref<RateManager> self(this);
    starsButton.clear();
    stars.clear();
    if (platform::GameObject* parent = StaticFuction::FindChild(transform(), "StarParent")) {
        platform::Transform* t = parent->transform();
        for (int i = 0; i < t->childCount(); ++i) {
            platform::Transform* child = t->GetChild(i);
            auto* button = child->gameObject()->GetComponent<platform::Button>();
            if (!button) {
                Log::Error("RateManager: star " + std::to_string(i) + " is not a button");
                continue;
            }
            // Counts the buttons found, not the children, so starsButton and stars stay in step.
            // With a button, a plain object and another button under StarParent, the buttons get 0
            // and 1.
            const int index = static_cast<int>(starsButton.size());
            starsButton.emplace_back(button);
            // A star button without a child still gets a null entry; leaving it out would shift
            // the stars of all later buttons.
            stars.emplace_back(child->childCount() > 0 ? child->GetChild(0)->gameObject() : nullptr);
            button->onClick.AddListener([self, index] {
                if (self) self->OnStarButton(index);
            });
        }
    } else {
        Log::Error("RateManager: the prompt has no \"StarParent\"");
    }
    auto findButton = [this](const char* name) {
        platform::GameObject* g = StaticFuction::FindChild(transform(), name);
        auto* b = g ? g->GetComponent<platform::Button>() : nullptr;
        if (!b) Log::Error(std::string("RateManager: the prompt has no \"") + name + "\" button");
        return platform::Ref<platform::Button>(b);
    };
    lateButton = findButton("LaterButton");
    submitButton = findButton("SubmitButton");
    if (lateButton) lateButton->onClick.AddListener([self] {
        if (!self) return;
        // Locking happens in the tap handlers, before the action, so a second tap during the
        // shrink can't start either action again. Calling OnLateButton or OnSubmitButton directly
        // does not lock.
        self->LockButtons();
        self->OnLateButton();
    });
    if (submitButton) submitButton->onClick.AddListener([self] {
        if (!self) return;
        self->LockButtons();
        self->OnSubmitButton();
    });
    mainBoard = StaticFuction::FindChild(transform(), "MainBoard");
    if (mainBoard) {
        mainBoard->transform()->SetLocalScale({0, 0, 0});
        Tween::Scale(mainBoard->transform(), 1.0f, 0.3f).SetEase(Ease::OutCubic);
    } else {
        Log::Error("RateManager: the prompt has no \"MainBoard\"");
    }
}

void RateManager::LockButtons() {
    if (lateButton) lateButton->interactable = false;
    if (submitButton) submitButton->interactable = false;
}

// Lights every star up to the tapped one and darkens the rest: index 2 lights the first three.
// Tapping a lower star later takes the higher ones back.
void RateManager::OnStarButton(int index) {
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->SetActive(static_cast<int>(i) <= index);
}

void RateManager::OnLateButton() {
    Directory().audio().PlayClick();
    if (!mainBoard) {
        platform::Destroy(gameObject());
        return;
    }
    platform::Ref<RateManager> self(this);
    // The 0.3-second growth may still be running; left alive, it would pull the scale towards 1
    // while this tween pulls it to 0.
    Tween::Kill(mainBoard->transform());
    Tween::Scale(mainBoard->transform(), 0.0f, 0.15f).SetEase(Ease::InSine).OnComplete([self] {
        if (self) platform::Destroy(self->gameObject());
    });
}

// The rating is marked before the page opens, because OpenURL can take the player out of the game.
// An empty address skips the page, but the prompt still counts as answered.
void RateManager::OnSubmitButton() {
    Directory().audio().PlayClick();
    SaveManager::ConductRated();
    const std::string url = StorePageUrl();
    if (!url.empty()) platform::Device::OpenURL(url);
    platform::Destroy(gameObject());
}

std::string RateManager::StorePageUrl() {
    auto file = platform::Resources::FindFile(configPath, {".json"});
    auto text = file ? platform::Resources::ReadFile(*file) : std::nullopt;
    if (!text) {
        Log::Error(std::string("RateManager: no store page configured (") + configPath + ".json is missing)");
        return "";
    }
    // With exceptions turned off, malformed text gives a discarded value, which fails the
    // is_object test below instead of throwing.
    const auto config = nlohmann::json::parse(*text, nullptr, false);
    // The order matters: is_object and contains must pass before the [] lookup, which on a const
    // object requires the key to exist.
    if (!config.is_object() || !config.contains("storePageUrl") || !config["storePageUrl"].is_string()) {
        Log::Error(std::string("RateManager: ") + configPath + ".json has no \"storePageUrl\" text");
        return "";
    }
    return config["storePageUrl"].get<std::string>();
}

// The level must equal a listed one; having passed it is not enough. A level that is jumped over
// therefore brings no offer.
bool RateManager::ShouldOffer(std::int32_t storedLevel) {
    const auto& levels = FileConfict::showRateLevel;
    return std::find(levels.begin(), levels.end(), storedLevel) != levels.end() && !SaveManager::IsRated();
}

// Returns null when no offer is due, when the prefab is missing or can't be created, and when it
// carries no RateManager. The caller has nothing to clean up, since the prompt destroys itself
// once answered.
RateManager* RateManager::TryOffer(platform::Transform* parent) {
    if (!ShouldOffer(SaveManager::GetLevel())) return nullptr;
    platform::GameObject* prefab = platform::Resources::LoadTemplate(prefabPath);
    if (!prefab) {
        Log::Error(std::string("RateManager: no rate prompt at ") + prefabPath);
        return nullptr;
    }
    platform::GameObject* popup = platform::Instantiate(prefab, parent);
    return popup ? popup->GetComponent<RateManager>() : nullptr;
}

}  // namespace Stackfront
