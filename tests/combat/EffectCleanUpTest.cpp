/*
 * Checks which clean-up a level calls for and what it does to idle debris and merge hints.
 * ForLevel gives the rule alone, while Run also applies it to the managers it is passed and
 * returns the action that was due. A due debris clean-up leaves at most 20 idle pieces, and a due
 * hint clean-up at most 2 hints. The fixture's Fill has to come before Run, and the counts are
 * read one frame later, when destroyed objects are gone.
 */
#include "combat/effects/PeriodicCleanUp.h"
#include "platform/physics/Rigidbody.h"
#include "tests/combat/EffectTestSupport.h"

namespace effecttest {
namespace {

using Stackfront::PeriodicCleanUp;
using Action = PeriodicCleanUp::Action;

TEST(EffectCleanUpRule, EighthLevelsClearDebrisOtherwiseSeventhLevelsTrimHints) {
    struct Case {
        int level;
        Action due;
    };
    // 56 and 112 divide by both 7 and 8, and the debris wins. 0 divides by both and -7 by 7, yet
    // neither calls for anything, so a level must be positive to count.
    for (const Case c : {Case{1, Action::None}, Case{6, Action::None}, Case{7, Action::MergerSuggest}, Case{8, Action::PlasticParts},
                         Case{14, Action::MergerSuggest}, Case{16, Action::PlasticParts}, Case{21, Action::MergerSuggest},
                         Case{48, Action::PlasticParts}, Case{49, Action::MergerSuggest}, Case{55, Action::None},
                         Case{56, Action::PlasticParts}, Case{112, Action::PlasticParts}, Case{0, Action::None},
                         Case{-7, Action::None}}) {
        EXPECT_EQ(PeriodicCleanUp::ForLevel(c.level), c.due) << "level " << c.level;
    }
}

class EffectCleanUpTest : public EffectTest {
protected:
    // `idlePieces` debris pieces and `idleHints` merge hints lying idle.
    void Fill(int idlePieces, int idleHints) {
        debris = MakeDebris();
        pools = MakePools();
        // An empty list would make `plasticPrefabs[0]` below read past its end.
        ASSERT_FALSE(debris->plasticPrefabs.empty());
        for (int i = 0; i < idlePieces; ++i) {
            platform::GameObject* piece = platform::Instantiate(debris->plasticPrefabs[0].get(), debris->transform());
            piece->SetActive(false);
            debris->plasticParts.emplace_back(piece->GetComponent<platform::Rigidbody>());
        }
        std::vector<platform::ParticleSystem*> hints;
        // All hints are taken before the first is given back. Returning each at once would lend
        // the same one again and leave a single idle hint.
        for (int i = 0; i < idleHints; ++i) hints.push_back(pools->GetMergerSuggestPool());
        for (auto* h : hints) pools->ReturnMergerSuggestPool(h);
    }

    // Both are null until Fill has run, and the scene owns what they point to.
    Stackfront::PlasticPartsManager* debris = nullptr;
    Stackfront::EffectPoolManager* pools = nullptr;
};

TEST_F(EffectCleanUpTest, LevelFiftySixClearsOnlyTheDebris) {
    Fill(30, 5);
    EXPECT_EQ(PeriodicCleanUp::Run(56, debris, pools), Action::PlasticParts);
    Frames(1);
    EXPECT_EQ(debris->IdleCount(), 20);
    EXPECT_EQ(LiveChildren(debris->gameObject()), 20);
    EXPECT_EQ(pools->mergerSuggestStack.stack.Count(), 5u) << "a multiple of 8 does nothing else";
}

TEST_F(EffectCleanUpTest, ASeventhLevelTrimsTheHintsToTwoAndKeepsTheDebris) {
    Fill(30, 5);
    // 21 is 3 times 7 and no multiple of 8, so five hints shrink to two and all 30 pieces stay.
    EXPECT_EQ(PeriodicCleanUp::Run(21, debris, pools), Action::MergerSuggest);
    Frames(1);
    EXPECT_EQ(pools->mergerSuggestStack.stack.Count(), 2u);
    EXPECT_EQ(LiveChildren(pools->gameObject()), 2);
    EXPECT_EQ(debris->IdleCount(), 30);
}

TEST_F(EffectCleanUpTest, OtherLevelsAndMissingManagersChangeNothing) {
    Fill(25, 4);
    EXPECT_EQ(PeriodicCleanUp::Run(13, debris, pools), Action::None);
    // The action due is returned even when its manager is null. The other manager is then left
    // alone too.
    EXPECT_EQ(PeriodicCleanUp::Run(56, nullptr, pools), Action::PlasticParts);
    EXPECT_EQ(PeriodicCleanUp::Run(7, debris, nullptr), Action::MergerSuggest);
    EXPECT_EQ(PeriodicCleanUp::Run(7), Action::MergerSuggest) << "no scene registry: nothing to trim, no crash";
    Frames(1);
    EXPECT_EQ(debris->IdleCount(), 25);
    EXPECT_EQ(pools->mergerSuggestStack.stack.Count(), 4u);
}

}  // namespace
}  // namespace effecttest
