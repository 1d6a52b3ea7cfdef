#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class Transform;
}

namespace Stackfront {

// The pop-up announcing a skill unlocked by a level-up: the skill's picture and name on a board
// that pops in; closing flies the picture to the main screen's skill-panel button.
class NewSkillNotification : public platform::Component {
public:
    static constexpr const char* prefabPath = "Prefabs/UIPrefabs/NewSkillNotificationPanel";
    static constexpr float popTime = 0.2f;
    static constexpr float flyTime = 1.0f;

    platform::Ref<platform::Transform> newSkillBoard;
    platform::Ref<platform::Transform> newSkillBox;

    void Awake() override;
    // Name and picture of the unlocked skill, by its level key.
    void SetNewSkillImage(const std::string& skillName);
    void OnButtonCloseNewSkill(platform::Transform* box);

    // Opens the notice for a level key under the main canvas; nullptr when it cannot.
    static NewSkillNotification* Show(const std::string& levelKey);

private:
    bool closing_ = false;
};

}  // namespace Stackfront
