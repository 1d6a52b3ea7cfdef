// A seeded random run of drags (node to node, node to floor, from the bag), purchases and
// auto-merges through real pointer events, with the board's promises checked after every step:
// model, save and scene agree; merges keep the formation's weight and a purchase adds one;
// coins never go negative and fall by exactly what was paid; no unit object is left behind.
#include <gtest/gtest.h>

#include <random>

#include "board/ShopTestSupport.h"

namespace {

using shoptest::ShopTest;
using Stackfront::SaveManager;

TEST_F(ShopTest, RandomDragsAndPurchasesKeepTheBoardConsistent) {
    BootShop({"Dretch", "Dretch", "RifleMan"}, 6000, 3);
    dragtest::FakeBag bag;
    bag.Plug(*drag);
    KestrelKit::BaseAds* ads = AddAds();
    std::mt19937 rng(20240611);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    static const char* bagCodes[] = {"Dretch", "RifleMan", "Rapter", "FlameThrower"};

    long weight = dragtest::Weight(board->playerNodesInformation);
    std::int32_t coins = SaveManager::GetCoin();
    for (int step = 0; step < 250; ++step) {
        const std::string name = "step " + std::to_string(step);
        const int op = pick(10);
        if (op < 5) {
            Drag(NodeScreen(pick(15)), pick(6) == 0 ? EmptyFloorScreen() : NodeScreen(pick(15)));
        } else if (op < 7) {
            const bool melee = pick(2) == 0;
            const std::int32_t price = melee ? shop->NextMeleePrice() : shop->NextAcherPrice();
            // A full board still sells a unit that merges at once with the line's shop unit.
            const bool sells = !board->CheckFullSlot() || board->ShopMergeNode(melee) >= 0;
            const bool canPay = coins >= price && sells;
            ads->callbackRewardvideoDone = {};
            melee ? shop->OnButtonBuyMeleeUnit() : shop->OnButtonBuyAcherUnit();
            if (canPay) {
                coins -= price;
                weight += 1;
            } else if (ads->callbackRewardvideoDone && pick(2) == 0) {
                const bool room = !board->CheckFullSlot() || board->ShopMergeNode(melee) >= 0;
                ads->callbackRewardvideoDone();  // watched: a free unit
                if (room) weight += 1;
            }
            AfterTapFilter();
        } else if (op < 9) {
            // A unit out of the bag: it lands (adding its weight), trades with the node's unit
            // (which goes back into the bag), merges, or stays in the bag.
            const std::string code = bagCodes[pick(4)];
            const int to = pick(15);
            const std::string there = board->GetPlayerNodeInformation(to);
            platform::Input::InjectPointer(platform::PointerAction::Down, EmptyFloorScreen());
            Frames(1);
            drag->InitAUnitAndHoldIt(code);
            platform::Input::InjectPointer(platform::PointerAction::Move, NodeScreen(to));
            platform::Input::InjectPointer(platform::PointerAction::Up, NodeScreen(to));
            Frames(3);
            const long w = dragtest::Weight({code}), wThere = dragtest::Weight({there});
            weight += (there == code && Stackfront::UnitCatalogue::GetNextLevelSpawnCode(code).empty()) ? 0 : w;
            if (there != code) weight -= wThere;  // traded back into the bag
        } else {
            board->TryAutoMerger();
            Frames(20);
        }
        Frames(1);
        boardtest::ExpectBoardInvariants(*board, name);
        ASSERT_EQ(dragtest::Weight(board->playerNodesInformation), weight) << name;
        ASSERT_EQ(SaveManager::GetCoin(), coins) << name;
        ASSERT_GE(SaveManager::GetCoin(), 0) << name;
        ASSERT_FALSE(drag->IsHoldingCharacter()) << name;
        ASSERT_EQ(LiveUnitsUnder(board->playerUnitParent.get()), board->GetUnitCountInFloor()) << name;
    }
    // The test engine has no analytics service; that is said once and is no fault of the board.
    for (const auto& e : boardtest::Errors())
        if (e.find("analytics service") == std::string::npos) ADD_FAILURE() << e;
}

}  // namespace
