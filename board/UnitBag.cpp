#include "board/UnitBag.h"

#include <utility>
#include <vector>

#include "board/MergerUnitManager.h"
#include "board/ScriptHolder.h"
#include "board/UnitManager.h"
#include "foundation/SaveManager.h"
#include "foundation/StaticFuction.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "services/AdsMgr.h"

namespace Stackfront {

UnitBag* UnitBag::instance = nullptr;

STACKFRONT_REGISTER_COMPONENT(UnitBag, platform::Component) {
    type.Field("mergerUnitManager", &UnitBag::mergerUnitManager).Field("unitManager", &UnitBag::unitManager);
}

void UnitBag::Awake() {
    if (instance && instance != this) {
        // A second panel opened while one is up: the first one stays in charge.
        destroyedAsDuplicate_ = true;
        platform::Destroy(gameObject());
        return;
    }
    instance = this;
    const std::vector<std::string> saved = SaveManager::LoadStoreBag(maxBagSlot);
    for (std::int32_t i = 0; i < maxBagSlot; ++i) {
        slotName[static_cast<std::size_t>(i)] = i < static_cast<std::int32_t>(saved.size()) ? saved[static_cast<std::size_t>(i)] : "";
        slotUnlockStatus[static_cast<std::size_t>(i)] = SaveManager::IsBagSlotHasUnlock(i);
        const std::string& code = slotName[static_cast<std::size_t>(i)];
        if (!code.empty() && !StaticFuction::IsSpawnCode(code)) platform::Log::Error("not have this unit name: " + code);
    }
    SetSlotSllText();
    if (MergerUnitManager* drag = Drag()) {
        drag->bag.isMouseOnStoreBag = [this] { return isMouseOnStoreBag; };
        drag->bag.removeStartSelectSlot = [this] { RemoveStartSelectSlot(); };
        drag->bag.addUnitInBag = [this](const std::string& code) { AddUnitInBag(code); };
        drag->bag.setSlotSllText = [this] { SetSlotSllText(); };
    }
}

void UnitBag::OnDestroy() {
    if (destroyedAsDuplicate_ || instance != this) return;
    instance = nullptr;
    if (MergerUnitManager* drag = Drag()) drag->bag = MergerUnitManager::BagLink{};
}

MergerUnitManager* UnitBag::Drag() const {
    if (mergerUnitManager) return mergerUnitManager.get();
    if (ScriptHolder::instance && ScriptHolder::instance->mergerUnitManager)
        return dynamic_cast<MergerUnitManager*>(ScriptHolder::instance->mergerUnitManager.get());
    return nullptr;
}

UnitManager* UnitBag::Board() const {
    if (unitManager) return unitManager.get();
    return ScriptHolder::instance ? ScriptHolder::instance->unitManager.get() : nullptr;
}

bool UnitBag::ValidSlot(std::int32_t i) const {
    if (i >= 0 && i < maxBagSlot) return true;
    platform::Log::Error("UnitBag: no slot " + std::to_string(i));
    return false;
}

void UnitBag::Save() const { SaveManager::SaveStoreBag(std::vector<std::string>(slotName.begin(), slotName.end())); }

void UnitBag::AddUnitInBag(const std::string& unitSpawnCode) {
    if (startSlotMoveOnButNotReset == -1) return;
    slotName[static_cast<std::size_t>(startSlotMoveOnButNotReset)] = unitSpawnCode;
    Save();
    SetSlotSllText();
}

void UnitBag::RemoveStartSelectSlot() {
    if (startSlotMoveOnButNotReset == -1) return;
    slotName[static_cast<std::size_t>(startSlotMoveOnButNotReset)].clear();
    Save();
    SetSlotSllText();
}

void UnitBag::SetSlotSllText() { slotSllText = std::to_string(GetUnitInBagSll()) + "/" + std::to_string(maxBagSlot); }

std::int32_t UnitBag::GetUnitInBagSll() const {
    std::int32_t n = 0;
    for (const auto& code : slotName) n += !code.empty();
    return n;
}

void UnitBag::ConvertTwoSlot(std::int32_t index1, std::int32_t index2) {
    if (!ValidSlot(index1) || !ValidSlot(index2) || index1 == index2) return;
    std::swap(slotName[static_cast<std::size_t>(index1)], slotName[static_cast<std::size_t>(index2)]);
    Save();
}

bool UnitBag::ConvertFromFloorToBag(std::int32_t s) {
    if (!ValidSlot(s)) return false;
    MergerUnitManager* drag = Drag();
    UnitManager* board = Board();
    if (!drag || !board) {
        platform::Log::Error("UnitBag: no board to store a unit from");
        return false;
    }
    const std::int32_t n = drag->nodeIndexHolding();
    const std::string held = board->GetPlayerUnitSpawnCode(n);
    if (held.empty()) return false;
    std::string& slot = slotName[static_cast<std::size_t>(s)];
    // The board must keep at least one unit; a trade leaves one behind.
    if (slot.empty() && board->GetUnitCountInFloor() < 2) {
        if (onMustKeepAUnitOnBoard) onMustKeepAUnitOnBoard();
        return false;
    }
    board->RemovePlayerUnit(n);
    if (!slot.empty()) board->AddPlayerUnit(slot, n);
    slot = held;
    Save();
    SetSlotSllText();
    return true;
}

void UnitBag::UnlockSlot(std::int32_t i) {
    slotUnlockStatus[static_cast<std::size_t>(i)] = true;
    SaveManager::UnlockBagSlot(i);
}

void UnitBag::OnSlotPointerDown(std::int32_t i) {
    if (!ValidSlot(i)) return;
    if (!slotUnlockStatus[static_cast<std::size_t>(i)]) {
        using namespace KestrelKit;
        if (AdsMgr::instance && AdsMgr::instance->CheckAdsLoaded(AdsNetwork::Mediated, AdsType::RewardVideo, AdditionAdsType::General)) {
            // The bag may have closed before the reward arrives; the flag is saved either way.
            platform::Ref<UnitBag> self(this);
            AdsMgr::instance->ShowAds(AdsNetwork::Mediated, AdsType::RewardVideo, AdditionAdsType::General, [self, i] {
                if (self) self->UnlockSlot(i);
                else SaveManager::UnlockBagSlot(i);
            });
        } else if (onAdsNotAvailable) {
            onAdsNotAvailable();
        }
        return;
    }
    if (slotName[static_cast<std::size_t>(i)].empty()) return;
    startSlotMoveOn = lastSlotMoveOn = startSlotMoveOnButNotReset = i;
}

void UnitBag::OnSlotPointerEnter(std::int32_t i) {
    if (!ValidSlot(i) || !slotUnlockStatus[static_cast<std::size_t>(i)]) return;
    const MergerUnitManager* drag = Drag();
    const bool slotDrag = startSlotMoveOn != -1;
    if ((slotDrag && i != lastSlotMoveOn) || (!slotDrag && drag && drag->IsHoldingCharacter())) lastSlotMoveOn = i;
}

void UnitBag::OnSlotPointerExit(std::int32_t i) {
    if (!ValidSlot(i) || !slotUnlockStatus[static_cast<std::size_t>(i)] || i == startSlotMoveOn) return;
    lastSlotMoveOn = -1;
}

void UnitBag::OnBagAreaPointerEnter() { isMouseOnStoreBag = true; }

void UnitBag::OnBagAreaPointerExit() {
    isMouseOnStoreBag = false;
    MergerUnitManager* drag = Drag();
    if (drag && !drag->IsHoldingCharacter() && startSlotMoveOn != -1) {
        const std::string code = slotName[static_cast<std::size_t>(startSlotMoveOn)];
        drag->InitAUnitAndHoldIt(code);
    }
}

void UnitBag::OnPressEnd() {
    if (startSlotMoveOn == -1 && lastSlotMoveOn != -1) ConvertFromFloorToBag(lastSlotMoveOn);
    if (startSlotMoveOn != -1 && lastSlotMoveOn != -1) {
        ConvertTwoSlot(startSlotMoveOn, lastSlotMoveOn);
        SetSlotSllText();
    }
    startSlotMoveOn = lastSlotMoveOn = -1;
    isMouseOnStoreBag = false;
}

}  // namespace Stackfront
