// The card collection in the real play scene, opened from the main screen's card button: card
// looks by the stored unlock flags, the new marks on cards, tabs and the card button as cards are
// opened, the unit preview hand-off, the tab switch and its lock, the grid height, one collection
// at a time, and closing.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board/MergerSuggest.h"
#include "foundation/DataHandWrite.h"
#include "foundation/SaveManager.h"
#include "foundation/StaticFuction.h"
#include "hud/CardUI.h"
#include "platform/RectTransform.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "services/SceneDirectory.h"
#include "tests/hud/HudTestSupport.h"

namespace {

using Stackfront::CardUI;
using Stackfront::SaveManager;
using Stackfront::StaticFuction;

platform::GameObject* PartOf(platform::GameObject* card, const char* name) {
    return card ? StaticFuction::FindChild(card->transform(), name) : nullptr;
}

bool PartShown(platform::GameObject* card, const char* name) {
    platform::GameObject* g = PartOf(card, name);
    return g && g->activeSelf();
}

std::string TextOf(platform::GameObject* card, const char* name) {
    platform::GameObject* g = PartOf(card, name);
    auto* t = g ? g->GetComponent<platform::Text>() : nullptr;
    return t ? t->text : "<none>";
}

platform::GameObject* Card(CardUI* ui, bool melee, int index) {
    return (melee ? ui->meleeCards : ui->acherCards)[static_cast<std::size_t>(index)].get();
}

bool TapCard(CardUI* ui, bool melee, int index) {
    platform::GameObject* open = PartOf(Card(ui, melee, index), "OpenCardButton");
    auto* b = open ? open->GetComponent<platform::Button>() : nullptr;
    return b && b->Click();
}

class CardUITest : public hudtest::HudTest {
protected:
    void TearDown() override {
        CardUI::showCharacter = nullptr;
        hudtest::HudTest::TearDown();
    }

    // Opens the collection through the main screen's button and lets it build its cards.
    CardUI* Open() {
        EXPECT_TRUE(hud->cardButton->Click());
        Wait(0.02f);
        CardUI* ui = Stackfront::Directory().cardUI.get();
        EXPECT_NE(ui, nullptr);
        return ui;
    }

    platform::Button* PanelButton(CardUI* ui, const char* name) {
        platform::GameObject* g = StaticFuction::FindChild(ui->transform(), name);
        return g ? g->GetComponent<platform::Button>() : nullptr;
    }
};

// What each card looks like for the stored flags: locked types tinted with a question mark and no
// new mark (even when a new flag is stored for them), unlocked ones plain, new ones marked, and
// every card carrying its type's name, damage and health.
TEST_F(CardUITest, CardsFollowTheUnlockAndNewFlags) {
    struct Case {
        const char* what;
        std::vector<std::string> prefs;
        unsigned meleeUnlocked, acherUnlocked;  // bit i: line index i
        unsigned meleeNew, acherNew;
    };
    const Case cases[] = {
        {"only the first of each line", {}, 0x001, 0x001, 0, 0},
        {"Rapter unlocked and new", {"meleeUnitUnlock1 int 1", "NewCardRapter int 1"}, 0x003, 0x001, 0x002, 0},
        {"the whole army line, two of it new",
         {"acherUnitUnlock1 int 1", "acherUnitUnlock2 int 1", "acherUnitUnlock3 int 1", "acherUnitUnlock4 int 1", "acherUnitUnlock5 int 1",
          "acherUnitUnlock6 int 1", "acherUnitUnlock7 int 1", "acherUnitUnlock8 int 1", "acherUnitUnlock9 int 1", "NewCardTank int 1",
          "NewCardMechanicalDino int 1"},
         0x001, 0x3FF, 0, 0x240},
        {"a new flag on a locked type", {"NewCardBasilisk int 1"}, 0x001, 0x001, 0, 0},
        {"an unlock stored as 0 still counts", {"meleeUnitUnlock9 int 0"}, 0x201, 0x001, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot(5, 0, c.prefs);
        CardUI* ui = Open();
        ASSERT_NE(ui, nullptr);
        for (const bool melee : {true, false}) {
            const unsigned unlocked = melee ? c.meleeUnlocked : c.acherUnlocked;
            const unsigned marked = melee ? c.meleeNew : c.acherNew;
            int newCount = 0;
            for (int i = 0; i < 10; ++i) {
                SCOPED_TRACE(std::string(melee ? "melee " : "archer ") + std::to_string(i));
                platform::GameObject* card = Card(ui, melee, i);
                ASSERT_NE(card, nullptr);
                const bool isUnlocked = (unlocked >> i) & 1u;
                const bool isNew = (marked >> i) & 1u;
                newCount += isNew ? 1 : 0;
                EXPECT_EQ(PartShown(card, "QuestMark"), !isUnlocked);
                EXPECT_EQ(PartShown(card, "NoticeImage"), isNew);
                auto* avatar = PartOf(card, "Avatar")->GetComponent<platform::Image>();
                ASSERT_NE(avatar, nullptr);
                EXPECT_NE(avatar->sprite, nullptr);
                EXPECT_EQ(avatar->color == ui->cardNotCollectColor, !isUnlocked);
                const auto idx = static_cast<std::size_t>(i);
                EXPECT_EQ(TextOf(card, "NameText"), std::string(melee ? Stackfront::DataHandWrite::MeleeName[idx] : Stackfront::DataHandWrite::AcherName[idx]));
                EXPECT_EQ(TextOf(card, "DameText"), std::to_string(melee ? Stackfront::DataHandWrite::MeleeDame[idx] : Stackfront::DataHandWrite::AcherDame[idx]));
                EXPECT_EQ(TextOf(card, "HealText"), std::to_string(melee ? Stackfront::DataHandWrite::MeleeHeal[idx] : Stackfront::DataHandWrite::AcherHeal[idx]));
            }
            EXPECT_EQ(melee ? ui->newMeleeCount : ui->newAcherCount, newCount);
            const auto& tabNotice = melee ? ui->meleeTagNotice : ui->acherTagNotice;
            ASSERT_TRUE(tabNotice);
            EXPECT_EQ(tabNotice->gameObject()->activeSelf(), newCount > 0);
        }
        EXPECT_TRUE(hudtest::Errors().empty());
    }
    // The last big numbers are written whole, not shortened.
    EXPECT_EQ(TextOf(Card(Stackfront::Directory().cardUI.get(), true, 9), "HealText"), "52956");
}

// Opening cards clears their marks once each; closing sets the card button's notice from what is
// still new in either tab.
TEST_F(CardUITest, OpeningNewCardsClearsTheirMarksOnce) {
    struct CardTap {
        bool melee;
        int index;
    };
    struct Case {
        const char* what;
        std::vector<std::string> prefs;
        std::vector<CardTap> opens;
        int meleeLeft, acherLeft;
        std::set<std::string> stillNew;
        bool hudNoticeAfterClose;
    };
    const std::vector<std::string> rapter = {"meleeUnitUnlock1 int 1", "NewCardRapter int 1"};
    const std::vector<std::string> rapterBasilisk = {"meleeUnitUnlock1 int 1", "NewCardRapter int 1", "meleeUnitUnlock2 int 1",
                                                     "NewCardBasilisk int 1"};
    const std::vector<std::string> rapterTank = {"meleeUnitUnlock1 int 1", "NewCardRapter int 1", "acherUnitUnlock6 int 1", "NewCardTank int 1"};
    const Case cases[] = {
        {"the only new card opened twice", rapter, {{true, 1}, {true, 1}}, 0, 0, {}, false},
        {"one of two new cards opened twice", rapterBasilisk, {{true, 1}, {true, 1}}, 1, 0, {"Basilisk"}, true},
        {"both new cards opened", rapterBasilisk, {{true, 1}, {true, 2}}, 0, 0, {}, false},
        {"a card that was not new", rapter, {{true, 0}}, 1, 0, {"Rapter"}, true},
        {"the army tab keeps its new card", rapterTank, {{true, 1}}, 0, 1, {"Tank"}, true},
        {"nothing opened", {}, {}, 0, 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot(5, 0, c.prefs);
        EXPECT_EQ(hud->noticeCardButton->activeSelf(), !c.prefs.empty());
        CardUI* ui = Open();
        ASSERT_NE(ui, nullptr);
        for (const CardTap& o : c.opens) EXPECT_TRUE(TapCard(ui, o.melee, o.index));
        EXPECT_EQ(ui->newMeleeCount, c.meleeLeft);
        EXPECT_EQ(ui->newAcherCount, c.acherLeft);
        EXPECT_EQ(ui->meleeTagNotice->gameObject()->activeSelf(), c.meleeLeft > 0);
        EXPECT_EQ(ui->acherTagNotice->gameObject()->activeSelf(), c.acherLeft > 0);
        for (const CardTap& o : c.opens) EXPECT_FALSE(PartShown(Card(ui, o.melee, o.index), "NoticeImage"));
        for (const char* code : {"Dretch", "Rapter", "Basilisk", "Tank"})
            EXPECT_EQ(SaveManager::IsNewCard(code), c.stillNew.count(code) == 1) << code;
        // Until it closes, the card button keeps what it showed.
        EXPECT_EQ(hud->noticeCardButton->activeSelf(), !c.prefs.empty());
        ASSERT_TRUE(PanelButton(ui, "CloseButton")->Click());
        Wait(0.02f);
        EXPECT_EQ(Stackfront::Directory().cardUI.get(), nullptr);
        EXPECT_EQ(hudtest::FindLive(hud, "CardPanel"), nullptr);
        EXPECT_EQ(hud->noticeCardButton->activeSelf(), c.hudNoticeAfterClose);
        EXPECT_TRUE(hudtest::Errors().empty());
    }
}

// A card hands its line, index and type to the unit preview, made at the scene's root; without the
// preview's template a card says so once and only updates its marks. Locked cards do nothing.
TEST_F(CardUITest, UnlockedCardsOpenThePreviewLockedOnesNothing) {
    Boot(5, 0, {"acherUnitUnlock3 int 1", "NewCardBazooka int 1"});
    CardUI* ui = Open();
    ASSERT_NE(ui, nullptr);
    // The preview ships; taken away, a card says so once.
    ASSERT_NE(ui->previewPrefab, nullptr);
    ui->previewPrefab = nullptr;
    // The army cards sit in the tab that is hidden at first; a hidden card takes no tap.
    EXPECT_FALSE(TapCard(ui, false, 3));
    ASSERT_TRUE(PanelButton(ui, "AcherButton")->Click());
    Wait(0.15f);
    EXPECT_TRUE(TapCard(ui, false, 3));
    EXPECT_TRUE(TapCard(ui, false, 0));
    int previewMissingLines = 0;
    for (const auto& line : platform::Log::Drain())
        if (line.text.find("no unit preview") != std::string::npos) ++previewMissingLines;
    EXPECT_EQ(previewMissingLines, 1);
    EXPECT_FALSE(SaveManager::IsNewCard("Bazooka"));

    struct Call {
        platform::GameObject* panel;
        std::int32_t index;
        std::string code;
        bool melee;
    };
    std::vector<Call> calls;
    CardUI::showCharacter = [&](platform::GameObject* panel, std::int32_t index, const std::string& code, bool melee) {
        calls.push_back({panel, index, code, melee});
    };
    ui->previewPrefab = hud->adsNotAvailablePrefab;  // any template stands in for the preview
    EXPECT_TRUE(TapCard(ui, false, 3));
    // A locked card: no preview, no flag touched.
    SaveManager::SetNewCard("Tank");
    EXPECT_TRUE(TapCard(ui, false, 6));
    EXPECT_TRUE(SaveManager::IsNewCard("Tank"));
    ASSERT_TRUE(PanelButton(ui, "MeleeButton")->Click());
    Wait(0.15f);
    EXPECT_TRUE(TapCard(ui, true, 0));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].index, 3);
    EXPECT_EQ(calls[0].code, "Bazooka");
    EXPECT_FALSE(calls[0].melee);
    EXPECT_EQ(calls[1].index, 0);
    EXPECT_EQ(calls[1].code, "Dretch");
    EXPECT_TRUE(calls[1].melee);
    ASSERT_NE(calls[0].panel, nullptr);
    EXPECT_EQ(calls[0].panel->parent(), nullptr);
}

// A tab switch shows one scroll view at its top and animates the tab labels; a second press while
// it animates is ignored.
TEST_F(CardUITest, TabSwitchShowsOneListAndLocksWhileItAnimates) {
    Boot(5, 0, {"meleeUnitUnlock1 int 1", "NewCardRapter int 1", "acherUnitUnlock1 int 1", "NewCardFlameThrower int 1"});
    CardUI* ui = Open();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->meleePanel && ui->acherPanel && ui->meleeTagText && ui->acherTagText);
    EXPECT_TRUE(ui->meleePanel->gameObject()->activeSelf());
    EXPECT_FALSE(ui->acherPanel->gameObject()->activeSelf());

    ASSERT_TRUE(PanelButton(ui, "AcherButton")->Click());
    EXPECT_FALSE(ui->canChangerTag);
    ASSERT_TRUE(PanelButton(ui, "MeleeButton")->Click());  // within the switch time: ignored
    EXPECT_TRUE(ui->acherPanel->gameObject()->activeSelf());
    EXPECT_FALSE(ui->meleePanel->gameObject()->activeSelf());
    Wait(0.15f);
    EXPECT_TRUE(ui->canChangerTag);
    EXPECT_NEAR(ui->meleeTagText->transform()->localScale().x, CardUI::tabOffScale, 1e-3);
    EXPECT_NEAR(ui->meleeTagText->color.a, CardUI::tabOffAlpha, 1e-3);
    EXPECT_NEAR(ui->meleeTagNotice->color.a, CardUI::tabOffAlpha, 1e-3);
    EXPECT_NEAR(ui->acherTagText->transform()->localScale().x, 1.0f, 1e-3);
    EXPECT_NEAR(ui->acherTagText->color.a, 1.0f, 1e-3);
    EXPECT_NEAR(ui->acherTagNotice->color.a, 1.0f, 1e-3);

    // Back to the first tab: it is shown scrolled to its top again.
    ASSERT_TRUE(ui->meleeScrollRect);
    ui->meleePanel->gameObject()->SetActive(true);
    ui->meleeScrollRect->SetVerticalNormalizedPosition(0);
    ui->meleePanel->gameObject()->SetActive(false);
    ASSERT_TRUE(PanelButton(ui, "MeleeButton")->Click());
    EXPECT_TRUE(ui->meleePanel->gameObject()->activeSelf());
    EXPECT_FALSE(ui->acherPanel->gameObject()->activeSelf());
    EXPECT_NEAR(ui->meleeScrollRect->verticalNormalizedPosition(), 1.0f, 1e-3);
    Wait(0.15f);
    EXPECT_NEAR(ui->meleeTagText->color.a, 1.0f, 1e-3);
    EXPECT_NEAR(ui->acherTagText->color.a, CardUI::tabOffAlpha, 1e-3);
    EXPECT_TRUE(hudtest::Errors().empty());
}

TEST_F(CardUITest, GridRowsForTheColumnsThatFit) {
    struct Case {
        float width, cell, spacing, left, right;
        int cards, columns, rows;
    };
    const Case cases[] = {
        {1270, 280, 50, 0, 0, 10, 4, 3},    // ten cards in four columns: three rows
        {920, 270, 30, 25, 25, 10, 3, 4},   // the shipped panel
        {870, 270, 30, 0, 0, 9, 3, 3},      // three cells and two gaps fit exactly
        {869, 270, 30, 0, 0, 9, 2, 5},      // a pixel short
        {100, 270, 30, 0, 0, 10, 1, 10},    // narrower than a cell: still one column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const int columns = CardUI::GridColumns(c.width, c.cell, c.spacing, c.left, c.right);
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(CardUI::GridRows(c.cards, columns), c.rows);
    }
}

// Shortly after opening, each grid is as tall as its rows of cards plus the margin below.
TEST_F(CardUITest, GridsAreSizedToTheirCards) {
    Boot(5);
    CardUI* ui = Open();
    ASSERT_NE(ui, nullptr);
    // Before the sizing runs, squash both grids so only the sizing can bring them back.
    for (const char* name : {"MeleeAvatarParent", "AcherAvatarParent"}) {
        auto* rect = dynamic_cast<platform::RectTransform*>(StaticFuction::FindChild(ui->transform(), name)->transform());
        ASSERT_NE(rect, nullptr);
        rect->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Vertical, 10);
    }
    Wait(0.2f);
    for (const char* name : {"MeleeAvatarParent", "AcherAvatarParent"}) {
        SCOPED_TRACE(name);
        platform::GameObject* parent = StaticFuction::FindChild(ui->transform(), name);
        ASSERT_NE(parent, nullptr);
        auto* grid = parent->GetComponent<platform::GridLayoutGroup>();
        auto* rect = dynamic_cast<platform::RectTransform*>(parent->transform());
        ASSERT_TRUE(grid && rect);
        EXPECT_EQ(parent->transform()->childCount(), 10);
        const int columns = CardUI::GridColumns(rect->GetRect().width, grid->cellSize.x, grid->spacing.x, grid->padding.left, grid->padding.right);
        EXPECT_EQ(columns, 3);
        EXPECT_NEAR(rect->GetRect().height, 4 * (grid->cellSize.y + grid->spacing.y) + CardUI::gridBottomMargin, 0.5f);
    }
}

// One collection at a time; the card button stops the merge hint and closing starts it again.
TEST_F(CardUITest, OneCollectionAtATimeAndTheMergeHintResumes) {
    Boot(5);
    ASSERT_TRUE(hud->mergerSuggest);
    CardUI* ui = Open();
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(hud->mergerSuggest->isActiveSuggestMerger);
    ASSERT_TRUE(hud->cardButton->Click());
    Wait(0.02f);
    EXPECT_EQ(Stackfront::Directory().cardUI.get(), ui);
    int live = 0;
    for (const auto& child : hud->gameObject()->children())
        if (child->name == "CardPanel" && !child->pendingDestroy()) ++live;
    EXPECT_EQ(live, 1);
    ui->CloseCardUI();
    EXPECT_TRUE(hud->mergerSuggest->isActiveSuggestMerger);
    Wait(0.02f);
    EXPECT_EQ(Stackfront::Directory().cardUI.get(), nullptr);
    // With the first one gone a new one opens again.
    EXPECT_NE(Open(), nullptr);
    EXPECT_TRUE(hudtest::Errors().empty());
}

}  // namespace
