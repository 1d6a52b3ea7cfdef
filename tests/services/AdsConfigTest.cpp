// The advertisement configuration: the shipped file and the faults a hand-edited one can have.
#include "services/AdsConfig.h"

#include <gtest/gtest.h>

#include <set>

#include "ServicesTestSupport.h"
#include "platform/Resources.h"

namespace {

using KestrelKit::AdsConfig;
using N = KestrelKit::AdsNetwork;
using T = KestrelKit::AdsType;
using A = KestrelKit::AdditionAdsType;

// The configuration and the resource root are shared by the process, so this fixture undoes both
// after each test.
class AdsConfigTest : public servicestest::ServicesTest {
protected:
    void TearDown() override {
        // The static tables are emptied and the root restored before the base class takes down its
        // own part.
        AdsConfig::Clear();
        platform::Resources::SetRoot(oldRoot_);
        platform::Resources::ClearCache();
        ServicesTest::TearDown();
    }
    // Read when the fixture is constructed, before a test body can move the root.
    std::string oldRoot_ = platform::Resources::Root();
};

// Checks the real file for form only: it must load without an error line, hold a well-formed key
// and give each platform one entry for each of the four types.
TEST_F(AdsConfigTest, TheShippedFileHoldsAWellFormedKeyAndEightDistinctIdentifiers) {
    platform::Resources::SetRoot(STACKFRONT_RESOURCES_DIR);
    platform::Resources::ClearCache();
    // Entries left from an earlier load could hide a gap in the file, so loading starts from
    // nothing.
    AdsConfig::Clear();
    ASSERT_TRUE(AdsConfig::Load());
    EXPECT_TRUE(devicetest::DrainErrors().empty());
    EXPECT_TRUE(AdsConfig::IsWellFormedSdkKey(AdsConfig::SdkKey()));
    std::set<std::string> ids;
    for (auto* map : {&AdsConfig::AdsKeyAndroid, &AdsConfig::AdsKeyIOS}) {
        EXPECT_EQ(map->size(), 4u);
        for (T t : {T::Banner, T::Interstitial, T::RewardVideo, T::AppOpenAds}) {
            auto it = map->find({N::Mediated, t, A::General});
            ASSERT_NE(it, map->end()) << KestrelKit::AdsTypeName(t);
            EXPECT_TRUE(AdsConfig::IsWellFormedAdUnitId(it->second)) << it->second;
            ids.insert(it->second);
        }
    }
    // Two platforms with four types make eight. A set keeps equal values once, so an identifier
    // used twice would leave seven or fewer.
    EXPECT_EQ(ids.size(), 8u);
    EXPECT_EQ(AdsConfig::AppIdAaaobAndroid.size(), 38u);
    EXPECT_EQ(AdsConfig::AppIdAaaobIOS.size(), 38u);
    // The lookup names no platform, and in this build it answers from the Android table.
    EXPECT_EQ(AdsConfig::GetAdUnitId(N::Mediated, T::RewardVideo, A::General), AdsConfig::AdsKeyAndroid.at({N::Mediated, T::RewardVideo, A::General}));
}

// A fault costs as little as possible. A bad entry is reported while the good banner stays, and
// the banner is gone only when there is no list to read it from.
TEST_F(AdsConfigTest, FaultsAreLoggedEntryByEntryAndTheRestIsKept) {
    const std::string key = servicestest::kSdkKey;
    // Builds one entry of the list as JSON text. The values are pasted in unescaped, so they must
    // not contain quotes or backslashes.
    auto unit = [](const std::string& platform, const std::string& type, const std::string& id) {
        return "{\"platform\": \"" + platform + "\", \"network\": \"Mediated\", \"type\": \"" + type +
               "\", \"addition\": \"General\", \"id\": \"" + id + "\"}";
    };
    const std::string good = unit("android", "Banner", "00000000000000aa");
    struct Case {
        const char* name;
        std::string json;
        const char* error;
        // True for the malformed identifier as well: it is reported, yet its entry stays in the
        // table.
        bool bannerKept;
    } const cases[] = {
        {"unknown type", "{\"sdkKey\": \"" + key + "\", \"adUnits\": [" + good + "," + unit("android", "Video", "00000000000000ab") + "]}",
         "unknown network, type or placement", true},
        {"unknown platform", "{\"sdkKey\": \"" + key + "\", \"adUnits\": [" + good + "," + unit("tv", "Interstitial", "00000000000000ab") + "]}",
         "names platform \"tv\"", true},
        {"not hexadecimal", "{\"sdkKey\": \"" + key + "\", \"adUnits\": [" + unit("android", "Banner", "00000000000000zz") + "]}",
         "is not 16 hexadecimal digits", true},
        {"same id twice", "{\"sdkKey\": \"" + key + "\", \"adUnits\": [" + good + "," + unit("ios", "Banner", "00000000000000aa") + "]}",
         "repeats the identifier 00000000000000aa", true},
        {"no key", "{\"adUnits\": [" + good + "]}", "has no \"sdkKey\"", true},
        {"no list", "{\"sdkKey\": \"" + key + "\"}", "has no \"adUnits\" list", false},
        {"not an object", "[1, 2]", "does not hold an object", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each load replaces the tables. The last two cases expect no banner although the case
        // before them left one, which holds only if loading starts from empty tables.
        AdsConfig::LoadFromText(c.json, "ads.json");
        auto errors = devicetest::DrainErrors();
        EXPECT_TRUE(devicetest::AnyContains(errors, c.error));
        EXPECT_EQ(AdsConfig::AdsKeyAndroid.count({N::Mediated, T::Banner, A::General}), c.bannerKept ? 1u : 0u);
    }
    // A type without an entry is a lookup failure.
    AdsConfig::LoadFromText("{\"sdkKey\": \"" + key + "\", \"adUnits\": [" + good + "]}", "ads.json");
    // Drops what the load itself logged, so the check below sees only the failed lookup.
    devicetest::DrainErrors();
    EXPECT_FALSE(AdsConfig::GetAdUnitId(N::Mediated, T::Interstitial, A::General));
    EXPECT_TRUE(devicetest::AnyContains(devicetest::DrainErrors(), "no ad unit identifier for Mediated/Interstitial/General"));
}

// An empty folder becomes the root, and both the cached files and the loaded tables are cleared
// first. The empty key at the end is then the result of this failed load.
TEST_F(AdsConfigTest, AMissingFileTurnsAdvertisementsOff) {
    devicetest::TempFolder empty;
    platform::Resources::SetRoot(empty.path());
    platform::Resources::ClearCache();
    AdsConfig::Clear();
    EXPECT_FALSE(AdsConfig::Load());
    EXPECT_TRUE(devicetest::AnyContains(devicetest::DrainErrors(), "no configuration at Config/ads"));
    EXPECT_TRUE(AdsConfig::SdkKey().empty());
}

}  // namespace
