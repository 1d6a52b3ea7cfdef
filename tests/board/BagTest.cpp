/*
 * Moves units between the board and the store bag and checks where they end up: in the bag's
 * slots, on the board's nodes and in the save. Tests write unlocks and stored codes first and open
 * the panel afterwards, because the bag takes them from the save as it opens. Board units are
 * picked through the drag controller, while slot presses and swaps go to the bag directly. The
 * advert test stands apart, in a world of its own with no board.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/DragTestSupport.h"
#include "board/UnitBag.h"
#include "foundation/SaveManager.h"
#include "foundation/StringHolder.h"
#include "services/SceneDirectory.h"
#include "services/ServicesTestSupport.h"

namespace {

using Stackfront::SaveManager;
using Stackfront::UnitBag;

// Reads the save itself, not the open bag's memory, so an expectation on it proves that a change
// was written through at once.
std::vector<std::string> SavedBag() { return SaveManager::LoadStoreBag(UnitBag::maxBagSlot); }

class BagTest : public dragtest::DragTest {
protected:
    UnitBag* OpenBag() {
        platform::GameObject* panel = engine->CreateGameObject("StoreBag");
        panel->SetActive(false);  // the panel template names the drag controller before it wakes
        UnitBag* bag = panel->AddComponent<UnitBag>();
        bag->mergerUnitManager = drag;
        bag->unitManager = board;
        panel->SetActive(true);
        return bag;
    }
    // Unlocks slots 0 to n - 1 in the save, so OpenSlots(3) opens 0, 1 and 2.
    void OpenSlots(int n) {
        for (int i = 0; i < n; ++i) SaveManager::UnlockBagSlot(i);
    }
};

TEST_F(BagTest, AFreshBagHasOnlySlotZeroOpenAndIsEmpty) {
    BootDrag({StringHolder::HelicopterSpawnCode});
    SaveManager::UnlockBagSlot(0);
    UnitBag* bag = OpenBag();
    EXPECT_EQ(Stackfront::Directory().unitBag.get(), bag);
    EXPECT_TRUE(bag->slotUnlockStatus[0]);
    for (int i = 1; i < UnitBag::maxBagSlot; ++i) EXPECT_FALSE(bag->slotUnlockStatus[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(bag->slotSllText, "0/12");
    EXPECT_TRUE(static_cast<bool>(drag->bag.addUnitInBag)) << "the bag plugs into the drag controller";
    // Destruction waits for the frame to run, and after it the bag pointer is stale, so the checks
    // below look only at the directory and the drag controller.
    platform::Destroy(bag->gameObject());
    Frames(1);
    EXPECT_EQ(Stackfront::Directory().unitBag.get(), nullptr);
    EXPECT_FALSE(static_cast<bool>(drag->bag.addUnitInBag)) << "closing unplugs it";
}

TEST_F(BagTest, StoringABoardUnitAndTakingItBack) {
    const std::string heli = StringHolder::HelicopterSpawnCode, rapter = StringHolder::RapterSpawnCode;
    BootDrag({heli, rapter});
    OpenSlots(2);
    UnitBag* bag = OpenBag();
    drag->TryPickACharacter(0);
    ASSERT_TRUE(bag->ConvertFromFloorToBag(1));
    EXPECT_EQ(bag->slotName[1], heli);
    EXPECT_EQ(SavedBag()[1], heli);
    EXPECT_EQ(board->GetPlayerUnitSpawnCode(0), "");
    EXPECT_EQ(bag->slotSllText, "1/12");
    Frames(2);

    // The last board unit may trade with a stored one but not go into an empty slot.
    int refused = 0;
    bag->onMustKeepAUnitOnBoard = [&] { ++refused; };
    drag->TryPickACharacter(1);
    EXPECT_FALSE(bag->ConvertFromFloorToBag(0));
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(board->GetPlayerUnitSpawnCode(1), rapter);
    EXPECT_EQ(bag->slotName[0], "");
    // No new pick is made: the refusal left node 1 picked, and slot 1 is occupied, so this is a
    // trade and the board keeps one unit.
    ASSERT_TRUE(bag->ConvertFromFloorToBag(1));
    EXPECT_EQ(board->GetPlayerUnitSpawnCode(1), heli) << "the stored unit stands on the vacated node";
    EXPECT_EQ(bag->slotName[1], rapter);
    EXPECT_EQ(SavedBag()[1], rapter);
}

TEST_F(BagTest, SwappingSlotsSavesTheNewOrderAndASlotDragEmptiesOrFillsItsSlot) {
    BootDrag({StringHolder::HelicopterSpawnCode});
    OpenSlots(3);
    std::vector<std::string> saved(12, "");
    saved[0] = StringHolder::RapterSpawnCode;
    SaveManager::SaveStoreBag(saved);
    UnitBag* bag = OpenBag();
    // Swapping a slot with itself must keep its unit; a swap that wrote one side and then cleared
    // the other would lose it.
    bag->ConvertTwoSlot(0, 0);
    EXPECT_EQ(SavedBag()[0], StringHolder::RapterSpawnCode);

    bag->OnSlotPointerDown(0);
    EXPECT_EQ(bag->startSlotMoveOn, 0);
    bag->OnSlotPointerEnter(2);
    bag->OnPressEnd();
    EXPECT_EQ(bag->slotName[0], "");
    EXPECT_EQ(SavedBag()[2], StringHolder::RapterSpawnCode);
    EXPECT_EQ(bag->startSlotMoveOn, -1);
    EXPECT_EQ(bag->startSlotMoveOnButNotReset, 0) << "kept for the drag controller";

    bag->OnSlotPointerDown(2);
    // Neither hook takes a slot number: they act on the slot pressed last, 2 here, first emptying
    // it and then filling it again.
    drag->bag.removeStartSelectSlot();
    EXPECT_EQ(SavedBag()[2], "");
    drag->bag.addUnitInBag(StringHolder::HelicopterSpawnCode);
    EXPECT_EQ(SavedBag()[2], StringHolder::HelicopterSpawnCode);
}

TEST_F(BagTest, SavedSlotsSurviveReopeningAndABadCodeIsReported) {
    BootDrag({StringHolder::HelicopterSpawnCode});
    OpenSlots(1);
    std::vector<std::string> saved(12, "");
    saved[3] = StringHolder::RapterSpawnCode;
    saved[5] = "NoSuchUnit";
    SaveManager::SaveStoreBag(saved);
    platform::Log::Drain();
    UnitBag* bag = OpenBag();
    EXPECT_EQ(boardtest::CountContaining(boardtest::Errors(), "not have this unit name: NoSuchUnit"), 1);
    EXPECT_EQ(bag->slotSllText, "2/12") << "a bad code still counts";
    // Slot 4 is empty, so the swap is a plain move, and the reopened bag must find the rapter
    // there from the save alone.
    bag->ConvertTwoSlot(3, 4);
    platform::Destroy(bag->gameObject());
    Frames(1);
    UnitBag* again = OpenBag();
    EXPECT_EQ(again->slotName[4], StringHolder::RapterSpawnCode);
    EXPECT_EQ(again->slotName[3], "");
}

// A stored code that names no unit: the board's start names it once (the bag is not open), and a
// board unit dropped on it is refused with nothing moved, so neither unit can be lost.
TEST_F(BagTest, AnUnknownBagCodeIsNamedAtStartAndNeverTradedOntoTheBoard) {
    const std::string heli = StringHolder::HelicopterSpawnCode, rapter = StringHolder::RapterSpawnCode;
    OpenSlots(3);
    std::vector<std::string> saved(12, "");
    saved[1] = rapter;
    saved[2] = "NoSuchUnit";
    // Saved before the boot, since the board checks the bag codes as it starts.
    SaveManager::SaveStoreBag(saved);
    BootDrag({heli, rapter});
    // Kept in a variable because reading the errors empties the log, and two counts are taken from
    // them.
    const auto errors = boardtest::Errors();
    EXPECT_EQ(boardtest::CountContaining(errors, "bag slot 2 holds the unknown unit code 'NoSuchUnit'"), 1);
    EXPECT_EQ(boardtest::CountContaining(errors, "bag slot 1"), 0) << "the good slot beside it is not touched";

    UnitBag* bag = OpenBag();
    platform::Log::Drain();
    drag->TryPickACharacter(0);
    EXPECT_FALSE(bag->ConvertFromFloorToBag(2));
    EXPECT_EQ(boardtest::CountContaining(boardtest::Errors(), "cannot be traded onto the board"), 1);
    EXPECT_EQ(board->GetPlayerUnitSpawnCode(0), heli);
    EXPECT_EQ(SavedBag()[2], "NoSuchUnit");
    // The saved formation is checked too, as a half-done trade could leave the board right and the
    // save wrong.
    EXPECT_EQ(SaveManager::LoadPlayerUnitInformation(15)[0], heli);
}

class BagAdsTest : public servicestest::ServicesTest {};

TEST_F(BagAdsTest, ALockedSlotOpensOnlyAfterAWatchedRewardedAdvert) {
    servicestest::AdsWorld w;
    SaveManager::UnlockBagSlot(0);
    UnitBag* bag = w.engine.CreateGameObject("StoreBag")->AddComponent<UnitBag>();
    int notAvailable = 0;
    bag->onAdsNotAvailable = [&] { ++notAvailable; };
    bag->OnSlotPointerDown(4);  // nothing has loaded yet
    EXPECT_EQ(notAvailable, 1);
    EXPECT_EQ(bag->startSlotMoveOn, -1) << "a locked slot refuses a drag";

    w.Run(1);
    // The outcome has to be chosen before the press, because the press is what shows the advert.
    w.ads->SetNextShowOutcome(platform::AdShowOutcome::Close);
    bag->OnSlotPointerDown(4);
    w.Run(1);
    EXPECT_FALSE(bag->slotUnlockStatus[4]) << "closed without the reward";
    EXPECT_FALSE(SaveManager::IsBagSlotHasUnlock(4));

    w.ads->SetNextShowOutcome(platform::AdShowOutcome::Reward);
    // Closing the first advert early does not use up the slot's chance: the same press asks again,
    // and the reward opens slot 4 but not its neighbour 5.
    bag->OnSlotPointerDown(4);
    w.Run(1);
    EXPECT_TRUE(bag->slotUnlockStatus[4]);
    EXPECT_TRUE(SaveManager::IsBagSlotHasUnlock(4));
    EXPECT_FALSE(bag->slotUnlockStatus[5]);
    platform::Destroy(bag->gameObject());
    w.Run(0.1);
}

}  // namespace
