#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/ui/CallbackList.h"

namespace platform {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace platform

namespace Stackfront {

class LosePanelManager;
class MergerSuggest;
class SkillPanel;
class UnitBag;
class UnitManager;
class UnitShop;
class WinPanelManager;

// The main screen. Between battles it is the set-up screen: coin display, level panel, shop
// buttons, start button and the buttons that open the bag, the cards, the skills, the settings and
// the reward track; during a battle those hide and the skill bar shows. It also holds the victory
// and defeat panels, lights the notices on its buttons and offers the shared pop-ups other parts
// ask for (advertisement not available, fade to black, rising warnings). Finds its elements by
// name under its own object and plugs the shop, the bag, the merge hint and the board into each
// other.
class UIManager : public platform::Component {
public:
    static constexpr const char* dungeonPanelPrefabPath = "Prefabs/UIPrefabs/DungeonPanel";
    static constexpr const char* bagPrefabPath = "Prefabs/UIPrefabs/StoreBag/StoreBag";
    static constexpr const char* adsNotAvailablePrefabPath = "Prefabs/UIPrefabs/AdsNotAvailable";
    static constexpr const char* cardPanelPrefabPath = "Prefabs/UIPrefabs/CardPanel";
    static constexpr const char* skillPanelPrefabPath = "Prefabs/UIPrefabs/SkillPanel";
    static constexpr const char* settingPanelPrefabPath = "Prefabs/UIPrefabs/SettingPanel";
    static constexpr float openBagCameraTime = 0.45f;
    static constexpr float warningRiseTime = 1.0f;
    static constexpr float setupSuggestDelay = 3.5f;
    // The coin shine: waits, then sweeps from left to right across the coin display.
    static constexpr float glimmerStartX = -70, glimmerEndX = 70;
    static constexpr float glimmerDelay = 4.0f, glimmerSweepTime = 1.0f;
    static constexpr float fadeInTime = 0.7f, fadeHoldTime = 1.0f, fadeOutTime = 0.5f;

    // Templates, loaded when the main screen starts (nullptr, with an error line, when missing).
    platform::GameObject* dungeonPanelPrefab = nullptr;
    platform::GameObject* storeBagPrefab = nullptr;
    platform::GameObject* adsNotAvailablePrefab = nullptr;

    platform::Ref<platform::Button> startBattleButton, autoMergerButton, bagButton;
    platform::Ref<platform::Button> cardButton, skillPanelButton, settingButton;
    platform::Ref<platform::GameObject> noticeButtonBag;
    platform::Ref<platform::Text> unitInBagSllText;
    platform::Ref<platform::GameObject> levelPanel;
    platform::Ref<platform::Text> coinText;
    platform::Ref<WinPanelManager> winPanelManager;
    platform::Ref<LosePanelManager> losePanelManager;
    platform::Ref<platform::GameObject> skillParent;
    // The buy buttons, their labels and icons and the two shop warnings live on the shop.
    platform::Ref<UnitShop> unitShop;
    platform::Ref<platform::GameObject> mustCharactersOnTheStageImage;
    platform::Ref<platform::GameObject> glimmerCoinImage, coinPanel, mainCoinImage;
    // The open new-character announcement, if any (it sits at the scene root, over everything).
    platform::Ref<platform::GameObject> unlockUnitHolder;
    float lastTimeUnlockNewUnit = -1e9f;
    // Engine seconds within which a second announcement is dropped.
    static constexpr float unlockAnnouncementGuard = 1.0f;

    bool inTutorial = false;
    bool lockMoveCharacter = false;
    // The level-panel and card buttons do nothing (the tutorial points elsewhere).
    bool lockAboveButton = false;

    platform::Ref<platform::GameObject> noticeCardButton, noticeSkillButton;
    // The merge hint (its pending timer and its active flag).
    platform::Ref<MergerSuggest> mergerSuggest;
    // The open bag panel, if any.
    platform::Ref<UnitBag> storeBag;

    // ---- hooks plugged by the parts that use this one; an empty slot is skipped ----
    // Tutorial: hide its hand.
    std::function<void()> disableHandTutorial;
    // Skills: whether any unlocked skill is still unseen (else the skill manager's own answer).
    std::function<bool()> atleastANewSkill;
    // The raid-boss button of the set-up screen.
    std::function<void(bool shown)> setRaidBossButtonActive;

    void Awake() override;
    void Start() override;
    // Finds the screen's parts and binds its buttons, then plugs the neighbours' hooks.
    void InitComponent();

    // ---- coins and notices ----
    void SetCoinText();
    void SetCoinText(std::int32_t number);
    void SetNoticeInBag();
    void SetNoticeInBag(bool status, std::int32_t unitInBagCount);
    void SetNoticeInCardButton(bool active);
    void SetCardButtonNotice();
    void SetNoticeInSkillPanelButton(bool active);
    // Connects a freshly made skill panel to this screen and the battle: the badge of the skill
    // button (off once the last new skill was viewed), the coin text after an upgrade, and on
    // closing the battle's skill buttons and the merge hint. Both ways of opening it use this.
    void PlugSkillPanel(SkillPanel& panel);

    // ---- screens ----
    void ShowSetupLevelUI();
    void HideSetupLevelUI();
    void OnButtonOpenBag();
    void HideUIWhenOpenBag();
    void ShowUIWhenCloseBag();
    void ShowStartButton();

    // ---- buttons ----
    void OnButtonStartBattle();
    void OnButtonAutoMerger();
    void OnButtonOpenDungeonPanel();
    void OnButtonOpenCardPanel();
    void OnButtonOpenSkillPanel();
    void OnButtonOpenSettingPanel();
    platform::Button* GetLevelPanelButton() const;

    // Extra listeners of the start button, known by their owner and the name of the operation, so
    // a callback can take itself off (even while the press that runs it is being delivered).
    // Nothing happens when the scene has no start button.
    void AddFuctionToStartButton(const void* owner, const std::string& operation, std::function<void()> fuction);
    void RemoveFuctionFromPlayButton(const void* owner, const std::string& operation);

    // A panel template the game ships; a missing one (a broken install) is an error line naming
    // its path, and nullptr.
    static platform::GameObject* LoadPanelTemplate(const char* path);

    // ---- shared pop-ups ----
    void ShowAdsNotAvailablePanel();
    void ShowMustCharactersOnTheStageImage();
    // Fades a black sheet over the screen; at full black runs the callback, then fades back.
    void ShowAFadeBlackPanel(std::function<void()> callBackWhenPanelFullBlack);
    void ShowNewCharacterUnlock(const std::string& unitName);

    // ---- the result panels after a battle ----
    void ShowWinPanelAfter(float delayTime);
    void ShowLosePanelAfter(float delayTime);
    platform::Sequence ShowWinPanelAuto(float delayTime);
    platform::Sequence ShowLosePanelAuto(float delayTime);

    // ---- tutorial steps: each runs the step of the same name in hud/TutorialSteps.h ----
    void SetTutorialStatus();
    void MergerCompleteInTutorial();
    void ReplayInTutorial(std::int32_t level);
    void DragHandBetweenTwoDreth();
    void StartInLevel2();
    void BuyMeleeUnitInTutorial();

    // ---- looping decorations ----
    void StartGlimmer();
    void StopGlimmer();
    void StartPulseStartButton();
    void StopPulseStartButton();

private:
    // The tutorial's steps show and hide this screen's buttons and reach the board through it.
    friend class TutorialSteps;

    struct StartCallback {
        const void* owner;
        std::string operation;
        platform::CallbackList<>::ListenerId id;
    };

    void SetShown(const platform::Ref<platform::Button>& button, bool shown);
    void SetLevelPanelInteractable(bool interactable);
    void SetSkillParentShown(bool shown);
    void StartMergerSuggest(float delay);
    void StopMergerSuggest();
    void BindButtons();
    void PlugNeighbours();
    void PlugShop();
    void PlugMergerSuggest();
    void PlugTutorialHand();
    void PlugBoardEvents();
    void PlugBossRaid();
    void PlugSkills();
    // Opens a panel template under the main screen (as its last child with `lastSibling`); a
    // missing template is an error line and opens nothing.
    platform::GameObject* OpenPanel(const char* path, bool lastSibling);


    std::vector<StartCallback> startCallbacks_;
};

}  // namespace Stackfront
