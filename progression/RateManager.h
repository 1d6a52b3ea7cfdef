#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class Button;
class GameObject;
class Transform;
}  // namespace platform

namespace Stackfront {

// The rate prompt offered after some won levels: the player picks stars, then submits (the
// game's store page opens and the prompt never comes back) or rates later (it may come back at
// the next offer level). Either button works once: the first tap locks both.
class RateManager : public platform::Component {
public:
    static constexpr const char* prefabPath = "Prefabs/UIPrefabs/RatePopUp";
    // Where the store page's address is configured.
    static constexpr const char* configPath = "Config/store";

    platform::Ref<platform::GameObject> mainBoard;
    std::vector<platform::Ref<platform::Button>> starsButton;
    std::vector<platform::Ref<platform::GameObject>> stars;  // each star button's lit star
    platform::Ref<platform::Button> lateButton, submitButton;

    void Awake() override;
    void OnStarButton(int index);
    void OnLateButton();
    void OnSubmitButton();

    // The game's store page from configuration; "" (logged) when it is not configured.
    static std::string StorePageUrl();
    // Whether a level-up to this stored level offers the prompt.
    static bool ShouldOffer(std::int32_t storedLevel);
    // After a level-up: opens the prompt under `parent` when ShouldOffer says so.
    static RateManager* TryOffer(platform::Transform* parent);

private:
    void LockButtons();
};

}  // namespace Stackfront
