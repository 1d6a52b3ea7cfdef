#pragma once
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vector2.h"

namespace platform {
class Animator;
class Camera;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace platform

namespace Stackfront {

// Shows one unit type as a turnable 3D model with its name, damage, health and description, on
// either of two pop-ups made at the scene root: the new-character announcement
// ("Prefabs/UIPrefabs/UnlockUnit", opened by the main screen when a merge makes a type for the
// first time) and the card preview ("Prefabs/UIPrefabs/PreviewPanel", opened from the card
// collection), which also grants the unit after enough rewarded advertisements. The model stands
// under the panel's "ModelStage" on layer 11, seen only by the stage's own camera, whose picture
// the panel shows; the player turns it by dragging sideways and plays four animations on it.
class UnitUnlockManager : public platform::Component {
public:
    static constexpr const char* unlockUnitPrefabPath = "Prefabs/UIPrefabs/UnlockUnit";
    static constexpr const char* previewPanelPrefabPath = "Prefabs/UIPrefabs/PreviewPanel";
    static constexpr int previewLayer = 11;
    static constexpr float panelPopTime = 0.25f;
    static constexpr float lightPopTime = 0.3f;
    static constexpr float lightTurnTime = 6.0f;
    // A tap that opened the panel must not turn the model it just made.
    static constexpr float turnStartDelay = 0.5f;
    static constexpr float fullSlotGuard = 0.2f;
    static constexpr float warningLowY = -110, warningHighY = 50, warningRiseTime = 1.0f;

    // "Axis" of the model shown: the part that turns.
    platform::Ref<platform::Transform> modelHolder;
    // The preview animator on the model's "Model"; empty when the model has none.
    platform::Ref<platform::Animator> unitAnimator;
    // Degrees per pixel per second of sideways drag.
    float rotationSpeed = 20;
    // Sideways pixels per frame below which the model stays still (a shaky tap is no drag).
    float minMouseMove = 5;
    platform::Vector2 mousePos, lastMousePos;
    float initTime = 0;
    // Card preview only: watched / needed advertisements.
    platform::Ref<platform::Text> adsWatchText;
    std::int32_t currentUnitAdsPrice = 0;
    // The board-full warning ("FullSlotImage"); empty on the announcement.
    platform::Ref<platform::RectTransform> fullSlotImage;
    std::string currenClip;
    float lastTimeShowFullSlot = -1e9f;

    // The model shown (the preview template's instance) and its type; empty before ShowCharacter.
    platform::Ref<platform::GameObject> previewModel;
    std::string shownSpawnCode;

    // Creation: pop the board and the light, hide the warning, bind the buttons, note the time.
    void Awake() override;
    void Update() override;

    // The announcement of a type by spawn code; an unknown code shows nothing (one error line).
    void ShowCharacter(const std::string& unitName);
    // The card preview: advertisement counter and reward button for `spawnCode`, then the model
    // and texts of line index `index` in the line `isMelee` names.
    void ShowCharacter(std::int32_t index, const std::string& spawnCode, bool isMelee);
    // The preview's advertisement button: the board-full warning when no node is free, otherwise
    // a rewarded video when one is loaded (nothing when none is).
    void OnButtonRewardUnit(const std::string& spawnCode);
    // What a watched advertisement for `spawnCode` earns: the count is stored first; at the price
    // the unit goes onto the lowest free node, the count back to 0 and both panels close. Works
    // when the panel that asked is already gone (the reward is never lost).
    static void RewardUnit(const platform::Ref<UnitUnlockManager>& panel, const std::string& spawnCode, std::int32_t price);
    // Puts the unit on the board once the stored count has reached the price.
    static void GrantUnit(const platform::Ref<UnitUnlockManager>& panel, const std::string& spawnCode, std::int32_t price);
    void ShowFullSlot();
    void PlayAnimation(const std::string& clipName);
    // The CloseButton: the whole panel goes.
    void ClosePanel();

    // The card collection's hook (CardUI::showCharacter): fills the preview it made.
    static void ShowCharacterOnPreviewPanel(platform::GameObject* previewPanel, std::int32_t index, const std::string& spawnCode,
                                            bool isMelee);

    // Places the stage's camera so the whole model fits its picture whichever way it is turned.
    void FrameModel();

private:
    void ShowModel(const std::string& spawnCode, bool isMelee, std::int32_t index);
    void FillTexts(bool isMelee, std::int32_t index);
    void SetAdsWatchText(std::int32_t watched);
    void BindButton(const char* name, const std::string& clip);
    platform::Camera* StageCamera() const;
};

}  // namespace Stackfront
