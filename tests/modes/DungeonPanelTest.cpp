// The reward track in the real play scene: what each box shows by stored level and claimed flags,
// claiming a gift through a rewarded advertisement (coins, a unit, a full board, no video, a
// second or late reward), the count-up overlay, the banner while the panel is open, the level
// panel's notice and the tutorial variant.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "board/TransformHolder.h"
#include "foundation/SaveManager.h"
#include "foundation/StaticFuction.h"
#include "hud/HudTestSupport.h"
#include "modes/DungeonPanel.h"
#include "platform/Engine.h"
#include "platform/PlayerPrefs.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/services/AdService.h"
#include "platform/tween/Tween.h"
#include "progression/LevelPanelManager.h"
#include "services/AdsMgr.h"
#include "services/SceneDirectory.h"
#include "services/TimeMgr.h"

namespace {

using Stackfront::DungeonPanel;
using Stackfront::SaveManager;
using State = DungeonPanel::GiftState;

platform::GameObject* Part(const platform::Transform* parent, const char* name) {
    return Stackfront::StaticFuction::FindChild(parent, name);
}

bool Active(const platform::Transform* parent, const char* name) {
    platform::GameObject* g = Part(parent, name);
    return g && g->activeSelf();
}

platform::Button* GiftButton(const platform::Transform* box) {
    platform::GameObject* g = Part(box, "RewardGiftButton");
    return g ? g->GetComponent<platform::Button>() : nullptr;
}

std::string TextOf(const platform::Transform* parent, const char* name) {
    platform::GameObject* g = Part(parent, name);
    auto* t = g ? g->GetComponent<platform::Text>() : nullptr;
    return t ? t->text : "<none>";
}

class DungeonPanelTest : public hudtest::HudTest {
protected:
    // Every test's game time starts again at 0; a rewarded show stamped by an earlier test would
    // read as time running backwards and be refused.
    void SetUp() override {
        hudtest::HudTest::SetUp();
        KestrelKit::TimeMgr::lastTimeShowReward = std::numeric_limits<float>::lowest();
    }

    // Opens the panel the way the level-panel button does and runs its first frame.
    DungeonPanel* Open() {
        const int before = hud->transform()->childCount();
        hud->OnButtonOpenDungeonPanel();
        EXPECT_EQ(hud->transform()->childCount(), before + 1) << "no reward-track template in the resources";
        platform::GameObject* g = hudtest::FindLive(hud, "DungeonPanel");
        DungeonPanel* panel = g ? g->GetComponent<DungeonPanel>() : nullptr;
        EXPECT_NE(panel, nullptr);
        Exec("frames 1");
        return panel;
    }

    platform::AdService* Ads() { return session.engine().GetModule<platform::AdService>(); }

    bool BannerShown() {
        platform::AdService* ads = Ads();
        if (!ads) return false;
        for (const auto& b : ads->banners())
            if (b.visible) return true;
        return false;
    }

    // Boots with a rewarded video loaded.
    void BootReady(std::int32_t level, std::int32_t coins, const std::vector<std::string>& prefs = {}) {
        Boot(level, coins, prefs);
        Exec("ads ready");
        Wait(1.5f);
    }

    void FillBoard() {
        for (int i = 0; i < Stackfront::UnitManager::nodeSlotOfATeam; ++i) board->AddPlayerUnit("Dretch");
        ASSERT_TRUE(board->CheckFullSlot());
    }

    int CountOnBoard(const std::string& code) {
        int n = 0;
        for (const auto& c : board->GetPlayerNodeInformation()) n += c == code;
        return n;
    }
};

// ---- box states -----------------------------------------------------------------------------------

// Every box by stored level and claimed flags, both as the store decides and as the open panel
// shows it: frames, coin labels, the progress of the map in play, badge, light and advert mark.
TEST_F(DungeonPanelTest, BoxStatesByLevelAndClaimedFlags) {
    struct Case {
        std::int32_t level;
        std::set<int> claimed;
        const char* states;  // one letter a box: L locked, P playing, C claimable, D claimed (done)
        const char* progress;
    };
    const Case cases[] = {
        {0, {}, "PLLLLLLL", "1/20"},
        {19, {}, "PLLLLLLL", "20/20"},
        {20, {}, "CPLLLLLL", "1/20"},
        {25, {0}, "DPLLLLLL", "6/20"},
        {60, {1}, "CDCPLLLL", "1/20"},
        {159, {0, 1, 2, 3, 4, 5}, "DDDDDDCP", "20/20"},
        {160, {}, "CCCCCCCC", ""},
        {5000, {0, 7}, "DCCCCCCD", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        std::vector<std::string> prefs;
        for (int i : c.claimed) prefs.push_back("rewardLevelGift" + std::to_string(i) + " int 1");
        Boot(c.level, 0, prefs);
        DungeonPanel* panel = Open();
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->BoxCount(), DungeonPanel::giftCount);
        std::string stored, shown, progress;
        for (int i = 0; i < DungeonPanel::giftCount; ++i) {
            SCOPED_TRACE("box " + std::to_string(i));
            const State state = DungeonPanel::GiftStateOf(i, c.level);
            stored += "LPCD"[static_cast<int>(state)];
            const platform::Transform* box = panel->Box(i);
            const char* frame = state == State::Locked ? "LockFrame" : state == State::Playing ? "PlayingFrame" : "CompleteFrame";
            int framesShown = 0;
            for (const char* f : {"LockFrame", "PlayingFrame", "CompleteFrame"}) framesShown += Active(box, f);
            EXPECT_EQ(framesShown, 1);
            ASSERT_TRUE(Active(box, frame));
            EXPECT_EQ(TextOf(Part(box, frame)->transform(), "CoinText"),
                      Stackfront::StaticFuction::ChangerNumberToText(DungeonPanel::coinGifts[static_cast<std::size_t>(i)]));
            if (state == State::Playing) progress = TextOf(box, "LevelDungeonText");
            const bool claimable = state == State::Claimable;
            EXPECT_EQ(Active(box, "NoticeImage"), claimable);
            EXPECT_EQ(Active(box, "RewardAdsImage"), claimable);
            EXPECT_EQ(Active(box, "LightImage"), claimable);
            EXPECT_EQ(platform::tween::Tween::IsTweening(Part(box, "LightImage")->transform()), claimable);
            EXPECT_EQ(Active(box, "RewardedImage"), state == State::Claimed);
            EXPECT_EQ(Active(box, "GiftImage"), state == State::Claimable || state == State::Playing);
            EXPECT_EQ(GiftButton(box)->interactable, claimable);
            shown += Active(box, "LockFrame") ? 'L' : Active(box, "PlayingFrame") ? 'P' : Active(box, "RewardedImage") ? 'D' : 'C';
        }
        EXPECT_EQ(stored, c.states);
        EXPECT_EQ(shown, c.states);
        EXPECT_EQ(progress, c.progress);
        EXPECT_FALSE(panel->IsRewardPanelShown());
        EXPECT_TRUE(hudtest::Errors().empty());
    }
}

// ---- claiming -------------------------------------------------------------------------------------

// Box 2 with a free node: the advertisement pays a million coins and a Tank; the claim and the
// coins are stored before the overlay starts counting, which then climbs from 0 in steps of
// about a thirtieth and ends on "1m", when the main screen's coin display catches up.
TEST_F(DungeonPanelTest, ClaimingBoxTwoPaysCoinsAndATank) {
    BootReady(60, 500);
    DungeonPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(GiftButton(panel->Box(2))->Click());
    Exec("frames 3");
    EXPECT_FALSE(SaveManager::RewardLevelGiftAvailable(2));
    EXPECT_EQ(SaveManager::GetCoin(), 500 + 1000000);
    EXPECT_EQ(CountOnBoard("Tank"), 1);
    EXPECT_TRUE(panel->IsRewardPanelShown());
    EXPECT_TRUE(Active(panel->rewardPanel.get(), "UnitRewardImage"));
    EXPECT_TRUE(Active(panel->rewardPanel.get(), "UnitRewardSllText"));
    EXPECT_NE(panel->unitRewardImage->sprite, nullptr);
    EXPECT_EQ(hud->coinText->text, "500");
    EXPECT_FALSE(GiftButton(panel->Box(2))->interactable);
    EXPECT_TRUE(Active(panel->Box(2), "RewardedImage"));
    EXPECT_FALSE(Active(panel->Box(2), "GiftImage"));
    EXPECT_FALSE(Active(panel->Box(2), "NoticeImage"));
    EXPECT_FALSE(platform::tween::Tween::IsTweening(Part(panel->Box(2), "LightImage")->transform()));

    // Each tick adds r x (1000000 / 30) with r in 1..1.5: the labels read 33k..49k apart.
    std::vector<std::string> seen;
    for (int frame = 0; frame < 60 * 3 && panel->IsRewardPanelShown(); ++frame) {
        const std::string t = panel->coinRewardText->text;
        if (seen.empty() || seen.back() != t) seen.push_back(t);
        Exec("frames 1");
    }
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), "0");
    EXPECT_EQ(seen.back(), "1m");
    for (std::size_t i = 1; i + 1 < seen.size(); ++i) {
        ASSERT_EQ(seen[i].back(), 'k') << seen[i];
        const int k = std::stoi(seen[i]);
        const int before = i == 1 ? 0 : std::stoi(seen[i - 1]);
        EXPECT_GE(k - before, 32) << seen[i - 1] << " -> " << seen[i];
        EXPECT_LE(k - before, 51) << seen[i - 1] << " -> " << seen[i];
    }
    EXPECT_FALSE(panel->IsRewardPanelShown());
    EXPECT_EQ(hud->coinText->text, "1m");
    EXPECT_EQ(SaveManager::GetCoin(), 500 + 1000000);
    EXPECT_TRUE(hudtest::Errors().empty());
}

// A unit gift with every node taken shows the rising board-full notice and asks for no
// advertisement; the gift stays. A coin-only gift is paid on a full board all the same.
TEST_F(DungeonPanelTest, FullBoardHoldsBackOnlyUnitGifts) {
    BootReady(60, 0);
    FillBoard();
    DungeonPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    const int showsBefore = Ads()->stats().shows;
    ASSERT_TRUE(GiftButton(panel->Box(2))->Click());
    Exec("frames 2");
    EXPECT_TRUE(panel->fullSlotImage->gameObject()->activeSelf());
    const float y = panel->fullSlotImage->localPosition().y;
    EXPECT_GT(y, -110);
    EXPECT_LT(y, 50);
    EXPECT_EQ(Ads()->stats().shows, showsBefore);
    EXPECT_TRUE(SaveManager::RewardLevelGiftAvailable(2));
    EXPECT_EQ(SaveManager::GetCoin(), 0);
    EXPECT_FALSE(panel->IsRewardPanelShown());
    EXPECT_TRUE(GiftButton(panel->Box(2))->interactable);
    Wait(1.2f);
    EXPECT_FALSE(panel->fullSlotImage->gameObject()->activeSelf());

    ASSERT_TRUE(GiftButton(panel->Box(0))->Click());
    Exec("frames 3");
    EXPECT_FALSE(SaveManager::RewardLevelGiftAvailable(0));
    EXPECT_EQ(SaveManager::GetCoin(), 150000);
    EXPECT_FALSE(Active(panel->rewardPanel.get(), "UnitRewardImage"));
    EXPECT_FALSE(Active(panel->rewardPanel.get(), "UnitRewardSllText"));
}

// With no video ready the tap does nothing at all: nothing paid, nothing shown, no error.
TEST_F(DungeonPanelTest, NoVideoReadyLeavesTheGift) {
    Boot(20, 7);
    Exec("ads none");
    Wait(1.0f);
    ASSERT_NE(Stackfront::Directory().adsMgr.get(), nullptr);
    ASSERT_FALSE(Stackfront::Directory().adsMgr->CheckAdsLoaded(KestrelKit::AdsNetwork::Mediated, KestrelKit::AdsType::RewardVideo,
                                                  KestrelKit::AdditionAdsType::General));
    DungeonPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(GiftButton(panel->Box(0))->Click());
    Wait(1.0f);
    EXPECT_TRUE(SaveManager::RewardLevelGiftAvailable(0));
    EXPECT_EQ(SaveManager::GetCoin(), 7);
    EXPECT_FALSE(panel->IsRewardPanelShown());
    EXPECT_TRUE(Active(panel->Box(0), "NoticeImage"));
    EXPECT_TRUE(GiftButton(panel->Box(0))->interactable);
    EXPECT_TRUE(hudtest::Errors().empty());
}

// A video closed before its reward pays nothing and leaves the gift to be claimed with the next
// one.
TEST_F(DungeonPanelTest, AVideoClosedEarlyLeavesTheGiftForTheNextOne) {
    BootReady(20, 0);
    DungeonPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    Exec("ads next close");
    ASSERT_TRUE(GiftButton(panel->Box(0))->Click());
    Wait(1.0f);
    EXPECT_TRUE(SaveManager::RewardLevelGiftAvailable(0));
    EXPECT_EQ(SaveManager::GetCoin(), 0);
    EXPECT_FALSE(panel->IsRewardPanelShown());
    EXPECT_TRUE(GiftButton(panel->Box(0))->interactable);
    Wait(2.0f);  // the next video loads
    Exec("ads next reward");
    ASSERT_TRUE(GiftButton(panel->Box(0))->Click());
    Exec("frames 3");
    EXPECT_FALSE(SaveManager::RewardLevelGiftAvailable(0));
    EXPECT_EQ(SaveManager::GetCoin(), 150000);
}

// A gift is paid once: a second reward for the same box, and a reward that arrives after the
// panel has gone (paid then, since the advertisement was watched), add nothing twice.
TEST_F(DungeonPanelTest, GiftsArePaidOnce) {
    BootReady(40, 0);
    DungeonPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    platform::Button* button = GiftButton(panel->Box(1));
    panel->OnButtonRewardGift(button, 1);
    panel->OnButtonRewardGift(button, 1);
    EXPECT_EQ(SaveManager::GetCoin(), 300000);
    EXPECT_FALSE(DungeonPanel::PayGift(1, 300000, "", true));
    EXPECT_EQ(SaveManager::GetCoin(), 300000);

    // The advertisement of box 0 runs for a while; the panel goes before the reward comes.
    platform::AdServiceSettings slow = Ads()->settings();
    slow.watchTime = 2;
    Ads()->Configure(slow);
    ASSERT_TRUE(GiftButton(panel->Box(0))->Click());
    Exec("frames 2");
    EXPECT_TRUE(SaveManager::RewardLevelGiftAvailable(0));
    panel->OnButtonCloseDungeonPanel();
    Wait(3.0f);
    EXPECT_FALSE(SaveManager::RewardLevelGiftAvailable(0));
    EXPECT_EQ(SaveManager::GetCoin(), 300000 + 150000);
    EXPECT_EQ(hud->coinText->text, "450k");
    EXPECT_TRUE(hudtest::Errors().empty());
}

// Coins are stored before the count-up; closing in the middle of it keeps them and the main
// screen shows them.
TEST_F(DungeonPanelTest, ClosingMidCountUpKeepsTheCoins) {
    BootReady(20, 100);
    DungeonPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(GiftButton(panel->Box(0))->Click());
    Wait(0.4f);
    ASSERT_TRUE(panel->IsRewardPanelShown());
    EXPECT_EQ(SaveManager::GetCoin(), 150100);
    EXPECT_NE(panel->coinRewardText->text, "150k");
    panel->OnButtonCloseDungeonPanel();
    Exec("frames 2");
    EXPECT_EQ(hudtest::FindLive(hud, "DungeonPanel"), nullptr);
    EXPECT_EQ(SaveManager::GetCoin(), 150100);
    EXPECT_EQ(hud->coinText->text, "150k");
    // Reopened, the box shows its gift taken.
    DungeonPanel* again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(Active(again->Box(0), "RewardedImage"));
    EXPECT_FALSE(Active(again->Box(0), "GiftImage"));
    EXPECT_FALSE(Active(again->Box(0), "NoticeImage"));
    EXPECT_FALSE(Active(again->Box(0), "LightImage"));
}

// ---- banner, notice, closing ------------------------------------------------------------------

// The banner is away exactly while the panel is open; the close button restarts the merge hint
// and the level panel's notice follows the claimed gifts.
TEST_F(DungeonPanelTest, BannerAndLevelPanelNoticeAroundTheOpenPanel) {
    BootReady(40, 0, {"rewardLevelGift0 int 1"});
    ASSERT_TRUE(BannerShown());
    auto* levelPanel = Stackfront::LevelPanelManager::FromScene();
    ASSERT_NE(levelPanel, nullptr);
    ASSERT_TRUE(levelPanel->noticeImage);
    EXPECT_TRUE(levelPanel->noticeImage->activeSelf());  // map 2's gift waits

    DungeonPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(BannerShown());
    ASSERT_TRUE(GiftButton(panel->Box(1))->Click());
    Exec("frames 3");
    EXPECT_FALSE(levelPanel->noticeImage->activeSelf());
    Wait(3.0f);
    EXPECT_FALSE(BannerShown());

    platform::Button* close = Part(panel->transform(), "CloseDungeonButton")->GetComponent<platform::Button>();
    ASSERT_TRUE(close->Click());
    Exec("frames 2");
    EXPECT_EQ(hudtest::FindLive(hud, "DungeonPanel"), nullptr);
    EXPECT_TRUE(BannerShown());
    EXPECT_FALSE(levelPanel->noticeImage->activeSelf());
    EXPECT_TRUE(hudtest::Errors().empty());
}

// A stored level whose gifts are all claimed lights no notice; one claim left keeps it lit.
TEST_F(DungeonPanelTest, LevelPanelNoticeAfterClosing) {
    BootReady(60, 0, {"rewardLevelGift0 int 1", "rewardLevelGift1 int 1"});
    auto* levelPanel = Stackfront::LevelPanelManager::FromScene();
    ASSERT_NE(levelPanel, nullptr);
    EXPECT_TRUE(levelPanel->noticeImage->activeSelf());
    DungeonPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    // Something else lit it meanwhile; closing sets it from the store again.
    levelPanel->noticeImage->SetActive(false);
    panel->OnButtonCloseDungeonPanel();
    Exec("frames 1");
    EXPECT_TRUE(levelPanel->noticeImage->activeSelf());
}

// ---- the tutorial -----------------------------------------------------------------------------

// Opened by the tutorial: the close button waits for the first gift tap, which switches the hand
// off and still requests the gift; afterwards the gift button takes no taps. After the count-up
// the hand goes to the close button, and closing switches it off again.
TEST_F(DungeonPanelTest, TutorialVariant) {
    BootReady(20, 0);
    platform::GameObject* prefab = platform::Resources::LoadTemplate(Stackfront::UIManager::dungeonPanelPrefabPath);
    ASSERT_NE(prefab, nullptr);
    platform::Transform* canvas = Stackfront::Directory().mainCanvas.get();
    ASSERT_NE(canvas, nullptr);
    DungeonPanel* panel = platform::Instantiate(prefab, canvas)->GetComponent<DungeonPanel>();
    ASSERT_NE(panel, nullptr);
    int handOff = 0;
    std::vector<std::pair<float, float>> handAt;
    panel->disableHandTutorial = [&] { ++handOff; };
    panel->activeHandTutorials = [&](float x, float y) { handAt.emplace_back(x, y); };
    panel->SetTutorial();
    EXPECT_TRUE(panel->handToCloseBt);
    platform::Button* close = Part(panel->transform(), "CloseDungeonButton")->GetComponent<platform::Button>();
    EXPECT_FALSE(close->interactable);
    const platform::Vector3 anchor = panel->GetFirstRewardPosition();
    const platform::Vector3 gift = Part(panel->Box(0), "GiftImage")->transform()->position();
    EXPECT_NEAR(anchor.x, gift.x, 1.0f);
    Exec("frames 1");

    platform::Button* first = GiftButton(panel->Box(0));
    ASSERT_TRUE(first->Click());
    EXPECT_EQ(handOff, 1);
    EXPECT_TRUE(close->interactable);
    EXPECT_EQ(first->onClick.listenerCount(), 0u);
    Exec("frames 3");
    EXPECT_FALSE(SaveManager::RewardLevelGiftAvailable(0));
    EXPECT_EQ(SaveManager::GetCoin(), 150000);
    EXPECT_TRUE(handAt.empty());
    Wait(3.0f);
    ASSERT_EQ(handAt.size(), 1u);
    const platform::Vector3 closeAt = close->transform()->position();
    EXPECT_FLOAT_EQ(handAt[0].first, closeAt.x);
    EXPECT_FLOAT_EQ(handAt[0].second, closeAt.y);
    EXPECT_FALSE(panel->handToCloseBt);

    ASSERT_TRUE(close->Click());
    EXPECT_EQ(handOff, 2);
    Exec("frames 1");
    EXPECT_TRUE(hudtest::Errors().empty());
}

// Without a video in the tutorial the first tap still frees the close button, so the player is
// never held in the panel.
TEST_F(DungeonPanelTest, TutorialWithoutVideoFreesTheCloseButton) {
    Boot(20, 0);
    Exec("ads none");
    Wait(1.0f);
    platform::GameObject* prefab = platform::Resources::LoadTemplate(Stackfront::UIManager::dungeonPanelPrefabPath);
    ASSERT_NE(prefab, nullptr);
    platform::Ref<DungeonPanel> panel(
        platform::Instantiate(prefab, Stackfront::Directory().mainCanvas.get())->GetComponent<DungeonPanel>());
    ASSERT_TRUE(panel);
    panel->SetTutorial();
    Exec("frames 1");
    platform::Button* close = Part(panel->transform(), "CloseDungeonButton")->GetComponent<platform::Button>();
    ASSERT_TRUE(GiftButton(panel->Box(0))->Click());
    Wait(1.0f);
    EXPECT_TRUE(SaveManager::RewardLevelGiftAvailable(0));
    EXPECT_TRUE(close->interactable);
    ASSERT_TRUE(close->Click());
    Exec("frames 1");
    EXPECT_FALSE(panel);
}

// A paid index beyond the table takes the last gift, and claims that gift: it cannot be paid a
// second time through its own box.
TEST_F(DungeonPanelTest, IndexBeyondTheTableClaimsTheLastGift) {
    Boot(160, 0);
    DungeonPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GiftCoins(40), 80000000);
    EXPECT_EQ(panel->GiftUnit(8), "RedWarlord");
    panel->OnButtonRewardGift(nullptr, 9);
    Exec("frames 2");
    EXPECT_EQ(SaveManager::GetCoin(), 80000000);
    EXPECT_FALSE(SaveManager::RewardLevelGiftAvailable(7));
    EXPECT_EQ(CountOnBoard("RedWarlord"), 1);
    panel->OnButtonRewardGift(GiftButton(panel->Box(7)), 7);
    EXPECT_EQ(SaveManager::GetCoin(), 80000000);
    EXPECT_EQ(CountOnBoard("RedWarlord"), 1);
}

}  // namespace
