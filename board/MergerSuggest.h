#pragma once
#include <cstdint>
#include <functional>

#include "platform/Component.h"
#include "platform/Sequence.h"

namespace Stackfront {

// The idle hint of the set-up screen: when a merge is possible and the player has not pressed
// anything for a while, the tutorial hand points at the auto-merge button. Every new press
// restarts the wait, so the hint never shows while the player keeps interacting. The main screen
// owns one and plugs in the hand and the button.
class MergerSuggest : public platform::Component {
public:
    static constexpr float firstDelay = 5.5f;   // after a panel closes
    static constexpr float pressDelay = 3.5f;   // after the last press, and at each new battle's set-up

    bool isActiveSuggestMerger = false;
    platform::SequenceHandle mergerSuggestCorou;  // the pending hint timer, if any

    // Whether a merge is possible (the board's IsAtleastTwoUnitCanMerger) and the button shown.
    std::function<bool()> canMerge;
    std::function<bool()> isAutoMergerButtonActive;
    // The tutorial hand: show it at the button, stop and hide it, hide its circle.
    std::function<void()> showHand;
    std::function<void()> hideHand;
    std::function<void()> hideCircle;

    // Starts the cycle with the long delay when the stored level allows the hint.
    void ActiveAutoMergerSuggest();
    // Starts (or restarts) the hint timer.
    void ShowMergerSuggest(float delay);
    // Ends the cycle when a panel opens.
    void StopMergerSuggest();
    // Ends the cycle when a battle starts (and hides the circle too).
    void StopSuggestMerger();
    // Whether the stored level shows the hint at all (from level 2, but not on the two levels
    // whose own guides point elsewhere).
    static bool LevelAllowsSuggest(std::int32_t level);

    void Update() override;

private:
    platform::Sequence SuggestTimer(float delay);
};

}  // namespace Stackfront
