// A long seeded run of random board operations with the board's promises checked after each.
#include <gtest/gtest.h>

#include <random>

#include "BoardTestSupport.h"
#include "foundation/StaticFuction.h"
#include "foundation/UnitCatalogue.h"

namespace {

using boardtest::BoardTest;
using boardtest::ExpectBoardInvariants;
using Stackfront::StaticFuction;
using Stackfront::UnitCatalogue;
using Stackfront::UnitManager;

// Two units of line index i merge into one of i + 1, so counting a unit as 2^i makes the board's
// total per line stay the same through any merge; adds and removes change it by their own weight.
struct Weights {
    long long melee = 0, acher = 0;
    static long long Of(const std::string& code) { return 1LL << UnitCatalogue::GetLineIndex(code); }
    void Add(const std::string& code, int sign) {
        (UnitCatalogue::IsMeleeSpawnCode(code) ? melee : acher) += sign * Of(code);
    }
    static Weights OfBoard(const UnitManager& b) {
        Weights w;
        for (const std::string& code : b.playerNodesInformation)
            if (!code.empty()) w.Add(code, +1);
        return w;
    }
};

TEST_F(BoardTest, RandomOperationsKeepTheBoardConsistent) {
    UnitManager* b = Boot();
    ASSERT_NE(b, nullptr);
    std::mt19937 rng(20240611u);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const std::vector<std::string> cheap = {"Dretch", "RifleMan", "Rapter", "FlameThrower", "Basilisk"};
    Weights expected;
    int merges = 0, autoMerges = 0, swaps = 0;

    for (int step = 0; step < 600; ++step) {
        const int op = pick(7);
        std::string what;
        if (op <= 1) {  // add by code on the smallest empty node, or buy from the shop
            if (op == 0) {
                const std::string code = cheap[static_cast<std::size_t>(pick(static_cast<int>(cheap.size())))];
                const bool room = !b->CheckFullSlot();
                b->AddPlayerUnit(code);
                if (room) expected.Add(code, +1);
                what = "add " + code;
            } else {
                const bool melee = pick(2) == 0;
                if (melee ? b->AddPlayerMeleeUnit() : b->AddPlayerAcherUnit()) expected.Add(melee ? "Dretch" : "RifleMan", +1);
                what = "buy";
            }
        } else if (op == 2) {
            const int node = pick(15);
            const std::string code = b->GetPlayerNodeInformation(node);
            b->RemovePlayerUnit(node);
            if (!code.empty()) expected.Add(code, -1);
            what = "remove " + std::to_string(node);
        } else if (op == 3) {
            const int a = pick(15), c = pick(15);
            b->ConvertTwoUnit(a, c);
            ++swaps;
            what = "swap " + std::to_string(a) + " " + std::to_string(c);
        } else if (op == 4 || op == 5) {  // a hand merge of some equal mergeable pair, either way round
            std::vector<std::pair<int, int>> pairs;
            for (int a = 0; a < 15; ++a)
                for (int c = 0; c < 15; ++c)
                    if (a != c && !b->GetPlayerNodeInformation(a).empty() &&
                        b->GetPlayerNodeInformation(a) == b->GetPlayerNodeInformation(c) && b->CheckUnitHasNotReachedMaximumLevel(a))
                        pairs.emplace_back(a, c);
            if (pairs.empty()) continue;
            const auto [a, c] = pairs[static_cast<std::size_t>(pick(static_cast<int>(pairs.size())))];
            b->MergerTwoUnit(a, c);
            ++merges;
            what = "merge " + std::to_string(a) + " onto " + std::to_string(c);
        } else {
            b->TryAutoMerger();
            for (int i = 0; i < 40 && b->isMergingAuto(); ++i) engine->Tick(0.02f);
            ++autoMerges;
            what = "auto-merge";
        }
        engine->Tick(0.02f);
        const std::string label = "step " + std::to_string(step) + " (" + what + ")";
        ExpectBoardInvariants(*b, label);
        const Weights now = Weights::OfBoard(*b);
        ASSERT_EQ(now.melee, expected.melee) << label;
        ASSERT_EQ(now.acher, expected.acher) << label;
        ASSERT_EQ(LiveUnitsUnder(b->playerUnitParent.get()), b->GetUnitCountInFloor()) << label;
        ASSERT_EQ(LiveUnitsUnder(b->playerUnitPoolParent.get()),
                  static_cast<int>(b->dretchPool.size() + b->rifleManPool.size())) << label;
        if (HasFailure()) break;
    }
    // The run did exercise every kind of operation.
    EXPECT_GT(merges, 20);
    EXPECT_GT(autoMerges, 20);
    EXPECT_GT(swaps, 20);
    EXPECT_TRUE(boardtest::Errors().empty());
}

}  // namespace
