/*
 * Runs the bag panel, where units are stored in slots and dragged between slots or between bag and
 * board. Awake loads the saved slots, builds the panel and plugs callbacks into the drag
 * controller. Pointer events then record where a drag began and which slot it is over, in
 * startSlotMoveOn and lastSlotMoveOn, with -1 meaning none. Update moves the dragged image and, on
 * release, settles the drag from those two indices. After loading, each method that changes
 * slotName also saves the bag.
 */
#include "board/UnitBag.h"

#include <utility>
#include <vector>

#include "board/CameraManager.h"
#include "board/MergerUnitManager.h"
#include "board/UnitManager.h"
#include "foundation/AudioManager.h"
#include "foundation/SaveManager.h"
#include "foundation/StaticFuction.h"
#include "foundation/UnitCatalogue.h"
#include "platform/PlayerPrefs.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "services/AdsMgr.h"

namespace Stackfront {

STACKFRONT_REGISTER_COMPONENT(UnitBag, platform::Component) {
    type.Field("mergerUnitManager", &UnitBag::mergerUnitManager).Field("unitManager", &UnitBag::unitManager);
}

void UnitBag::Awake() {
    if (!SceneDirectory::Claim(Directory().unitBag, this)) {
        // A second panel opened while one is up: the first one stays in charge.
        destroyedAsDuplicate_ = true;
        platform::Destroy(gameObject());
        return;
    }
    const std::vector<std::string> saved = SaveManager::LoadStoreBag(maxBagSlot);
    // The saved list may be shorter than the panel: with 5 saved codes, slots 0 to 4 take them and
    // slot 5 onward starts empty.
    for (std::int32_t i = 0; i < maxBagSlot; ++i) {
        slotName[static_cast<std::size_t>(i)] = i < static_cast<std::int32_t>(saved.size()) ? saved[static_cast<std::size_t>(i)] : "";
        slotUnlockStatus[static_cast<std::size_t>(i)] = SaveManager::IsBagSlotHasUnlock(i);
    }
    // The order matters. ShowSlot needs the sprites from LoadSprites and the images InitPanel
    // finds, and InitPanel reads the unlock flags filled above to decide which slots show their
    // lock.
    LoadSprites();
    InitPanel();
    SetSlotSllText();
    for (std::int32_t i = 0; i < maxBagSlot; ++i) ShowSlot(i);
    // These callbacks capture the bare panel pointer, so OnDestroy has to clear them from the
    // controller. Without a controller the panel still opens and its slots can be swapped.
    if (MergerUnitManager* drag = Drag()) {
        drag->bag.isMouseOnStoreBag = [this] { return isMouseOnStoreBag; };
        drag->bag.removeStartSelectSlot = [this] { RemoveStartSelectSlot(); };
        drag->bag.addUnitInBag = [this](const std::string& code) { AddUnitInBag(code); };
        drag->bag.setSlotSllText = [this] { SetSlotSllText(); };
    }
}

void UnitBag::LoadSprites() {
    // The card sprites of the folder, matched by sprite name; a folder without them leaves the
    // slots showing the empty sprite.
    const auto sprites = platform::Resources::LoadAll<platform::Sprite>("Sprite/CardAvatar");
    // Entry k of unitSprites belongs to row k of kUnitRows, so the order of that table decides
    // which picture a unit gets. A row whose sprite is not found keeps a null entry.
    for (std::size_t k = 0; k < unitSprites.size(); ++k) {
        const std::string wanted = kUnitRows[k].spriteName;
        for (const auto& sprite : sprites)
            if (sprite && sprite->name == wanted) unitSprites[k] = sprite;
    }
    emptySlotSprite = platform::Resources::Load<platform::Sprite>(emptySlotSpritePath);
}

std::shared_ptr<platform::Sprite> UnitBag::GetSpriteFromSpawnCode(const std::string& spawnCode) const {
    if (UnitCatalogue::IsMeleeSpawnCode(spawnCode)) return unitSprites[static_cast<std::size_t>(UnitCatalogue::GetLineIndex(spawnCode))];
    // Both kinds count their line index from zero, and the second kind's sprites start at entry
    // 10: line index 3 gives entry 3 for the first kind and 13 for this one. A code of neither
    // kind gives nullptr.
    if (UnitCatalogue::IsAcherSpawnCode(spawnCode))
        return unitSprites[10 + static_cast<std::size_t>(UnitCatalogue::GetLineIndex(spawnCode))];
    return nullptr;
}

void UnitBag::InitPanel() {
    const platform::Transform* root = transform();
    auto child = [root](const char* name) { return StaticFuction::FindChild(root, name); };
    // Cells and the dragged image keep one size relative to the screen's shape.
    const float side = static_cast<float>(platform::Screen::width()) / static_cast<float>(platform::Screen::height()) * 100.0f / (3.0f / 7.0f);
    // The side is 100 on a screen shaped 3:7 and grows with relative width: 1080 by 1920 gives
    // 0.5625 * 100 / 0.4286, about 131. Width and height are cast to float before dividing, since
    // an integer division would give 0 on a portrait screen.
    if (platform::GameObject* g = child("BagSlotParent")) {
        bagSlotParent = g->transform();
        if (auto* grid = g->GetComponent<platform::GridLayoutGroup>()) grid->cellSize = platform::Vector2{side, side};
    }
    if (platform::GameObject* g = child("SlotSllText")) slotSllLabel = g->GetComponent<platform::Text>();
    if (platform::GameObject* g = child("HolderImage")) {
        imageHolding = g->GetComponent<platform::Image>();
        if (auto* rect = dynamic_cast<platform::RectTransform*>(g->transform())) rect->SetSizeDelta(platform::Vector2{side, side});
        g->SetActive(false);
    }
    if (platform::GameObject* g = child("HolderAvatarImage")) avatarImageHolding = g->GetComponent<platform::Image>();
    if (platform::GameObject* g = child("CloseButton")) {
        closeButton = g->GetComponent<platform::Button>();
        // The listeners hold a Ref instead of a bare pointer, so an event that comes after the
        // panel is destroyed does nothing.
        platform::Ref<UnitBag> self(this);
        if (closeButton) closeButton->onClick.AddListener([self] {
            if (self) self->OnButtonClose();
        });
    }
    platform::Ref<UnitBag> self(this);
    if (platform::GameObject* g = child("DownSide")) {
        downSide = g;
        auto* trigger = g->GetComponent<platform::EventTrigger>();
        if (!trigger) trigger = g->AddComponent<platform::EventTrigger>();
        // Enter and exit count just while something is pressed; otherwise a hovering mouse would
        // alter the drag state.
        trigger->AddListener(platform::EventTriggerType::PointerEnter, [self](platform::PointerEventData&) {
            if (self && Pressed()) self->OnBagAreaPointerEnter();
        });
        trigger->AddListener(platform::EventTriggerType::PointerExit, [self](platform::PointerEventData&) {
            if (self && Pressed()) self->OnBagAreaPointerExit();
        });
    }
    if (!bagSlotParent) return;
    const std::int32_t slots = bagSlotParent->childCount();
    if (slots < maxBagSlot) platform::Log::Error("UnitBag: the panel has " + std::to_string(slots) + " slots, not 12");
    // With too few slots in the scene the remaining image references stay unset, which is why the
    // display methods test them before use.
    for (std::int32_t i = 0; i < maxBagSlot && i < slots; ++i) {
        platform::Transform* slot = bagSlotParent->GetChild(i);
        const auto k = static_cast<std::size_t>(i);
        bagSlotsImage[k] = slot->gameObject()->GetComponent<platform::Image>();
        if (platform::GameObject* g = StaticFuction::FindChild(slot, "CharacterImage")) characterImage[k] = g->GetComponent<platform::Image>();
        if (platform::GameObject* g = StaticFuction::FindChild(slot, "AdsUnlockImage")) {
            adsUnlockImage[k] = g;
            g->SetActive(!slotUnlockStatus[k]);
        }
        auto* trigger = slot->gameObject()->GetComponent<platform::EventTrigger>();
        if (!trigger) trigger = slot->gameObject()->AddComponent<platform::EventTrigger>();
        trigger->AddListener(platform::EventTriggerType::PointerEnter, [self, i](platform::PointerEventData&) {
            if (self && Pressed()) self->OnSlotPointerEnter(i);
        });
        // Unlike enter and exit this needs no Pressed test, because the event is itself the press
        // that starts a slot drag or an unlock.
        trigger->AddListener(platform::EventTriggerType::PointerDown, [self, i](platform::PointerEventData&) {
            if (self) self->OnSlotPointerDown(i);
        });
        trigger->AddListener(platform::EventTriggerType::PointerExit, [self, i](platform::PointerEventData&) {
            if (self && Pressed()) self->OnSlotPointerExit(i);
        });
    }
}

bool UnitBag::Pressed() { return platform::Input::GetMouseButton(0) || platform::Input::touchCount() > 0; }

void UnitBag::ShowSlot(std::int32_t i) {
    const auto k = static_cast<std::size_t>(i);
    const std::string& code = slotName[k];
    std::shared_ptr<platform::Sprite> sprite = emptySlotSprite;
    // An unknown code is logged and its picture hidden, but it stays in slotName, so it still
    // occupies the slot and is counted in the label.
    if (!code.empty()) {
        sprite = GetSpriteFromSpawnCode(code);
        if (!UnitCatalogue::IsSpawnCode(code)) platform::Log::Error("not have this unit name: " + code);
    }
    if (platform::Image* image = characterImage[k].get()) {
        image->sprite = sprite;
        // An empty slot shows only its background.
        image->gameObject()->SetActive(!code.empty() && sprite);
    }
}

// Accepts -1 and does nothing, so OnPressEnd can pass its indices without checking whether a slot
// was involved.
void UnitBag::SetSlotAlpha(std::int32_t i, float alpha) {
    if (i < 0 || i >= maxBagSlot) return;
    if (platform::Image* image = bagSlotsImage[static_cast<std::size_t>(i)].get()) image->color.a = alpha;
}

void UnitBag::ShowHoldingImage(const std::shared_ptr<platform::Sprite>& sprite) {
    if (avatarImageHolding) avatarImageHolding->sprite = sprite;
    if (imageHolding) {
        imageHolding->gameObject()->SetActive(true);
        imageHolding->transform()->SetAsLastSibling();
    }
    FollowPointer();
}

void UnitBag::HideHoldingImage() {
    if (imageHolding) imageHolding->gameObject()->SetActive(false);
}

void UnitBag::FollowPointer() {
    if (!imageHolding) return;
    auto* rect = dynamic_cast<platform::RectTransform*>(imageHolding->transform());
    auto* parent = rect ? dynamic_cast<platform::RectTransform*>(rect->parent()) : nullptr;
    if (!parent) return;
    const platform::Vector3 mouse = platform::Input::mousePosition();
    // When the pointer cannot be mapped into the parent, the image stays where it was.
    if (auto local = parent->ScreenPointToLocal(platform::Vector2{mouse.x, mouse.y})) {
        // Anchored at the parent's centre: the local point is the anchored position.
        rect->SetAnchors(platform::Vector2{0.5f, 0.5f}, platform::Vector2{0.5f, 0.5f});
        // The local point is measured from the parent's pivot, the anchored position from its
        // centre. If the rect's centre is at (200, 100), a pointer at local (250, 100) becomes
        // (50, 0).
        const platform::RectTransform::Rect r = parent->GetRect();
        rect->SetAnchoredPosition(*local - r.center());
    }
}

void UnitBag::Update() {
    if (destroyedAsDuplicate_) return;
    const MergerUnitManager* drag = Drag();
    const bool slotDrag = startSlotMoveOn != -1;
    if (Pressed()) {
        // The image follows for a drag begun in a slot, and for a board unit while the pointer is
        // over the bag.
        if (slotDrag || (drag && drag->IsHoldingCharacter() && isMouseOnStoreBag)) FollowPointer();
    }
    if (platform::Input::GetMouseButtonUp(0)) OnPressEnd();
}

void UnitBag::OnButtonClose() {
    Directory().audio().PlayClick();
    if (onClosed) onClosed();
    if (Directory().cameraManager) Directory().cameraManager->MoveCameraToSetupPos();
    platform::Destroy(gameObject());
}

void UnitBag::OnDestroy() {
    if (destroyedAsDuplicate_ || Directory().unitBag.get() != this) return;
    Directory().unitBag.Reset();
    // Swapping in an empty link drops the callbacks that point at this panel; otherwise the
    // controller would call into a destroyed object.
    if (MergerUnitManager* drag = Drag()) drag->bag = MergerUnitManager::BagLink{};
}

// The reference assigned in the scene wins; the lookup is repeated on each call, so a controller
// that appears later is still found.
MergerUnitManager* UnitBag::Drag() const {
    if (mergerUnitManager) return mergerUnitManager.get();
    return MergerUnitManager::FromScene();
}

UnitManager* UnitBag::Board() const {
    if (unitManager) return unitManager.get();
    return Directory().unitManager.get();
}

bool UnitBag::ValidSlot(std::int32_t i) const {
    if (i >= 0 && i < maxBagSlot) return true;
    platform::Log::Error("UnitBag: no slot " + std::to_string(i));
    return false;
}

void UnitBag::Save() const { SaveManager::SaveStoreBag(std::vector<std::string>(slotName.begin(), slotName.end())); }

void UnitBag::AddUnitInBag(const std::string& unitSpawnCode) {
    // This index outlives the release, when OnPressEnd resets the other two, so the controller can
    // still fill or empty the right slot afterwards. It is -1 until a first slot drag starts.
    if (startSlotMoveOnButNotReset == -1) return;
    slotName[static_cast<std::size_t>(startSlotMoveOnButNotReset)] = unitSpawnCode;
    Save();
    ShowSlot(startSlotMoveOnButNotReset);
    SetSlotSllText();
}

void UnitBag::RemoveStartSelectSlot() {
    if (startSlotMoveOnButNotReset == -1) return;
    slotName[static_cast<std::size_t>(startSlotMoveOnButNotReset)].clear();
    Save();
    ShowSlot(startSlotMoveOnButNotReset);
    SetSlotSllText();
}

void UnitBag::SetSlotSllText() {
    slotSllText = std::to_string(GetUnitInBagSll()) + "/" + std::to_string(maxBagSlot);
    if (slotSllLabel) slotSllLabel->text = slotSllText;
}

std::int32_t UnitBag::GetUnitInBagSll() const {
    std::int32_t n = 0;
    for (const auto& code : slotName) n += !code.empty();
    return n;
}

void UnitBag::ConvertTwoSlot(std::int32_t index1, std::int32_t index2) {
    // Equal indices mean the unit was let go on its own slot, so nothing changes and nothing is
    // saved. Swapping with an empty slot is simply a move.
    if (!ValidSlot(index1) || !ValidSlot(index2) || index1 == index2) return;
    std::swap(slotName[static_cast<std::size_t>(index1)], slotName[static_cast<std::size_t>(index2)]);
    ShowSlot(index1);
    ShowSlot(index2);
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
    // Taken as a copy, because the node is emptied below before the code is written into the slot.
    const std::string held = board->GetPlayerUnitSpawnCode(n);
    if (held.empty()) return false;
    std::string& slot = slotName[static_cast<std::size_t>(s)];
    // The board must keep at least one unit; a trade leaves one behind.
    if (slot.empty() && board->GetUnitCountInFloor() < 2) {
        if (onMustKeepAUnitOnBoard) onMustKeepAUnitOnBoard();
        return false;
    }
    // A code with no unit behind it cannot come onto the board: the trade is refused, nothing moves.
    if (!slot.empty() && !UnitCatalogue::IsSpawnCode(slot)) {
        platform::Log::Error("UnitBag: bag slot " + std::to_string(s) + " holds the unknown unit code '" + slot +
                             "'; it cannot be traded onto the board");
        return false;
    }
    {
        // The node and the slot change in one commit: a crash half-way never loses or doubles a unit.
        platform::PlayerPrefs::Batch batch;
        // The node is emptied before the slot's unit is placed on it, and that unit is placed
        // before the slot is overwritten, as slot refers directly to the stored string.
        board->RemovePlayerUnit(n);
        if (!slot.empty()) board->AddPlayerUnit(slot, n);
        slot = held;
        Save();
    }
    ShowSlot(s);
    SetSlotSllText();
    return true;
}

// Does not check the index itself; OnSlotPointerDown has validated it before the reward callback
// captures it.
void UnitBag::UnlockSlot(std::int32_t i) {
    slotUnlockStatus[static_cast<std::size_t>(i)] = true;
    SaveManager::UnlockBagSlot(i);
    if (platform::GameObject* lock = adsUnlockImage[static_cast<std::size_t>(i)].get()) lock->SetActive(false);
}

void UnitBag::OnSlotPointerDown(std::int32_t i) {
    if (!ValidSlot(i)) return;
    // A press on a locked slot leads to the reward video or the not-available notice and returns,
    // so it never begins a drag.
    if (!slotUnlockStatus[static_cast<std::size_t>(i)]) {
        using namespace KestrelKit;
        if (Directory().adsMgr && Directory().adsMgr->CheckAdsLoaded(AdsNetwork::Mediated, AdsType::RewardVideo, AdditionAdsType::General)) {
            // The bag may have closed before the reward arrives; the flag is saved either way.
            platform::Ref<UnitBag> self(this);
            Directory().adsMgr->ShowAds(AdsNetwork::Mediated, AdsType::RewardVideo, AdditionAdsType::General, [self, i] {
                if (self) self->UnlockSlot(i);
                else SaveManager::UnlockBagSlot(i);
            });
        } else if (onAdsNotAvailable) {
            onAdsNotAvailable();
        }
        return;
    }
    if (slotName[static_cast<std::size_t>(i)].empty()) return;
    Directory().audio().PlayClick();
    // The start slot is also the first slot hovered, so letting go without moving ends as a swap
    // of the slot with itself, which ConvertTwoSlot ignores.
    startSlotMoveOn = lastSlotMoveOn = startSlotMoveOnButNotReset = i;
    SetSlotAlpha(i, dimmedSlotAlpha);
    ShowHoldingImage(GetSpriteFromSpawnCode(slotName[static_cast<std::size_t>(i)]));
}

void UnitBag::OnSlotPointerEnter(std::int32_t i) {
    // Locked slots never become lastSlotMoveOn, which keeps them from being drop targets.
    if (!ValidSlot(i) || !slotUnlockStatus[static_cast<std::size_t>(i)]) return;
    const MergerUnitManager* drag = Drag();
    const bool slotDrag = startSlotMoveOn != -1;
    if ((slotDrag && i != lastSlotMoveOn) || (!slotDrag && drag && drag->IsHoldingCharacter())) {
        // The slot left behind gets its full alpha back unless the drag began there. Dragging from
        // 2 over 5 to 6 restores 5 if its exit has not done so, while 2 stays dimmed.
        if (lastSlotMoveOn != -1 && lastSlotMoveOn != startSlotMoveOn) SetSlotAlpha(lastSlotMoveOn, 1);
        SetSlotAlpha(i, dimmedSlotAlpha);
        lastSlotMoveOn = i;
    }
}

void UnitBag::OnSlotPointerExit(std::int32_t i) {
    // Leaving the start slot changes nothing, so it stays dimmed for the whole drag. Leaving
    // another slot clears the target, and a release in the gap between slots then moves nothing.
    if (!ValidSlot(i) || !slotUnlockStatus[static_cast<std::size_t>(i)] || i == startSlotMoveOn) return;
    SetSlotAlpha(i, 1);
    lastSlotMoveOn = -1;
}

void UnitBag::OnBagAreaPointerEnter() {
    isMouseOnStoreBag = true;
    const MergerUnitManager* drag = Drag();
    // A unit held by the controller takes precedence over the start slot, since a slot drag that
    // left the bag and came back is by then held there.
    if (drag && drag->IsHoldingCharacter()) ShowHoldingImage(GetSpriteFromSpawnCode(drag->unitNameHolding()));
    else if (startSlotMoveOn != -1) ShowHoldingImage(GetSpriteFromSpawnCode(slotName[static_cast<std::size_t>(startSlotMoveOn)]));
}

void UnitBag::OnBagAreaPointerExit() {
    isMouseOnStoreBag = false;
    HideHoldingImage();
    MergerUnitManager* drag = Drag();
    // Turns a slot drag into a board drag. If the controller already holds a unit, hiding the
    // image is enough.
    if (drag && !drag->IsHoldingCharacter() && startSlotMoveOn != -1) {
        // Copied so the text stays intact should the slot be emptied through the bag link during
        // the call.
        const std::string code = slotName[static_cast<std::size_t>(startSlotMoveOn)];
        drag->InitAUnitAndHoldIt(code);
    }
}

void UnitBag::OnPressEnd() {
    // The start index tells the two drags apart. Start -1 and last 4 stores the board unit in slot
    // 4; start 2 and last 4 swaps those slots; last -1 does neither.
    if (startSlotMoveOn == -1 && lastSlotMoveOn != -1) ConvertFromFloorToBag(lastSlotMoveOn);
    if (startSlotMoveOn != -1 && lastSlotMoveOn != -1) {
        ConvertTwoSlot(startSlotMoveOn, lastSlotMoveOn);
        SetSlotSllText();
    }
    // Alpha is restored before the indices are reset, as they are the sole record of which slots
    // were dimmed.
    SetSlotAlpha(startSlotMoveOn, 1);
    SetSlotAlpha(lastSlotMoveOn, 1);
    startSlotMoveOn = lastSlotMoveOn = -1;
    HideHoldingImage();
    isMouseOnStoreBag = false;
}

}  // namespace Stackfront
