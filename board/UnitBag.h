#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace platform

namespace Stackfront {

class MergerUnitManager;
class UnitManager;

// The bag panel: twelve slots of spare units kept as spawn codes outside the board. Slot 0 is
// open from the start, the others open after one rewarded advertisement each. Every change is
// saved at once so the bag survives a restart. Only one bag is open at a time (`instance`).
class UnitBag : public platform::Component {
public:
    static constexpr std::int32_t maxBagSlot = 12;

    // ---- scene fields ----
    // The drag controller and the board; left unset, the scene's ScriptHolder names them.
    platform::Ref<MergerUnitManager> mergerUnitManager;
    platform::Ref<UnitManager> unitManager;

    // ---- state ----
    std::array<std::string, maxBagSlot> slotName{};
    std::array<bool, maxBagSlot> slotUnlockStatus{};
    std::int32_t startSlotMoveOn = -1;
    std::int32_t lastSlotMoveOn = -1;
    std::int32_t startSlotMoveOnButNotReset = -1;
    bool isMouseOnStoreBag = false;
    // Label text, "n/12" (kept as text so the count can be read without a panel).
    std::string slotSllText;

    // ---- panel parts, found by name under the bag's object (all optional: without a panel the
    // bag still keeps and saves its slots) ----
    platform::Ref<platform::Transform> bagSlotParent;           // "BagSlotParent"
    platform::Ref<platform::Text> slotSllLabel;                 // "SlotSllText"
    std::array<platform::Ref<platform::Image>, maxBagSlot> bagSlotsImage{};
    std::array<platform::Ref<platform::Image>, maxBagSlot> characterImage{};  // "CharacterImage"
    std::array<platform::Ref<platform::GameObject>, maxBagSlot> adsUnlockImage{};  // "AdsUnlockImage"
    platform::Ref<platform::Image> imageHolding;                // "HolderImage"
    platform::Ref<platform::Image> avatarImageHolding;          // "HolderAvatarImage"
    platform::Ref<platform::GameObject> downSide;               // "DownSide", the bag area
    platform::Ref<platform::Button> closeButton;                // "CloseButton"
    std::shared_ptr<platform::Sprite> emptySlotSprite;
    // The twenty card sprites, by line index: melee line then archer line.
    std::array<std::shared_ptr<platform::Sprite>, 20> unitSprites{};
    static constexpr float dimmedSlotAlpha = 0.35f;
    static constexpr const char* emptySlotSpritePath = "Sprite/UI/Kit/PanelInner";

    // Main-screen reactions the bag asks for (the interface plugs these in).
    std::function<void()> onAdsNotAvailable;
    std::function<void()> onMustKeepAUnitOnBoard;
    // After the close button: the main screen shows its set-up buttons and bag notice again and
    // restarts the merge hint.
    std::function<void()> onClosed;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    std::shared_ptr<platform::Sprite> GetSpriteFromSpawnCode(const std::string& spawnCode) const;
    // The close button: back to the set-up screen and view, then the panel goes.
    void OnButtonClose();

    void AddUnitInBag(const std::string& unitSpawnCode);
    void RemoveStartSelectSlot();
    void SetSlotSllText();
    std::int32_t GetUnitInBagSll() const;
    void ConvertTwoSlot(std::int32_t index1, std::int32_t index2);
    // Stores the unit held by the drag controller in slot s (trading with the slot's unit).
    // Returns false when refused.
    bool ConvertFromFloorToBag(std::int32_t s);

    // ---- pointer handlers ----
    void OnSlotPointerDown(std::int32_t i);
    void OnSlotPointerEnter(std::int32_t i);
    void OnSlotPointerExit(std::int32_t i);
    void OnBagAreaPointerEnter();
    void OnBagAreaPointerExit();
    // The press has ended: store the held board unit or swap the two slots of a slot drag.
    void OnPressEnd();

private:
    void LoadSprites();
    void InitPanel();
    void ShowSlot(std::int32_t i);
    void SetSlotAlpha(std::int32_t i, float alpha);
    void ShowHoldingImage(const std::shared_ptr<platform::Sprite>& sprite);
    void HideHoldingImage();
    void FollowPointer();
    static bool Pressed();
    MergerUnitManager* Drag() const;
    UnitManager* Board() const;
    bool ValidSlot(std::int32_t i) const;
    void Save() const;
    void UnlockSlot(std::int32_t i);
    bool destroyedAsDuplicate_ = false;
};

}  // namespace Stackfront
