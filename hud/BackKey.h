#pragma once
#include <string>

#include "platform/Component.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace Stackfront {

// The phone's back key (Escape on a desktop) on the main screen: it closes the pop-up on top the
// way its own close button does (the bag, the settings, the cards, the skills, the reward track,
// the rate prompt, the notices, a unit's announcement or preview). It does nothing while the
// tutorial's overlay shows (the guide decides what comes next), to the victory and defeat panels
// (their choice pays the reward) and when no pop-up is open.
class BackKey : public platform::Component {
public:
    void Update() override;

    // The pop-ups the main screen opens, by the root name their template gives them.
    static bool IsPopUpName(const std::string& name);
    // The open pop-up drawn on top, or nullptr.
    static platform::GameObject* TopPopUp(platform::Engine& engine);
    // Presses the close button of the pop-up on top; false when there is none to press (or the
    // tutorial's overlay is up).
    static bool CloseTop(platform::Engine& engine);
};

}  // namespace Stackfront
