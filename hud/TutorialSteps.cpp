/*
 * Leads the player through the first levels and two feature guides with an overlay to tap and a
 * hand that points. SetTutorialStatus picks the lesson from the saved level, and each tap's
 * callback starts the next step: purchase then start in level 0, purchase, merge and start in
 * level 1. Progress is read anew from the save, the board and the shop, and the steps press the
 * real buttons. When a lesson's overlay cannot open, the real start button is shown instead.
 */
#include "hud/TutorialSteps.h"

#include <optional>
#include <string>

#include "board/UnitManager.h"
#include "board/UnitShop.h"
#include "foundation/AudioManager.h"
#include "foundation/SaveManager.h"
#include "foundation/StaticFuction.h"
#include "hud/FakeUI.h"
#include "hud/UIManager.h"
#include "hud/UnlockFunctionManger.h"
#include "modes/DungeonPanel.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "skills/SkillManager.h"
#include "skills/SkillPanel.h"

namespace Stackfront {

namespace {

using platform::Log;

}  // namespace

// ---- the guided first levels --------------------------------------------------------------------

void TutorialSteps::SetTutorialStatus() {
    // Levels count from 0. From 3 on no branch below applies, so flags and buttons stay as they
    // are.
    const std::int32_t level = SaveManager::GetLevel();
    UnitShop* shop = hud_.unitShop.get();
    UnitManager* board = Directory().unitManager.get();
    UnlockFunctionManger* guide = Directory().unlockFunctionManger.get();
    const std::int32_t units = board ? board->GetPlayUnitSllInPlayerPref() : 0;
    platform::Ref<UIManager> self(&hud_);
    // Level 0 hides the melee button as well; level 1 passes false because its lesson needs that
    // button.
    auto hideShopAndTools = [&](bool melee) {
        if (shop) {
            if (melee) hud_.SetShown(shop->buyMeleeUnitButton, false);
            hud_.SetShown(shop->buyAcherUnitButton, false);
        }
        hud_.SetShown(hud_.autoMergerButton, false);
        hud_.SetShown(hud_.bagButton, false);
    };
    // The callback runs after this call has returned, so it keeps a Ref to the hud and builds a
    // new TutorialSteps when tapped, instead of capturing this.
    auto pressStart = [self] {
        if (self) TutorialSteps(*self).PressStartButton();
    };
    if (level == 0) {
        hud_.inTutorial = true;
        hud_.lockMoveCharacter = true;
        hideShopAndTools(true);
        // TutorialBuyMeleeButton is tested last because a successful call already puts up the
        // overlay, which must not happen when no purchase is wanted. With coins and 1 unit the
        // purchase is offered; with 2 units, or without coins, the start is.
        if (SaveManager::GetCoin() != 0 && units < 2 && guide && guide->TutorialBuyMeleeButton([self] {
                if (self) TutorialSteps(*self).BuyThenStart();
            })) {
            SetBuyMeleeInteractable(false);
            hud_.SetShown(hud_.startBattleButton, false);  // the purchase comes first; the start follows
            guide->SetHandToBuyMeleeButton();
        } else if (guide && guide->TutorialPlay(pressStart)) {
            guide->SetHandToStartButton();
        } else {
            hud_.ShowStartButton();  // no overlay (its template failed, logged): the real button leads on
        }
    } else if (level == 1) {
        hud_.inTutorial = true;
        hud_.lockAboveButton = true;
        hud_.lockMoveCharacter = false;
        hud_.SetShown(hud_.startBattleButton, false);
        if (shop) hud_.SetShown(shop->buyMeleeUnitButton, true);
        hideShopAndTools(false);
        // With 2 units the purchase is still offered; with 3, or once IsMeleeUnitUnlock(1) holds,
        // the lesson is passed over and the real start button is shown.
        if (!SaveManager::IsMeleeUnitUnlock(1) && units < 3 && guide && guide->TutorialBuyMeleeButton([self] {
                if (self) TutorialSteps(*self).BuyThenMerge();
            })) {
            guide->SetHandToBuyMeleeButton();
        } else {
            hud_.ShowStartButton();
        }
    } else if (level == 2) {
        hud_.inTutorial = false;
        hud_.lockMoveCharacter = false;
        hud_.lockAboveButton = false;
        if (shop) {
            hud_.SetShown(shop->buyMeleeUnitButton, true);
            hud_.SetShown(shop->buyAcherUnitButton, true);
        }
        // The merge lesson leaves the melee shop locked; the free game starts with it open.
        SetBuyMeleeInteractable(true);
        hud_.SetShown(hud_.autoMergerButton, true);
        hud_.SetShown(hud_.bagButton, true);
    }
}

// The real melee button, hidden in level 0 until now, appears after the press. The start is
// offered whether or not the purchase went through.
void TutorialSteps::BuyThenStart() {
    UnlockFunctionManger* guide = Directory().unlockFunctionManger.get();
    PressBuyMeleeButton();
    UnitShop* shop = hud_.unitShop.get();
    if (shop && shop->buyMeleeUnitButton) {
        hud_.SetShown(shop->buyMeleeUnitButton, true);
        StaticFuction::SpringsButton(shop->buyMeleeUnitButton->transform());
    }
    OfferStartCopy(guide);
}

// Locks the real melee button after the purchase, so that the merge comes next; the later steps
// open it again. The board is asked after the press because the unit just bought may complete the
// pair.
void TutorialSteps::BuyThenMerge() {
    PressBuyMeleeButton();
    UnitShop* shop = hud_.unitShop.get();
    if (shop && shop->buyMeleeUnitButton) {
        hud_.SetShown(shop->buyMeleeUnitButton, true);
        SetBuyMeleeInteractable(false);
        StaticFuction::SpringsButton(shop->buyMeleeUnitButton->transform());
    }
    UnitManager* board = Directory().unitManager.get();
    if (board && board->GetTwoDrethPosition()) {
        DragHandBetweenTwoDreth();
        return;
    }
    // One "Dretch" (or none) to merge: the lesson cannot go on as planned, so the player is never
    // left with a locked shop and no start button.
    OfferWayOnInLevel2();
}

// False on a full board or for a negative price. Coins equal to the price are enough: at a price
// of 50, 50 coins will do and 49 will not.
bool TutorialSteps::CanBuyMeleeUnit() const {
    UnitShop* shop = hud_.unitShop.get();
    UnitManager* board = Directory().unitManager.get();
    if (!shop || !board || board->CheckFullSlot()) return false;
    const std::int32_t price = shop->NextMeleePrice();
    return price >= 0 && SaveManager::GetCoin() >= price;
}

// Forms a loop with BuyThenMerge: with one unit and enough coins the purchase is offered again,
// and each pass asks the board anew. It ends when a pair stands, or when the board is full, the
// coins run short or the overlay cannot open; in these last cases the start is offered.
void TutorialSteps::OfferWayOnInLevel2() {
    UnlockFunctionManger* guide = Directory().unlockFunctionManger.get();
    platform::Ref<UIManager> self(&hud_);
    // Another unit is affordable: offer the purchase again, until two stand side by side.
    if (CanBuyMeleeUnit() && guide && guide->TutorialBuyMeleeButton([self] {
            if (self) TutorialSteps(*self).BuyThenMerge();
        })) {
        guide->SetHandToBuyMeleeButton();
        return;
    }
    // Nothing more to buy: the level is played with what stands on the board.
    SetBuyMeleeInteractable(true);
    OfferStartCopy(guide);
}

// A null guide counts as no overlay. On the overlay path the start is pressed first and the melee
// button, which the purchase steps may have left locked, is opened after it.
void TutorialSteps::OfferStartCopy(UnlockFunctionManger* guide) {
    platform::Ref<UIManager> self(&hud_);
    if (guide && guide->TutorialPlay([self] {
            if (!self) return;
            TutorialSteps steps(*self);
            steps.PressStartButton();
            steps.SetBuyMeleeInteractable(true);
        })) {
        guide->SetHandToStartButton();
    } else {
        // No overlay (its template failed to load, logged): the real start button, so the level
        // can always be started.
        SetBuyMeleeInteractable(true);
        hud_.ShowStartButton();
    }
}

// The hand is hidden before the start is offered, because OfferStartCopy puts it on the start
// button; in the reverse order it would be hidden there.
void TutorialSteps::MergerCompleteInTutorial() {
    UnlockFunctionManger* guide = Directory().unlockFunctionManger.get();
    if (guide) guide->DisableHandTutorial();
    OfferStartCopy(guide);
}

void TutorialSteps::ReplayInTutorial(std::int32_t level) {
    if (level != 0) return;
    if (hud_.unitShop) hud_.SetShown(hud_.unitShop->buyAcherUnitButton, false);
    hud_.SetShown(hud_.startBattleButton, false);
    if (Directory().unlockFunctionManger) Directory().unlockFunctionManger->SetHandToBuyMeleeButton();
}

// Needs the board, the guide, a main camera and a pair of units; without any one of them the hand
// is left as it is.
void TutorialSteps::DragHandBetweenTwoDreth() {
    UnitManager* board = Directory().unitManager.get();
    UnlockFunctionManger* guide = Directory().unlockFunctionManger.get();
    platform::Camera* camera = platform::Camera::main();
    if (!board || !guide || !camera) return;
    const auto two = board->GetTwoDrethPosition();
    if (!two) return;
    const platform::Vector3 a = camera->WorldToScreenPoint((*two)[0]);
    const platform::Vector3 b = camera->WorldToScreenPoint((*two)[1]);
    // The circle and the earlier hand motion are switched off before the new move begins, so that
    // two motions do not pull at the hand.
    guide->TurnOffCircleInHand();
    guide->TurnOffHandTween();
    guide->TurnOnHand();
    // With the same offset as everywhere else, so the fingertip travels over the units.
    const float dx = UnlockFunctionManger::handOffsetX, dy = UnlockFunctionManger::handOffsetY;
    guide->MoveHandBetweenTwoPoin({a.x + dx, a.y + dy, 0}, {b.x + dx, b.y + dy, 0});
}

// Takes itself off the start button after one press. Owner and name must match those given in
// BuyMeleeUnitInTutorial, or it would stay wired.
void TutorialSteps::StartInLevel2() {
    SetBuyMeleeInteractable(true);
    hud_.RemoveFuctionFromPlayButton(&hud_, "StartInLevel2");
}

void TutorialSteps::BuyMeleeUnitInTutorial() {
    hud_.ShowStartButton();
    if (Directory().unlockFunctionManger) Directory().unlockFunctionManger->SetHandToStartButton();
    SetBuyMeleeInteractable(false);
    platform::Ref<UIManager> self(&hud_);
    hud_.RemoveFuctionFromPlayButton(&hud_, "StartInLevel2");  // once, however often the shop hands over
    hud_.AddFuctionToStartButton(&hud_, "StartInLevel2", [self] {
        if (self) TutorialSteps(*self).StartInLevel2();
    });
}

// Runs the real button's own listeners, so a tap on the overlay has the same effect. Neither this
// nor PressBuyMeleeButton checks interactable, so the steps do not unlock a button before pressing
// it.
void TutorialSteps::PressStartButton() {
    if (hud_.startBattleButton) hud_.startBattleButton->onClick.InvokeFor(hud_.startBattleButton.get(), "onClick");
}

void TutorialSteps::PressBuyMeleeButton() {
    platform::Button* button = hud_.unitShop ? hud_.unitShop->buyMeleeUnitButton.get() : nullptr;
    if (button) button->onClick.InvokeFor(button, "onClick");
}

void TutorialSteps::SetBuyMeleeInteractable(bool interactable) {
    if (hud_.unitShop && hud_.unitShop->buyMeleeUnitButton) hud_.unitShop->buyMeleeUnitButton->interactable = interactable;
}

// ---- the feature guides -------------------------------------------------------------------------

void TutorialSteps::UnlockSkillButton(UnlockFunctionManger& guide) {
    platform::GameObject* overlay = guide.OpenOverlay();
    if (!overlay) return;
    platform::Ref<UnlockFunctionManger> self(&guide);
    overlay->GetComponent<FakeUI>()->InitFakeSkillButton([self] {
        if (!self) return;
        Directory().audio().PlayClick();
        platform::GameObject* prefab = UIManager::LoadPanelTemplate(UIManager::skillPanelPrefabPath);
        platform::GameObject* g = prefab ? platform::Instantiate(prefab, self->MainCanvas()) : nullptr;
        SkillPanel* panel = g ? g->GetComponent<SkillPanel>() : nullptr;
        // Reached with a null g when the template did not load, or with a panel that lacks its
        // component. The hand is hidden in both cases, so it does not point at something that
        // never opened.
        if (!panel) {
            if (g) Log::Error("UnlockFunctionManger: the skill panel has no SkillPanel");
            self->DisableHandTutorial();
            return;
        }
        g->transform()->SetAsLastSibling();
        panel->setHandToStartButton = [self] {
            if (self) self->SetHandToStartButton();
        };
        panel->activeHandTutorials = [self](float x, float y) {
            if (self) self->ActiveHandTutorials(x, y);
        };
        // Wired as the skill button wires it (badge, coins, what closing refreshes).
        if (UIManager* hud = Directory().uiManager.get()) {
            hud->PlugSkillPanel(*panel);
        } else {
            panel->activeSkillButtonsSelecting = [] {
                if (Directory().skillManager) Directory().skillManager->ActiveSkillButtonsSelecting();
            };
        }
        // Called after the hooks are plugged in, so the panel can already move the hand from here
        // on.
        panel->SetTutorial();
        platform::Ref<SkillPanel> panelRef(panel);
        // The panel has only just been made, so its position is asked for through a callback;
        // nullopt means the panel has gone in the meantime.
        self->PointHandOnceLaidOut([panelRef] { return panelRef ? std::optional(panelRef->GetFireStrikePosition()) : std::nullopt; });
    });
    // The next battle hides the hand (it may still point at the start button then).
    if (UIManager* hud = Directory().uiManager.get()) {
        platform::Ref<UIManager> hudRef(hud);
        // Hooked up as soon as the overlay is open, without waiting for the tap, and removed on
        // its first run so that later battles leave the hand alone.
        hud->AddFuctionToStartButton(&guide, "HindHandFromStart", [self, hudRef] {
            if (self) self->DisableHandTutorial();
            if (hudRef) hudRef->RemoveFuctionFromPlayButton(self.get(), "HindHandFromStart");
        });
    }
}

// Takes the same path as UnlockSkillButton, from overlay to panel to hand, with two differences:
// the panel is given a way to hide the hand itself, and nothing is hooked to the start button.
void TutorialSteps::TutorialRewardDungeon(UnlockFunctionManger& guide) {
    platform::GameObject* overlay = guide.OpenOverlay();
    if (!overlay) return;
    platform::Ref<UnlockFunctionManger> self(&guide);
    overlay->GetComponent<FakeUI>()->InitFakeLevelPanel([self] {
        if (!self) return;
        Directory().audio().PlayClick();
        platform::GameObject* prefab = UIManager::LoadPanelTemplate(UIManager::dungeonPanelPrefabPath);
        platform::GameObject* g = prefab ? platform::Instantiate(prefab, self->MainCanvas()) : nullptr;
        DungeonPanel* panel = g ? g->GetComponent<DungeonPanel>() : nullptr;
        if (!panel) {
            if (g) Log::Error("UnlockFunctionManger: the reward track has no DungeonPanel");
            self->DisableHandTutorial();
            return;
        }
        g->transform()->SetAsLastSibling();
        panel->disableHandTutorial = [self] {
            if (self) self->DisableHandTutorial();
        };
        panel->activeHandTutorials = [self](float x, float y) {
            if (self) self->ActiveHandTutorials(x, y);
        };
        panel->SetTutorial();
        platform::Ref<DungeonPanel> panelRef(panel);
        self->PointHandOnceLaidOut([panelRef] { return panelRef ? std::optional(panelRef->GetFirstRewardPosition()) : std::nullopt; });
    });
}

}  // namespace Stackfront
