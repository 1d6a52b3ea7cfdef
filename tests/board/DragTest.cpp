// Drag and drop on the board through real pointer events: pick-up, highlight, hints, every drop
// rule, the auto-merge lock, presses that must not reach the board, and units out of the bag.
#include <gtest/gtest.h>

#include "board/DragTestSupport.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/RectTransform.h"

namespace {

using dragtest::DragTest;
using platform::Input;
using platform::PointerAction;
using platform::Vector3;
using Stackfront::SaveManager;

// Each test boots a board from a saved formation with BootDrag, injects pointer events in screen
// space, steps frames and then compares the board's list of codes with an expected one. That list
// has fifteen slots indexed by node, an empty string meaning a free node, and the helper below
// builds both the start and the expected side. BootDrag has to come first, because it sets the
// board, camera and controller that the screen helpers and checks read. Table-driven tests restart
// the fixture for each row, so no unit, save or callback carries over.
std::vector<std::string> Formation(std::initializer_list<std::pair<int, const char*>> units) {
    std::vector<std::string> f(15, "");
    for (const auto& [node, code] : units) f[static_cast<std::size_t>(node)] = code;
    return f;
}

// Both lists describe the whole board, so a row also proves that the nodes not named in it stayed
// empty. A row with equal lists stands for a refused drop and gets the stricter put-back checks in
// the loop.
struct DropCase {
    const char* name;
    std::vector<std::string> before;
    int from;
    int to;  // -1: empty floor
    std::vector<std::string> after;
};

// Runs one complete drag per row and checks the model, the controller's state and the scene
// objects, because a drop can get one of them right and leave another behind.
TEST_F(DragTest, EveryDropRuleLeavesTheBoardAsExpected) {
    const std::vector<DropCase> cases = {
        {"same node puts it back", Formation({{0, "Dretch"}}), 0, 0, Formation({{0, "Dretch"}})},
        {"empty floor puts it back", Formation({{0, "Dretch"}}), 0, -1, Formation({{0, "Dretch"}})},
        {"empty node moves it", Formation({{0, "Dretch"}}), 0, 5, Formation({{5, "Dretch"}})},
        {"other type swaps", Formation({{0, "Dretch"}, {5, "RifleMan"}}), 0, 5, Formation({{0, "RifleMan"}, {5, "Dretch"}})},
        {"same type merges into the target", Formation({{0, "Dretch"}, {5, "Dretch"}}), 0, 5, Formation({{5, "Rapter"}})},
        {"archers merge too", Formation({{14, "RifleMan"}, {2, "RifleMan"}}), 14, 2, Formation({{2, "FlameThrower"}})},
        {"top melee pair never merges", Formation({{0, "XenomorphRex"}, {5, "XenomorphRex"}}), 0, 5,
         Formation({{0, "XenomorphRex"}, {5, "XenomorphRex"}})},
        {"top archer pair never merges", Formation({{3, "MechanicalDino"}, {4, "MechanicalDino"}}), 3, 4,
         Formation({{3, "MechanicalDino"}, {4, "MechanicalDino"}})},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once before the body, so the first TearDown closes
        // that one, and the SetUp of the last row is closed by the framework's own TearDown.
        // Calling them in this order keeps the pairs balanced.
        TearDown();
        SetUp();
        BootDrag(c.before);
        ASSERT_NE(drag, nullptr);
        // The reference is taken before the drag and turns false once the unit is destroyed. That
        // lets the put-back check tell the original unit from a new one with the same code.
        platform::Ref<Stackfront::UnitBase> held(board->GetPlayerInFloor(c.from));
        ASSERT_TRUE(held);
        // Copied before the press, since the drag itself moves the transform.
        const Vector3 start = held->transform()->position();
        Drag(NodeScreen(c.from), c.to < 0 ? EmptyFloorScreen() : NodeScreen(c.to));
        EXPECT_EQ(board->playerNodesInformation, c.after);
        // Whatever the outcome of the drop, the release must leave no held unit, no highlighted
        // node and no hint, or the next press would start from stale state.
        EXPECT_FALSE(drag->IsHoldingCharacter());
        EXPECT_EQ(HighlightedNodes(), 0);
        EXPECT_TRUE(drag->mergerSuggestEFList.empty());
        // True for four of the eight rows: same node, empty floor and the two top pairs. Moves,
        // swaps and merges change the list and skip this block.
        if (c.before == c.after) {
            // Put back exactly where it stood, and still the same object.
            ASSERT_TRUE(held) << "the unit was destroyed";
            EXPECT_EQ(board->GetPlayerInFloor(c.from), held.get());
            const Vector3 at = held->transform()->position();
            EXPECT_FLOAT_EQ(at.x, start.x);
            EXPECT_FLOAT_EQ(at.y, start.y);
            EXPECT_FLOAT_EQ(at.z, start.z);
        }
        // One more frame runs before the scene is counted, so that work left over for the next
        // tick is done by then.
        Frames(1);
        boardtest::ExpectBoardInvariants(*board, c.name);
        // Compares scene objects with the model: a merge that left a consumed unit under the
        // parent would make the first number larger.
        EXPECT_EQ(LiveUnitsUnder(board->playerUnitParent.get()), board->GetUnitCountInFloor());
        // Moving and swapping keep the same codes, and a merge trades two units for one of double
        // weight, so the sum must match in every row. A lost or duplicated unit would change it.
        EXPECT_EQ(dragtest::Weight(board->playerNodesInformation), dragtest::Weight(c.before));
        EXPECT_TRUE(boardtest::Errors().empty());
    }
}

// Four Dretch allow two merges with the same result, so the first can unlock the type and the
// second can show that nothing is announced again.
TEST_F(DragTest, MergeShowsTheSparkleOnTheTargetAndUnlocksTheNewTypeOnce) {
    BootDrag(Formation({{0, "Dretch"}, {5, "Dretch"}, {1, "Dretch"}, {6, "Dretch"}}));
    int cardNotices = 0;
    board->events.turnOnCardNotice = [&](const std::string& code) {
        // The code is checked inside the callback, so a notice for a wrong type fails even when
        // the number of notices is right.
        EXPECT_EQ(code, "Rapter");
        ++cardNotices;
    };
    // The type must still be locked here; otherwise the first merge would have nothing to unlock
    // and the count of one would be meaningless.
    ASSERT_FALSE(SaveManager::IsMeleeUnitUnlock(1));
    Drag(0, 5);
    EXPECT_EQ(board->GetPlayerNodeInformation(5), "Rapter");
    EXPECT_TRUE(SaveManager::IsMeleeUnitUnlock(1));
    EXPECT_EQ(cardNotices, 1);
    // The list gains one entry per effect the controller asks for, so a size of one means the
    // merge requested exactly one sparkle.
    ASSERT_EQ(sparkles.size(), 1u);
    const Vector3 node5 = board->GetPlayerNodePosition(5), at = sparkles[0]->transform()->position();
    EXPECT_TRUE(sparkles[0]->activeSelf());
    EXPECT_FLOAT_EQ(at.x, node5.x);
    // The sparkle takes x and z from the target node but stands at a fixed height of 0.4.
    EXPECT_FLOAT_EQ(at.y, 0.4f);
    EXPECT_FLOAT_EQ(at.z, node5.z);

    // Nodes 1 and 6 hold the remaining pair, and the result is again a Rapter, which is unlocked
    // by now.
    Drag(1, 6);
    EXPECT_EQ(board->GetPlayerNodeInformation(6), "Rapter");
    EXPECT_EQ(cardNotices, 1) << "a type is announced only the first time";
    // Two Dretch merges keep both units in the pool for the shop.
    EXPECT_EQ(board->dretchPool.size(), 4u);
    Frames(1);
    boardtest::ExpectBoardInvariants(*board, "after two merges");
}

// Events are injected one at a time instead of through Drag, because the checks look at the state
// between press, moves and release.
TEST_F(DragTest, HeldUnitFollowsTheFloorWithHintsAndTheHighlightFollowsThePointer) {
    BootDrag(Formation({{0, "Dretch"}, {3, "Dretch"}, {7, "Dretch"}, {2, "Rapter"}}));
    Input::InjectPointer(PointerAction::Down, NodeScreen(0));
    Frames(1);
    ASSERT_TRUE(drag->IsHoldingCharacter());
    EXPECT_EQ(drag->unitNameHolding(), "Dretch");
    EXPECT_EQ(drag->nodeIndexHolding(), 0);
    EXPECT_EQ(NodeMaterial(0), drag->selectingNodeMaterial.get());
    // One hint over each other Dretch, on the floor.
    ASSERT_EQ(ActiveHints(), 2);
    // The hints are listed in ascending node order, so entry 0 belongs to node 3 and entry 1 to
    // node 7. The held Dretch on node 0 and the Rapter on node 2 get none.
    for (std::size_t k = 0; k < 2; ++k) {
        const Vector3 want = board->GetPlayerNodePosition(k == 0 ? 3 : 7), at = drag->mergerSuggestEFList[k]->transform()->position();
        EXPECT_FLOAT_EQ(at.x, want.x);
        EXPECT_FLOAT_EQ(at.y, 0.0f);
        EXPECT_FLOAT_EQ(at.z, want.z);
    }

    // Node 2 is occupied by another type, which shows that the highlight depends on the pointer
    // alone and not on whether a merge is possible there.
    Input::InjectPointer(PointerAction::Move, NodeScreen(2));
    Frames(1);
    EXPECT_EQ(HighlightedNodes(), 1);
    EXPECT_EQ(NodeMaterial(2), drag->selectingNodeMaterial.get());
    EXPECT_EQ(NodeMaterial(0), drag->normalNodeMaterial.get());
    const Vector3 held = drag->unitHolding->transform()->position(), node2 = board->GetPlayerNodePosition(2);
    // Height is compared tightly, but x and z only within half a unit: the pointer aims at the
    // node's top face while the unit hangs above it, so the two need not line up exactly.
    EXPECT_NEAR(held.y, drag->characterYPosInHolding, 1e-4f);
    EXPECT_NEAR(held.x, node2.x, 0.5f);
    EXPECT_NEAR(held.z, node2.z, 0.5f);
    // The model does not change while the unit is in the air.
    EXPECT_EQ(board->GetPlayerNodeInformation(0), "Dretch");

    Input::InjectPointer(PointerAction::Move, EmptyFloorScreen());
    Frames(1);
    EXPECT_EQ(HighlightedNodes(), 0);
    // The pointer aims at z -5.6, so a unit still tied to a node would not get past -4.5.
    EXPECT_LT(drag->unitHolding->transform()->position().z, -4.5f) << "follows the pointer off the nodes";

    Input::InjectPointer(PointerAction::Up, EmptyFloorScreen());
    Frames(1);
    EXPECT_TRUE(drag->mergerSuggestEFList.empty());
    ASSERT_EQ(idleHints.size(), 2u) << "hints go back to their pool";
    for (const auto& h : idleHints) EXPECT_FALSE(h->activeSelf());
}

// XenomorphRex has no next type, so even with a second one on node 5 there is no merge to suggest.
// The unit can still be picked up.
TEST_F(DragTest, TopLevelUnitsShowNoHintsAndAPressOnAnEmptyNodeOnlyHighlights) {
    BootDrag(Formation({{0, "XenomorphRex"}, {5, "XenomorphRex"}}));
    Input::InjectPointer(PointerAction::Down, NodeScreen(0));
    Frames(1);
    EXPECT_TRUE(drag->IsHoldingCharacter());
    EXPECT_EQ(ActiveHints(), 0);
    // Releasing on the node it came from puts the unit back and frees the controller for the
    // second press.
    Input::InjectPointer(PointerAction::Up, NodeScreen(0));
    Frames(1);

    Input::InjectPointer(PointerAction::Down, NodeScreen(9));
    Frames(1);
    // Node 9 is empty, so the press has nothing to hold, yet it still highlights the node until
    // the release.
    EXPECT_FALSE(drag->IsHoldingCharacter());
    EXPECT_EQ(NodeMaterial(9), drag->selectingNodeMaterial.get());
    Input::InjectPointer(PointerAction::Up, NodeScreen(9));
    Frames(1);
    EXPECT_EQ(HighlightedNodes(), 0);
}

// Both gates are tried with the same press and move. Without a gate, they would lift the Dretch
// and highlight node 5.
TEST_F(DragTest, PressesThatMustNotReachTheBoardPickNothingUp) {
    // Each row switches on one gate only, so a failure points to the gate that let the press
    // through.
    struct Gate {
        const char* name;
        bool overInterface;
        bool tutorialLock;
    };
    for (const Gate& g : {Gate{"over the interface", true, false}, Gate{"tutorial locks unit moves", false, true}}) {
        SCOPED_TRACE(g.name);
        TearDown();
        SetUp();
        BootDrag(Formation({{0, "Dretch"}}));
        if (g.overInterface) {
            platform::GameObject* canvas = engine->CreateGameObject("Hud", nullptr, true);
            canvas->AddComponent<platform::Canvas>();
            canvas->AddComponent<platform::CanvasScaler>();
            platform::GameObject* panel = engine->CreateGameObject("Panel", canvas->transform(), true);
            // Anchors from corner to corner with a zero size delta stretch the panel over the
            // whole canvas, so the press on node 0 is bound to lie over the interface.
            panel->rectTransform()->SetAnchors({0, 0}, {1, 1});
            panel->rectTransform()->SetSizeDelta({0, 0});
            panel->AddComponent<platform::Image>();
        }
        if (g.tutorialLock) drag->isMoveCharacterLocked = [] { return true; };
        // The new canvas gets one frame before the press, so that it is in place when the pointer
        // goes down.
        Frames(1);
        Input::InjectPointer(PointerAction::Down, NodeScreen(0));
        Input::InjectPointer(PointerAction::Move, NodeScreen(5));
        // One event is handled per frame, so two frames take in both the press and the move.
        Frames(2);
        EXPECT_FALSE(drag->IsHoldingCharacter());
        // A blocked press must not even highlight, unlike a press on an empty node, which does.
        EXPECT_EQ(HighlightedNodes(), 0);
        Input::InjectPointer(PointerAction::Up, NodeScreen(5));
        Frames(1);
        EXPECT_EQ(board->playerNodesInformation, Formation({{0, "Dretch"}}));
    }
}

// The RifleMan on node 4 has no partner and takes no part in the auto-merge, so its failed move
// can only come from the lock.
TEST_F(DragTest, ADropWhileAnAutoMergeJumpsDoesNothingAndTheLockEndsWithTheJump) {
    BootDrag(Formation({{0, "Dretch"}, {1, "Dretch"}, {4, "RifleMan"}}));
    board->TryAutoMerger();
    ASSERT_TRUE(drag->lockMerger);
    Drag(4, 9);  // 0.1 s, inside the 0.3 s jump
    EXPECT_FALSE(drag->IsHoldingCharacter());
    EXPECT_EQ(board->GetPlayerNodeInformation(4), "RifleMan");
    EXPECT_EQ(board->GetPlayerNodeInformation(9), "");
    // At 0.02 s a frame this adds 0.3 s to the 0.1 s of the drag. The total of 0.4 s lies past the
    // end of the jump.
    Frames(15);
    EXPECT_FALSE(drag->lockMerger);
    EXPECT_EQ(board->GetPlayerNodeInformation(1), "Rapter");
    EXPECT_EQ(board->GetPlayerNodeInformation(0), "");
    // The same drag as before now succeeds, which shows that the refusal did not outlast the jump.
    Drag(4, 9);
    EXPECT_EQ(board->GetPlayerNodeInformation(9), "RifleMan");
    boardtest::ExpectBoardInvariants(*board, "after the jump");
}

// No release is injected before the drop, so the controller has to finish the drag with the node
// last under the pointer.
TEST_F(DragTest, DroppingWhenTheBattleStartsLetsGoAsAReleaseWould) {
    BootDrag(Formation({{0, "Dretch"}}));
    Input::InjectPointer(PointerAction::Down, NodeScreen(0));
    Input::InjectPointer(PointerAction::Move, NodeScreen(5));
    Frames(2);
    ASSERT_TRUE(drag->IsHoldingCharacter());
    drag->DropCharacterWhenPlay();
    EXPECT_FALSE(drag->IsHoldingCharacter());
    EXPECT_EQ(HighlightedNodes(), 0);
    EXPECT_EQ(board->playerNodesInformation, Formation({{5, "Dretch"}}));
    // The finger is lifted only after the forced drop. This late release must find nothing held
    // and leave the formation as it is.
    Input::InjectPointer(PointerAction::Up, NodeScreen(5));
    Frames(2);
    EXPECT_EQ(board->playerNodesInformation, Formation({{5, "Dretch"}}));
    boardtest::ExpectBoardInvariants(*board, "after the battle-start drop");
}

// The last field lists the expected bag calls in order. An empty list means the bag must not be
// touched at all, as when its unit stays inside.
struct BagCase {
    const char* name;
    std::vector<std::string> before;
    const char* bagUnit;
    int to;  // -1: empty floor
    std::vector<std::string> after;
    std::vector<std::string> bagCalls;
};

// The bag gives up its unit only when the board takes it. A swap also sends the displaced unit
// back, so the log shows where both units went.
TEST_F(DragTest, UnitsOutOfTheBagLandTradePlacesMergeOrStayInTheBag) {
    const std::vector<BagCase> cases = {
        {"onto an empty node", Formation({{0, "Dretch"}}), "RifleMan", 3, Formation({{0, "Dretch"}, {3, "RifleMan"}}),
         {"remove", "count"}},
        {"onto another type: the displaced unit goes into the slot", Formation({{3, "Dretch"}}), "RifleMan", 3,
         Formation({{3, "RifleMan"}}), {"remove", "add Dretch"}},
        {"onto the same type: merge", Formation({{3, "Dretch"}}), "Dretch", 3, Formation({{3, "Rapter"}}), {"remove"}},
        {"onto empty floor: stays in the bag", Formation({{3, "Dretch"}}), "Dretch", -1, Formation({{3, "Dretch"}}), {}},
        {"onto the same top type: stays in the bag", Formation({{3, "XenomorphRex"}}), "XenomorphRex", 3,
         Formation({{3, "XenomorphRex"}}), {}},
    };
    for (const BagCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        BootDrag(c.before);
        dragtest::FakeBag bag;
        bag.Plug(*drag);
        // The press starts on the bag; the bag hands the unit over when the pointer leaves it.
        Input::InjectPointer(PointerAction::Down, EmptyFloorScreen());
        // The press is handled on its own frame and over empty floor, so no board unit is picked
        // up before the bag hands over its own.
        Frames(1);
        drag->InitAUnitAndHoldIt(c.bagUnit);
        ASSERT_TRUE(drag->IsHoldingCharacter());
        EXPECT_TRUE(drag->isHoldingUnitFromBag());
        const auto target = c.to < 0 ? EmptyFloorScreen() : NodeScreen(c.to);
        // Move and release share one target, and the three frames cover both events plus one for
        // what follows.
        Input::InjectPointer(PointerAction::Move, target);
        Input::InjectPointer(PointerAction::Up, target);
        Frames(3);
        EXPECT_FALSE(drag->IsHoldingCharacter());
        EXPECT_FALSE(drag->isHoldingUnitFromBag());
        EXPECT_EQ(board->playerNodesInformation, c.after);
        // Comparing the whole log checks the order too: the slot has to be emptied before the
        // displaced unit is added.
        EXPECT_EQ(bag.log, c.bagCalls);
        boardtest::ExpectBoardInvariants(*board, c.name);
        // When the unit stays in the bag, the object created for the drag has to go as well, or it
        // would be counted here without a node in the model.
        EXPECT_EQ(LiveUnitsUnder(board->playerUnitParent.get()), board->GetUnitCountInFloor()) << "no unit left behind";
    }
}

// The bag's answer decides over the pointer position: the pointer is aimed at node 7, yet the unit
// is hidden as long as the bag says the pointer is on it.
TEST_F(DragTest, ABagUnitOverTheBagAreaIsHiddenBelowTheBoard) {
    BootDrag(Formation({{0, "Dretch"}}));
    dragtest::FakeBag bag;
    bag.Plug(*drag);
    Input::InjectPointer(PointerAction::Down, EmptyFloorScreen());
    Frames(1);
    drag->InitAUnitAndHoldIt("Rapter");
    bag.pointerOnBag = true;
    Input::InjectPointer(PointerAction::Move, NodeScreen(7));
    Frames(1);
    const Vector3 at = drag->unitHolding->transform()->position();
    // The hiding place is a fixed point, so x and z no longer follow the pointer.
    EXPECT_FLOAT_EQ(at.x, 0);
    EXPECT_FLOAT_EQ(at.y, -30);
    EXPECT_FLOAT_EQ(at.z, 0);
    // Once the bag answers no, the next move brings the same unit back to the holding height, and
    // the release can place it.
    bag.pointerOnBag = false;
    Input::InjectPointer(PointerAction::Move, NodeScreen(6));
    Frames(1);
    EXPECT_NEAR(drag->unitHolding->transform()->position().y, 0.7f, 1e-4f);
    Input::InjectPointer(PointerAction::Up, NodeScreen(6));
    Frames(2);
    EXPECT_EQ(board->GetPlayerNodeInformation(6), "Rapter");
}

}  // namespace
