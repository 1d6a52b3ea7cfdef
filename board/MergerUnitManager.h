#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ray.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

namespace platform {
class Camera;
class GameObject;
class Material;
class Transform;
}  // namespace platform

namespace Stackfront {

class UnitBase;
class UnitManager;

// Turns presses on the 3D board into board operations: press a node with a unit, drag it over the
// floor and let go. Over its own node or nowhere it goes back; over another node it moves there,
// trading places with a unit of another type or merging into one of the same type. Units dragged
// out of the bag are dropped through here too. While a unit is held, the other units of its type
// show a merge hint and the node under the pointer wears the highlight material. While an
// auto-merge jump runs the board locks this controller and every press is ignored (not replayed).
class MergerUnitManager : public platform::Component {
public:
    static constexpr float rayDistance = 100;
    static constexpr const char* normalNodeMaterialPath = "Materials/NodeMaterial/NormalNodeMaterial";
    static constexpr const char* selectingNodeMaterialPath = "Materials/NodeMaterial/SelectingNodeMaterial";

    // What the controller asks of the open bag. The bag plugs these in while its panel is open
    // and clears them when it closes; empty slots mean "no bag open".
    struct BagLink {
        // The pointer is pressed inside the bag area (the held unit is hidden then).
        std::function<bool()> isMouseOnStoreBag;
        // Empty / fill the slot the last slot drag started from, saving the bag.
        std::function<void()> removeStartSelectSlot;
        std::function<void(const std::string& spawnCode)> addUnitInBag;
        // Refresh the "n/12" label.
        std::function<void()> setSlotSllText;
    };

    // The effect pools the controller borrows from. The merge and buy sparkle returns to its pool
    // by itself; merge hints are held and handed back when the drag ends. A pool returns an
    // inactive effect (or nullptr when it has none).
    struct EffectLink {
        std::function<platform::GameObject*()> getMergerEffect;
        std::function<platform::GameObject*()> getMergerSuggestEffect;
        std::function<void(platform::GameObject*)> returnMergerSuggestEffect;
    };

    // ---- scene fields ----
    platform::LayerMask nodeLayer{1 << 8};   // "Node"
    platform::LayerMask floorLayer{1 << 9};  // "Floor"
    float characterYPosInHolding = 0.7f;
    // The board; when the scene leaves it unset, the scene's ScriptHolder names it.
    platform::Ref<UnitManager> unitManager;
    // Loaded from the two material paths on start; a material the store cannot give keeps the
    // scene's value (content without the material files still shows a highlight).
    std::shared_ptr<platform::Material> normalNodeMaterial, selectingNodeMaterial;

    // ---- drag state ----
    platform::Ray ray{};
    platform::RaycastHit hit{};
    platform::Ref<platform::Transform> startSelectingNode;
    platform::Ref<platform::Transform> lastSelectingNode;
    platform::Ref<platform::Camera> mainCamera;
    platform::Ref<UnitBase> unitHolding;
    platform::Vector3 ogHoldingUnitPos{};
    platform::Vector3 addUnitHoldingPos{};
    std::vector<platform::Ref<platform::GameObject>> mergerSuggestEFList;
    bool lockMerger = false;

    // Collaborators (see the structs above) and the main screen's tutorial lock on unit moves.
    BagLink bag;
    EffectLink effects;
    std::function<bool()> isMoveCharacterLocked;

    std::int32_t nodeIndexHolding() const { return nodeIndexHolding_; }
    const std::string& unitNameHolding() const { return unitNameHolding_; }
    bool isHoldingUnitFromBag() const { return isHoldingUnitFromBag_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Takes the main camera, loads the node materials and plugs the lock and the placement
    // effects into the board.
    void InitComponent();

    void BlockMerger() { lockMerger = true; }
    void UnlockMerger() { lockMerger = false; }
    bool IsHoldingCharacter() const;
    // The scene's drag controller, through the manager registry (which may name any component of
    // the controller's object); nullptr when the scene has none.
    static MergerUnitManager* FromScene();
    // Fills the effect links still empty from the scene's effect pools.
    void PlugEffectPools();
    // Lets go of whatever is held as a release would, then clears the highlight (battle start).
    void DropCharacterWhenPlay();
    // The bag hands over the unit of a slot dragged out of its area: from now on a 3D unit of that
    // type follows the pointer over the board.
    void InitAUnitAndHoldIt(const std::string& spawnCode);
    // Sparkle at (x, 0.4, z) when two units merge, and when a unit is placed (shop, bag, rewards).
    void CreateMergerEffect(platform::Vector3 unitPosition);
    void InitBuyUnitEffect(platform::Vector3 unitPosition);
    void TurnoffMergerSuggestEF();

    // ---- steps of a drag (public for the bag and for tools) ----
    void TryPickACharacter(std::int32_t index);
    void SuggestUnitsMergerable(std::int32_t nodeIndex);
    void DropCharacterEvent();
    void DropCharacterFromBagEvent();
    void ConvertUnitFromBagAndFloor(std::int32_t nodeIndex);
    void MergerTwoUnitWithOneFromBag(std::int32_t nodeIndex);
    // Player node index of a node transform (or of a collider below it); -1 when it is none.
    std::int32_t GetNodeIndex(const platform::Transform* node) const;

private:
    UnitManager* Board() const;
    void OnPressBegin();
    void OnPressHeld();
    void OnPressEnd();
    void ClearHighlight();
    void SetNodeMaterial(platform::Transform* node, const std::shared_ptr<platform::Material>& material);
    bool CastPointer(int layerMask);
    void PlaceEffect(platform::GameObject* effect, platform::Vector3 unitPosition);
    void ReleaseHeldUnit();

    std::int32_t nodeIndexHolding_ = -1;
    std::string unitNameHolding_;
    bool isHoldingUnitFromBag_ = false;
    bool pluggedIntoBoard_ = false;
};

}  // namespace Stackfront
