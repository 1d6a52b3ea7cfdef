// Start-up, the placement rule, node queries and the two pools of the board.
#include "board/UnitManager.h"

#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "combat/units/AcherUnit.h"
#include "combat/units/MeleeUnit.h"
#include "hud/ScriptHolder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "services/SceneDirectory.h"

namespace {

using boardtest::BoardTest;
using boardtest::CountContaining;
using boardtest::Errors;
using boardtest::ExpectBoardInvariants;
using Stackfront::SaveManager;
using Stackfront::UnitBase;
using Stackfront::UnitManager;

TEST_F(BoardTest, FreshStoreStartsEmptyAndFirstTimeSetUpStartsWithOneRifleMan) {
    UnitManager* b = Boot();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetUnitCountInFloor(), 0);
    EXPECT_EQ(b->GetPlayerSmallestEmptyNode(), 0);
    EXPECT_FALSE(b->CheckFullSlot());
    EXPECT_EQ(b->playerNode.size(), 15u);
    EXPECT_EQ(b->enemyNode.size(), 15u);
    EXPECT_TRUE(b->victoryEF);
    for (auto* t : b->meleeUnitTemplates) EXPECT_NE(t, nullptr);
    for (auto* t : b->acherUnitTemplates) EXPECT_NE(t, nullptr);
    ExpectBoardInvariants(*b, "fresh");
    EXPECT_TRUE(Errors().empty());

    // The first-time set-up of a new player puts one RifleMan on slot 0.
    ASSERT_TRUE(SaveManager::CheckFirstTimePlay());
    // Boot has already loaded an empty save, so the formation must be loaded again after the
    // first-time check before the RifleMan appears in the scene.
    b->LoadUnit();
    engine->Tick(0.02f);
    EXPECT_EQ(b->GetUnitCountInFloor(), 1);
    ASSERT_NE(b->GetPlayerInFloor(0), nullptr);
    EXPECT_EQ(b->GetPlayerInFloor(0)->spawnCode, "RifleMan");
    EXPECT_EQ(boardtest::BoardTest::LiveUnitsUnder(b->playerUnitParent.get()), 1);
    ExpectBoardInvariants(*b, "after first-time set-up");
}

TEST_F(BoardTest, SavedFormationLoadsEachUnitOnItsNodeWithThePlayerSide) {
    // An empty string is an empty node, and the index in the list is the node number: units stand
    // on 0, 2 and 14, which makes 1 the smallest empty node.
    SaveFormation({"Dretch", "", "Tank", "", "", "", "", "", "", "", "", "", "", "", "XenomorphRex"});
    UnitManager* b = Boot();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetUnitCountInFloor(), 3);
    EXPECT_EQ(b->GetPlayerSmallestEmptyNode(), 1);
    UnitBase* tank = b->GetPlayerInFloor(2);
    ASSERT_NE(tank, nullptr);
    // The code decides the class of the unit made: Tank belongs to the archer line and Dretch to
    // the melee line.
    EXPECT_NE(dynamic_cast<Stackfront::AcherUnit*>(tank), nullptr);
    EXPECT_NE(dynamic_cast<Stackfront::MeleeUnit*>(b->GetPlayerInFloor(0)), nullptr);
    EXPECT_FALSE(tank->isEnemy);
    EXPECT_EQ(tank->currenHeal, tank->maxHeal);
    EXPECT_EQ(tank->maxHeal, 420);  // the Tank template's value
    // Placement: node (x, 0, z), identity rotation remembered as the start placement.
    const platform::Vector3 node = b->GetPlayerNodePosition(2);
    // x and z come from the node's world position and may differ by rounding. y is compared
    // exactly because it is set to 0 and not taken from the node.
    EXPECT_NEAR(tank->startPosition.x, node.x, 1e-5f);
    EXPECT_EQ(tank->startPosition.y, 0.0f);
    EXPECT_NEAR(tank->startPosition.z, node.z, 1e-5f);
    // The health bar takes the team colour and is hidden on the board.
    ASSERT_TRUE(tank->healFill);
    EXPECT_EQ(tank->healFill->color, b->playerHeartColor);
    ASSERT_TRUE(tank->healCanvas);
    EXPECT_FALSE(tank->healCanvas->enabled());
    EXPECT_TRUE(tank->myModel && tank->myCenter && tank->healBar && tank->lifeStealParent);
    EXPECT_FALSE(tank->windrunParent);  // melee units only
    EXPECT_TRUE(b->GetPlayerInFloor(0)->windrunParent);
    ExpectBoardInvariants(*b, "loaded");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(BoardTest, OnlyTheLastSlotSavedLoadsOneUnitOnTheLastNode) {
    // Fourteen empty slots come first, so loading must skip empty entries and not stop at the
    // first one.
    SaveFormation({"", "", "", "", "", "", "", "", "", "", "", "", "", "", "Rapter"});
    UnitManager* b = Boot();
    EXPECT_EQ(b->GetUnitCountInFloor(), 1);
    EXPECT_EQ(boardtest::BoardTest::LiveUnitsUnder(b->playerUnitParent.get()), 1);
    ASSERT_NE(b->GetPlayerInFloor(14), nullptr);
    EXPECT_EQ(b->GetPlayerInFloor(14)->spawnCode, "Rapter");
}

TEST_F(BoardTest, SavedCodeThatNamesNoUnitIsLoggedAndLeavesItsNodeWithoutAUnit) {
    SaveFormation({"Dretch", "Ghost", "RifleMan"});
    UnitManager* b = Boot();
    const auto errors = Errors();
    EXPECT_EQ(CountContaining(errors, "some thing is wrong!!! not have unit: Ghost"), 1);
    EXPECT_EQ(b->GetPlayerInFloor(1), nullptr);
    // The code stays in the model and the save, and the other units load.
    EXPECT_EQ(b->GetPlayerNodeInformation(1), "Ghost");
    // Loading does not wipe a code it cannot resolve. Model and save keep the same text, so the
    // two still agree although no unit stands there.
    EXPECT_EQ(SaveManager::LoadPlayerUnitInformation(15)[1], "Ghost");
    EXPECT_NE(b->GetPlayerInFloor(0), nullptr);
    EXPECT_NE(b->GetPlayerInFloor(2), nullptr);
    EXPECT_EQ(boardtest::BoardTest::LiveUnitsUnder(b->playerUnitParent.get()), 2);
    // Operations on the broken node do not crash and do not place a unit.
    b->RemovePlayerUnit(1);
    // This call takes its code from the model, not from an argument. Node 1 can offer at most
    // Ghost, which names no unit, so the node must stay without one.
    b->AddPlayerUnitFollowAvailableInformation(1);
    EXPECT_EQ(b->GetPlayerInFloor(1), nullptr);
}

TEST_F(BoardTest, AddingUnitsFillsTheSmallestEmptyNodeAndRefusesOccupiedOrBadOnes) {
    UnitManager* b = Boot();
    std::vector<platform::Vector3> effects;
    // The handler writes into a local vector by reference, so it may only run while this test body
    // does.
    b->events.initBuyUnitEffect = [&](platform::Vector3 p) { effects.push_back(p); };

    b->AddPlayerUnit("Basilisk", 3);
    b->AddPlayerUnit("Tyrant", 3);  // occupied: refused silently
    EXPECT_EQ(b->GetPlayerNodeInformation(3), "Basilisk");
    EXPECT_TRUE(Errors().empty());
    b->AddPlayerUnit("Dretch");
    b->AddPlayerUnit("Dretch");
    EXPECT_EQ(b->GetPlayerNodeInformation(0), "Dretch");
    EXPECT_EQ(b->GetPlayerNodeInformation(1), "Dretch");
    EXPECT_EQ(b->GetPlayerSmallestEmptyNode(), 2);
    // Four calls, three effects: Basilisk on 3 and the Dretches on 0 and 1. The refused Tyrant
    // must not play one.
    ASSERT_EQ(effects.size(), 3u);
    EXPECT_EQ(effects[0].y, 0.0f);

    b->AddPlayerUnit("Nobody", 2);  // unknown code: logged, the node stays free
    EXPECT_EQ(CountContaining(Errors(), "not have unit: Nobody"), 1);
    EXPECT_EQ(b->GetPlayerNodeInformation(2), "");
    b->AddPlayerUnit("Dretch", 15);  // outside the board
    b->AddPlayerUnit("Dretch", -1);
    // Valid nodes are 0 to 14, so 15 is the first one past the end. Unlike an occupied node, which
    // is refused silently, a bad index is logged each time.
    EXPECT_EQ(CountContaining(Errors(), "no player node"), 2);

    b->RemovePlayerUnit(0);
    b->RemovePlayerUnit(0);  // already empty: nothing
    EXPECT_EQ(b->GetPlayerSmallestEmptyNode(), 0);
    engine->Tick(0.02f);
    // Basilisk on node 3 and the Dretch on node 1 remain; the second removal of node 0 must not
    // take another unit.
    EXPECT_EQ(boardtest::BoardTest::LiveUnitsUnder(b->playerUnitParent.get()), 2);
    ExpectBoardInvariants(*b, "after adds and removes");

    // Nodes 1 and 3 are taken, so 13 calls fill the board and the last two already meet a full
    // one, where they must do nothing.
    for (int i = 0; i < 15; ++i) b->AddPlayerUnit("RifleMan");
    EXPECT_TRUE(b->CheckFullSlot());
    EXPECT_EQ(b->GetPlayerSmallestEmptyNode(), -1);
    b->AddPlayerUnit("RifleMan");  // full: nothing
    // A full board still takes a shop unit that merges at once with its line's unit there.
    EXPECT_TRUE(b->AddPlayerMeleeUnit());
    // Node 1 held the only Dretch. The shop's Dretch merges into it, so the board gains a level
    // and not a sixteenth unit, and the next melee purchase finds no partner.
    EXPECT_EQ(b->GetPlayerNodeInformation(1), "Rapter");
    EXPECT_FALSE(b->AddPlayerMeleeUnit()) << "no Dretch left to merge with";
    EXPECT_EQ(b->GetUnitCountInFloor(), 15);
    EXPECT_EQ(b->GetPlayUnitSllInPlayerPref(), 15);
    ExpectBoardInvariants(*b, "full");
}

TEST_F(BoardTest, SameUnitPositionsAndTheTwoDretchQuery) {
    SaveFormation({"Dretch", "", "Rapter", "Dretch", "", "Dretch"});
    UnitManager* b = Boot();
    EXPECT_TRUE(b->GetPositionHaveSameUnit(1).empty());  // empty node, though others are empty too
    // The node asked about is left out of its own result: Dretches stand on 0, 3 and 5, so asking
    // for 3 gives 0 and 5, in node order.
    const auto same = b->GetPositionHaveSameUnit(3);
    ASSERT_EQ(same.size(), 2u);
    EXPECT_EQ(same[0], b->GetPlayerNodePosition(0));
    EXPECT_EQ(same[1], b->GetPlayerNodePosition(5));
    // The only Rapter has no partner, and its own node does not count as one.
    EXPECT_TRUE(b->GetPositionHaveSameUnit(2).empty());
    // Three Dretches qualify, and the two on the lowest nodes are returned. Once 0 and 3 are
    // removed, the one on node 5 is not a pair and the result is empty.
    const auto two = b->GetTwoDrethPosition();
    ASSERT_TRUE(two.has_value());
    EXPECT_EQ((*two)[0], b->GetPlayerNodePosition(0));
    EXPECT_EQ((*two)[1], b->GetPlayerNodePosition(3));
    b->RemovePlayerUnit(0);
    b->RemovePlayerUnit(3);
    EXPECT_FALSE(b->GetTwoDrethPosition().has_value());
}

TEST_F(BoardTest, UnitTakenOutOfTheBagIsOnNoNode) {
    UnitManager* b = Boot();
    UnitBase* held = b->AddAUnitButNotPutInFloor("Jeep");
    ASSERT_NE(held, nullptr);
    // A held unit hangs under the same parent as placed units, so a count of live objects includes
    // it while the board's own count does not. The two agree only when nothing is held.
    EXPECT_EQ(held->transform()->parent(), b->playerUnitParent.get());
    EXPECT_EQ(held->transform()->position(), platform::Vector3{});
    EXPECT_FALSE(held->isEnemy);
    EXPECT_EQ(b->GetUnitCountInFloor(), 0);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(b->GetPlayerInFloor(i), nullptr);
    // An unknown code gives null, so callers must check the result before they use the unit.
    EXPECT_EQ(b->AddAUnitButNotPutInFloor("Nobody"), nullptr);
}

TEST_F(BoardTest, ShowAndHideNodesTogether) {
    UnitManager* b = Boot();
    b->HideNode();
    // activeSelf reads the object's own switch, so each of the three parents must have been
    // switched itself and not merely hidden by something above it.
    EXPECT_FALSE(b->playerNodeParent->gameObject()->activeSelf());
    EXPECT_FALSE(b->enemyNodeParent->gameObject()->activeSelf());
    EXPECT_FALSE(b->playerTinyNode->gameObject()->activeSelf());
    b->ShowNode();
    EXPECT_TRUE(b->playerNodeParent->gameObject()->activeSelf());
    EXPECT_TRUE(b->enemyNodeParent->gameObject()->activeSelf());
    EXPECT_TRUE(b->playerTinyNode->gameObject()->activeSelf());
}

TEST_F(BoardTest, PoolKeepsFiveAndDestroysTheSixth) {
    UnitManager* b = Boot();
    std::vector<UnitBase*> made;
    // These units stand on no node, so they can go into the pool without a node being cleared
    // first.
    for (int i = 0; i < 6; ++i) made.push_back(b->AddAUnitButNotPutInFloor("Dretch"));
    for (UnitBase* u : made) b->PushToPool(u, b->dretchPool, UnitManager::maxDretchPool);
    engine->Tick(0.02f);
    ASSERT_EQ(b->dretchPool.size(), 5u);
    // The pool keeps the order of arrival, and the unit that comes when five are waiting is the
    // one dropped; no older unit makes room for it.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(b->dretchPool[static_cast<std::size_t>(i)].get(), made[static_cast<std::size_t>(i)]);
    EXPECT_EQ(boardtest::BoardTest::LiveUnitsUnder(b->playerUnitPoolParent.get()), 5);
    EXPECT_EQ(boardtest::BoardTest::LiveUnitsUnder(b->playerUnitParent.get()), 0);  // the sixth is gone
    ExpectBoardInvariants(*b, "pool filled");

    // The shop reuses pooled units first, oldest first: no new unit objects appear.
    const std::size_t before = b->playerUnitParent->gameObject()->children().size() +
                               b->playerUnitPoolParent->gameObject()->children().size();
    ASSERT_TRUE(b->AddPlayerMeleeUnit());
    // The same object comes back, not a copy: the pool gives out its front entry, the unit that
    // has waited longest.
    EXPECT_EQ(b->GetPlayerInFloor(0), made[0]);
    EXPECT_EQ(b->dretchPool.size(), 4u);
    // A reused unit must be switched on and turned upright again, since it may carry the state it
    // had when it was pooled.
    EXPECT_TRUE(made[0]->gameObject()->activeSelf());
    EXPECT_EQ(made[0]->transform()->rotation(), platform::Quaternion::identity());
    // An empty archer pool means a fresh RifleMan.
    ASSERT_TRUE(b->AddPlayerAcherUnit());
    EXPECT_EQ(b->GetPlayerNodeInformation(1), "RifleMan");
    const std::size_t after = b->playerUnitParent->gameObject()->children().size() +
                              b->playerUnitPoolParent->gameObject()->children().size();
    // Both parents are added up because reuse only moves a unit between them: five pooled become
    // four pooled and one placed. The one extra object is the RifleMan, made because its pool was
    // empty.
    EXPECT_EQ(after, before + 1);
    ExpectBoardInvariants(*b, "after shop");
}

TEST_F(BoardTest, SecondRegistryAndCameraManagerRemoveThemselves) {
    Boot();
    platform::GameObject* extra = engine->CreateGameObject("Extra");
    extra->AddComponent<Stackfront::ScriptHolder>();
    engine->Tick(0.02f);
    EXPECT_EQ(engine->Find("//Extra"), nullptr);
    // The directory must still name the first board. Had the second registry replaced the entry
    // before removing itself, later lookups would miss the live board.
    EXPECT_EQ(Stackfront::Directory().unitManager.get(), board);
}

}  // namespace
