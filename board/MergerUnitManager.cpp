/*
 * Turns pointer presses into unit drags on the board, for units standing on nodes and units taken
 * out of the bag. Update splits a press into begin, held and end: the first picks a unit up, the
 * second moves it and tracks the node under the pointer, the third decides between moving, merging
 * and giving up. The drag lives between frames in unitHolding, startSelectingNode and
 * lastSelectingNode, the last being both the highlighted node and the drop target. InitComponent
 * has to find the camera and the board first, and it also plugs the drag lock and the placement
 * effects into the board's events.
 */
#include "board/MergerUnitManager.h"

#include "combat/effects/EffectPoolManager.h"
#include "platform/particles/ParticleSystem.h"
#include "board/UnitManager.h"
#include "combat/units/UnitBase.h"
#include "foundation/AudioManager.h"
#include "foundation/SaveManager.h"
#include "foundation/StaticFuction.h"
#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

using Stackfront::MergerUnitManager;

STACKFRONT_REGISTER_COMPONENT(MergerUnitManager, platform::Component) {
    type.Field("nodeLayer", &MergerUnitManager::nodeLayer)
        .Field("floorLayer", &MergerUnitManager::floorLayer)
        .Field("characterYPosInHolding", &MergerUnitManager::characterYPosInHolding)
        .Field("unitManager", &MergerUnitManager::unitManager)
        .Field("normalNodeMaterial", &MergerUnitManager::normalNodeMaterial)
        .Field("selectingNodeMaterial", &MergerUnitManager::selectingNodeMaterial);
}

namespace Stackfront {

namespace {

using platform::Log;
using platform::Vector3;

// The store's material at `path`; without the file, the scene's own material, and without that a
// plain one so the highlight still shows.
std::shared_ptr<platform::Material> LoadNodeMaterial(const char* path, std::shared_ptr<platform::Material> sceneValue,
                                                     platform::Color fallback) {
    if (platform::Resources::FindFile(path, {".json"})) {
        // A file that exists but does not load falls through to the scene's material as well.
        if (auto m = platform::Resources::Load<platform::Material>(path)) return m;
    }
    if (sceneValue) return sceneValue;
    Log::Error(std::string("MergerUnitManager: no node material \"") + path + "\"; a plain colour stands in");
    return platform::Material::Solid(fallback);
}

}  // namespace

// ---- start-up ------------------------------------------------------------------------------

void MergerUnitManager::Start() { InitComponent(); }

void MergerUnitManager::InitComponent() {
    mainCamera = platform::Camera::main();
    if (!mainCamera) Log::Error("MergerUnitManager: no main camera; presses on the board are ignored");
    normalNodeMaterial = LoadNodeMaterial(normalNodeMaterialPath, normalNodeMaterial, platform::Color{0.55f, 0.55f, 0.6f, 1});
    selectingNodeMaterial =
        LoadNodeMaterial(selectingNodeMaterialPath, selectingNodeMaterial, platform::Color{0.3f, 0.85f, 0.35f, 1});

    UnitManager* board = Board();
    if (!board) {
        Log::Error("MergerUnitManager: no board in the scene; presses on the board are ignored");
        return;
    }
    // The board locks the drag around an auto-merge jump and shows its placement sparkles here.
    platform::Ref<MergerUnitManager> self(this);
    // Each callback holds a Ref and tests it when called, because the board can outlive this
    // component.
    board->events.blockMerger = [self] {
        if (self) self->BlockMerger();
    };
    board->events.unlockMerger = [self] {
        if (self) self->UnlockMerger();
    };
    board->events.initBuyUnitEffect = [self](Vector3 p) {
        if (self) self->InitBuyUnitEffect(p);
    };
    board->events.createMergerEffect = [self](Vector3 p) {
        if (self) self->CreateMergerEffect(p);
    };
    // Set only once the slots are filled, so a component that found no board does not empty slots
    // it never filled when it is destroyed.
    pluggedIntoBoard_ = true;
    PlugEffectPools();
}

void MergerUnitManager::PlugEffectPools() {
    // Links set by the scene's owner (tests, tools) win; otherwise borrow from the scene's pools.
    EffectPoolManager* pools = Directory().effectPoolManager.get();
    // Without pools the effect slots stay as they are; each use checks for an empty slot and shows
    // nothing.
    if (!pools) return;
    platform::Ref<EffectPoolManager> ref(pools);
    auto objectOf = [](platform::ParticleSystem* ps) { return ps ? ps->gameObject() : nullptr; };
    if (!effects.getMergerEffect)
        effects.getMergerEffect = [ref, objectOf] { return ref ? objectOf(ref->GetMergerPool()) : nullptr; };
    if (!effects.getMergerSuggestEffect)
        effects.getMergerSuggestEffect = [ref, objectOf] { return ref ? objectOf(ref->GetMergerSuggestPool()) : nullptr; };
    if (!effects.returnMergerSuggestEffect)
        effects.returnMergerSuggestEffect = [ref](platform::GameObject* g) {
            if (ref && g) ref->ReturnMergerSuggestPool(g->GetComponent<platform::ParticleSystem>());
        };
}

void MergerUnitManager::OnDestroy() {
    // A drag can be cut short by the scene closing; the borrowed hint effects are handed back here
    // even then.
    TurnoffMergerSuggestEF();
    if (!pluggedIntoBoard_) return;
    if (UnitManager* board = Board()) {
        board->events.blockMerger = {};
        board->events.unlockMerger = {};
        board->events.initBuyUnitEffect = {};
        board->events.createMergerEffect = {};
    }
}

// A board linked directly wins over the directory's. It is looked up on each call, so callers must
// be ready for null.
UnitManager* MergerUnitManager::Board() const {
    if (unitManager) return unitManager.get();
    return Directory().unitManager.get();
}

// ---- every frame ---------------------------------------------------------------------------

void MergerUnitManager::Update() {
    // While locked, neither presses, movement nor releases are handled, so nothing here moves a
    // unit during an auto-merge jump.
    if (lockMerger) return;
    using platform::Input;
    // The movement lock is asked only when a press begins: a drag already under way still follows
    // the pointer and can still be dropped. An empty slot counts as not locked.
    if (Input::GetMouseButtonDown(0) && StaticFuction::IsClickOverUI() &&
        !(isMoveCharacterLocked && isMoveCharacterLocked())) {
        OnPressBegin();
    } else if (Input::GetMouseButton(0) && IsHoldingCharacter()) {
        OnPressHeld();
    } else if (Input::GetMouseButtonUp(0)) {
        OnPressEnd();
    }
}

bool MergerUnitManager::CastPointer(int layerMask) {
    // Without a camera each cast reads as a miss, so a press picks nothing up. A hit is left in
    // the shared `hit` member, which the next cast reuses.
    if (!mainCamera) return false;
    ray = mainCamera->ScreenPointToRay(platform::Input::mousePosition());
    return platform::Physics::Raycast(ray, hit, rayDistance, layerMask);
}

void MergerUnitManager::OnPressBegin() {
    if (!CastPointer(nodeLayer)) return;
    platform::Transform* node = hit.transform;
    const std::int32_t index = GetNodeIndex(node);
    if (index < 0) return;  // an enemy node or some other object on the node layer
    // The collider hit may be a child, so the node itself is fetched; OnPressHeld compares node
    // pointers and would otherwise see a change where there is none. An index of 0 or more also
    // proves that the board exists.
    node = Board()->GetPlayerNode(index);
    startSelectingNode = node;
    lastSelectingNode = node;
    SetNodeMaterial(node, selectingNodeMaterial);
    TryPickACharacter(index);
    // Keeps the grab point under the pointer. With the node at x 2 and the hit at x 2.3 the offset
    // is 0.3, so a later floor hit at x 5.3 puts the unit at x 5. Height is dropped because
    // characterYPosInHolding sets it.
    addUnitHoldingPos = hit.point - node->position();
    addUnitHoldingPos.y = 0;
}

void MergerUnitManager::OnPressHeld() {
    // Update calls this only while a unit is held, which is why the pointer is used without a
    // check.
    UnitBase* unit = unitHolding.get();
    const bool overBag = bag.isMouseOnStoreBag && bag.isMouseOnStoreBag();
    // The floor cast comes first and its point is used at once, since the node cast below
    // overwrites `hit`. When the pointer misses the floor, the unit stays where it was.
    if (CastPointer(floorLayer)) {
        if (overBag)
            unit->transform()->SetPosition(Vector3{0, -30, 0});  // out of sight while over the bag
        else
            unit->transform()->SetPosition(hit.point + Vector3{0, characterYPosInHolding, 0} - addUnitHoldingPos);
    }
    // The panel covers whatever node lies behind it: a release there is meant for the bag.
    if (overBag) {
        ClearHighlight();
        return;
    }
    if (!CastPointer(nodeLayer)) {
        ClearHighlight();
        return;
    }
    const std::int32_t index = GetNodeIndex(hit.transform);
    if (index < 0) {
        ClearHighlight();
        return;
    }
    platform::Transform* node = Board()->GetPlayerNode(index);
    if (node == lastSelectingNode.get()) return;
    // There is no previous node on the first frame of a drag from the bag or after the pointer has
    // left the nodes.
    if (lastSelectingNode) SetNodeMaterial(lastSelectingNode.get(), normalNodeMaterial);
    SetNodeMaterial(node, selectingNodeMaterial);
    lastSelectingNode = node;
}

// Runs on each release, even with nothing held; the drop methods then return early. The highlight
// is cleared last because both drops read their target from lastSelectingNode.
void MergerUnitManager::OnPressEnd() {
    if (isHoldingUnitFromBag_) {
        isHoldingUnitFromBag_ = false;
        DropCharacterFromBagEvent();
    } else {
        DropCharacterEvent();
    }
    ClearHighlight();
}

// Also forgets the drop target: a release after this finds no node, so a board unit goes back and
// a bag unit is released.
void MergerUnitManager::ClearHighlight() {
    if (!lastSelectingNode) return;
    SetNodeMaterial(lastSelectingNode.get(), normalNodeMaterial);
    lastSelectingNode = {};
}

void MergerUnitManager::SetNodeMaterial(platform::Transform* node, const std::shared_ptr<platform::Material>& material) {
    if (!node) return;
    auto* renderer = node->gameObject()->GetComponentInChildren<platform::MeshRenderer>(true);
    if (renderer) renderer->material = material;
}

// Returns -1 for null, for objects outside the node parent and when there is no board. The drop
// methods rely on that to mean "no target".
std::int32_t MergerUnitManager::GetNodeIndex(const platform::Transform* node) const {
    UnitManager* board = Board();
    if (!board || !board->playerNodeParent) return -1;
    // A collider may sit on a child of the node; the node is the child of the node parent.
    for (const platform::Transform* t = node; t; t = t->parent()) {
        if (t->parent() != board->playerNodeParent.get()) continue;
        const std::int32_t index = t->GetSiblingIndex();
        // The sibling index counts only if the board's node at that index is this very transform,
        // so another object under the same parent is not taken for a node.
        return board->GetPlayerNode(index) == t ? index : -1;
    }
    return -1;
}

// ---- picking up and hints ------------------------------------------------------------------

bool MergerUnitManager::IsHoldingCharacter() const { return static_cast<bool>(unitHolding); }

MergerUnitManager* MergerUnitManager::FromScene() {
    return Directory().mergerUnitManager.get();
}

void MergerUnitManager::TryPickACharacter(std::int32_t index) {
    UnitManager* board = Board();
    // A unit already in hand is never replaced, so its drag data stays intact.
    if (!board || IsHoldingCharacter()) return;
    UnitBase* unit = board->GetPlayerInFloor(index);
    if (!unit) return;
    Directory().audio().PlayHoldUnit();
    unitHolding = unit;
    unit->PickByMouse();
    // DropCharacterEvent returns the unit to this position when the drop leads nowhere.
    ogHoldingUnitPos = unit->transform()->position();
    SuggestUnitsMergerable(index);
    nodeIndexHolding_ = index;
    unitNameHolding_ = board->GetPlayerNodeInformation(index);
}

void MergerUnitManager::SuggestUnitsMergerable(std::int32_t nodeIndex) {
    UnitManager* board = Board();
    // A top-level unit cannot merge, so it gets no hints even if its twin is on the board.
    if (!board || !board->CheckUnitHasNotReachedMaximumLevel(nodeIndex)) return;
    for (const Vector3& pos : board->GetPositionHaveSameUnit(nodeIndex)) {
        platform::GameObject* ef = effects.getMergerSuggestEffect ? effects.getMergerSuggestEffect() : nullptr;
        if (!ef) continue;
        ef->SetActive(true);
        ef->transform()->SetPosition(Vector3{pos.x, 0, pos.z});
        mergerSuggestEFList.emplace_back(ef);
    }
}

void MergerUnitManager::TurnoffMergerSuggestEF() {
    for (auto& ref : mergerSuggestEFList) {
        platform::GameObject* ef = ref.get();
        if (!ef) continue;  // destroyed with its pool
        ef->SetActive(false);
        if (effects.returnMergerSuggestEffect) effects.returnMergerSuggestEffect(ef);
    }
    // Emptying the list makes a second call harmless and keeps an effect from being returned
    // twice.
    mergerSuggestEFList.clear();
}

void MergerUnitManager::PlaceEffect(platform::GameObject* effect, Vector3 unitPosition) {
    if (!effect) return;
    // Positioned before it is switched on, so a reused effect does not appear at its previous
    // place.
    effect->transform()->SetPosition(Vector3{unitPosition.x, 0.4f, unitPosition.z});
    effect->SetActive(true);
}

void MergerUnitManager::CreateMergerEffect(Vector3 unitPosition) {
    PlaceEffect(effects.getMergerEffect ? effects.getMergerEffect() : nullptr, unitPosition);
}

void MergerUnitManager::InitBuyUnitEffect(Vector3 unitPosition) {
    PlaceEffect(effects.getMergerEffect ? effects.getMergerEffect() : nullptr, unitPosition);
}

// ---- dropping a board unit -----------------------------------------------------------------

void MergerUnitManager::DropCharacterEvent() {
    UnitManager* board = Board();
    UnitBase* unit = unitHolding.get();
    if (!unit || !board) return;
    Directory().audio().PlayDropUnit();
    const std::int32_t s = GetNodeIndex(startSelectingNode.get());
    const std::int32_t t = GetNodeIndex(lastSelectingNode.get());
    auto putBack = [&] {
        unit->transform()->SetPosition(ogHoldingUnitPos);
        unit->DropByMouse();
    };
    if (t < 0 || s < 0 || s == t) {
        putBack();
    } else if (board->GetPlayerNodeInformation(s) != board->GetPlayerNodeInformation(t)) {
        board->ConvertTwoUnit(s, t);
        unit->DropByMouse();
    } else if (board->CheckUnitHasNotReachedMaximumLevel(t)) {
        Directory().audio().PlayBuy();
        CreateMergerEffect(board->GetPlayerNodePosition(t));
        // No DropByMouse follows here, unlike in the other branches: after the merge the held unit
        // is not touched again.
        board->MergerTwoUnit(s, t);  // the held unit merges into the one on t
    } else {
        putBack();  // two top-level units never merge
    }
    // Needed after each outcome, since Update keeps dragging for as long as unitHolding is set.
    unitHolding = {};
    TurnoffMergerSuggestEF();
}

// Ends a drag from code exactly as a button release would, for board and bag units alike,
// highlight included.
void MergerUnitManager::DropCharacterWhenPlay() {
    OnPressEnd();
}

// ---- units from the bag --------------------------------------------------------------------

void MergerUnitManager::InitAUnitAndHoldIt(const std::string& spawnCode) {
    UnitManager* board = Board();
    if (!board) return;
    unitNameHolding_ = spawnCode;
    // Sends the next release to DropCharacterFromBagEvent, as this unit has no start node to go
    // back to.
    isHoldingUnitFromBag_ = true;
    // There was no grab on a node: the unit floats centred over the pointer.
    addUnitHoldingPos = Vector3{};
    UnitBase* unit = board->AddAUnitButNotPutInFloor(spawnCode);
    unitHolding = unit;
    if (unit) unit->PickByMouse();
}

// Removes only the object in the scene. The bag slot is not changed here, so a caller that has
// used the unit up must empty the slot itself.
void MergerUnitManager::ReleaseHeldUnit() {
    if (UnitBase* unit = unitHolding.get()) {
        unit->ClearDependentComponent();
        platform::Destroy(unit->gameObject());
    }
    unitHolding = {};
}

void MergerUnitManager::DropCharacterFromBagEvent() {
    UnitManager* board = Board();
    UnitBase* unit = unitHolding.get();
    if (!unit || !board) return;
    const std::int32_t t = GetNodeIndex(lastSelectingNode.get());
    if (t >= 0) {
        // A different code, an empty node's included, takes the node over; an equal one merges.
        // Two equal top-level units match neither case and fall through to the release below.
        if (unitNameHolding_ != board->GetPlayerNodeInformation(t)) {
            ConvertUnitFromBagAndFloor(t);
            unit->DropByMouse();
            unitHolding = {};
            return;
        }
        if (board->CheckUnitHasNotReachedMaximumLevel(t)) {
            MergerTwoUnitWithOneFromBag(t);
            unitHolding = {};
            return;
        }
    }
    // Nowhere to go: the unit stays in its bag slot.
    ReleaseHeldUnit();
}

// Puts the held bag unit on the node and sends the unit that stood there to the bag. If "A" is
// dropped on a node holding "B", A's slot is emptied, "B" is added to the bag and the node stores
// "A"; on an empty node nothing goes back.
void MergerUnitManager::ConvertUnitFromBagAndFloor(std::int32_t nodeIndex) {
    UnitManager* board = Board();
    UnitBase* unit = unitHolding.get();
    if (!board || !unit || !board->GetPlayerNode(nodeIndex)) return;
    const auto i = static_cast<std::size_t>(nodeIndex);
    if (UnitBase* old = board->GetPlayerInFloor(nodeIndex)) {
        old->ClearDependentComponent();
        platform::Destroy(old->gameObject());
    }
    board->SetPlayerInFloor(unit, nodeIndex);
    // Copied before the node's entry is overwritten below, otherwise the displaced unit's code
    // would be lost.
    const std::string displaced = board->playerNodesInformation[i];
    {
        // The bag slot and the node change together, so a unit is never in both or in neither.
        platform::PlayerPrefs::Batch batch;
        // The slot is emptied before the displaced unit is added, so that the exchange does not
        // need a spare slot.
        if (bag.removeStartSelectSlot) bag.removeStartSelectSlot();
        if (!displaced.empty()) {
            if (bag.addUnitInBag) bag.addUnitInBag(displaced);
        } else if (bag.setSlotSllText) {
            bag.setSlotSllText();
        }
        board->playerNodesInformation[i] = unitNameHolding_;
        SaveManager::SavePlayerUnitInformation(unitNameHolding_, nodeIndex);
        batch.Commit();
    }
    Vector3 pos = board->GetPlayerNodePosition(nodeIndex);
    // The unit was carried at holding height; zero sets it down on the floor.
    pos.y = 0;
    unit->SetPositionInFloor(pos, unit->transform()->rotation());
}

// Merges by data rather than by moving objects: the held unit and the one on the node are both
// destroyed, the node's stored code is advanced, and a new unit is built from it.
void MergerUnitManager::MergerTwoUnitWithOneFromBag(std::int32_t nodeIndex) {
    UnitManager* board = Board();
    if (!board || !board->GetPlayerNode(nodeIndex)) return;
    Directory().audio().PlayBuy();
    ReleaseHeldUnit();
    if (UnitBase* old = board->GetPlayerInFloor(nodeIndex)) {
        old->ClearDependentComponent();
        platform::Destroy(old->gameObject());
    }
    // Clears the board's reference to the destroyed unit before a new one is created for the node.
    board->SetPlayerInFloor(nullptr, nodeIndex);
    {
        platform::PlayerPrefs::Batch batch;
        // The order matters: the first-time check and the new unit below both work from the node's
        // information, so the merge has to change it first.
        board->MergerInformation(nodeIndex);
        board->CheckUnitIsUnlockFirstTime(nodeIndex);
        if (bag.removeStartSelectSlot) bag.removeStartSelectSlot();
        batch.Commit();
    }
    board->AddPlayerUnitFollowAvailableInformation(nodeIndex);
    CreateMergerEffect(board->GetPlayerNodePosition(nodeIndex));
}

}  // namespace Stackfront
