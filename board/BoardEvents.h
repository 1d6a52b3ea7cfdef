#pragma once
#include <functional>
#include <string>

#include "platform/Vector3.h"

namespace Stackfront {

// What the board asks of the parts of the game around it: the drag controller's lock and its
// effects, the card notice and unlock panel, the tutorial, sounds and the advertisement facade.
// Those parts plug their operations in when they start; an empty slot is simply skipped, so the
// board runs on its own (tests, tools) with nothing plugged in.
struct BoardEvents {
    // Drag controller: lock and unlock it around an auto-merge, and its two placement effects.
    std::function<void()> blockMerger;
    std::function<void()> unlockMerger;
    std::function<void(platform::Vector3)> initBuyUnitEffect;
    std::function<void(platform::Vector3)> createMergerEffect;
    // A unit type was obtained for the first time: light the card notice and open the unlock panel.
    std::function<void(const std::string& spawnCode)> turnOnCardNotice;
    std::function<void(const std::string& spawnCode)> showNewCharacterUnlock;
    // Tutorial: whether it runs, and its merge step being done.
    std::function<bool()> isTutorialRunning;
    std::function<void()> mergerCompleteInTutorial;
    // The buy sound at the end of an auto-merge jump.
    std::function<void()> playBuySound;
    // Interstitial offer after every tenth auto-merge: whether the ads facade has one loaded
    // (mediation network, interstitial, general), and the request. The request first sets
    // TimeManager::lastTimeShowInter to -2147483648 so the facade's spacing counts as elapsed, then
    // calls AdsMgr::ShowAds(mediation network, interstitial, general, none, none).
    std::function<bool()> isInterstitialLoaded;
    std::function<void()> showInterstitial;
    // Battle flow: the skills' per-battle prices back to 1 at every outcome, the main screen's
    // delayed victory and defeat panels (seconds), its fade to black (the callback runs when the
    // screen is black; with no fade plugged in the board runs it at once), the boss's own removal
    // (the board destroys the boss object itself when it is empty), and the set-up screen's coin
    // text, buy buttons and interface coming back after a boss stage.
    std::function<void()> resetSkillTimeInLevel;
    std::function<void(float delay)> showWinPanelAuto;
    std::function<void(float delay)> showLosePanelAuto;
    std::function<void(std::function<void()> callBackWhenPanelFullBlack)> showAFadeBlackPanel;
    std::function<void()> destroyBoss;
    std::function<void()> setCoinText;
    std::function<void()> refreshBuyButtons;
    std::function<void()> showSetupInterface;
};

}  // namespace Stackfront
