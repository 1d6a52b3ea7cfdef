#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/tween/Tween.h"

namespace platform {
class Animator;
class GameObject;
class Text;
class Transform;
}  // namespace platform

namespace Stackfront {

// The skill preview window the skill panel opens from a box: the skill's title, its description
// with the number for its stored level, and a small looping scene of the effect on a model unit
// (drawn into the window's picture by a camera of its own). Made with the panel and removed with
// it; the close button only hides it.
//
// The scene's effect objects sit under "SkillList" by position, and slots 0 and 4 are crossed as
// their effects are: slot 0 (the meteor numbers) drops meteors whose impact is effect 4, slot 4
// (the fire-strike numbers) shows effect 0.
class PreviewSkillManager : public platform::Component {
public:
    static constexpr const char* prefabPath = "Prefabs/UIPrefabs/PreviewSkill";
    // Every object of the model scene is drawn only by the window's camera.
    static constexpr int previewLayer = 11;
    static constexpr int effectCount = 8;
    static constexpr float meteorLoopTime = 3.0f;
    static constexpr float meteorFallTime = 1.75f;
    static constexpr float armorTurnTime = 2.5f;
    static constexpr float popTime = 0.18f;
    static constexpr float popFromScale = 0.85f;
    // The walking pose of the windrun preview faces the camera from the side.
    static constexpr float windrunYaw = 60.0f;

    platform::Ref<platform::GameObject> previewSkillHolder;
    platform::Ref<platform::GameObject> acherUnit;   // "Machine"
    platform::Ref<platform::GameObject> meleeUnit;   // "SuperTyrant"
    platform::Ref<platform::Animator> meleeAnimator; // its "Model"
    std::vector<platform::Ref<platform::GameObject>> skillList;
    platform::Ref<platform::GameObject> meteorHolder;
    platform::Ref<platform::Transform> meteorStartPos, meteorEndPos;
    platform::Ref<platform::Text> skillInformationText, skillNameText;
    // The slot on show (-1 before the first preview).
    std::int32_t currenSkill = -1;
    platform::SequenceHandle meteorLoop;

    void Awake() override;
    // Finds the parts, hides the models, the effects and the window, binds the close button.
    void InitComponent();
    void ShowSkill(std::int32_t index);
    void OnButtonClosePreview();

    // Meteors dropped since the window was made (the loop's count, for the runner and tests).
    int meteorsDropped() const { return meteorsDropped_; }
    bool isArmorTurning() const { return armorTurn_.IsActive(); }
    bool isShowing() const;

private:
    platform::Sequence MeteorLoop();
    void DropMeteor();
    void MeteorLanded();
    void StartArmorTurn(platform::Transform* effect);
    // The description, broken into lines where a line is wider than the label.
    void SetInformationText(const std::string& text);
    // Hides what ShowSkill(slot) showed, without a sound: the models and the slot's effect.
    void HideSlot(std::int32_t slot);
    platform::GameObject* Effect(int child) const;
    void ShowModel(bool melee, float meleeYaw, const char* meleeState);

    bool initialised_ = false;
    int meteorsDropped_ = 0;
    float armorAngle_ = 0;
    platform::tween::Tween armorTurn_;
};

}  // namespace Stackfront
