// The drag board plus a main screen with the shop's elements, a small price table, a store that
// records (and can refuse) its commits, and an ads facade whose rewarded video the test grants.
#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/DragTestSupport.h"
#include "board/UnitShop.h"
#include "platform/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdsMgr.h"
#include "services/BaseAds.h"
#include "services/SceneDirectory.h"

namespace shoptest {

// Remembers the keys of every outermost commit; refuses commits while `failCommits` is set.
class RecordingStore : public platform::MemoryPrefsStore {
public:
    bool CommitBatch() override {
        if (BatchDepth() == 1) {
            const auto keys = BatchKeys();
            if (failCommits) {
                RollbackBatch();
                return false;
            }
            commits.emplace_back(keys.begin(), keys.end());
        }
        return MemoryPrefsStore::CommitBatch();
    }
    bool failCommits = false;
    std::vector<std::set<std::string>> commits;
};

class ShopTest : public dragtest::DragTest {
protected:
    void SetUp() override {
        DragTest::SetUp();
        auto s = std::make_unique<RecordingStore>();
        store = s.get();
        platform::PlayerPrefs::Use(std::move(s));
    }

    // Rows: melee (MuaAlien) 100, 200, 300, 400; archer (MuaArmyMen) 150, 250, 350, 450.
    Stackfront::UnitShop* BootShop(const std::vector<std::string>& formation, std::int32_t coins, std::int32_t level = 0) {
        Stackfront::SaveManager::SetCoin(coins);
        Stackfront::SaveManager::SetLevel(level);
        BootDrag(formation);
        hud = engine->CreateGameObject("MainScreen", nullptr, true);
        hud->AddComponent<platform::Canvas>();
        hud->AddComponent<platform::CanvasScaler>();
        Element("BuyMeleeUnitButton", {0.1f, 0.0f}, {0.4f, 0.04f})->AddComponent<platform::Button>();
        Element("BuyAcherUnitButton", {0.6f, 0.0f}, {0.9f, 0.04f})->AddComponent<platform::Button>();
        for (const char* name : {"BuyMeleeCoinText", "BuyAcherCoinText"}) {
            auto* text = Element(name, {0, 0}, {0, 0}, false)->AddComponent<platform::Text>();
            text->raycastTarget = false;
        }
        for (const char* name : {"BuyMeleeCoinButtonImage", "BuyAcherCoinButtonImage", "GetMeleeAdsButtonImage",
                                 "GetAcherAdsButtonImage"})
            Element(name, {0, 0}, {0, 0}, false);
        // The notices wait hidden until they are raised.
        for (const char* name : {"FullSlotImage", "NotEnoughCoinImage"}) Element(name, {0, 0}, {0, 0}, false)->SetActive(false);
        shop = hud->AddComponent<Stackfront::UnitShop>();
        for (int r = 0; r < 4; ++r) shop->priceTable.dataPrices.push_back({r, 150 + 100 * r, 100 + 100 * r});
        Frames(1);
        platform::Log::Drain();
        store->commits.clear();
        return shop;
    }

    platform::GameObject* Element(const std::string& name, platform::Vector2 min, platform::Vector2 max, bool image = true) {
        platform::GameObject* g = engine->CreateGameObject(name, hud->transform(), true);
        g->rectTransform()->SetAnchors(min, max);
        g->rectTransform()->SetSizeDelta({0, 0});
        if (image) g->AddComponent<platform::Image>();
        return g;
    }
    platform::GameObject* Part(const std::string& name) const { return Stackfront::StaticFuction::FindChild(hud->transform(), name); }
    std::string Label(const std::string& name) const { return Part(name)->GetComponent<platform::Text>()->text; }

    // An ads facade whose network only remembers the reward callback.
    KestrelKit::BaseAds* AddAds() {
        platform::GameObject* g = engine->CreateGameObject("Ads");
        g->AddComponent<AdsMgr>();
        Stackfront::Directory().adsMgr->dictAdsNetwork[KestrelKit::AdsNetwork::Mediated] = std::make_unique<KestrelKit::BaseAds>();
        platform::Log::Drain();
        return Stackfront::Directory().adsMgr->dictAdsNetwork[KestrelKit::AdsNetwork::Mediated].get();
    }

    // Presses of one button are filtered for 0.15 s; waiting 0.2 s lets the next one count.
    void AfterTapFilter() { Frames(10); }

    RecordingStore* store = nullptr;
    platform::GameObject* hud = nullptr;
    Stackfront::UnitShop* shop = nullptr;
};

}  // namespace shoptest
