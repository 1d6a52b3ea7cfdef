/*
 * Runs a one-shot hint timer that each new press starts again. Two members carry the state:
 * isActiveSuggestMerger says the cycle is on, and mergerSuggestCorou is set only while the wait is
 * pending. An active cycle with an empty handle means the wait has ended and the hand may be on
 * screen, so the stopping code then hides it instead of cancelling a timer.
 */
#include "board/MergerSuggest.h"

#include "foundation/FileConfict.h"
#include "foundation/SaveManager.h"
#include "platform/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/input/Touch.h"

using Stackfront::MergerSuggest;

STACKFRONT_REGISTER_COMPONENT(MergerSuggest, platform::Component) {}

namespace Stackfront {

namespace {

bool NewPress() {
    if (platform::Input::GetMouseButtonDown(0)) return true;
    // Only a touch that has just begun counts, so a finger resting on the screen does not keep
    // restarting the wait.
    for (int i = 0; i < platform::Input::touchCount(); ++i)
        if (platform::Input::GetTouch(i).phase == platform::TouchPhase::Began) return true;
    return false;
}

}  // namespace

bool MergerSuggest::LevelAllowsSuggest(std::int32_t level) {
    return level >= FileConfict::suggestMergerUnlockLevel && level != FileConfict::unlockSkillButtonLevel &&
           level != FileConfict::tutorialDungeonRewardLevel;
}

void MergerSuggest::ActiveAutoMergerSuggest() {
    if (LevelAllowsSuggest(SaveManager::GetLevel())) ShowMergerSuggest(firstDelay);
}

void MergerSuggest::ShowMergerSuggest(float delay) {
    if (mergerSuggestCorou) StopSequence(mergerSuggestCorou);
    isActiveSuggestMerger = true;
    mergerSuggestCorou = StartSequence(SuggestTimer(delay));
}

platform::Sequence MergerSuggest::SuggestTimer(float delay) {
    co_await platform::Wait(delay);
    // Checked when the wait ends, because the board may have changed meanwhile. A callback that is
    // not plugged in counts as a no, and the next try comes only after another start or press.
    if (canMerge && canMerge() && isAutoMergerButtonActive && isAutoMergerButtonActive() && showHand) showHand();
    mergerSuggestCorou = {};
}

void MergerSuggest::StopMergerSuggest() {
    isActiveSuggestMerger = false;
    if (mergerSuggestCorou) {
        StopSequence(mergerSuggestCorou);
        mergerSuggestCorou = {};
    } else if (hideHand) {
        hideHand();
    }
}

void MergerSuggest::StopSuggestMerger() {
    if (!isActiveSuggestMerger) return;
    isActiveSuggestMerger = false;
    if (mergerSuggestCorou) {
        StopSequence(mergerSuggestCorou);
        mergerSuggestCorou = {};
    } else {
        if (hideHand) hideHand();
        if (hideCircle) hideCircle();
    }
}

void MergerSuggest::Update() {
    if (!isActiveSuggestMerger || !NewPress()) return;
    if (mergerSuggestCorou) {
        StopSequence(mergerSuggestCorou);
        mergerSuggestCorou = {};
    } else {
        if (hideHand) hideHand();
        if (hideCircle) hideCircle();
    }
    // A press 4 s into the first 5.5 s wait moves the hint to 7.5 s at the earliest.
    ShowMergerSuggest(pressDelay);
}

}  // namespace Stackfront
