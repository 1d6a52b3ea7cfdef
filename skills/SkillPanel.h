#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

namespace platform {
class Button;
class GameObject;
class Sprite;
class Text;
class Transform;
}  // namespace platform

namespace Stackfront {

class PreviewSkillManager;
class SkillManager;

// The skill screen: eight boxes showing each skill's level, the price of its next level or its
// unlock level, and buttons to upgrade, preview and choose it for the coming battles. Everything
// it changes is stored at once (the rules are SkillManager's); closing only tells the battle and
// the main screen to refresh. Instantiated over the main screen and destroyed when closed.
class SkillPanel : public platform::Component {
public:
    static constexpr std::int32_t skillLevelMax = 5;
    static constexpr const char* upgradeButtonSpritePath = "Sprite/UISprite/UpgradeButtonSprite";
    static constexpr const char* maxLevelButtonSpritePath = "Sprite/UISprite/MaxLevelSkillSprite";
    static constexpr const char* previewPrefabPath = "Prefabs/UIPrefabs/PreviewSkill";

    platform::Ref<platform::Text> coinText;
    platform::Ref<platform::Transform> fireStrikeSkill, stoneSkinSkill, windrunSkill, lifeStealSkill, meteorSkill, dragonArmorSkill,
        snowBoulderSkill, bashSkill;
    std::shared_ptr<platform::Sprite> upgradeButtonSprite, maxLevelButtonSprite;
    std::array<platform::Ref<platform::GameObject>, 8> selectSkillMark{};
    std::int32_t startSkillIndex = -1;
    std::int32_t LastSkillIndex = -1;
    // The preview window made with the panel at the scene root; it goes when the panel goes.
    platform::Ref<PreviewSkillManager> previewSkillScript;
    std::int32_t newSkillCount = 0;

    // ---- what the panel asks of the game around it; empty hooks are skipped ----
    // Open the preview of a slot; left empty, the panel's own preview window shows it.
    std::function<void(std::int32_t slot)> showSkillPreview;
    // The main screen: the badge of its skill-panel button, its coin text.
    std::function<void(bool active)> setNoticeInSkillPanelButton;
    std::function<void()> setCoinText;
    // After closing: the battle shows the buttons of the stored selection, the main screen restarts
    // its merge hint.
    std::function<void()> activeSkillButtonsSelecting;
    std::function<void()> activeAutoMergerSuggest;
    // Tutorial: move the hand to the start button / to a point of the screen.
    std::function<void()> setHandToStartButton;
    std::function<void(float x, float y)> activeHandTutorials;

    void Start() override;
    void OnDestroy() override;
    void InitComponent();
    void SetSkillBox(platform::Transform* boxParent, const std::string& levelKey, std::int32_t levelUnlockSkill,
                     const std::array<std::int32_t, 5>& skillPrice, std::int32_t skillIndex);
    void OnButtonUpdateSkill(platform::Transform* boxParent, const std::string& levelKey, const std::array<std::int32_t, 5>& skillPrice);
    void OnButtonSelectSkill(std::int32_t index);
    void OnButtonPreviewSkill(platform::Transform* boxParent, std::int32_t slot);
    void OnButtonClose();
    void SetTutorial();
    platform::Vector3 GetFireStrikePosition() const;

    platform::Transform* Box(std::int32_t slot) const;

private:
    bool initialised_ = false;
    void ShowMark(std::int32_t slot, bool shown);
};

}  // namespace Stackfront
