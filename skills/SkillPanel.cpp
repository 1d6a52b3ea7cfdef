/*
 * Fills the skill screen from the saved data and turns taps on it into calls on SkillManager.
 * Start runs InitComponent once: it makes the preview window, finds the eight boxes by name, marks
 * the stored choice and hands each box it found to SetSkillBox, which fills it and binds its
 * buttons. Taps then go to the OnButton methods, which let SkillManager decide and afterwards
 * redraw just the parts that changed. A slot number 0..7 links a box, its mark, its level key and
 * its prices, so the lists here must keep the same order.
 */
#include "skills/SkillPanel.h"

#include "foundation/AudioManager.h"
#include "foundation/SaveManager.h"
#include "foundation/StaticFuction.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "skills/PreviewSkillManager.h"
#include "skills/SkillManager.h"

namespace Stackfront {

STACKFRONT_REGISTER_COMPONENT(SkillPanel, platform::Component) {}

namespace {

using platform::Log;

// Box names under "SkillList", by slot.
constexpr const char* kBoxNames[SkillManager::skillCount] = {"FireStrike", "StoneSkin",   "Windrun",     "LifeSteal",
                                                              "Meteor",     "DragonArmor", "SnowBoulder", "Bash"};

// Null for a null box as well as for a missing child, so the helpers below quietly do nothing when
// the prefab lacks a part.
platform::GameObject* Part(const platform::Transform* box, const char* name) { return box ? StaticFuction::FindChild(box, name) : nullptr; }

void SetText(const platform::Transform* box, const char* name, const std::string& text) {
    if (platform::GameObject* g = Part(box, name))
        if (auto* t = g->GetComponent<platform::Text>()) t->text = text;
}

void Show(const platform::Transform* box, const char* name, bool shown) {
    if (platform::GameObject* g = Part(box, name)) g->SetActive(shown);
}

platform::Button* ButtonOf(const platform::Transform* box, const char* name) {
    platform::GameObject* g = Part(box, name);
    return g ? g->GetComponent<platform::Button>() : nullptr;
}

// Turns a stored level key back into its slot by asking LevelKeyOf for each one; -1 when no slot
// uses the key.
std::int32_t SlotOfKey(const std::string& key) {
    for (std::int32_t slot = 0; slot < SkillManager::skillCount; ++slot)
        if (SkillManager::LevelKeyOf(slot) == key) return slot;
    return -1;
}

}  // namespace

void SkillPanel::Start() { InitComponent(); }

platform::Transform* SkillPanel::Box(std::int32_t slot) const {
    // Same order as kBoxNames and as the list InitComponent fills; a swap in just one of them
    // would show one skill's data in another's box.
    const platform::Ref<platform::Transform>* boxes[SkillManager::skillCount] = {&fireStrikeSkill, &stoneSkinSkill,   &windrunSkill,
                                                                                 &lifeStealSkill,  &meteorSkill,      &dragonArmorSkill,
                                                                                 &snowBoulderSkill, &bashSkill};
    // Null both for a slot outside 0..7 and for a box InitComponent did not find, so callers need
    // a single test.
    return slot >= 0 && slot < SkillManager::skillCount ? boxes[slot]->get() : nullptr;
}

void SkillPanel::InitComponent() {
    // A second pass would make another preview window and add every listener again, so that one
    // tap on an upgrade button would try to buy twice.
    if (initialised_) return;
    initialised_ = true;
    const platform::Transform* root = transform();
    // The preview window lives at the scene root, drawn over everything, until the panel goes.
    if (platform::GameObject* prefab = platform::Resources::LoadTemplate(previewPrefabPath)) {
        if (platform::GameObject* preview = platform::Instantiate(prefab)) {
            preview->transform()->SetAsLastSibling();
            previewSkillScript = preview->GetComponent<PreviewSkillManager>();
            // Without its script the window could not be reached through previewSkillScript, which
            // is the handle used to remove it later, so it is destroyed at once.
            if (!previewSkillScript) {
                Log::Error(std::string("SkillPanel: ") + previewPrefabPath + " has no PreviewSkillManager");
                platform::Destroy(preview);
            }
        }
    }
    // Both sprites have to be loaded before the last loop of this method, where SetSkillBox puts
    // one of them on each unlocked box's button.
    upgradeButtonSprite = platform::Resources::Load<platform::Sprite>(upgradeButtonSpritePath);
    maxLevelButtonSprite = platform::Resources::Load<platform::Sprite>(maxLevelButtonSpritePath);

    // The handlers hold a Ref instead of a bare this and test it on each tap, so a tap that
    // arrives after the panel is gone does nothing.
    platform::Ref<SkillPanel> self(this);
    if (platform::Button* close = ButtonOf(root, "CloseButton")) close->onClick.AddListener([self] {
        if (self) self->OnButtonClose();
    });
    else Log::Error("SkillPanel: no \"CloseButton\"");
    if (platform::GameObject* g = Part(root, "CoinText")) coinText = g->GetComponent<platform::Text>();
    if (coinText) coinText->text = StaticFuction::ChangerNumberToText(SaveManager::GetCoin());

    platform::GameObject* list = Part(root, "SkillList");
    if (!list) Log::Error("SkillPanel: no \"SkillList\"");
    platform::Ref<platform::Transform>* boxes[SkillManager::skillCount] = {&fireStrikeSkill, &stoneSkinSkill,   &windrunSkill,
                                                                           &lifeStealSkill,  &meteorSkill,      &dragonArmorSkill,
                                                                           &snowBoulderSkill, &bashSkill};
    for (std::int32_t slot = 0; slot < SkillManager::skillCount; ++slot) {
        platform::GameObject* box = list ? StaticFuction::FindChildLevel0(list->transform(), kBoxNames[slot]) : nullptr;
        // A missing box costs only its own skill: its Ref stays empty, and the loop below skips
        // it.
        if (!box) {
            Log::Error(std::string("SkillPanel: no skill box \"") + kBoxNames[slot] + "\"");
            continue;
        }
        *boxes[slot] = box->transform();
        selectSkillMark[static_cast<std::size_t>(slot)] = Part(box->transform(), "SelectSkillMask");
        ShowMark(slot, false);
    }

    // The pair is (older, newer), with -1 for an empty place; ShowMark ignores -1, so no test is
    // needed here.
    const auto selection = SaveManager::GetSkillSelect();
    startSkillIndex = selection[0];
    LastSkillIndex = selection[1];
    ShowMark(startSkillIndex, true);
    ShowMark(LastSkillIndex, true);

    SkillManager* skills = Directory().skillManager.get();
    if (!skills) Log::Error("SkillPanel: the scene has no SkillManager; every skill shows as locked");
    for (std::int32_t slot = 0; slot < SkillManager::skillCount; ++slot) {
        if (!Box(slot)) continue;
        static const std::array<std::int32_t, 5> noPrices{};
        SetSkillBox(Box(slot), SkillManager::LevelKeyOf(slot), skills ? skills->UnlockLevelOf(slot) : -1,
                    skills ? skills->UpgradePricesOf(slot) : noPrices, skills ? slot : -1);
    }
}

void SkillPanel::ShowMark(std::int32_t slot, bool shown) {
    if (slot < 0 || slot >= SkillManager::skillCount) return;
    if (platform::GameObject* mark = selectSkillMark[static_cast<std::size_t>(slot)].get()) mark->SetActive(shown);
}

void SkillPanel::SetSkillBox(platform::Transform* boxParent, const std::string& levelKey, std::int32_t levelUnlockSkill,
                             const std::array<std::int32_t, 5>& skillPrice, std::int32_t skillIndex) {
    // The level decides the whole layout: 0 is locked, 1 to 4 show a price, 5 shows the maximum
    // sprite.
    const std::int32_t level = SaveManager::GetSkillLevel(levelKey);
    Show(boxParent, "NoticeImage", false);
    if (level <= 0 || skillIndex < 0) {
        // The price label doubles as the unlock label: with the default numbers a locked stone
        // skin reads "Lv 31".
        SetText(boxParent, "UpdatePriceText", "Lv " + std::to_string(levelUnlockSkill));
        Show(boxParent, "SkillLevelText", false);
        Show(boxParent, "UpdateButton", false);
        Show(boxParent, "UnlockText", true);
        // Nothing on a locked box answers a tap, so its buttons are not shown either.
        Show(boxParent, "SelectSkillButton", false);
        Show(boxParent, "PreviewSkillButton", false);
        return;
    }
    Show(boxParent, "UnlockText", false);
    Show(boxParent, "SelectSkillButton", true);
    Show(boxParent, "PreviewSkillButton", true);
    Show(boxParent, "SkillLevelText", true);
    Show(boxParent, "UpdateButton", true);
    if (SaveManager::IsNewSkill(levelKey)) {
        ++newSkillCount;
        Show(boxParent, "NoticeImage", true);
    }
    // Listeners are added, not replaced, so this method should run once per box; that is why an
    // upgrade refreshes the labels itself instead of calling it again.
    platform::Ref<SkillPanel> self(this);
    platform::Ref<platform::Transform> box(boxParent);
    if (platform::Button* b = ButtonOf(boxParent, "SelectSkillButton")) b->onClick.AddListener([self, skillIndex] {
        if (self) self->OnButtonSelectSkill(skillIndex);
    });
    if (platform::Button* b = ButtonOf(boxParent, "PreviewSkillButton")) b->onClick.AddListener([self, box, skillIndex] {
        if (self && box) self->OnButtonPreviewSkill(box.get(), skillIndex);
    });
    // The price table is captured by value and serves only the label; the charge itself is made by
    // TryUpgradeSkill from the manager's own table.
    if (platform::Button* b = ButtonOf(boxParent, "UpdateButton")) b->onClick.AddListener([self, box, levelKey, skillPrice] {
        if (self && box) self->OnButtonUpdateSkill(box.get(), levelKey, skillPrice);
    });
    SetText(boxParent, "SkillLevelText", "Lv" + std::to_string(level));
    auto* image = Part(boxParent, "UpdateButton") ? Part(boxParent, "UpdateButton")->GetComponent<platform::Image>() : nullptr;
    // Entry L prices the step from L to L + 1, so level 5 has no entry and must not reach the
    // lookup below.
    if (level > skillLevelMax - 1) {
        Show(boxParent, "UpdatePriceText", false);
        if (image) image->sprite = maxLevelButtonSprite;
    } else {
        Show(boxParent, "UpdatePriceText", true);
        // For example, slot 0 at level 1 shows entry 1, which is 20000 by default.
        SetText(boxParent, "UpdatePriceText", StaticFuction::ChangerNumberToText(skillPrice[static_cast<std::size_t>(level)]));
        if (image) image->sprite = upgradeButtonSprite;
    }
}

void SkillPanel::OnButtonUpdateSkill(platform::Transform* boxParent, const std::string& levelKey, const std::array<std::int32_t, 5>& skillPrice) {
    const std::int32_t slot = SlotOfKey(levelKey);
    if (!Directory().skillManager || slot < 0 || !Directory().skillManager->TryUpgradeSkill(slot)) return;  // refused: only the click
    // Read again because TryUpgradeSkill has just raised the stored level. Slot 0 going from 1 to
    // 2 now shows "Lv2" and entry 2, 60000.
    const std::int32_t level = SaveManager::GetSkillLevel(levelKey);
    if (coinText) coinText->text = StaticFuction::ChangerNumberToText(SaveManager::GetCoin());
    if (setCoinText) setCoinText();
    SetText(boxParent, "SkillLevelText", "Lv" + std::to_string(level));
    auto* image = Part(boxParent, "UpdateButton") ? Part(boxParent, "UpdateButton")->GetComponent<platform::Image>() : nullptr;
    if (level >= skillLevelMax) {
        if (image) image->sprite = maxLevelButtonSprite;
        Show(boxParent, "UpdatePriceText", false);
    } else {
        SetText(boxParent, "UpdatePriceText", StaticFuction::ChangerNumberToText(skillPrice[static_cast<std::size_t>(level)]));
    }
}

void SkillPanel::OnButtonSelectSkill(std::int32_t index) {
    // Keeps the two choices different: tapping either chosen skill again changes nothing, not even
    // their order.
    if (index == startSkillIndex || index == LastSkillIndex) return;
    const bool bothSet = startSkillIndex >= 0 && LastSkillIndex >= 0;
    // Remembered before startSkillIndex is overwritten, since this is the mark to take away. From
    // (0, 3), choosing 5 gives (3, 5): mark 0 goes, mark 3 stays and mark 5 appears.
    const std::int32_t dropped = startSkillIndex;
    const auto next = SkillManager::ChooseSkill({startSkillIndex, LastSkillIndex}, index);
    if (next[1] != index) return;  // not a slot
    if (bothSet) ShowMark(dropped, false);
    startSkillIndex = next[0];
    LastSkillIndex = next[1];
    ShowMark(index, true);
}

void SkillPanel::OnButtonPreviewSkill(platform::Transform* boxParent, std::int32_t slot) {
    Show(boxParent, "NoticeImage", false);
    SaveManager::SetSkillToOld(SkillManager::LevelKeyOf(slot));
    --newSkillCount;
    if (newSkillCount <= 0 && setNoticeInSkillPanelButton) setNoticeInSkillPanelButton(false);
    if (showSkillPreview) showSkillPreview(slot);
    else if (previewSkillScript) previewSkillScript->ShowSkill(slot);
}

void SkillPanel::OnButtonClose() {
    Directory().audio().PlayClick();
    // The hooks are members of this panel, so they are called before it is destroyed. The choice
    // needs no saving here, as ChooseSkill stored it at the tap.
    if (activeSkillButtonsSelecting) activeSkillButtonsSelecting();
    if (activeAutoMergerSuggest) activeAutoMergerSuggest();
    if (previewSkillScript) platform::Destroy(previewSkillScript->gameObject());
    platform::Destroy(gameObject());
}

// However the panel goes (closed, or its parent removed), its preview at the scene root goes too.
void SkillPanel::OnDestroy() {
    if (previewSkillScript) platform::Destroy(previewSkillScript->gameObject());
}

// Leads the player through one choice: closing and vertical scrolling are blocked until the first
// select button is tapped, which frees the close button and points the hand at it. These listeners
// come on top of those from InitComponent, so the taps still choose and close as usual. Each call
// adds them again, so call it once per panel.
void SkillPanel::SetTutorial() {
    const platform::Transform* root = transform();
    platform::Button* close = ButtonOf(root, "CloseButton");
    if (close) close->interactable = false;
    if (platform::GameObject* content = Part(root, "Content"))
        if (auto* scroll = content->GetComponent<platform::ScrollRect>()) scroll->vertical = false;
    platform::Ref<SkillPanel> self(this);
    if (close) close->onClick.AddListener([self] {
        if (self && self->setHandToStartButton) self->setHandToStartButton();
    });
    // The first select button of the panel is the first skill's.
    if (platform::Button* first = ButtonOf(root, "SelectSkillButton")) {
        // Held as a Ref because the tap comes later; if the close button was missing or has gone,
        // the handler returns.
        platform::Ref<platform::Button> closeRef(close);
        first->onClick.AddListener([self, closeRef] {
            if (!self || !closeRef) return;
            closeRef->interactable = true;
            const platform::Vector3 p = closeRef->transform()->position();
            if (self->activeHandTutorials) self->activeHandTutorials(p.x, p.y);
        });
    }
}

// Gives the zero vector when the panel has no "Skill1Pos", so a caller cannot tell that case from
// a real position at the origin.
platform::Vector3 SkillPanel::GetFireStrikePosition() const {
    platform::GameObject* pos = Part(transform(), "Skill1Pos");
    return pos ? pos->transform()->position() : platform::Vector3{};
}

}  // namespace Stackfront
