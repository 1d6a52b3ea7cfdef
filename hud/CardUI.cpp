/*
 * Builds the card collection with its melee and archer tabs and keeps the marks on new cards in
 * step with the save. Awake claims the single slot in the directory, and Start then finds the
 * parts, binds the buttons, fills both lines and sizes the grids after a delay. Opening a card
 * shows its preview and clears its mark. The two counters of new cards decide when a tab's notice
 * goes out and, on closing, whether the main screen's card button keeps its own.
 */
#include "hud/CardUI.h"

#include <cmath>
#include <string>

#include "board/MergerSuggest.h"
#include "foundation/AudioManager.h"
#include "foundation/DataHandWrite.h"
#include "foundation/SaveManager.h"
#include "foundation/StaticFuction.h"
#include "foundation/UnitCatalogue.h"
#include "hud/UIManager.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace Stackfront {

STACKFRONT_REGISTER_COMPONENT(CardUI, platform::Component) {
    type.Field("cardNotCollectColor", &CardUI::cardNotCollectColor).Field("changerTagCountdown", &CardUI::changerTagCountdown);
}

// Fills a freshly created preview with the chosen unit. It is tested before the call, so while it
// is unset the preview stays as its template made it.
std::function<void(platform::GameObject*, std::int32_t, const std::string&, bool)> CardUI::showCharacter;

namespace {

using platform::Log;
using platform::tween::Ease;
using platform::tween::Tween;

// The quiet lookup, for parts a template may lack; PartOrLog is for those the panel is expected to
// have.
platform::GameObject* Part(const platform::Transform* root, const char* name) { return root ? StaticFuction::FindChild(root, name) : nullptr; }

platform::GameObject* PartOrLog(const platform::Transform* root, const char* name) {
    platform::GameObject* g = Part(root, name);
    if (!g) Log::Error(std::string("CardUI: the card panel has no \"") + name + "\"");
    return g;
}

// Logs one line per failure: a missing object is reported by PartOrLog, an object without the
// component here.
template <class T>
T* PartComponent(const platform::Transform* root, const char* name) {
    platform::GameObject* g = PartOrLog(root, name);
    T* c = g ? g->GetComponent<T>() : nullptr;
    if (g && !c) Log::Error(std::string("CardUI: \"") + name + "\" lacks the expected component");
    return c;
}

void Show(const platform::Transform* card, const char* name, bool shown) {
    if (platform::GameObject* g = Part(card, name)) g->SetActive(shown);
}

void SetText(const platform::Transform* card, const char* name, const std::string& text) {
    if (platform::GameObject* g = Part(card, name))
        if (auto* t = g->GetComponent<platform::Text>()) t->text = text;
}

void PlayConfirm() {
    Directory().audio().PlayConfirm();
}

// Fades a graphic's alpha; the tween belongs to the graphic's component, so it dies with it.
Tween FadeGraphic(platform::Graphic* g, float alpha, float duration) {
    // Both callbacks test the ref, so a step that comes after the graphic is gone reads 0 and
    // writes nothing.
    platform::Ref<platform::Graphic> ref(g);
    return Tween::Fade(
        g, [ref] { return ref ? ref->color.a : 0.0f; },
        [ref](float a) {
            if (ref) ref->color.a = a;
        },
        alpha, duration);
}

}  // namespace

void CardUI::Awake() {
    if (!SceneDirectory::Claim(Directory().cardUI, this)) {
        // One collection at a time: a second one goes away at once.
        duplicate_ = true;
        platform::Destroy(gameObject());
        return;
    }
}

void CardUI::Start() {
    // A refused second panel must not build cards or bind buttons if Start still reaches it before
    // it is removed.
    if (!duplicate_) InitComponent();
}

void CardUI::OnDestroy() {
    SceneDirectory::Release(Directory().cardUI, this);
}

// The main screen this panel sits under comes first, the registered one second; the result can be
// null, which CloseCardUI handles.
UIManager* CardUI::Hud() const {
    if (UIManager* hud = gameObject()->GetComponentInParent<UIManager>()) return hud;
    return Directory().uiManager.get();
}

void CardUI::InitComponent() {
    // A second run would add every card and every listener again.
    if (initialised_) return;
    initialised_ = true;
    const platform::Transform* root = transform();
    // The unit preview; without its template (an error line from the store) a card only updates
    // its marks.
    previewPrefab = platform::Resources::LoadTemplate(previewPrefabPath);

    // A panel may come without a ScrollRect; switching tabs then skips the scroll reset.
    if (platform::GameObject* g = PartOrLog(root, "MeleePanel")) {
        meleePanel = g->transform();
        meleeScrollRect = g->GetComponent<platform::ScrollRect>();
    }
    if (platform::GameObject* g = PartOrLog(root, "AcherPanel")) {
        acherPanel = g->transform();
        acherScrollRect = g->GetComponent<platform::ScrollRect>();
    }

    platform::Ref<CardUI> self(this);
    if (auto* close = PartComponent<platform::Button>(root, "CloseButton")) close->onClick.AddListener([self] {
        if (!self) return;
        Directory().audio().PlayClick();
        self->CloseCardUI();
    });
    if (auto* melee = PartComponent<platform::Button>(root, "MeleeButton")) melee->onClick.AddListener([self] {
        if (self) self->OnButtonMeleeTag();
    });
    if (auto* acher = PartComponent<platform::Button>(root, "AcherButton")) acher->onClick.AddListener([self] {
        if (self) self->OnButtonAcherTag();
    });

    meleeTagText = PartComponent<platform::Text>(root, "MeleeButtonText");
    acherTagText = PartComponent<platform::Text>(root, "AcherButtonText");
    meleeTagNotice = PartComponent<platform::Image>(root, "MeleeNoticeImage");
    acherTagNotice = PartComponent<platform::Image>(root, "AcherNoticeImage");
    // Both notices must be found and hidden before InitCard, because BuildLine turns one on as
    // soon as its line has a new card.
    if (meleeTagNotice) meleeTagNotice->gameObject()->SetActive(false);
    if (acherTagNotice) acherTagNotice->gameObject()->SetActive(false);

    InitCard();
    // The row count comes from the number of children, so the cards have to be in place before the
    // sizing runs.
    StartSequence(SetGridSizeAfterDelay());
}

void CardUI::InitCard() {
    BuildLine(true);
    BuildLine(false);
}

void CardUI::BuildLine(bool isMelee) {
    const char* templatePath = isMelee ? meleeCardPrefabPath : acherCardPrefabPath;
    platform::GameObject* prefab = platform::Resources::LoadTemplate(templatePath);
    platform::GameObject* parent = PartOrLog(transform(), isMelee ? "MeleeAvatarParent" : "AcherAvatarParent");
    // Giving up here affects this line only; the other one is still built.
    if (!prefab || !parent) {
        Log::Error(std::string("CardUI: no cards for the ") + (isMelee ? "melee" : "archer") + " line");
        return;
    }
    platform::Ref<CardUI> self(this);
    // One index picks the unit in the catalogue, the DataHandWrite tables, the save and the card
    // arrays, so all of them must keep the same order and cover the whole card count.
    for (std::int32_t index = 0; index < (isMelee ? meleeCardCount : acherCardCount); ++index) {
        const auto i = static_cast<std::size_t>(index);
        platform::GameObject* card = platform::Instantiate(prefab, parent->transform());
        if (!card) continue;
        (isMelee ? meleeCards : acherCards)[i] = card;
        const platform::Transform* t = card->transform();
        auto* avatar = Part(t, "Avatar") ? Part(t, "Avatar")->GetComponent<platform::Image>() : nullptr;
        if (avatar) avatar->sprite = platform::Resources::Load<platform::Sprite>(FindUnit(isMelee ? UnitLine::Melee : UnitLine::Acher, index)->cardSprite);
        SetText(t, "NameText", std::string(isMelee ? DataHandWrite::MeleeName[i] : DataHandWrite::AcherName[i]));
        SetText(t, "DameText", std::to_string(isMelee ? DataHandWrite::MeleeDame[i] : DataHandWrite::AcherDame[i]));
        SetText(t, "HealText", std::to_string(isMelee ? DataHandWrite::MeleeHeal[i] : DataHandWrite::AcherHeal[i]));

        const bool unlocked = isMelee ? SaveManager::IsMeleeUnitUnlock(index) : SaveManager::IsAcherUnitUnlock(index);
        // A locked card still shows its name and numbers, but is tinted and gets the question
        // mark. Leaving the loop step here also means that it has no click listener, keeps its
        // template's name and is never counted as new.
        if (!unlocked) {
            if (avatar) avatar->color = cardNotCollectColor;
            Show(t, "QuestMark", true);
            Show(t, "NoticeImage", false);
            continue;
        }
        Show(t, "QuestMark", false);
        // The spawn code is the key under which the save keeps the new mark; the click handler
        // needs the same one to clear it.
        const std::string spawnCode =
            isMelee ? StaticFuction::GetMeleeSpawnCodeFollowIndex(index) : StaticFuction::GetAcherSpawnCodeFollowIndex(index);
        // Named after its type, so it can be found in the scene tree.
        card->name = "Card" + spawnCode;
        const bool isNew = SaveManager::IsNewCard(spawnCode);
        (isMelee ? meleeCardNew : acherCardNew)[i] = isNew;
        Show(t, "NoticeImage", isNew);
        // Each counter must equal the number of set marks in its line. Three new melee cards give
        // a count of 3 and one lit tab notice.
        if (isNew) {
            const platform::Ref<platform::Image>& tabNotice = isMelee ? meleeTagNotice : acherTagNotice;
            if (tabNotice) tabNotice->gameObject()->SetActive(true);
            ++(isMelee ? newMeleeCount : newAcherCount);
        }
        platform::GameObject* open = Part(t, "OpenCardButton");
        auto* button = open ? open->GetComponent<platform::Button>() : nullptr;
        if (!button) {
            Log::Error("CardUI: the card of " + spawnCode + " has no \"OpenCardButton\"");
            continue;
        }
        // The index and the code are captured by value, since the click comes long after this loop
        // has ended.
        button->onClick.AddListener([self, index, spawnCode, isMelee] {
            if (self) self->OnButtonOpenCard(index, spawnCode, isMelee);
        });
    }
}

// Shows the preview first and then settles the new mark, so a card seen before, or a missing
// preview template, still gets its share of the work. The missing template is logged once per
// panel, not on every click.
void CardUI::OnButtonOpenCard(std::int32_t index, const std::string& spawnCode, bool isMelee) {
    PlayConfirm();
    if (previewPrefab) {
        platform::GameObject* preview = platform::Instantiate(previewPrefab);
        if (preview && showCharacter) showCharacter(preview, index, spawnCode, isMelee);
    } else if (!previewMissingLogged_) {
        previewMissingLogged_ = true;
        Log::Error(std::string("CardUI: no unit preview at ") + previewPrefabPath);
    }
    auto& marks = isMelee ? meleeCardNew : acherCardNew;
    // Only a card still marked new goes on, which keeps the counter right on repeated clicks. With
    // two new cards, opening one leaves 1, opening it again still leaves 1, and opening the other
    // gives 0 and hides the tab's notice.
    if (index < 0 || index >= static_cast<std::int32_t>(marks.size()) || !marks[static_cast<std::size_t>(index)]) return;
    marks[static_cast<std::size_t>(index)] = false;
    // Saved at the click, so the mark stays cleared however the panel goes away.
    SaveManager::SetCardToOld(spawnCode);
    if (platform::GameObject* card = (isMelee ? meleeCards : acherCards)[static_cast<std::size_t>(index)].get())
        Show(card->transform(), "NoticeImage", false);
    std::int32_t& count = isMelee ? newMeleeCount : newAcherCount;
    --count;
    const platform::Ref<platform::Image>& tabNotice = isMelee ? meleeTagNotice : acherTagNotice;
    if (count == 0 && tabNotice) tabNotice->gameObject()->SetActive(false);
}

void CardUI::OnButtonMeleeTag() { ChangerTag(true); }

void CardUI::OnButtonAcherTag() { ChangerTag(false); }

void CardUI::ChangerTag(bool toMelee) {
    // Clicks during a running switch are dropped without a sound, so that opposite tweens do not
    // pull at the same texts.
    if (!canChangerTag) return;
    Directory().audio().PlayClick();
    canChangerTag = false;
    platform::Transform* chosen = (toMelee ? meleePanel : acherPanel).get();
    platform::Transform* other = (toMelee ? acherPanel : meleePanel).get();
    if (chosen) chosen->gameObject()->SetActive(true);
    if (other) other->gameObject()->SetActive(false);
    // The list returns to this position on every switch instead of staying where the player left
    // it.
    if (platform::ScrollRect* scroll = (toMelee ? meleeScrollRect : acherScrollRect).get()) scroll->SetVerticalNormalizedPosition(1);

    platform::Text* chosenText = (toMelee ? meleeTagText : acherTagText).get();
    platform::Text* otherText = (toMelee ? acherTagText : meleeTagText).get();
    platform::Image* chosenNotice = (toMelee ? meleeTagNotice : acherTagNotice).get();
    platform::Image* otherNotice = (toMelee ? acherTagNotice : meleeTagNotice).get();
    const float d = changerTagCountdown;
    if (otherText) {
        Tween::Scale(otherText->transform(), tabOffScale, d).SetEase(Ease::InSine);
        platform::Ref<CardUI> self(this);
        // This fade alone reopens the gate. The other tweens of the switch use the same duration,
        // so they are due to finish at the same time.
        FadeGraphic(otherText, tabOffAlpha, d).OnComplete([self] {
            if (self) self->canChangerTag = true;
        });
    } else {
        canChangerTag = true;  // nothing to animate, so nothing to wait for
    }
    // A hidden notice needs no fade, since nothing in this class shows it again once the cards are
    // built.
    if (otherNotice && otherNotice->gameObject()->activeSelf()) FadeGraphic(otherNotice, tabOffAlpha, d);
    if (chosenText) {
        Tween::Scale(chosenText->transform(), 1.0f, d).SetEase(Ease::InSine);
        FadeGraphic(chosenText, 1.0f, d);
    }
    if (chosenNotice && chosenNotice->gameObject()->activeSelf()) FadeGraphic(chosenNotice, 1.0f, d);
}

// N columns need N cells but only N - 1 gaps, so one extra gap is added to the width before
// dividing by cell plus gap. With width 1000, cells of 200, spacing 20 and padding 10 on each
// side, that is 1000 / 220, rounded down to 4 columns.
std::int32_t CardUI::GridColumns(float width, float cellWidth, float spacingX, float paddingLeft, float paddingRight) {
    const float step = spacingX + cellWidth;
    // Guards the division against cells without a size.
    if (step <= 0) return 1;
    const auto columns = static_cast<std::int32_t>(std::floor((spacingX + width - paddingLeft - paddingRight) / step));
    // A width too small for even one cell still gives one column, so GridRows can divide by the
    // result.
    return columns < 1 ? 1 : columns;
}

// Integer division rounded up: 9 cards in 4 columns give 12 / 4 = 3 rows, while 8 cards give 11 /
// 4 = 2. No cards give 0 rows, and the grid is then only its bottom margin high.
std::int32_t CardUI::GridRows(std::int32_t cards, std::int32_t columns) {
    if (columns < 1 || cards <= 0) return 0;
    return (cards + columns - 1) / columns;
}

platform::Sequence CardUI::SetGridSizeAfterDelay() {
    // The sequence is suspended here, so the widths are read after the delay and not while the
    // panel is still being set up.
    co_await platform::Wait(gridSizingDelay);
    SetGridSize(Part(transform(), "MeleeAvatarParent"));
    SetGridSize(Part(transform(), "AcherAvatarParent"));
}

void CardUI::SetGridSize(platform::GameObject* avatarParent) {
    if (!avatarParent) return;
    auto* grid = avatarParent->GetComponent<platform::GridLayoutGroup>();
    // The size can only be set on a RectTransform; the cast gives null for a plain Transform,
    // which is logged below.
    auto* rect = dynamic_cast<platform::RectTransform*>(avatarParent->transform());
    if (!grid || !rect) {
        Log::Error("CardUI: \"" + avatarParent->name + "\" is not a grid of cards");
        return;
    }
    const float width = rect->GetRect().width;
    const std::int32_t columns = GridColumns(width, grid->cellSize.x, grid->spacing.x, grid->padding.left, grid->padding.right);
    // Every child counts as a card, so any other object placed under this parent would add to the
    // height.
    const auto cards = static_cast<std::int32_t>(avatarParent->transform()->childCount());
    const std::int32_t rows = GridRows(cards, columns);
    // Each row is counted with a gap below it, the last one included. Three rows of height 300
    // with spacing 20 give 960, plus the bottom margin.
    rect->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Vertical,
                                    static_cast<float>(rows) * (grid->cellSize.y + grid->spacing.y) + gridBottomMargin);
}

// The main screen is brought up to date before the panel goes, because the counters are lost with
// it. The card button keeps its notice while either line has an unopened new card, and merge
// suggestions are switched on if the screen has them. Without a main screen the panel still
// closes.
void CardUI::CloseCardUI() {
    if (UIManager* hud = Hud()) {
        hud->SetNoticeInCardButton(newMeleeCount != 0 || newAcherCount != 0);
        if (hud->mergerSuggest) hud->mergerSuggest->ActiveAutoMergerSuggest();
    } else {
        Log::Error("CardUI: closed without a main screen to update");
    }
    platform::Destroy(gameObject());
}

}  // namespace Stackfront
