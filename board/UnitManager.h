#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardEvents.h"
#include "combat/units/UnitBase.h"
#include "foundation/StaticFuction.h"
#include "foundation/UnitCatalogue.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Quaternion.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

namespace platform {
class GameObject;
class Sprite;
class Transform;
}  // namespace platform

namespace Stackfront {

// The board: the fifteen player nodes with the formation standing on them, the fifteen enemy
// nodes with the level's enemies, the unit templates and two small pools of reused cheap units.
// The formation model (one code per player node) is written to the saved formation after every
// change, so whenever no board operation runs: code i is "" exactly when node i has no unit, code
// i equals saved slot i, and every pooled unit is inactive, under the pool parent and on no node.
class UnitManager : public platform::Component {
public:
    static constexpr std::int32_t nodeSlotOfATeam = StaticFuction::nodeSlotOfATeam;
    static constexpr std::size_t maxDretchPool = 5;
    static constexpr std::size_t maxRifleManPool = 5;
    static constexpr float autoMergerJumpPower = 1.3f;
    static constexpr float autoMergerJumpTime = 0.3f;
    static constexpr std::int32_t interAdsEachAutoMerger = 10;

    platform::Ref<UnitBase> bossBaseHolder;
    std::vector<platform::Ref<UnitBase>> playerInFloor;
    std::vector<platform::Ref<UnitBase>> enemyInFloor;
    std::vector<platform::Ref<UnitBase>> playerAlive, enemyAlive;
    platform::Ref<platform::Transform> playerUnitParent;
    platform::Ref<platform::Transform> enemyUnitParent;
    platform::Ref<platform::Transform> playerUnitPoolParent;
    platform::Ref<platform::Transform> playerNodeParent;
    platform::Ref<platform::Transform> enemyNodeParent;
    platform::Ref<platform::Transform> playerTinyNode;
    std::vector<platform::Ref<platform::Transform>> playerNode, enemyNode;
    std::array<platform::GameObject*, UnitCatalogue::unitLineLength> meleeUnitTemplates{};
    std::array<platform::GameObject*, UnitCatalogue::unitLineLength> acherUnitTemplates{};
    std::vector<std::string> playerNodesInformation;
    std::vector<std::string> enemyNodesInformation;
    platform::Color playerHeartColor{0.2f, 0.85f, 0.2f, 1};
    platform::Color enemyHeartColor{0.9f, 0.15f, 0.15f, 1};
    // The celebration effect under the main camera ("VictoryEffect"), played on victory.
    platform::Ref<platform::GameObject> victoryEF;
    std::vector<platform::Ref<UnitBase>> dretchPool, rifleManPool;

    // Operations the surrounding game plugs in (drag controller, HUD, tutorial, ads, sounds).
    BoardEvents events;

    bool isMergingAuto() const { return isMergingAuto_; }
    void SetIsMergingAuto(bool value) { isMergingAuto_ = value; }

    // ---- start-up ----
    void Awake() override;
    void Start() override;
    void PlugUnitHooks();
    void InitComponent();
    void LoadPlayerUnit();
    // One error line for each bag slot whose stored code names no unit.
    void ReportUnknownBagCodes() const;
    void LoadUnit();

    // ---- player nodes and units ----
    void AddPlayerUnitFollowAvailableInformation(std::int32_t nodeIndex);
    void AddPlayerUnit(const std::string& spawnCode, std::int32_t nodeIndex);
    void AddPlayerUnit(const std::string& spawnCode);
    UnitBase* AddAUnitButNotPutInFloor(const std::string& spawnCode);
    void RemovePlayerUnit(std::int32_t indexInFloor);
    UnitBase* GetPlayerInFloor(std::int32_t index) const;
    void SetPlayerInFloor(UnitBase* playerUnit, std::int32_t index);
    platform::Transform* GetPlayerNode(std::int32_t index) const;
    platform::Vector3 GetPlayerNodePosition(std::int32_t index) const;
    std::string GetPlayerNodeInformation(std::int32_t nodeIndex) const;
    std::string GetPlayerUnitSpawnCode(std::int32_t nodeIndex) const { return GetPlayerNodeInformation(nodeIndex); }
    std::vector<std::string>& GetPlayerNodeInformation() { return playerNodesInformation; }
    std::int32_t GetPlayerSmallestEmptyNode() const;
    bool CheckFullSlot() const;
    std::int32_t GetUnitCountInFloor() const;
    std::int32_t GetPlayUnitSllInPlayerPref() const;
    std::vector<platform::Vector3> GetPositionHaveSameUnit(std::int32_t nodeIndex) const;
    std::optional<std::array<platform::Vector3, 2>> GetTwoDrethPosition() const;
    void ShowNode();
    void HideNode();

    // ---- shop placement (the lowest empty node, reusing a pooled unit when there is one) ----
    // On a full board the bought unit merges at once with the line's shop unit (Dretch, RifleMan)
    // standing on the board; false when there is none.
    bool AddPlayerMeleeUnit();
    bool AddPlayerAcherUnit();
    // The first node holding the line's shop unit, which a purchase on a full board merges with; -1 if none.
    std::int32_t ShopMergeNode(bool melee) const;

    // ---- pools ----
    // Keeps the unit for reuse while the pool holds fewer than five, else destroys it.
    void PushToPool(UnitBase* unit, std::vector<platform::Ref<UnitBase>>& pool, std::size_t maxPool);
    // The first pooled unit, brought back and placed on the node; nullptr when the pool is empty.
    UnitBase* TakeFromPool(std::vector<platform::Ref<UnitBase>>& pool, std::int32_t nodeIndex);

    // ---- enemy side ----
    void LoadEnemyUnit();
    void ClearEnemyUnit();
    void LoadBossUnit();
    // Whether a boss stands on the enemy side (a boss fight or a boss run is on).
    bool IsBossFightOn() const { return static_cast<bool>(bossBaseHolder); }
    platform::Vector3 GetBossPosition() const;
    static platform::Vector3 GetCenterVector(const std::vector<platform::Vector3>& pos);
    platform::Sequence CheckDataCSV();
    void CheckCSVALongIsWrong();
    static void CheckDataIsWrong(const std::vector<std::pair<std::string, std::int32_t>>& dataEnemys, std::int32_t level);

    // ---- merging ----
    void ConvertTwoUnit(std::int32_t firstIndex, std::int32_t secondIndex);
    void MergerTwoUnit(std::int32_t firstIndex, std::int32_t secondIndex);
    bool CheckUnitHasNotReachedMaximumLevel(std::int32_t index) const;
    void MergerInformation(std::int32_t secondMergerUnitIndex);
    void CheckUnitIsUnlockFirstTime(std::int32_t playerUnitIndex);
    void TryUnlockMeleeUnit(const std::string& newUnitSpawnCode, std::int32_t meleeUnitIndex);
    void SetHighestAcherUnitUnlock(const std::string& newUnitSpawnCode, std::int32_t acherUnitIndex);
    std::string GetUnitCanMergerName() const;
    bool IsAtleastTwoUnitCanMerger() const;
    static bool CheckMeleeUnitBySpawnCode(const std::string& spawnCode);
    void TryAutoMerger();
    void StartAutoMergerTwoUnit(std::int32_t firstIndex, std::int32_t lastIndex);
    void TryShowAdsWhenAutoMerger();

    // ---- templates ----
    // The template of a code; nullptr (after one error line) for codes outside the catalogue and
    // for types whose template failed to load.
    platform::GameObject* GetUnitTemplate(const std::string& spawnCode) const;
    // The card picture of a code ("Sprite/CardAvatar/" + its sprite name); nullptr for a code
    // outside the catalogue.
    static std::shared_ptr<platform::Sprite> GetUnitSpriteFromSpawnCode(const std::string& spawnCode);

    // ---- battle ----
    // Where the board stands between two set-ups: the scenario runner and tests read it.
    enum class BattlePhase { Setup, Running, Won, Lost };
    BattlePhase battlePhase = BattlePhase::Setup;
    // Fills the alive lists in node and entry order and starts every unit, if both sides have one;
    // otherwise decides at once (won when only the enemy side is empty, lost when the player's is).
    void StartBattle();
    // Nearest living unit of that side to startPos (3D distance); ties go to the earlier in the list.
    UnitBase* FindNearestAliveEnemy(platform::Vector3 startPos) const;
    UnitBase* FindNearestAlivePlayer(platform::Vector3 startPos) const;
    // A unit died: the first side left without living units decides the battle, once.
    void RemoveUnitDead(UnitBase* unit, bool isEnemy);
    bool CheckATeamIsClear() const;
    void WinBattle();
    void LoseBattle();
    // Every unit of that side back on its node at full health for the next battle.
    void RefreshPlayer();
    void RefreshEnemy();
    void CreateNewBoss();
    void ClearMapAndCreateNewBoss();
    void BackToNormalUnit();
    platform::Sequence ShowVictoryEF();

private:
    bool ValidPlayerIndex(std::int32_t index, const char* what) const;
    // Steps 1-4 of the placement rule; nullptr when the code has no template.
    UnitBase* PlacePlayerUnit(const std::string& spawnCode, std::int32_t nodeIndex);
    // Steps 3-4: records an existing unit on the node at (x, 0, z) and gives it the player side.
    void PutOnNode(UnitBase* unit, std::int32_t nodeIndex, platform::Quaternion rotation);
    UnitBase* InstantiateUnit(const std::string& spawnCode, platform::Vector3 position, platform::Quaternion rotation,
                              platform::Transform* parent);
    void SaveSlot(std::int32_t index);
    void ReleaseAndDestroy(UnitBase* unit);
    void DestroyUnitOrPushToPool(std::int32_t firstIndex, std::int32_t secondIndex);
    bool AddShopUnit(const std::string& spawnCode, std::vector<platform::Ref<UnitBase>>& pool);
    bool MergeShopUnit(const std::string& spawnCode);
    platform::Vector3 FloorPosition(std::int32_t nodeIndex) const;

    bool isMergingAuto_ = false;
};

}  // namespace Stackfront
