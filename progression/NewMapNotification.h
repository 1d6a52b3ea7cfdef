#pragma once
#include <functional>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace Stackfront {

// The pop-up that announces a newly reached map: its board pops in, shows the map's picture and
// name, and shrinks away when closed. Closing it at level 20 starts the reward-track tutorial.
class NewMapNotification : public platform::Component {
public:
    static constexpr float popTime = 0.2f;

    platform::Ref<platform::GameObject> newMapBoard;
    platform::Ref<platform::Button> closeButton;

    // The tutorial's guide to the reward track, run when the first new map's announcement closes.
    // Unset until the tutorial plugs in.
    static std::function<void()> TutorialRewardDungeon;

    void Awake() override;
    void OnButtonClose();

private:
    void ShowNewMap();
};

}  // namespace Stackfront
