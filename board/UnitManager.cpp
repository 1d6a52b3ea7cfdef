/*
 * Runs the board on which both teams stand. The player side is two lists sharing the node index:
 * the spawn codes, which are saved, and the live units, which are built from those codes. Start
 * finds the nodes and templates first, because loading the player and enemy units depends on both.
 * Buying, moving and merging all change a code, save that slot and bring the live unit into line
 * with it. The enemy side is filled from the level table by entry. An automatic merge spans time:
 * a jump starts, and a delayed call performs the merge when it lands.
 */
#include "board/UnitManager.h"

#include <algorithm>

#include "foundation/AudioManager.h"
#include "foundation/DataDungeonMgr.h"
#include "foundation/SaveManager.h"
#include "foundation/StringHolder.h"
#include "foundation/TimeManager.h"
#include "foundation/UnitCatalogue.h"
#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Sprite.h"
#include "services/AdsMgr.h"

using Stackfront::UnitManager;

STACKFRONT_REGISTER_COMPONENT(UnitManager, platform::Component) {
    type.Field("playerHeartColor", &UnitManager::playerHeartColor).Field("enemyHeartColor", &UnitManager::enemyHeartColor);
}

namespace Stackfront {

namespace {

using platform::Log;
using platform::Quaternion;
using platform::Vector3;

// The shop sells the first of each line.
constexpr const char* kDretch = UnitOf(UnitLine::Melee, 0).spawnCode;
constexpr const char* kRifleMan = UnitOf(UnitLine::Acher, 0).spawnCode;

// Half a turn about the y axis. Player units get the identity rotation, so the two sides look in
// opposite directions.
Quaternion EnemyFacing() { return Quaternion::Euler(0, 180, 0); }

// A child that is not found is logged and comes back as null, so start-up carries on. The parents
// taken from here can therefore be null, and ChildrenOf turns a null parent into an empty list.
platform::Transform* FindChildTransform(const platform::Transform* parent, const std::string& name) {
    platform::GameObject* g = StaticFuction::FindChild(parent, name);
    if (!g) Log::Error("UnitManager: the board has no child \"" + name + "\"");
    return g ? g->transform() : nullptr;
}

// The order of the children in the scene becomes the node index. Saved player slots and the node
// numbers of the level table both rely on that order, so rearranging the children moves units to
// other places.
std::vector<platform::Ref<platform::Transform>> ChildrenOf(const platform::Transform* parent) {
    std::vector<platform::Ref<platform::Transform>> out;
    if (!parent) return out;
    for (int i = 0; i < parent->childCount(); ++i) out.emplace_back(parent->GetChild(i));
    return out;
}

// A reference tests false once its unit is gone. Dropping those first means that the pool's size
// counts live units and that its front can be used without another check. The remaining units keep
// their order.
void Prune(std::vector<platform::Ref<UnitBase>>& pool) {
    pool.erase(std::remove_if(pool.begin(), pool.end(), [](const platform::Ref<UnitBase>& u) { return !u; }), pool.end());
}

}  // namespace

// ---- start-up ------------------------------------------------------------------------------

void UnitManager::Awake() {
    PlugUnitHooks();
    if (platform::Camera* cam = platform::Camera::main()) {
        platform::GameObject* ef = StaticFuction::FindChild(cam->transform(), "VictoryEffect");
        victoryEF = ef;
    }
    if (!victoryEF) Log::Error("UnitManager: the main camera has no child \"VictoryEffect\"");
}

// The battle units report their deaths and find their targets through the directory; each call
// reaches the scene's board at the time.
void UnitManager::PlugUnitHooks() {
    // A hook that is already set is kept. The lambdas capture no board and look it up on each
    // call, so they need no replacing when another board takes over. The death hook returns false
    // when there was no board to take the report.
    BoardHooks& hooks = Directory().board;
    if (!hooks.removeUnitDead) hooks.removeUnitDead = [](UnitBase& unit, bool isEnemy) {
        UnitManager* board = Directory().unitManager.get();
        if (board) board->RemoveUnitDead(&unit, isEnemy);
        return board != nullptr;
    };
    if (!hooks.findNearestAlive) hooks.findNearestAlive = [](platform::Vector3 from, bool enemySide) -> UnitBase* {
        const UnitManager* board = Directory().unitManager.get();
        if (!board) return nullptr;
        return enemySide ? board->FindNearestAliveEnemy(from) : board->FindNearestAlivePlayer(from);
    };
}

// InitComponent has to come first: LoadPlayerUnit asks for as many saved codes as there are nodes,
// and both loads build their units from the templates it fetched.
void UnitManager::Start() {
    InitComponent();
    LoadPlayerUnit();
    LoadEnemyUnit();
    ReportUnknownBagCodes();
}

void UnitManager::ReportUnknownBagCodes() const {
    // The board reports its own unknown codes as it places them; the bag's are only looked at when
    // it opens, so they are named here, once a start. They stay stored (a later version may know them).
    const std::vector<std::string> bag = SaveManager::LoadStoreBag(StaticFuction::storeBagSlotCount);
    for (std::size_t i = 0; i < bag.size(); ++i)
        if (!bag[i].empty() && !UnitCatalogue::IsSpawnCode(bag[i]))
            Log::Error("UnitManager: bag slot " + std::to_string(i) + " holds the unknown unit code '" + bag[i] +
                       "'; it stays in the slot unused");
}

void UnitManager::InitComponent() {
    platform::Transform* own = transform();
    playerUnitParent = FindChildTransform(own, "MyUnitParent");
    enemyUnitParent = FindChildTransform(own, "EnemyUnitParent");
    playerUnitPoolParent = FindChildTransform(own, "PlayerUnitPoolParent");
    playerNodeParent = FindChildTransform(own, "PlayerNodeParent");
    enemyNodeParent = FindChildTransform(own, "EnemyNodeParent");
    playerTinyNode = FindChildTransform(own, "TinyNode");
    playerNode = ChildrenOf(playerNodeParent.get());
    enemyNode = ChildrenOf(enemyNodeParent.get());
    // A wrong node count is reported but does not stop the board. The later code works with the
    // real list sizes, and ValidPlayerIndex refuses an index that has no node.
    if (playerNode.size() != static_cast<std::size_t>(nodeSlotOfATeam) ||
        enemyNode.size() != static_cast<std::size_t>(nodeSlotOfATeam)) {
        Log::Error("UnitManager: expected " + std::to_string(nodeSlotOfATeam) + " player and enemy nodes, found " +
                   std::to_string(playerNode.size()) + " and " + std::to_string(enemyNode.size()));
    }
    playerInFloor.assign(playerNode.size(), {});
    // Enemy entries are indexed by formation entry, of which there are at most fifteen.
    enemyInFloor.assign(std::max(enemyNode.size(), static_cast<std::size_t>(nodeSlotOfATeam)), {});
    // The position in each array is the unit's index in its line, which is how GetUnitTemplate
    // finds it again. One loop serves both arrays, so the two lines must have the same length.
    for (std::size_t i = 0; i < meleeUnitTemplates.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        meleeUnitTemplates[i] = platform::Resources::LoadTemplate(FindUnit(UnitLine::Melee, index)->unitPrefab);
        acherUnitTemplates[i] = platform::Resources::LoadTemplate(FindUnit(UnitLine::Acher, index)->unitPrefab);
    }
}

void UnitManager::LoadPlayerUnit() {
    // A reload replaces whatever stands on the nodes.
    for (auto& unit : playerInFloor) {
        // Units waiting in the pools are not touched by a reload; only those standing on nodes are
        // destroyed and built again.
        if (unit) ReleaseAndDestroy(unit.get());
        unit = {};
    }
    // A stored code for which no unit can be built stays in the list although its node has no live
    // unit. Tests on codes then see the node as taken and tests on playerInFloor see it as empty,
    // so code that needs a real unit must look at both.
    playerNodesInformation = SaveManager::LoadPlayerUnitInformation(static_cast<std::int32_t>(playerNode.size()));
    for (std::size_t i = 0; i < playerNodesInformation.size(); ++i)
        if (!playerNodesInformation[i].empty()) AddPlayerUnitFollowAvailableInformation(static_cast<std::int32_t>(i));
}

void UnitManager::LoadUnit() {
    LoadPlayerUnit();
    LoadEnemyUnit();
}

// ---- templates and placement ---------------------------------------------------------------

platform::GameObject* UnitManager::GetUnitTemplate(const std::string& spawnCode) const {
    // The line index picks the position and the kind of code picks the array. A negative index
    // means the catalogue does not know the code, and the return below keeps it from being cast to
    // a huge unsigned position.
    const std::int32_t line = UnitCatalogue::GetLineIndex(spawnCode);
    if (line < 0) {
        UnitCatalogue::GetUnitPrefabPath(spawnCode);  // writes the catalogue's "not have unit" line
        return nullptr;
    }
    platform::GameObject* t = UnitCatalogue::IsMeleeSpawnCode(spawnCode) ? meleeUnitTemplates[static_cast<std::size_t>(line)]
                                                                          : acherUnitTemplates[static_cast<std::size_t>(line)];
    if (!t) Log::Error("UnitManager: no template loaded for " + spawnCode + "; the unit is not placed");
    return t;
}

std::shared_ptr<platform::Sprite> UnitManager::GetUnitSpriteFromSpawnCode(const std::string& spawnCode) {
    if (!UnitCatalogue::IsSpawnCode(spawnCode)) return nullptr;
    return platform::Resources::Load<platform::Sprite>(UnitCatalogue::GetCardSpritePath(spawnCode));
}

UnitBase* UnitManager::InstantiateUnit(const std::string& spawnCode, Vector3 position, Quaternion rotation,
                                       platform::Transform* parent) {
    platform::GameObject* original = GetUnitTemplate(spawnCode);
    if (!original) return nullptr;
    // The copy exists before its unit component can be checked. If the component is absent the
    // copy is destroyed again, otherwise a stray object would stay under the parent with nothing
    // referring to it.
    platform::GameObject* obj = platform::Instantiate(original, position, rotation, parent);
    UnitBase* unit = obj ? obj->GetComponent<UnitBase>() : nullptr;
    if (!unit) {
        Log::Error("UnitManager: the template of " + spawnCode + " has no unit component; the unit is not placed");
        if (obj) platform::Destroy(obj);
        return nullptr;
    }
    return unit;
}

// The three lists are filled at different moments and can differ in length, so an index must fit
// all of them. Before Start has run they are empty and every index is refused. The text in what
// names the caller in the log.
bool UnitManager::ValidPlayerIndex(std::int32_t index, const char* what) const {
    if (index >= 0 && static_cast<std::size_t>(index) < playerNode.size() &&
        static_cast<std::size_t>(index) < playerNodesInformation.size() &&
        static_cast<std::size_t>(index) < playerInFloor.size())
        return true;
    Log::Error(std::string("UnitManager: ") + what + ": no player node " + std::to_string(index));
    return false;
}

// Units stand at height 0 whatever the height of the node itself. A node at (2, 0.5, 3) gives (2,
// 0, 3), and a node that does not exist gives the origin.
Vector3 UnitManager::FloorPosition(std::int32_t nodeIndex) const {
    Vector3 p = GetPlayerNodePosition(nodeIndex);
    p.y = 0;
    return p;
}

// Sets only the live unit: the spawn code is neither written nor saved here. The index must
// already be checked, and a unit referenced on the node before is overwritten without being
// destroyed, so the node has to be free.
void UnitManager::PutOnNode(UnitBase* unit, std::int32_t nodeIndex, Quaternion rotation) {
    playerInFloor[static_cast<std::size_t>(nodeIndex)] = unit;
    unit->SetPositionInFloor(FloorPosition(nodeIndex), rotation);
    unit->SelectTeam(false, playerHeartColor);
}

UnitBase* UnitManager::PlacePlayerUnit(const std::string& spawnCode, std::int32_t nodeIndex) {
    UnitBase* unit = InstantiateUnit(spawnCode, FloorPosition(nodeIndex), Quaternion::identity(), playerUnitParent.get());
    if (unit) PutOnNode(unit, nodeIndex, Quaternion::identity());
    return unit;
}

void UnitManager::SaveSlot(std::int32_t index) {
    SaveManager::SavePlayerUnitInformation(playerNodesInformation[static_cast<std::size_t>(index)], index);
}

// Callers must empty their own reference to the unit afterwards, as this clears no list. The unit
// lets go of its dependent components before its object is destroyed. Null is accepted, so callers
// may pass an empty node's unit.
void UnitManager::ReleaseAndDestroy(UnitBase* unit) {
    if (!unit) return;
    unit->ClearDependentComponent();
    platform::Destroy(unit->gameObject());
}

// ---- player nodes and units ----------------------------------------------------------------

void UnitManager::AddPlayerUnitFollowAvailableInformation(std::int32_t nodeIndex) {
    if (!ValidPlayerIndex(nodeIndex, "AddPlayerUnitFollowAvailableInformation")) return;
    PlacePlayerUnit(playerNodesInformation[static_cast<std::size_t>(nodeIndex)], nodeIndex);
}

void UnitManager::AddPlayerUnit(const std::string& spawnCode, std::int32_t nodeIndex) {
    if (!ValidPlayerIndex(nodeIndex, "AddPlayerUnit")) return;
    const auto i = static_cast<std::size_t>(nodeIndex);
    // Either sign of use blocks the node: a code without a unit is a stored code that could not be
    // built, and a unit without a code was put there through SetPlayerInFloor. Placing over the
    // first would overwrite the saved code.
    if (!playerNodesInformation[i].empty() || playerInFloor[i]) {
        platform::DebugLogManager::QuillDebugLog("cant add unit at: " + std::to_string(nodeIndex) +
                                                 " because already exist 1 unit in node index: " + std::to_string(nodeIndex));
        return;
    }
    // A code with no unit behind it is refused here, so a new empty-looking slot never holds it.
    if (!GetUnitTemplate(spawnCode)) return;
    playerNodesInformation[i] = spawnCode;
    PlacePlayerUnit(spawnCode, nodeIndex);
    if (events.initBuyUnitEffect) events.initBuyUnitEffect(FloorPosition(nodeIndex));
    SaveSlot(nodeIndex);
}

// With no free node this does nothing and reports nothing, so a caller that must know the outcome
// has to check for space beforehand.
void UnitManager::AddPlayerUnit(const std::string& spawnCode) {
    const std::int32_t node = GetPlayerSmallestEmptyNode();
    if (node >= 0) AddPlayerUnit(spawnCode, node);
}

// The unit is made at the origin and entered in neither list, so it is not saved and a reload does
// not remove it. The caller has to keep the pointer and either put the unit on a node or destroy
// it.
UnitBase* UnitManager::AddAUnitButNotPutInFloor(const std::string& spawnCode) {
    UnitBase* unit = InstantiateUnit(spawnCode, Vector3{}, Quaternion::identity(), playerUnitParent.get());
    if (!unit) return nullptr;
    unit->SetPositionInFloor(Vector3{}, Quaternion::identity());
    unit->SelectTeam(false, playerHeartColor);
    return unit;
}

void UnitManager::RemovePlayerUnit(std::int32_t indexInFloor) {
    if (!ValidPlayerIndex(indexInFloor, "RemovePlayerUnit")) return;
    const auto i = static_cast<std::size_t>(indexInFloor);
    // A node whose code could not be built has no live unit, so this return leaves its stored code
    // alone instead of erasing it.
    if (!playerInFloor[i]) return;
    playerNodesInformation[i].clear();
    ReleaseAndDestroy(playerInFloor[i].get());
    playerInFloor[i] = {};
    SaveSlot(indexInFloor);
}

UnitBase* UnitManager::GetPlayerInFloor(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= playerInFloor.size()) return nullptr;
    return playerInFloor[static_cast<std::size_t>(index)].get();
}

// Changes the live unit alone. The code of the node stays as it was, nothing is saved, and the
// unit referenced before is not destroyed; the caller keeps the two lists in step. Null empties
// the entry.
void UnitManager::SetPlayerInFloor(UnitBase* playerUnit, std::int32_t index) {
    if (!ValidPlayerIndex(index, "SetPlayerInFloor")) return;
    playerInFloor[static_cast<std::size_t>(index)] = playerUnit;
}

platform::Transform* UnitManager::GetPlayerNode(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= playerNode.size()) return nullptr;
    return playerNode[static_cast<std::size_t>(index)].get();
}

Vector3 UnitManager::GetPlayerNodePosition(std::int32_t index) const {
    platform::Transform* node = GetPlayerNode(index);
    return node ? node->position() : Vector3{};
}

std::string UnitManager::GetPlayerNodeInformation(std::int32_t nodeIndex) const {
    if (nodeIndex < 0 || static_cast<std::size_t>(nodeIndex) >= playerNodesInformation.size()) return "";
    return playerNodesInformation[static_cast<std::size_t>(nodeIndex)];
}

// Goes by the codes and not by the live units, so a node holding a code that could not be built is
// not handed out and its code is not lost. Returns -1 when no entry is empty, which includes the
// time before the codes are loaded.
std::int32_t UnitManager::GetPlayerSmallestEmptyNode() const {
    for (std::size_t i = 0; i < playerNodesInformation.size(); ++i)
        if (playerNodesInformation[i].empty()) return static_cast<std::int32_t>(i);
    return -1;
}

// Counts over the nodes, so a node without a code entry is free. With no nodes at all the answer
// is true: there is nowhere to put a unit.
bool UnitManager::CheckFullSlot() const {
    for (std::size_t i = 0; i < playerNode.size(); ++i)
        if (i >= playerNodesInformation.size() || playerNodesInformation[i].empty()) return false;
    return true;
}

std::int32_t UnitManager::GetUnitCountInFloor() const {
    return static_cast<std::int32_t>(std::count_if(playerNodesInformation.begin(), playerNodesInformation.end(),
                                                   [](const std::string& c) { return !c.empty(); }));
}

// Counts from the saved slots and not from the board's list, so it gives an answer even before the
// player units are loaded.
std::int32_t UnitManager::GetPlayUnitSllInPlayerPref() const {
    const std::vector<std::string> saved = SaveManager::LoadPlayerUnitInformation(nodeSlotOfATeam);
    return static_cast<std::int32_t>(std::count_if(saved.begin(), saved.end(), [](const std::string& c) { return !c.empty(); }));
}

// The node asked about is left out. With codes A, B, A, A and node 0 the result is the positions
// of nodes 2 and 3. An empty node returns early, since otherwise all the other empty nodes would
// match it.
std::vector<Vector3> UnitManager::GetPositionHaveSameUnit(std::int32_t nodeIndex) const {
    std::vector<Vector3> out;
    const std::string code = GetPlayerNodeInformation(nodeIndex);
    if (code.empty()) return out;
    for (std::size_t i = 0; i < playerNodesInformation.size(); ++i)
        if (static_cast<std::int32_t>(i) != nodeIndex && playerNodesInformation[i] == code)
            out.push_back(GetPlayerNodePosition(static_cast<std::int32_t>(i)));
    return out;
}

std::optional<std::array<Vector3, 2>> UnitManager::GetTwoDrethPosition() const {
    std::array<Vector3, 2> out{};
    std::size_t found = 0;
    // Stopping at two found also keeps the write inside the two-element array. One match alone
    // gives no result, so a caller never receives a pair with an unset position.
    for (std::size_t i = 0; i < playerNodesInformation.size() && found < 2; ++i)
        if (playerNodesInformation[i] == kDretch) out[found++] = GetPlayerNodePosition(static_cast<std::int32_t>(i));
    if (found < 2) return std::nullopt;
    return out;
}

void UnitManager::ShowNode() {
    for (auto* t : {playerNodeParent.get(), enemyNodeParent.get(), playerTinyNode.get()})
        if (t) t->gameObject()->SetActive(true);
}

void UnitManager::HideNode() {
    for (auto* t : {playerNodeParent.get(), enemyNodeParent.get(), playerTinyNode.get()})
        if (t) t->gameObject()->SetActive(false);
}

// ---- shop placement and pools --------------------------------------------------------------

bool UnitManager::AddShopUnit(const std::string& spawnCode, std::vector<platform::Ref<UnitBase>>& pool) {
    const std::int32_t node = GetPlayerSmallestEmptyNode();
    // On a full board the purchase turns into a merge, and its result is passed on: true means the
    // bought unit was used up, false that there was nothing to merge it with.
    if (node < 0) return MergeShopUnit(spawnCode);
    const auto i = static_cast<std::size_t>(node);
    // The code is entered before the unit is made and taken back if that fails. Saving waits until
    // a unit stands on the node, so a failed purchase leaves the stored slot as it was.
    playerNodesInformation[i] = spawnCode;
    UnitBase* unit = TakeFromPool(pool, node);
    if (!unit) unit = PlacePlayerUnit(spawnCode, node);
    if (!unit) {
        // No template: nothing was bought, and the node stays free.
        playerNodesInformation[i].clear();
        return false;
    }
    if (events.initBuyUnitEffect) events.initBuyUnitEffect(FloorPosition(node));
    SaveSlot(node);
    return true;
}

// Finds the first node holding the starting unit of the line. The live unit is required as well as
// the code, because MergeShopUnit replaces that unit.
std::int32_t UnitManager::ShopMergeNode(bool melee) const {
    const char* code = melee ? kDretch : kRifleMan;
    for (std::size_t i = 0; i < playerNodesInformation.size() && i < playerInFloor.size(); ++i)
        if (playerNodesInformation[i] == code && playerInFloor[i]) return static_cast<std::int32_t>(i);
    return -1;
}

// The bought unit never lands: the unit it merges with becomes the next of its line, as if the
// new one had been dragged onto it. Without this, a board of fifteen units of different levels
// could neither merge nor buy, and the player would be stuck for good.
bool UnitManager::MergeShopUnit(const std::string& spawnCode) {
    const std::int32_t node = ShopMergeNode(spawnCode == kDretch);
    if (node < 0) return false;
    const auto i = static_cast<std::size_t>(node);
    // The old unit must go before the new one is placed, because placing overwrites the node's
    // reference. The code is then raised and saved, the unlock check reads the raised code, and
    // the new unit is built from it. A starting melee unit on node 4 thus becomes the melee unit
    // of index 1 on node 4.
    ReleaseAndDestroy(playerInFloor[i].get());
    playerInFloor[i] = {};
    MergerInformation(node);
    CheckUnitIsUnlockFirstTime(node);
    AddPlayerUnitFollowAvailableInformation(node);
    if (events.createMergerEffect) events.createMergerEffect(FloorPosition(node));
    return true;
}

// Code and pool must belong together: TakeFromPool hands out whatever the pool contains without
// comparing it with the code written on the node.
bool UnitManager::AddPlayerMeleeUnit() { return AddShopUnit(kDretch, dretchPool); }

bool UnitManager::AddPlayerAcherUnit() { return AddShopUnit(kRifleMan, rifleManPool); }

// Takes over the unit: it either waits in the pool or, when the pool is full, is destroyed. In
// both cases the caller must drop its reference to it, as DestroyUnitOrPushToPool does.
void UnitManager::PushToPool(UnitBase* unit, std::vector<platform::Ref<UnitBase>>& pool, std::size_t maxPool) {
    if (!unit) return;
    Prune(pool);
    if (pool.size() >= maxPool) {
        ReleaseAndDestroy(unit);
        return;
    }
    // Stop a running jump or drag tween: a pooled unit must not move while it waits.
    platform::tween::Tween::Kill(unit->gameObject());
    unit->gameObject()->SetActive(false);
    unit->transform()->SetParent(playerUnitPoolParent.get(), true);
    pool.emplace_back(unit);
}

// Hands out the unit that has waited longest, or null when none is left so the caller can build
// one. It undoes what PushToPool did, namely the parent and the inactive state, but writes no code
// and saves nothing.
UnitBase* UnitManager::TakeFromPool(std::vector<platform::Ref<UnitBase>>& pool, std::int32_t nodeIndex) {
    Prune(pool);
    if (pool.empty()) return nullptr;
    UnitBase* unit = pool.front().get();
    pool.erase(pool.begin());
    unit->transform()->SetParent(playerUnitParent.get(), true);
    unit->gameObject()->SetActive(true);
    unit->transform()->SetRotation(Quaternion::identity());
    PutOnNode(unit, nodeIndex, Quaternion::identity());
    return unit;
}

// ---- enemy side ----------------------------------------------------------------------------

void UnitManager::LoadEnemyUnit() {
    // Entries are indexed by their place in the level's list, not by node. If entry 0 names node
    // 7, its code and unit are kept at index 0 while the unit stands at enemyNode[6].
    enemyNodesInformation.assign(static_cast<std::size_t>(nodeSlotOfATeam), "");
    if (enemyInFloor.size() < static_cast<std::size_t>(nodeSlotOfATeam))
        enemyInFloor.resize(static_cast<std::size_t>(nodeSlotOfATeam));
    if (!Directory().dataDungeonMgr) {
        Log::Error("UnitManager: no level table in the scene; the enemy side stays empty");
        return;
    }
    const std::int32_t level = SaveManager::GetLevel();
    const std::vector<DataDungeonMgr::EnemyEntry> entries = Directory().dataDungeonMgr->GetEnemysLevel(level);
    // A level with more entries than nodes of a team is cut to that number, which keeps the index
    // within both enemy lists.
    const std::size_t count = std::min(entries.size(), static_cast<std::size_t>(nodeSlotOfATeam));
    for (std::size_t i = 0; i < count; ++i) {
        const auto& [code, number] = entries[i];
        enemyNodesInformation[i] = code;
        // Node numbers in the level table start at 1, so number 1 means enemyNode[0]. The test for
        // less than 1 has to come first: a zero or negative number would wrap to a huge unsigned
        // index. The code was stored already, so a refused entry keeps its code but has no unit.
        if (number < 1 || static_cast<std::size_t>(number) > enemyNode.size() || !enemyNode[static_cast<std::size_t>(number) - 1]) {
            Log::Error("UnitManager: level " + std::to_string(level + 1) + ", enemy " + std::to_string(i) + " (" + code +
                       "): node " + std::to_string(number) + " is outside 1.." + std::to_string(enemyNode.size()) +
                       "; the enemy is not placed");
            continue;
        }
        Vector3 pos = enemyNode[static_cast<std::size_t>(number) - 1]->position();
        pos.y = 0;
        const Quaternion rot = EnemyFacing();
        UnitBase* unit = InstantiateUnit(code, pos, rot, enemyUnitParent.get());
        if (!unit) continue;
        enemyInFloor[i] = unit;
        unit->SelectTeam(true, enemyHeartColor);
        unit->SetPositionInFloor(pos, rot);
    }
}

void UnitManager::ClearEnemyUnit() {
    // During a boss fight the boss sits in enemyInFloor, so clearing the list would destroy it.
    if (IsBossFightOn()) return;
    for (auto& unit : enemyInFloor) {
        if (unit) ReleaseAndDestroy(unit.get());
        unit = {};
    }
}

void UnitManager::LoadBossUnit() {
    platform::GameObject* original = platform::Resources::LoadTemplate(StringHolder::PiggyBossPrefab);
    if (!original) return;  // the resource store has logged the missing template
    const Vector3 pos = GetBossPosition();
    const Quaternion rot = EnemyFacing();
    platform::GameObject* obj = platform::Instantiate(original, pos, rot, enemyUnitParent.get());
    UnitBase* boss = obj ? obj->GetComponent<UnitBase>() : nullptr;
    if (!boss) {
        Log::Error(std::string("UnitManager: the boss template ") + StringHolder::PiggyBossPrefab + " has no unit component");
        if (obj) platform::Destroy(obj);
        return;
    }
    // The boss takes entry 0, where the searches over the enemy list can find it. A unit
    // referenced there before is not destroyed by this, so the ordinary enemies have to be cleared
    // first.
    if (enemyInFloor.empty()) enemyInFloor.resize(static_cast<std::size_t>(nodeSlotOfATeam));
    bossBaseHolder = boss;
    enemyInFloor[0] = boss;
    boss->SelectTeam(true, enemyHeartColor);
    boss->SetPositionInFloor(pos, rot);
}

// The boss stands at the average position of six nodes, which the level table would number 2, 3,
// 4, 7, 8 and 9. Nodes that do not exist are left out of the average. Unlike ordinary enemies, the
// boss keeps the height of the nodes.
Vector3 UnitManager::GetBossPosition() const {
    std::vector<Vector3> positions;
    for (std::size_t i : {1u, 2u, 3u, 6u, 7u, 8u})
        if (i < enemyNode.size() && enemyNode[i]) positions.push_back(enemyNode[i]->position());
    return GetCenterVector(positions);
}

Vector3 UnitManager::GetCenterVector(const std::vector<Vector3>& pos) {
    Vector3 sum{};
    // An empty list returns the origin and avoids dividing by zero. Otherwise the result is the
    // plain mean: (0, 0, 0) and (2, 0, 4) give (1, 0, 2).
    if (pos.empty()) return sum;
    for (const Vector3& p : pos) sum = sum + p;
    return sum / static_cast<float>(pos.size());
}

platform::Sequence UnitManager::CheckDataCSV() {
    co_await platform::Wait(1);
    CheckCSVALongIsWrong();
}

// Only writes to the log; the board is not changed. Rows count from 0 here, while the messages
// name levels from 1. The closing line appears even when there was no table to read.
void UnitManager::CheckCSVALongIsWrong() {
    if (Directory().dataDungeonMgr.get()) {
        const std::int32_t rows = Directory().dataDungeonMgr->GetDataDungeonLength();
        for (std::int32_t r = 0; r < rows; ++r) CheckDataIsWrong(Directory().dataDungeonMgr->GetEnemysLevel(r), r);
    } else {
        Log::Error("UnitManager: no level table in the scene to check");
    }
    Log::Info("Check End");
}

void UnitManager::CheckDataIsWrong(const std::vector<std::pair<std::string, std::int32_t>>& dataEnemys, std::int32_t level) {
    // One mark for each node. For the numbers 3, 7, 3 the first two set marks 2 and 6, and the
    // third finds mark 2 set and is reported. An entry with a wrong unit name still has its node
    // checked, but a number out of range is skipped before it can index the marks.
    std::array<bool, static_cast<std::size_t>(nodeSlotOfATeam)> taken{};
    const std::size_t count = std::min(dataEnemys.size(), taken.size());
    for (std::size_t i = 0; i < count; ++i) {
        const auto& [code, number] = dataEnemys[i];
        if (code == StringHolder::WrongDataFromCSV) Log::Error("Wrong Unit Name In Level: " + std::to_string(level + 1));
        if (number < 1 || number > nodeSlotOfATeam) {
            Log::Error("Node " + std::to_string(number) + " is outside 1..15 in level " + std::to_string(level + 1));
            continue;
        }
        bool& mark = taken[static_cast<std::size_t>(number) - 1];
        if (mark)
            Log::Error("Two Unit is same position " + std::to_string(number) + " in level " + std::to_string(level + 1));
        else
            mark = true;
    }
}

// ---- merging -------------------------------------------------------------------------------

void UnitManager::ConvertTwoUnit(std::int32_t firstIndex, std::int32_t secondIndex) {
    if (!ValidPlayerIndex(firstIndex, "ConvertTwoUnit") || !ValidPlayerIndex(secondIndex, "ConvertTwoUnit")) return;
    const auto a = static_cast<std::size_t>(firstIndex), b = static_cast<std::size_t>(secondIndex);
    // Unit and code are swapped together so that both lists still agree on each node. An empty
    // node takes part like any other, so swapping node 2 with an empty node 5 simply moves the
    // unit to node 5.
    std::swap(playerInFloor[a], playerInFloor[b]);
    std::swap(playerNodesInformation[a], playerNodesInformation[b]);
    {
        // Both slots go into one batch, because either write on its own would describe a board
        // with a unit doubled or lost.
        platform::PlayerPrefs::Batch batch;
        SaveSlot(firstIndex);
        SaveSlot(secondIndex);
        batch.Commit();
    }
    for (std::int32_t node : {firstIndex, secondIndex})
        if (UnitBase* unit = GetPlayerInFloor(node)) unit->SetPositionInFloor(FloorPosition(node), unit->transform()->rotation());
}

void UnitManager::DestroyUnitOrPushToPool(std::int32_t firstIndex, std::int32_t secondIndex) {
    // These are references into the code list and are read on both passes of the loop, so the
    // codes must stay unchanged until this returns. MergerTwoUnit clears the first code only
    // afterwards. Only a pair of starting units is pooled, since the shop reuses nothing else; the
    // indices must already be checked.
    const std::string& a = playerNodesInformation[static_cast<std::size_t>(firstIndex)];
    const std::string& b = playerNodesInformation[static_cast<std::size_t>(secondIndex)];
    for (std::int32_t node : {firstIndex, secondIndex}) {
        UnitBase* unit = GetPlayerInFloor(node);
        if (a == kDretch && b == kDretch) PushToPool(unit, dretchPool, maxDretchPool);
        else if (a == kRifleMan && b == kRifleMan) PushToPool(unit, rifleManPool, maxRifleManPool);
        else ReleaseAndDestroy(unit);
        playerInFloor[static_cast<std::size_t>(node)] = {};
    }
}

// The first node is emptied and the second gets the next unit of the line. With two starting melee
// units on nodes 3 and 8, both go to the pool, node 3 is saved empty, and node 8 is saved with the
// unit of index 1. Whether the codes match is not tested here, so the caller must do so.
void UnitManager::MergerTwoUnit(std::int32_t firstIndex, std::int32_t secondIndex) {
    if (!ValidPlayerIndex(firstIndex, "MergerTwoUnit") || !ValidPlayerIndex(secondIndex, "MergerTwoUnit")) return;
    if (firstIndex == secondIndex) {
        Log::Error("UnitManager: MergerTwoUnit: a unit cannot merge with itself (node " + std::to_string(firstIndex) + ")");
        return;
    }
    platform::PlayerPrefs::Batch batch;
    DestroyUnitOrPushToPool(firstIndex, secondIndex);
    playerNodesInformation[static_cast<std::size_t>(firstIndex)].clear();
    SaveSlot(firstIndex);
    MergerInformation(secondIndex);
    CheckUnitIsUnlockFirstTime(secondIndex);
    // Both slots and a first-time unlock are committed before the new unit is built, so the stored
    // result does not depend on whether its template can be placed.
    batch.Commit();
    AddPlayerUnitFollowAvailableInformation(secondIndex);
}

// An empty node or an index out of range also answers true, as its empty code differs from both
// top codes. Callers must check separately that a unit is there.
bool UnitManager::CheckUnitHasNotReachedMaximumLevel(std::int32_t index) const {
    const std::string code = GetPlayerNodeInformation(index);
    return code != UnitCatalogue::maxLevelMeleeUnitSpawnCode && code != UnitCatalogue::maxLevelAcherUnitSpawnCode;
}

void UnitManager::MergerInformation(std::int32_t secondMergerUnitIndex) {
    if (!ValidPlayerIndex(secondMergerUnitIndex, "MergerInformation")) return;
    std::string& code = playerNodesInformation[static_cast<std::size_t>(secondMergerUnitIndex)];
    const std::string next = UnitCatalogue::GetNextLevelSpawnCode(code);
    // When the catalogue gives no next code the present one is kept, so a unit at the end of its
    // line is not wiped out. The slot is saved in either case.
    if (!next.empty()) code = next;
    SaveSlot(secondMergerUnitIndex);
}

void UnitManager::CheckUnitIsUnlockFirstTime(std::int32_t playerUnitIndex) {
    const std::string code = GetPlayerNodeInformation(playerUnitIndex);
    const std::int32_t line = UnitCatalogue::GetLineIndex(code);
    if (line < 1) return;  // the two starting types, an empty node, or no spawn code at all
    if (UnitCatalogue::IsMeleeSpawnCode(code)) {
        // This must run before TryUnlockMeleeUnit: it asks whether melee unit 1 is still locked,
        // and the unlock would already have changed that answer. The tutorial step is therefore
        // reported only for the merge that first makes this unit.
        if (code == StringHolder::RapterSpawnCode && events.isTutorialRunning && events.isTutorialRunning() &&
            !SaveManager::IsMeleeUnitUnlock(1) && events.mergerCompleteInTutorial)
            events.mergerCompleteInTutorial();
        TryUnlockMeleeUnit(code, line);
    } else {
        SetHighestAcherUnitUnlock(code, line);
    }
}

void UnitManager::TryUnlockMeleeUnit(const std::string& newUnitSpawnCode, std::int32_t meleeUnitIndex) {
    // A unit unlocked earlier ends here, so the notices below appear once for each type and not at
    // each merge. They follow the commit, so whatever they open already reads the new unlock and
    // card.
    if (SaveManager::IsMeleeUnitUnlock(meleeUnitIndex)) return;
    {
        platform::PlayerPrefs::Batch batch;
        SaveManager::UnlockMeleeUnit(meleeUnitIndex);
        SaveManager::SetNewCard(newUnitSpawnCode);
        batch.Commit();
    }
    if (events.turnOnCardNotice) events.turnOnCardNotice(newUnitSpawnCode);
    if (events.showNewCharacterUnlock) events.showNewCharacterUnlock(newUnitSpawnCode);
}

// Unlocks exactly the given archer unit, the same way as for the melee line. No highest value is
// compared, and lower units that are still locked stay locked.
void UnitManager::SetHighestAcherUnitUnlock(const std::string& newUnitSpawnCode, std::int32_t acherUnitIndex) {
    if (SaveManager::IsAcherUnitUnlock(acherUnitIndex)) return;
    {
        platform::PlayerPrefs::Batch batch;
        SaveManager::UnlockAcherUnit(acherUnitIndex);
        SaveManager::SetNewCard(newUnitSpawnCode);
        batch.Commit();
    }
    if (events.turnOnCardNotice) events.turnOnCardNotice(newUnitSpawnCode);
    if (events.showNewCharacterUnlock) events.showNewCharacterUnlock(newUnitSpawnCode);
}

// The candidate order decides which pair comes first when several are possible. Only codes are
// counted, so a pair may include a node without a live unit; StartAutoMergerTwoUnit checks for
// that before the jump.
std::string UnitManager::GetUnitCanMergerName() const {
    for (const char* code : UnitCatalogue::mergerCandidateOrder)
        if (std::count(playerNodesInformation.begin(), playerNodesInformation.end(), code) >= 2) return code;
    return "";
}

bool UnitManager::IsAtleastTwoUnitCanMerger() const { return !GetUnitCanMergerName().empty(); }

// The top melee code answers false too, so this means a melee unit that can still be raised, not
// simply a melee unit.
bool UnitManager::CheckMeleeUnitBySpawnCode(const std::string& spawnCode) {
    return UnitCatalogue::IsMeleeSpawnCode(spawnCode) && spawnCode != UnitCatalogue::maxLevelMeleeUnitSpawnCode;
}

void UnitManager::TryAutoMerger() {
    if (isMergingAuto_) return;  // one jump at a time
    const std::string code = GetUnitCanMergerName();
    if (code.empty()) return;
    // The attempt is counted and saved before the jump, so an abandoned merge counts as well.
    // TryShowAdsWhenAutoMerger reads the count after the landing.
    SaveManager::SetAutoMergerTime(SaveManager::GetAutoMergerTime() + 1);
    std::int32_t a = -1, b = -1;
    // Picks the two lowest nodes with the code, so a is always below b. With codes X, Y, X, X the
    // pair is 0 and 2, and node 3 waits for a later merge.
    for (std::size_t i = 0; i < playerNodesInformation.size(); ++i) {
        if (playerNodesInformation[i] != code) continue;
        if (a < 0) a = static_cast<std::int32_t>(i);
        else {
            b = static_cast<std::int32_t>(i);
            break;
        }
    }
    // Aliens walk forward onto the later node; the army falls back onto the earlier one.
    const bool melee = CheckMeleeUnitBySpawnCode(code);
    if (events.blockMerger) events.blockMerger();
    // The first argument is the unit that jumps and is used up, the second the node that keeps the
    // result. For the pair 0 and 2, a melee unit jumps from 0 to 2 and an archer from 2 to 0.
    StartAutoMergerTwoUnit(melee ? a : b, melee ? b : a);
}

void UnitManager::StartAutoMergerTwoUnit(std::int32_t firstIndex, std::int32_t lastIndex) {
    // Once set, the guard has to be cleared on every way out: abandon does it when the pair is
    // refused, the delayed call does it at the landing. A new early return would need to do the
    // same, or no automatic merge could start again.
    isMergingAuto_ = true;
    // TryAutoMerger has already called this hook, and a single unlockMerger ends both calls, so
    // the pair must act as a switch and not as a counter.
    if (events.blockMerger) events.blockMerger();
    UnitBase* mover = GetPlayerInFloor(firstIndex);
    UnitBase* target = GetPlayerInFloor(lastIndex);
    const std::string code = GetPlayerNodeInformation(firstIndex);
    auto abandon = [this](const std::string& why) {
        Log::Error("UnitManager: auto-merge abandoned: " + why);
        isMergingAuto_ = false;
        if (events.unlockMerger) events.unlockMerger();
    };
    if (!mover || !target || code.empty() || code != GetPlayerNodeInformation(lastIndex)) {
        abandon("nodes " + std::to_string(firstIndex) + " and " + std::to_string(lastIndex) + " do not hold a matching pair");
        return;
    }
    // Copied now because the merge removes the target from its node before the effect is created
    // at this spot.
    const Vector3 mergePos = target->transform()->position();
    platform::tween::Tween::Jump(mover->transform(), mergePos, autoMergerJumpPower, 1, autoMergerJumpTime)
        .SetEase(platform::tween::Ease::InSine);
    // The landing is timed on the board, not on the jump: a tween dies silently with its unit, and
    // the guard and the drag lock must be released whatever happens to the jumping unit.
    platform::Ref<UnitManager> self(this);
    platform::tween::Tween::DelayedCall(
        autoMergerJumpTime,
        [self, firstIndex, lastIndex, code, mergePos] {
            UnitManager* board = self.get();
            if (!board) return;
            board->isMergingAuto_ = false;
            if (board->events.playBuySound) board->events.playBuySound();
            else Directory().audio().PlayBuy();
            // The drag controller is locked during the jump, but a pair that changed anyway is
            // left alone rather than merged into something else.
            if (board->GetPlayerNodeInformation(firstIndex) == code && board->GetPlayerNodeInformation(lastIndex) == code)
                board->MergerTwoUnit(firstIndex, lastIndex);
            else
                Log::Error("UnitManager: auto-merge pair on nodes " + std::to_string(firstIndex) + " and " +
                           std::to_string(lastIndex) + " changed during the jump; no merge");
            // Unlocking comes after the merge, so no drag can start while the two nodes are
            // changing. It also runs when the pair was left alone, otherwise dragging would stay
            // blocked.
            if (board->events.unlockMerger) board->events.unlockMerger();
            if (board->events.createMergerEffect) board->events.createMergerEffect(mergePos);
            board->TryShowAdsWhenAutoMerger();
        },
        false)
        .SetTarget(gameObject());
}

void UnitManager::TryShowAdsWhenAutoMerger() {
    const std::int32_t count = SaveManager::GetAutoMergerTime();
    // Zero is tested separately because zero divides evenly and would pass as a multiple. If the
    // interval were 3, the offer would come at counts 3, 6 and 9.
    if (count == 0 || count % interAdsEachAutoMerger != 0) return;
    // Plugged-in hooks win (tests); otherwise the scene's advert facade.
    using namespace KestrelKit;
    // A plugged-in check answers alone, and the facade is not asked then. With neither a hook nor
    // a facade the result is false and no advertisement is shown.
    const bool loaded = events.isInterstitialLoaded
                            ? events.isInterstitialLoaded()
                            : Directory().adsMgr && Directory().adsMgr->CheckAdsLoaded(AdsNetwork::Mediated, AdsType::Interstitial, AdditionAdsType::General);
    if (!loaded) return;
    if (events.showInterstitial) {
        events.showInterstitial();
    } else if (Directory().adsMgr.get()) {
        // The auto-merge offer ignores the spacing since the last interstitial.
        TimeManager::lastTimeShowInter = -2147483648.0f;
        Directory().adsMgr->ShowAds(AdsNetwork::Mediated, AdsType::Interstitial, AdditionAdsType::General);
    }
}

}  // namespace Stackfront
