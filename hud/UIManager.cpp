/*
 * Runs the main screen: it looks up the controls by name, connects them to handlers, and shows or
 * hides them as play moves between setup, battle and the bag. Awake fills the directory's hooks,
 * then Start binds the buttons, plugs callbacks into the shop, board, raid and skill managers, and
 * refreshes coins, tutorial and notices. From then on control arrives through button presses or
 * those callbacks, and most of the work is handed on to the neighbour concerned. A missing control
 * is logged at lookup and tolerated afterwards through null tests. Callbacks hold a Ref to the
 * screen or look it up in the directory at call time, and test it before use.
 */
#include "hud/UIManager.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "board/CameraManager.h"
#include "board/MergerSuggest.h"
#include "board/MergerUnitManager.h"
#include "board/TransformHolder.h"
#include "board/UnitBag.h"
#include "board/UnitManager.h"
#include "board/UnitShop.h"
#include "foundation/AudioManager.h"
#include "foundation/FileConfict.h"
#include "foundation/SaveManager.h"
#include "foundation/StaticFuction.h"
#include "foundation/UnitCatalogue.h"
#include "hud/BackKey.h"
#include "hud/CardUI.h"
#include "hud/LosePanelManager.h"
#include "hud/TutorialSteps.h"
#include "hud/UnlockFunctionManger.h"
#include "hud/UnitUnlockManager.h"
#include "hud/WinPanelManager.h"
#include "modes/BossRaidHooks.h"
#include "platform/ComponentRegistry.h"
#include "skills/SkillManager.h"
#include "skills/SkillPanel.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/RaidBossManager.h"

namespace Stackfront {

// Both references may be filled from scene data. BindButtons looks for the components on this same
// object when they are left empty.
STACKFRONT_REGISTER_COMPONENT(UIManager, platform::Component) {
    type.Field("unitShop", &UIManager::unitShop).Field("mergerSuggest", &UIManager::mergerSuggest);
}

namespace {

using platform::Log;
using platform::tween::Ease;
using platform::tween::Tween;

// A missing object is logged but not fatal: the caller gets null, and the code that uses the
// stored reference later tests it. Renaming a child in the scene therefore shows up as a log line
// and a control that does nothing.
platform::GameObject* FindOrLog(const platform::Transform* root, const char* name) {
    platform::GameObject* g = StaticFuction::FindChild(root, name);
    if (!g) Log::Error(std::string("UIManager: the main screen has no \"") + name + "\"");
    return g;
}

// The two failures are told apart: FindOrLog reports a missing object, and the second message here
// reports an object that lacks the wanted component. Both give an empty Ref.
template <class T>
platform::Ref<T> FindPart(const platform::Transform* root, const char* name) {
    platform::GameObject* g = FindOrLog(root, name);
    T* part = g ? g->GetComponent<T>() : nullptr;
    if (g && !part) Log::Error(std::string("UIManager: \"") + name + "\" has no " + typeid(T).name());
    return platform::Ref<T>(part);
}

// The "NoticeImage" child of a button, hidden until something new is there.
platform::GameObject* ButtonNotice(const platform::Ref<platform::Button>& button) {
    if (!button) return nullptr;
    platform::GameObject* notice = StaticFuction::FindChild(button->transform(), "NoticeImage");
    if (notice) notice->SetActive(false);
    return notice;
}

}  // namespace

// The order matters. InitComponent must come first because the coin text, the tutorial and the
// notices work on references that BindButtons finds; run earlier, they would meet empty references
// and quietly do nothing.
void UIManager::Start() {
    if (!GetComponent<BackKey>()) gameObject()->AddComponent<BackKey>();
    InitComponent();
    SetCoinText();
    SetTutorialStatus();
    SetCardButtonNotice();
    // The atleastANewSkill hook, when set, answers in place of the skill manager's own static
    // check.
    SetNoticeInSkillPanelButton(atleastANewSkill ? atleastANewSkill() : SkillManager::AtleastANewSkill());
    if (mergerSuggest) mergerSuggest->ActiveAutoMergerSuggest();
    SetNoticeInBag();
}

// Binding comes before plugging: PlugNeighbours reads unitShop, mergerSuggest and the two result
// panels, and skips whichever is still empty without logging it.
void UIManager::InitComponent() {
    BindButtons();
    PlugNeighbours();
}

// The handlers capture a Ref instead of the bare pointer and test it first, since a button or a
// neighbour may still hold the handler when the screen is gone.
void UIManager::BindButtons() {
    const platform::Transform* root = transform();
    platform::Ref<UIManager> self(this);
    const std::int32_t level = SaveManager::GetLevel();

    // 1. The level panel opens the reward track.
    dungeonPanelPrefab = LoadPanelTemplate(dungeonPanelPrefabPath);
    levelPanel = FindOrLog(root, "LevelPanel");
    // lockAboveButton stops the opening of the reward track and nothing more: the click sound and
    // the end of the merge hint happen with or without the lock. The card button follows the same
    // rule.
    if (platform::Button* button = GetLevelPanelButton()) button->onClick.AddListener([self] {
        if (!self) return;
        Directory().audio().PlayClick();
        if (!self->lockAboveButton) self->OnButtonOpenDungeonPanel();
        self->StopMergerSuggest();
    });
    // 2. The shine over the coins.
    glimmerCoinImage = FindOrLog(root, "GlimmerCoinImage");
    // Has to follow the lookup above, because StartGlimmer returns at once while glimmerCoinImage
    // is empty.
    StartGlimmer();
    // 3. The shop finds and binds its own buttons.
    if (!unitShop) unitShop = gameObject()->GetComponent<UnitShop>();
    // 4. The start button and its pulse.
    startBattleButton = FindPart<platform::Button>(root, "StartBattleButton");
    // No click sound here: OnButtonStartBattle plays it after its own auto-merge test, so a
    // refused press stays silent.
    if (startBattleButton) startBattleButton->onClick.AddListener([self] {
        if (self) self->OnButtonStartBattle();
    });
    StartPulseStartButton();
    // 5. Auto-merge.
    autoMergerButton = FindPart<platform::Button>(root, "AutoMergerButton");
    if (autoMergerButton) autoMergerButton->onClick.AddListener([self] {
        if (self) self->OnButtonAutoMerger();
    });
    // 6. The bag.
    storeBagPrefab = platform::Resources::LoadTemplate(bagPrefabPath);
    bagButton = FindPart<platform::Button>(root, "BagButton");
    // Unlike its neighbours this handler does not stop the merge hint, because OnButtonOpenBag
    // does so itself once the bag is really open.
    if (bagButton) bagButton->onClick.AddListener([self] {
        if (!self) return;
        Directory().audio().PlayClick();
        self->OnButtonOpenBag();
    });
    noticeButtonBag = FindOrLog(root, "BagNoticeImage");
    unitInBagSllText = FindPart<platform::Text>(root, "UnitInBagSllText");
    // 7. Cards.
    cardButton = FindPart<platform::Button>(root, "OpenCardPanelButton");
    if (cardButton) cardButton->onClick.AddListener([self] {
        if (!self) return;
        Directory().audio().PlayClick();
        if (!self->lockAboveButton) self->OnButtonOpenCardPanel();
        self->StopMergerSuggest();
    });
    // ButtonNotice switches the mark off as it finds it. Start lights it again through
    // SetCardButtonNotice if a card is still new.
    noticeCardButton = ButtonNotice(cardButton);
    // 8. The skill bar shows only in battle.
    skillParent = FindOrLog(root, "SkillParent");
    SetSkillParentShown(false);
    // 9. Skills, from the level that unlocks them.
    skillPanelButton = FindPart<platform::Button>(root, "OpenSkillPanelButton");
    if (skillPanelButton) skillPanelButton->onClick.AddListener([self] {
        if (!self) return;
        Directory().audio().PlayClick();
        self->OnButtonOpenSkillPanel();
        self->StopMergerSuggest();
    });
    // The level was read once at the top of this method. When the unlock level is reached later,
    // ShowSetupLevelUI brings the button back.
    if (level < FileConfict::unlockSkillButtonLevel) SetShown(skillPanelButton, false);
    noticeSkillButton = ButtonNotice(skillPanelButton);
    // 10. Settings.
    settingButton = FindPart<platform::Button>(root, "SettingButton");
    if (settingButton) settingButton->onClick.AddListener([self] {
        if (!self) return;
        Directory().audio().PlayClick();
        self->OnButtonOpenSettingPanel();
        self->StopMergerSuggest();
    });
    // 11. Coin display, warnings, the advertisement pop-up.
    coinText = FindPart<platform::Text>(root, "CoinText");
    coinPanel = FindOrLog(root, "CoinPanel");
    mainCoinImage = FindOrLog(root, "MainCoinImage");
    mustCharactersOnTheStageImage = FindOrLog(root, "MustCharactersOnTheStageImage");
    adsNotAvailablePrefab = platform::Resources::LoadTemplate(adsNotAvailablePrefabPath);
    // 12. The result panels.
    winPanelManager = FindPart<WinPanelManager>(root, "WinPanel");
    // Both result panels must be found before PlugNeighbours runs, since it hangs the boss reward
    // and skill unlock callbacks on them.
    losePanelManager = FindPart<LosePanelManager>(root, "LosePanel");
    if (!mergerSuggest) mergerSuggest = gameObject()->GetComponent<MergerSuggest>();
}

// Two kinds of assignment are used in the Plug methods. A hook guarded by a test for emptiness
// keeps whatever was set before, so a replacement can be installed ahead of Start; a hook assigned
// outright is overwritten on each run.
void UIManager::PlugNeighbours() {
    PlugShop();
    PlugMergerSuggest();
    PlugTutorialHand();
    // The screen enters itself in the directory if no other one is listed there. The hooks from
    // Awake and several callbacks below find the screen through this entry, so without it they
    // would do nothing.
    if (Directory().scriptHolder && !Directory().uiManager) Directory().uiManager = this;
    platform::Ref<UIManager> self(this);
    // The board's drag code asks for the lock at the moment it needs it, so changing
    // lockMoveCharacter takes effect without plugging again.
    if (auto* drag = MergerUnitManager::FromScene())
        drag->isMoveCharacterLocked = [self] { return self && self->lockMoveCharacter; };
    PlugBoardEvents();
    PlugBossRaid();
    PlugSkills();
}

// The shop reaches the coin display and the tutorial.
void UIManager::PlugShop() {
    UnitShop* shop = unitShop.get();
    if (!shop) return;
    platform::Ref<UIManager> self(this);
    shop->setCoinText = [self] {
        if (self) self->SetCoinText();
    };
    // Reads inTutorial at call time. Copying the flag's value here would freeze it, since
    // SetTutorialStatus runs after this plugging.
    shop->isTutorialRunning = [self] { return self && self->inTutorial; };
    if (!shop->buyMeleeUnitInTutorial) shop->buyMeleeUnitInTutorial = [self] {
        if (self) self->BuyMeleeUnitInTutorial();
    };
}

// The merge hint asks the board whether a merge is possible and shows the tutorial's hand on the
// auto-merge button.
void UIManager::PlugMergerSuggest() {
    MergerSuggest* hint = mergerSuggest.get();
    if (!hint) return;
    platform::Ref<UIManager> self(this);
    // Without a board the answer is no merge, so the hint has nothing to suggest.
    hint->canMerge = [self] {
        UnitManager* board = self ? Directory().unitManager.get() : nullptr;
        return board && board->IsAtleastTwoUnitCanMerger();
    };
    // activeInHierarchy also covers a hidden parent, so a button that is switched on itself but
    // sits under a hidden panel counts as not active.
    hint->isAutoMergerButtonActive = [self] {
        return self && self->autoMergerButton && self->autoMergerButton->gameObject()->activeInHierarchy();
    };
    // The button's position is read when the hand is shown, so the hand follows a layout that
    // changed after start.
    if (!hint->showHand) hint->showHand = [self] {
        if (self && self->autoMergerButton && Directory().unlockFunctionManger.get())
            Directory().unlockFunctionManger->ActiveHandTutorials(self->autoMergerButton->transform()->position());
    };
    // The hand's movement is ended before the hand is hidden, so no tween goes on moving a hidden
    // hand.
    if (!hint->hideHand) hint->hideHand = [] {
        if (UnlockFunctionManger* guide = Directory().unlockFunctionManger.get()) {
            guide->TurnOffHandTween();
            guide->DisableHand();
        }
    };
    if (!hint->hideCircle) hint->hideCircle = [] {
        if (Directory().unlockFunctionManger) Directory().unlockFunctionManger->TurnOffCircleInHand();
    };
}

// The tutorial's hand and the victory panel's skill-button unlock, both the guide's.
void UIManager::PlugTutorialHand() {
    // OnButtonStartBattle calls this hook when a battle starts while inTutorial is set.
    if (!disableHandTutorial) disableHandTutorial = [] {
        if (Directory().unlockFunctionManger) Directory().unlockFunctionManger->DisableHandTutorial();
    };
    if (WinPanelManager* win = winPanelManager.get(); win && !win->unlockSkillButton) win->unlockSkillButton = [] {
        if (Directory().unlockFunctionManger) Directory().unlockFunctionManger->UnlockSkillButton();
    };
}

// The boss fight: the board's boss removal, the result panels' boss reward and raid steps, and the
// raid button's start of a raid behind the fade.
void UIManager::PlugBossRaid() {
    // The board, the two result panels and the raid manager are plugged independently, so a scene
    // that lacks one of them still gets the others.
    if (UnitManager* board = Directory().unitManager.get()) BossRaidHooks::PlugBoard(*board);
    if (WinPanelManager* win = winPanelManager.get()) {
        if (!win->coinGetFromBoss) win->coinGetFromBoss = [] { return BossRaidHooks::CoinGetFromBoss(); };
        if (!win->advanceBossRun) win->advanceBossRun = [] {
            if (UnitManager* board = Directory().unitManager.get()) BossRaidHooks::AdvanceBossRun(*board);
        };
    }
    if (LosePanelManager* lose = losePanelManager.get()) {
        if (!lose->coinGetFromBoss) lose->coinGetFromBoss = [] { return BossRaidHooks::CoinGetFromBoss(); };
        if (!lose->destroyBoss) lose->destroyBoss = [] { BossRaidHooks::DestroyBoss(); };
    }
    if (RaidBossManager* raid = Directory().raidBossManager.get()) {
        BossRaidHooks::PlugRaid(*raid);
        // The callback carries the step that follows the fade. If no screen is listed in the
        // directory it runs at once, so the raid goes on without the fade instead of stalling.
        if (!raid->showAFadeBlackPanel) raid->showAFadeBlackPanel = [](std::function<void()> whenBlack) {
            if (UIManager* ui = Directory().uiManager.get()) ui->ShowAFadeBlackPanel(std::move(whenBlack));
            else if (whenBlack) whenBlack();
        };
    }
    // The raid button is reached when it is needed: it may wake after the main screen.
    if (!setRaidBossButtonActive) setRaidBossButtonActive = [](bool shown) {
        RaidBossManager* raid = Directory().raidBossManager.get();
        if (!raid) return;
        if (shown) raid->ShowRaidBossButton();
        else raid->HideRaidBossButton();
    };
}

// The skill manager's notice, coin display and not-enough-coins notice.
void UIManager::PlugSkills() {
    SkillManager* skills = Directory().skillManager.get();
    // The skill manager may be absent, in which case nothing is plugged and the screen works on
    // without it.
    if (!skills) return;
    platform::Ref<UIManager> self(this);
    if (!skills->setNoticeInSkillPanelButton) skills->setNoticeInSkillPanelButton = [self](bool active) {
        if (self) self->SetNoticeInSkillPanelButton(active);
    };
    if (!skills->setCoinText) skills->setCoinText = [] {
        if (UIManager* hud = Directory().uiManager.get()) hud->SetCoinText();
    };
    // The notice belongs to the shop, so a failed skill purchase shows the same message as a
    // failed unit purchase and needs unitShop to be present.
    if (!skills->showNotEnoughCoinNotification) skills->showNotEnoughCoinNotification = [] {
        UIManager* hud = Directory().uiManager.get();
        if (hud && hud->unitShop) hud->unitShop->ShowNotEnoughCoinNotification();
    };
}

// The folders below reach the main screen through the directory's hooks; each call finds the
// scene's UIManager at the time, as a direct call would.
void UIManager::Awake() {
    // These lambdas capture nothing, so once set they also serve a later screen: a second
    // UIManager finds the hooks filled and leaves them, and they reach it through the directory.
    HudHooks& hud = Directory().hud;
    if (!hud.setCoinText) hud.setCoinText = [] {
        if (UIManager* ui = Directory().uiManager.get()) ui->SetCoinText();
    };
    if (!hud.showCoins) hud.showCoins = [](std::int32_t coins) {
        if (UIManager* ui = Directory().uiManager.get()) ui->SetCoinText(coins);
    };
    if (!hud.refreshBuyButtons) hud.refreshBuyButtons = [] {
        UIManager* ui = Directory().uiManager.get();
        if (ui && ui->unitShop) ui->unitShop->SetBuyButtonStatus();
    };
    if (!hud.activeAutoMergerSuggest) hud.activeAutoMergerSuggest = [] {
        UIManager* ui = Directory().uiManager.get();
        if (ui && ui->mergerSuggest) ui->mergerSuggest->ActiveAutoMergerSuggest();
    };
    // With no screen, or with a panel missing, the answer is that no result panel is open.
    if (!hud.isResultPanelOpen) hud.isResultPanelOpen = [] {
        UIManager* ui = Directory().uiManager.get();
        return ui && ((ui->winPanelManager && ui->winPanelManager->IsOpen()) || (ui->losePanelManager && ui->losePanelManager->IsOpen()));
    };
}

// The first six events are overwritten on each run and so point at this screen. The later ones,
// from the card notice on, are set when empty and give way to a function installed earlier.
void UIManager::PlugBoardEvents() {
    UnitManager* board = Directory().unitManager.get();
    if (!board) return;
    platform::Ref<UIManager> self(this);
    BoardEvents& e = board->events;
    e.showWinPanelAuto = [self](float delay) {
        if (self) self->ShowWinPanelAfter(delay);
    };
    e.showLosePanelAuto = [self](float delay) {
        if (self) self->ShowLosePanelAfter(delay);
    };
    // The board hands over the step to run behind the black. If the screen is gone the step still
    // runs, without the fade, so the board is not left waiting.
    e.showAFadeBlackPanel = [self](std::function<void()> whenBlack) {
        if (self) self->ShowAFadeBlackPanel(std::move(whenBlack));
        else if (whenBlack) whenBlack();
    };
    e.setCoinText = [self] {
        if (self) self->SetCoinText();
    };
    e.refreshBuyButtons = [self] {
        if (self && self->unitShop) self->unitShop->SetBuyButtonStatus();
    };
    e.showSetupInterface = [self] {
        if (self) self->ShowSetupLevelUI();
    };
    // A first unit of a type: the card notice lights and its announcement opens.
    if (!e.turnOnCardNotice) e.turnOnCardNotice = [self](const std::string&) {
        // The unit's code is ignored: a single mark on the card button stands for any new card.
        if (self) self->SetNoticeInCardButton(true);
    };
    if (!e.showNewCharacterUnlock) e.showNewCharacterUnlock = [self](const std::string& code) {
        if (self) self->ShowNewCharacterUnlock(code);
    };
    if (!e.isTutorialRunning) e.isTutorialRunning = [self] { return self && self->inTutorial; };
    if (!e.mergerCompleteInTutorial) e.mergerCompleteInTutorial = [self] {
        if (self) self->MergerCompleteInTutorial();
    };
}

// ---- coins and notices ------------------------------------------------------------------------

void UIManager::SetCoinText() { SetCoinText(SaveManager::GetCoin()); }

// Changes the display and leaves the stored coins alone, so a caller can show a passing number.
// The overload without an argument returns the text to the saved amount.
void UIManager::SetCoinText(std::int32_t number) {
    if (coinText) coinText->text = StaticFuction::ChangerNumberToText(number);
}

// Counts the filled slots: an empty code marks a free slot and adds 0, any other adds 1. Three
// slots of which the middle one is empty give a count of 2, and the mark is shown with the text 2.
void UIManager::SetNoticeInBag() {
    std::int32_t count = 0;
    for (const auto& code : SaveManager::LoadStoreBag(UnitBag::maxBagSlot)) count += !code.empty();
    SetNoticeInBag(count > 0, count);
}

// When the mark is switched off the number keeps its old text; it is written afresh the next time
// the status is true.
void UIManager::SetNoticeInBag(bool status, std::int32_t unitInBagCount) {
    if (noticeButtonBag) noticeButtonBag->SetActive(status);
    if (status && unitInBagSllText) unitInBagSllText->text = std::to_string(unitInBagCount);
}

void UIManager::SetNoticeInCardButton(bool active) {
    if (noticeCardButton) noticeCardButton->SetActive(active);
}

// Looks through the melee and the archer line side by side and stops at the first new card, since
// a single one is enough to light the mark.
void UIManager::SetCardButtonNotice() {
    bool anyNew = false;
    for (std::int32_t i = 0; i < UnitCatalogue::unitLineLength && !anyNew; ++i)
        anyNew = SaveManager::IsNewCard(StaticFuction::GetMeleeSpawnCodeFollowIndex(i)) ||
                 SaveManager::IsNewCard(StaticFuction::GetAcherSpawnCodeFollowIndex(i));
    SetNoticeInCardButton(anyNew);
}

void UIManager::SetNoticeInSkillPanelButton(bool active) {
    if (noticeSkillButton) noticeSkillButton->SetActive(active);
}

// ---- screens ------------------------------------------------------------------------------------

void UIManager::SetShown(const platform::Ref<platform::Button>& button, bool shown) {
    // Switches the whole object off rather than disabling the press, and ignores an empty Ref.
    // SetLevelPanelInteractable is the other way: the panel stays in view but takes no press.
    if (button) button->gameObject()->SetActive(shown);
}

void UIManager::SetLevelPanelInteractable(bool interactable) {
    if (platform::Button* button = GetLevelPanelButton()) button->interactable = interactable;
}

void UIManager::SetSkillParentShown(bool shown) {
    if (skillParent) skillParent->SetActive(shown);
}

void UIManager::StartMergerSuggest(float delay) {
    if (mergerSuggest) mergerSuggest->ShowMergerSuggest(delay);
}

void UIManager::StopMergerSuggest() {
    if (mergerSuggest) mergerSuggest->StopMergerSuggest();
}

// Shows what the stored level allows and leaves the rest as it was, relying on HideSetupLevelUI or
// the tutorial to have hidden it. At level 0 the start button appears without the archer button;
// at level 1 in the tutorial neither is shown; at level 2 both are.
void UIManager::ShowSetupLevelUI() {
    const std::int32_t level = SaveManager::GetLevel();
    UnitShop* shop = unitShop.get();
    if (setRaidBossButtonActive) setRaidBossButtonActive(true);
    SetShown(cardButton, true);
    if (shop) SetShown(shop->buyMeleeUnitButton, true);
    if (levelPanel) levelPanel->SetActive(true);
    SetShown(settingButton, true);
    if (startBattleButton) startBattleButton->transform()->SetLocalScale({1, 1, 1});
    // Level 1 (the second) is the tutorial's buying lesson: it shows the start button itself.
    // While no tutorial runs the screen shows it, or that level could never be started.
    if (level != 1 || !inTutorial) {
        SetShown(startBattleButton, true);
        if (level > 1 && shop) SetShown(shop->buyAcherUnitButton, true);
    }
    if (level >= FileConfict::unlockSkillButtonLevel) {
        SetShown(skillPanelButton, true);
        SetSkillParentShown(false);
    }
    if (level >= FileConfict::suggestMergerUnlockLevel) {
        SetShown(autoMergerButton, true);
        SetShown(bagButton, true);
        // The two feature guides run at these levels and point with the same scene hand that the
        // merge hint would use, so the hint is held back to keep them from pulling the hand apart.
        if (level != FileConfict::unlockSkillButtonLevel && level != FileConfict::tutorialDungeonRewardLevel)
            StartMergerSuggest(setupSuggestDelay);
    }
    // HideSetupLevelUI stopped both animations, so they have to be started again here. Each start
    // kills its former run, which makes a repeated call harmless.
    StartPulseStartButton();
    StartGlimmer();
}

// Hides the setup controls without testing the level, since hiding one that is already hidden
// changes nothing, and brings up the skill bar in their place.
void UIManager::HideSetupLevelUI() {
    UnitShop* shop = unitShop.get();
    if (setRaidBossButtonActive) setRaidBossButtonActive(false);
    SetShown(autoMergerButton, false);
    SetShown(bagButton, false);
    SetShown(cardButton, false);
    SetShown(skillPanelButton, false);
    if (shop) {
        SetShown(shop->buyMeleeUnitButton, false);
        SetShown(shop->buyAcherUnitButton, false);
    }
    if (levelPanel) levelPanel->SetActive(false);
    SetShown(settingButton, false);
    SetShown(startBattleButton, false);
    StopPulseStartButton();
    SetSkillParentShown(true);
    StopGlimmer();
}

void UIManager::OnButtonOpenBag() {
    // No code here clears storeBag when the bag closes. The guard relies on the Ref turning empty
    // once the bag object is gone.
    if (storeBag) return;  // one bag at a time
    // A second try at loading, for the case that the load in BindButtons gave nothing.
    if (!storeBagPrefab) storeBagPrefab = platform::Resources::LoadTemplate(bagPrefabPath);
    if (!storeBagPrefab) {
        Log::Error(std::string("UIManager: no bag panel at ") + bagPrefabPath);
        return;
    }
    platform::GameObject* panel = platform::Instantiate(storeBagPrefab, transform());
    UnitBag* bag = panel ? panel->GetComponent<UnitBag>() : nullptr;
    if (!bag) {
        Log::Error("UIManager: the bag panel has no UnitBag");
        return;
    }
    storeBag = bag;
    platform::Ref<UIManager> self(this);
    bag->onAdsNotAvailable = [self] {
        if (self) self->ShowAdsNotAvailablePanel();
    };
    bag->onMustKeepAUnitOnBoard = [self] {
        if (self) self->ShowMustCharactersOnTheStageImage();
    };
    // The buttons return before the hint restarts, because the hint can ask through
    // isAutoMergerButtonActive whether the auto-merge button is visible. The bag is counted again
    // as its contents may have changed while it was open.
    bag->onClosed = [self] {
        if (!self) return;
        self->ShowUIWhenCloseBag();
        self->SetNoticeInBag();
        if (self->mergerSuggest) self->mergerSuggest->ActiveAutoMergerSuggest();
    };
    // The camera move and the hiding come after the checks above, so a bag that could not be made
    // leaves the main screen usable.
    if (Directory().cameraManager) Directory().cameraManager->MoveCameraWhenOpenBag(openBagCameraTime);
    HideUIWhenOpenBag();
    StopMergerSuggest();
}

// Lighter than HideSetupLevelUI: the level panel stays in view but takes no press, the skill bar
// is not brought up, and the pulse and the shine are left running.
void UIManager::HideUIWhenOpenBag() {
    if (setRaidBossButtonActive) setRaidBossButtonActive(false);
    SetShown(settingButton, false);
    SetShown(cardButton, false);
    SetShown(skillPanelButton, false);
    SetShown(bagButton, false);
    SetShown(startBattleButton, false);
    SetShown(autoMergerButton, false);
    if (UnitShop* shop = unitShop.get()) {
        SetShown(shop->buyAcherUnitButton, false);
        SetShown(shop->buyMeleeUnitButton, false);
    }
    SetLevelPanelInteractable(false);
}

// Undoes HideUIWhenOpenBag. Only the skill button is tested against the level; the others come
// back whatever the level is, so this suits a screen on which they were all unlocked when the bag
// opened.
void UIManager::ShowUIWhenCloseBag() {
    if (setRaidBossButtonActive) setRaidBossButtonActive(true);
    SetShown(settingButton, true);
    SetShown(cardButton, true);
    SetShown(bagButton, true);
    SetShown(startBattleButton, true);
    SetShown(autoMergerButton, true);
    if (UnitShop* shop = unitShop.get()) {
        SetShown(shop->buyAcherUnitButton, true);
        SetShown(shop->buyMeleeUnitButton, true);
    }
    SetLevelPanelInteractable(true);
    if (SaveManager::GetLevel() >= FileConfict::unlockSkillButtonLevel) SetShown(skillPanelButton, true);
}

void UIManager::ShowStartButton() { SetShown(startBattleButton, true); }

// ---- buttons ------------------------------------------------------------------------------------

void UIManager::OnButtonStartBattle() {
    UnitManager* board = Directory().unitManager.get();
    // While an auto-merge is running the units on the board are still changing, so the press is
    // dropped before the sound and before anything is hidden.
    if (board && board->isMergingAuto()) return;
    Directory().audio().PlayClick();
    HideSetupLevelUI();
    // A unit still held by the player is put down before StartBattle, which comes last, so that
    // the fight does not begin with a unit in the air.
    if (auto* drag = MergerUnitManager::FromScene()) drag->DropCharacterWhenPlay();
    if (Directory().cameraManager) Directory().cameraManager->MoveCameraToBattle1();
    if (mergerSuggest) mergerSuggest->StopSuggestMerger();
    if (inTutorial && disableHandTutorial) disableHandTutorial();
    if (board) board->StartBattle();
}

// The button springs on every press as an answer to the touch, even when the merge is then refused
// because one is already running or the player is holding a unit.
void UIManager::OnButtonAutoMerger() {
    if (autoMergerButton) StaticFuction::SpringsButton(autoMergerButton->transform());
    UnitManager* board = Directory().unitManager.get();
    if (!board || board->isMergingAuto()) return;
    auto* drag = MergerUnitManager::FromScene();
    if (drag && drag->IsHoldingCharacter()) return;
    board->TryAutoMerger();
}

platform::GameObject* UIManager::LoadPanelTemplate(const char* path) {
    platform::GameObject* prefab = platform::Resources::LoadTemplate(path);
    if (!prefab) Log::Error(std::string("UIManager: no panel template at ") + path);
    return prefab;
}

// The template is asked for at each opening and the copy becomes a child of this screen.
// lastSibling moves it to the end of the child order. Null means the template was missing, which
// has been logged, or the copy failed.
platform::GameObject* UIManager::OpenPanel(const char* path, bool lastSibling) {
    platform::GameObject* prefab = LoadPanelTemplate(path);
    if (!prefab) return nullptr;
    platform::GameObject* panel = platform::Instantiate(prefab, transform());
    if (panel && lastSibling) panel->transform()->SetAsLastSibling();
    return panel;
}

void UIManager::OnButtonOpenDungeonPanel() {
    // The template was loaded in BindButtons and is not asked for again, so after a failed load
    // each press logs the error and opens nothing.
    if (!dungeonPanelPrefab) {
        Log::Error(std::string("UIManager: no panel template at ") + dungeonPanelPrefabPath);
        return;
    }
    platform::Instantiate(dungeonPanelPrefab, transform());
}

void UIManager::OnButtonOpenCardPanel() {
    // A card opens its preview through the collection's hook; plugged here, where the collection
    // is made, so a test that swapped it for its own gets the real one back on the next opening.
    if (!CardUI::showCharacter) CardUI::showCharacter = &UnitUnlockManager::ShowCharacterOnPreviewPanel;
    OpenPanel(cardPanelPrefabPath, true);
}

// The hooks are plugged right after the copy is made, as they belong to this one panel and are
// gone with it. If the panel could not be opened, nothing is plugged.
void UIManager::OnButtonOpenSkillPanel() {
    platform::GameObject* g = OpenPanel(skillPanelPrefabPath, true);
    if (SkillPanel* panel = g ? g->GetComponent<SkillPanel>() : nullptr) PlugSkillPanel(*panel);
}

void UIManager::PlugSkillPanel(SkillPanel& panel) {
    platform::Ref<UIManager> self(this);
    // Assigned outright, without a test for an earlier function, because each opening makes a new
    // panel.
    panel.setNoticeInSkillPanelButton = [self](bool active) {
        if (self) self->SetNoticeInSkillPanelButton(active);
    };
    panel.setCoinText = [self] {
        if (self) self->SetCoinText();
    };
    // Closing the panel shows the battle buttons of the choice just made and restarts the hint.
    panel.activeSkillButtonsSelecting = [] {
        if (Directory().skillManager) Directory().skillManager->ActiveSkillButtonsSelecting();
    };
    panel.activeAutoMergerSuggest = [self] {
        if (self && self->mergerSuggest) self->mergerSuggest->ActiveAutoMergerSuggest();
    };
}

void UIManager::OnButtonOpenSettingPanel() { OpenPanel(settingPanelPrefabPath, false); }

// Looks the component up on each call; null covers both a missing panel and a panel without a
// button.
platform::Button* UIManager::GetLevelPanelButton() const { return levelPanel ? levelPanel->GetComponent<platform::Button>() : nullptr; }

// Two std::function objects cannot be compared, so a callback is remembered under its owner and
// operation name together with the listener id. Adding the same pair twice keeps two entries, and
// both run on a press. The owner pointer serves as a key and is not followed here.
void UIManager::AddFuctionToStartButton(const void* owner, const std::string& operation, std::function<void()> fuction) {
    if (!startBattleButton || !fuction) return;
    platform::Ref<UIManager> self(this);
    // The same guard as the press itself: during an auto-merge the press does nothing at all.
    auto id = startBattleButton->onClick.AddListener([self, fn = std::move(fuction)] {
        UnitManager* board = self ? Directory().unitManager.get() : nullptr;
        if (board && board->isMergingAuto()) return;
        fn();
    });
    startCallbacks_.push_back({owner, operation, id});
}

// Takes off every callback stored under this owner and operation, and does nothing if there is
// none.
void UIManager::RemoveFuctionFromPlayButton(const void* owner, const std::string& operation) {
    auto matches = [&](const StartCallback& c) { return c.owner == owner && c.operation == operation; };
    // The listeners are detached before the records are erased, since the records hold the ids
    // needed to find them.
    for (const auto& c : startCallbacks_)
        if (matches(c) && startBattleButton) startBattleButton->onClick.RemoveListener(c.id);
    startCallbacks_.erase(std::remove_if(startCallbacks_.begin(), startCallbacks_.end(), matches), startCallbacks_.end());
}

// ---- shared pop-ups -----------------------------------------------------------------------------

void UIManager::ShowAdsNotAvailablePanel() {
    if (!adsNotAvailablePrefab) adsNotAvailablePrefab = platform::Resources::LoadTemplate(adsNotAvailablePrefabPath);
    if (!adsNotAvailablePrefab) {
        Log::Error(std::string("UIManager: no pop-up at ") + adsNotAvailablePrefabPath);
        return;
    }
    platform::GameObject* popup = platform::Instantiate(adsNotAvailablePrefab, transform());
    if (!popup) return;
    popup->transform()->SetAsLastSibling();
    platform::GameObject* board = StaticFuction::FindChild(popup->transform(), "MainBoard");
    if (board) {
        // The board starts at 0.28 of its size and grows to full size in 0.07 seconds, which gives
        // the pop-up its quick opening.
        board->transform()->SetLocalScale(platform::Vector3{0.28f, 0.28f, 0.3f});
        Tween::Scale(board->transform(), 1.0f, 0.07f).SetEase(Ease::OutQuad);
    }
    platform::GameObject* close = StaticFuction::FindChild(popup->transform(), "CloseButton");
    auto* button = close ? close->GetComponent<platform::Button>() : nullptr;
    if (!button) return;
    // The press and the end of the tween come later, when either object may be gone, so both are
    // held as Refs. boardRef is also empty when the pop-up has no MainBoard.
    platform::Ref<platform::GameObject> popupRef(popup), boardRef(board);
    button->onClick.AddListener([popupRef, boardRef] {
        // A second tap while the board is still moving is ignored, so the pop-up goes once.
        if (!popupRef || (boardRef && Tween::IsTweening(boardRef->transform()))) return;
        Directory().audio().PlayClick();
        // With no board there is nothing to shrink, so the pop-up goes at once.
        if (!boardRef) {
            platform::Destroy(popupRef.get());
            return;
        }
        // The pop-up is destroyed when the shrinking ends, not before, or the animation would not
        // be seen.
        Tween::Scale(boardRef->transform(), 0.0f, 0.13f).SetEase(Ease::OutSine).OnComplete([popupRef] {
            if (popupRef) platform::Destroy(popupRef.get());
        });
    });
}

void UIManager::ShowMustCharactersOnTheStageImage() {
    platform::GameObject* warning = mustCharactersOnTheStageImage.get();
    if (!warning) return;
    platform::Transform* t = warning->transform();
    // A second warning during the first one's rise must end the old tween, or its completion would
    // hide the image in the middle of the new rise.
    Tween::Kill(t);
    warning->SetActive(true);
    platform::Vector3 p = t->localPosition();
    // Only the height is reset, so the image keeps its sideways place. It rises from -110 to 50, a
    // way of 160 units, and is hidden on arrival.
    p.y = -110;
    t->SetLocalPosition(p);
    platform::Ref<platform::GameObject> ref(warning);
    Tween::LocalMoveY(t, 50, warningRiseTime).SetEase(Ease::OutCubic).OnComplete([ref] {
        if (ref) ref->SetActive(false);
    });
}

// Covers the screen, does the caller's work unseen and uncovers it again: alpha goes from 0 to 1
// in fadeInTime, the callback runs, the black holds for fadeHoldTime, then alpha returns to 0 in
// fadeOutTime and the sheet is destroyed.
void UIManager::ShowAFadeBlackPanel(std::function<void()> callBackWhenPanelFullBlack) {
    platform::Transform* canvas = Directory().mainCanvas
                                      ? Directory().mainCanvas.get()
                                      : transform();
    platform::Image* sheet = StaticFuction::CreateaImageFullScreen(canvas);
    // Callers put the real step, such as starting a raid, into the callback, so it has to run even
    // when no sheet could be made.
    if (!sheet) {
        if (callBackWhenPanelFullBlack) callBackWhenPanelFullBlack();
        return;
    }
    sheet->gameObject()->name = "FadeBlackPanel";
    // Starts fully transparent so that the sheet does not flash before the first step of the fade.
    sheet->color = platform::Color{0, 0, 0, 0};
    platform::Ref<platform::Image> ref(sheet);
    auto getAlpha = [ref] { return ref ? ref->color.a : 0.0f; };
    auto setAlpha = [ref](float a) {
        if (ref) StaticFuction::SetFadeImage(ref.get(), a);
    };
    Tween::Fade(sheet, getAlpha, setAlpha, 1, fadeInTime)
        .SetEase(Ease::InSine)
        .OnComplete([ref, getAlpha, setAlpha, callback = std::move(callBackWhenPanelFullBlack)] {
            // The callback runs before the sheet is tested, so the caller's work is done even if
            // the sheet has vanished. The test follows because the callback itself may have
            // removed the sheet, for instance by clearing the canvas.
            if (callback) callback();
            if (!ref) return;
            Tween::Fade(ref.get(), getAlpha, setAlpha, 0, fadeOutTime)
                .SetEase(Ease::InSine)
                .SetDelay(fadeHoldTime)
                .OnComplete([ref] {
                    if (ref) platform::Destroy(ref->gameObject());
                });
        });
}

void UIManager::ShowNewCharacterUnlock(const std::string& unitName) {
    // Two types made in one merge chain (or an auto-merge) announce only the first; the second
    // stays unlocked with its card marked new.
    const float now = platform::Time::time();
    if (now - lastTimeUnlockNewUnit <= unlockAnnouncementGuard) return;
    Directory().audio().PlayUnlockUnit();
    // The time is noted before the panel is loaded, so a failed announcement also holds back the
    // next one for the length of the guard.
    lastTimeUnlockNewUnit = now;
    platform::GameObject* prefab = platform::Resources::LoadTemplate(UnitUnlockManager::unlockUnitPrefabPath);
    // Made without a parent, unlike the panels from OpenPanel, so the announcement is not a child
    // of this screen.
    platform::GameObject* panel = prefab ? platform::Instantiate(prefab) : nullptr;
    if (!panel) {
        Log::Error(std::string("UIManager: no announcement at ") + UnitUnlockManager::unlockUnitPrefabPath);
        return;
    }
    unlockUnitHolder = panel;
    if (auto* manager = panel->GetComponent<UnitUnlockManager>()) manager->ShowCharacter(unitName);
    else Log::Error("UIManager: the announcement has no UnitUnlockManager");
}

// ---- result panels ------------------------------------------------------------------------------

void UIManager::ShowWinPanelAfter(float delayTime) { StartSequence(ShowWinPanelAuto(delayTime)); }

// Returns at once; the waiting goes on in the sequence that StartSequence runs.
void UIManager::ShowLosePanelAfter(float delayTime) { StartSequence(ShowLosePanelAuto(delayTime)); }

platform::Sequence UIManager::ShowWinPanelAuto(float delayTime) {
    co_await platform::Wait(delayTime);
    // The panel is tested after the wait, because it may have gone during the delay.
    if (winPanelManager) winPanelManager->ShowWinPanel();
    else Log::Error("UIManager: a battle was won but there is no victory panel");
}

platform::Sequence UIManager::ShowLosePanelAuto(float delayTime) {
    co_await platform::Wait(delayTime);
    if (losePanelManager) losePanelManager->ShowLosePanel();
    else Log::Error("UIManager: a battle was lost but there is no defeat panel");
}

// ---- tutorial (the steps live in TutorialSteps) ------------------------------------------------

void UIManager::SetTutorialStatus() { TutorialSteps(*this).SetTutorialStatus(); }

// The board reaches this through its mergerCompleteInTutorial event, unless another function was
// installed there before PlugBoardEvents ran.
void UIManager::MergerCompleteInTutorial() { TutorialSteps(*this).MergerCompleteInTutorial(); }

void UIManager::ReplayInTutorial(std::int32_t level) { TutorialSteps(*this).ReplayInTutorial(level); }

void UIManager::DragHandBetweenTwoDreth() { TutorialSteps(*this).DragHandBetweenTwoDreth(); }

void UIManager::StartInLevel2() { TutorialSteps(*this).StartInLevel2(); }

// The shop calls this through the hook set in PlugShop.
void UIManager::BuyMeleeUnitInTutorial() { TutorialSteps(*this).BuyMeleeUnitInTutorial(); }

// ---- decorations --------------------------------------------------------------------------------

void UIManager::StartGlimmer() {
    platform::GameObject* shine = glimmerCoinImage.get();
    if (!shine) return;
    platform::Transform* t = shine->transform();
    // BindButtons and ShowSetupLevelUI both start the shine, so the earlier run is killed first;
    // otherwise two tweens would move the same image.
    Tween::Kill(t);
    t->SetLocalPosition({glimmerStartX, 0, 0});
    platform::Ref<UIManager> self(this);
    // The loop is made by hand: when a sweep completes, StartGlimmer runs again, puts the image
    // back at the start and waits glimmerDelay before the next pass.
    Tween::LocalMoveX(t, glimmerEndX, glimmerSweepTime).SetDelay(glimmerDelay).SetEase(Ease::InSine).OnComplete([self] {
        if (self) self->StartGlimmer();
    });
}

// Killing the sweep also ends the loop, since the restart hangs on its completion. The image is
// then parked at its starting point so that it does not stay halfway across the coins.
void UIManager::StopGlimmer() {
    platform::GameObject* shine = glimmerCoinImage.get();
    if (!shine) return;
    Tween::Kill(shine->transform());
    shine->transform()->SetLocalPosition({glimmerStartX, 0, 0});
}

void UIManager::StartPulseStartButton() {
    if (!startBattleButton) return;
    platform::Transform* t = startBattleButton->transform();
    // Ends an earlier pulse on the button and returns it to full size, so that calls from
    // BindButtons and ShowSetupLevelUI do not stack up or start from a squeezed shape.
    Tween::Kill(t);
    t->SetLocalScale({1, 1, 1});
    auto seq = Tween::Sequence();
    // One round lasts 1.9 seconds: a pause of 1.0, then 0.15 stretching to 1.15 in height, 0.3
    // squashing to 0.8, 0.25 back to 1.0 while the width narrows to 0.85, and 0.2 for the width to
    // return. Both scales end at 1, so the next round begins without a jump.
    seq.AppendInterval(1.0f)
        .Append(Tween::ScaleY(t, 1.15f, 0.15f).SetEase(Ease::InSine))
        .Append(Tween::ScaleY(t, 0.8f, 0.3f).SetEase(Ease::InSine))
        .Append(Tween::ScaleY(t, 1.0f, 0.25f).SetEase(Ease::InSine))
        .Join(Tween::ScaleX(t, 0.85f, 0.25f).SetEase(Ease::InSine))
        .Append(Tween::ScaleX(t, 1.0f, 0.2f).SetEase(Ease::InSine));
    // Repeats without end. The sequence is given the button's transform as its target so that
    // Tween::Kill on that transform finds and stops the whole sequence.
    seq.SetLoops(-1).SetTarget(t);
}

// A kill can catch the button in the middle of a stretch, so its scale is set back to 1
// afterwards.
void UIManager::StopPulseStartButton() {
    if (!startBattleButton) return;
    Tween::Kill(startBattleButton->transform());
    startBattleButton->transform()->SetLocalScale({1, 1, 1});
}

}  // namespace Stackfront
