#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace Stackfront {

class MergerUnitManager;
class UnitManager;

// The bag panel: twelve slots of spare units kept as spawn codes outside the board. Slot 0 is
// open from the start, the others open after one rewarded advertisement each. Every change is
// saved at once so the bag survives a restart. Only one bag is open at a time (`instance`).
class UnitBag : public platform::Component {
public:
    static UnitBag* instance;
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
    // Label text, "n/12".
    std::string slotSllText;

    // Main-screen reactions the bag asks for (the interface plugs these in).
    std::function<void()> onAdsNotAvailable;
    std::function<void()> onMustKeepAUnitOnBoard;

    void Awake() override;
    void OnDestroy() override;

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
    MergerUnitManager* Drag() const;
    UnitManager* Board() const;
    bool ValidSlot(std::int32_t i) const;
    void Save() const;
    void UnlockSlot(std::int32_t i);
    bool destroyedAsDuplicate_ = false;
};

}  // namespace Stackfront
