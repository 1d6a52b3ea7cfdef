#pragma once
#include <cstdint>

namespace Stackfront {

class UIManager;
class UnlockFunctionManger;

// The steps of the tutorial: the guided first levels and the two feature guides. Where the rest of
// the tutorial lives:
//   TutorialSteps (here)   what each step hides, shows and offers: stored level 0 (start, or buy
//                          then start), 1 (buy then merge two "Dretch", then start), 2 (all shown,
//                          the tutorial over); the guides to the reward track (level 20) and to
//                          the skill button (level 21).
//   UnlockFunctionManger   the pointing hand and the overlay openers the steps use; its
//                          UnlockSkillButton() and TutorialRewardDungeon() forward here.
//   FakeUI                 the overlay with a working copy of one real button.
//   UIManager              the flags inTutorial, lockMoveCharacter, lockAboveButton, and the entry
//                          points SetTutorialStatus(), MergerCompleteInTutorial(),
//                          ReplayInTutorial(), DragHandBetweenTwoDreth(), StartInLevel2(), which
//                          forward here.
//   TutorialManager        the opening comic of the very first start (on the loading screen).
// Nothing here is stored or kept: each call works the step out again from the stored level,
// units, coins and unlocks, so a step is made for the one call (TutorialSteps(hud).Step()).
class TutorialSteps {
public:
    explicit TutorialSteps(UIManager& hud) : hud_(hud) {}

    // ---- the guided first levels, on the main screen and the scene's hand ----
    // The step of the stored level: 0 start only (or buy then start), units locked; 1 buy a melee
    // unit and merge two "Dretch", then start; 2 everything shown, the tutorial over.
    void SetTutorialStatus();
    // The first "Rapter" was made: the start button's copy, the hand on it.
    void MergerCompleteInTutorial();
    // A replay of level 0: archer and start buttons hidden, the hand on the buy-melee button.
    void ReplayInTutorial(std::int32_t level);
    // The hand slides from the first "Dretch" on the board to the second; nothing without two.
    void DragHandBetweenTwoDreth();
    // A start-button callback: unlocks the melee shop again and takes itself off.
    void StartInLevel2();
    // The shop's hand-over after a melee purchase at level 0 in the tutorial.
    void BuyMeleeUnitInTutorial();

    // ---- the feature guides, on the scene's hand ----
    // Level 21: the skill button's copy on the overlay; its tap opens the skill panel in tutorial
    // mode with the hand on the first skill. The next start press hides the hand.
    static void UnlockSkillButton(UnlockFunctionManger& guide);
    // Level 20, once the new map's announcement has closed: the level panel's copy; its tap opens
    // the reward track in tutorial mode with the hand on its first gift.
    static void TutorialRewardDungeon(UnlockFunctionManger& guide);

private:
    // Steps behind the buy-melee copy, and the way on when a purchase did not give two "Dretch"
    // to merge.
    void BuyThenStart();
    void BuyThenMerge();
    void OfferWayOnInLevel2();
    // The start-button copy with the hand on it (the buy button usable again once it is pressed).
    void OfferStartCopy(UnlockFunctionManger* guide);
    bool CanBuyMeleeUnit() const;
    // Runs the handlers attached to a real button as a press would (it may be hidden meanwhile).
    void PressStartButton();
    void PressBuyMeleeButton();
    void SetBuyMeleeInteractable(bool interactable);

    UIManager& hud_;
};

}  // namespace Stackfront
