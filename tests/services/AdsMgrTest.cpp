// The facade: forwarding, the one instance kept across scenes, unknown networks and types, a
// missing advertising service, and the SDK key that never leaves memory.
#include "services/AdsMgr.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ServicesTestSupport.h"
#include "platform/device/FileSystem.h"
#include "services/SceneDirectory.h"

namespace {

using platform::AdFormat;
using servicestest::AdsWorld;
using servicestest::DrainAll;
using N = KestrelKit::AdsNetwork;
using T = KestrelKit::AdsType;
using A = KestrelKit::AdditionAdsType;

// Adds nothing to the shared fixture; the separate name gives these tests their own suite.
class AdsMgrTest : public servicestest::ServicesTest {};

TEST_F(AdsMgrTest, CheckAdsLoadedAsksTheAdapterForEachKind) {
    AdsWorld w;
    // No frame has run yet, so no kind can be ready. One second later all four have loaded.
    for (T t : {T::Banner, T::Interstitial, T::RewardVideo, T::AppOpenAds}) EXPECT_FALSE(w.Loaded(t)) << KestrelKit::AdsTypeName(t);
    w.Run(1);
    for (T t : {T::Banner, T::Interstitial, T::RewardVideo, T::AppOpenAds}) EXPECT_TRUE(w.Loaded(t)) << KestrelKit::AdsTypeName(t);
    // Checked without a frame in between: the interstitial counts as used from the moment it is
    // shown, and the other kinds keep theirs.
    w.Show(T::Interstitial);
    EXPECT_FALSE(w.Loaded(T::Interstitial));  // used up until the next load
    EXPECT_TRUE(w.Loaded(T::RewardVideo));
}

TEST_F(AdsMgrTest, RequestAdsLoadsTheFullScreenKindsAndNothingElse) {
    // With fill off the loads fail, so no kind is ready when the requests below are made.
    AdsWorld w(platform::AdServiceSettings::Headless(), false);
    w.Run(1);
    struct Case {
        T type;
        AdFormat format;
        int more;
    } const cases[] = {{T::Interstitial, AdFormat::Interstitial, 1}, {T::RewardVideo, AdFormat::Rewarded, 1},
                       {T::Banner, AdFormat::Banner, 0}, {T::AppOpenAds, AdFormat::AppOpen, 0}};
    for (const Case& c : cases) {
        // The count is read right before and right after the request, with no frame between, so a
        // retry on its own timer cannot slip into the difference.
        int before = w.ads->stats().loadsOf(c.format);
        Stackfront::Directory().adsMgr->RequestAds(N::Mediated, c.type, A::General);
        EXPECT_EQ(w.ads->stats().loadsOf(c.format), before + c.more) << KestrelKit::AdsTypeName(c.type);
    }
}

TEST_F(AdsMgrTest, UnknownNetworksAndTypesDoNothingWithALine) {
    AdsWorld w;
    w.Run(1);
    DrainAll();
    int ran = 0;
    // A network without an adapter: showing, asking and hiding each write one error line, which
    // makes the three expected below, and the reward callback is dropped.
    Stackfront::Directory().adsMgr->ShowAds(N::aaaob, T::RewardVideo, A::General, [&] { ++ran; });
    EXPECT_FALSE(Stackfront::Directory().adsMgr->CheckAdsLoaded(N::aaaob, T::Interstitial, A::General));
    Stackfront::Directory().adsMgr->HideBanner(N::aaaob, A::General);
    auto errors = devicetest::DrainErrors();
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_TRUE(devicetest::AnyContains(errors, "no adapter is registered for network aaaob"));

    // A value outside the kinds used elsewhere in these tests, on a network that does have an
    // adapter. This reaches the check of the type rather than that of the network.
    T bogus = static_cast<T>(7);
    EXPECT_FALSE(Stackfront::Directory().adsMgr->CheckAdsLoaded(N::Mediated, bogus, A::General));
    Stackfront::Directory().adsMgr->ShowAds(N::Mediated, bogus, A::General, [&] { ++ran; }, [&] { ++ran; });
    Stackfront::Directory().adsMgr->RequestAds(N::Mediated, bogus, A::General);
    EXPECT_EQ(devicetest::DrainErrors().size(), 3u);
    // Gives a callback that was merely put off the time to run, so that the zero below means it
    // was dropped.
    w.Run(1);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(w.ads->stats().showsRequested, 0);
}

TEST_F(AdsMgrTest, OneFacadeLivesThroughTheSceneChangeAndASecondDestroysItself) {
    AdsWorld w;
    w.engine.Tick(AdsWorld::kFrame);
    ASSERT_EQ(Stackfront::Directory().adsMgr.get(), w.mgr);
    // The facade's object lives in the scene that is kept alive, which is why replacing the active
    // scene below does not take it along.
    EXPECT_EQ(w.mgr->gameObject()->scene(), &w.engine.keepAliveScene());

    platform::GameObject* other = w.engine.CreateGameObject("SecondAds");
    other->AddComponent<AdsMgr>();
    // The reference turns false once the object is destroyed. The plain pointer could not be asked
    // about that afterwards.
    platform::Ref<platform::GameObject> otherRef(other);
    w.Run(1);
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(Stackfront::Directory().adsMgr.get(), w.mgr);
    EXPECT_EQ(w.ads->stats().loadsOf(AdFormat::Interstitial), 1);  // the second started nothing

    w.engine.ReplaceActiveScene("PlayScene");
    w.Run(1);
    ASSERT_EQ(Stackfront::Directory().adsMgr.get(), w.mgr);
    int paid = 0;
    // Being found in the directory is not enough: the facade must still reach its adapter and pay
    // a reward after the scene change.
    w.Show(T::RewardVideo, [&] { ++paid; });
    w.Run(1);
    EXPECT_EQ(paid, 1);
}

TEST_F(AdsMgrTest, WithoutAnAdvertisingServiceNothingIsAvailableAndNothingBreaks) {
    AdsWorld w(platform::AdServiceSettings::Headless(), true, /*withService=*/false);
    // The missing service is reported while the world is being set up, before the first frame.
    EXPECT_TRUE(devicetest::AnyContains(devicetest::DrainErrors(), "no advertising service"));
    w.Run(1);
    int ran = 0;
    for (T t : {T::Banner, T::Interstitial, T::RewardVideo, T::AppOpenAds}) {
        EXPECT_FALSE(w.Loaded(t));
        // Both callbacks feed the same counter, so zero at the end shows that neither the reward
        // nor the closing action ran for any kind.
        w.Show(t, [&] { ++ran; }, [&] { ++ran; });
        Stackfront::Directory().adsMgr->RequestAds(N::Mediated, t, A::General);
    }
    Stackfront::Directory().adsMgr->HideBanner(N::Mediated, A::General);
    w.Run(1);
    EXPECT_EQ(ran, 0);
}

// A file that cannot be opened gives an empty string and no error.
std::string ReadAll(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(AdsMgrTest, TheSdkKeyAppearsInNoLogLineAndNoFile) {
    std::vector<std::string> lines;
    std::string files;
    {
        AdsWorld w(platform::AdServiceSettings::Headless(), false);
        w.Show(T::Banner);
        // With fill off, ten seconds hold several failed loads and the waits between them, so the
        // error paths get to write their lines.
        w.Run(10);  // failures and retries of every kind
        w.ads->SetFill(true);
        // Longer than the longest back-off of 64 s, so each kind has had another try with fill on
        // before it is shown.
        w.Run(70);
        for (T t : {T::Interstitial, T::RewardVideo, T::AppOpenAds}) {
            w.Show(t, [] {}, [] {});
            w.Run(1);
        }
        EXPECT_GT(w.analytics->recent().size(), 4u);
        for (auto& l : DrainAll()) lines.push_back(l);
        // The files are read inside the block, while the world that holds their directory still
        // exists.
        for (const std::string& name : platform::FileSystem::List(w.data.path())) files += ReadAll(w.data.File(name));
    }
    // Broken configurations say what is wrong without quoting the key.
    std::string shortKey = servicestest::kSdkKey.substr(0, 80);
    // The first 80 characters make a key of the wrong length. The message must name the length it
    // expects and the source, not the text it was given.
    KestrelKit::AdsConfig::LoadFromText(servicestest::TestConfig(shortKey), "short key");
    // The three texts that follow carry the whole key and break in different places: an empty list
    // entry, a missing comma, and a string that never ends. A parser that quotes its surroundings
    // would print the key.
    KestrelKit::AdsConfig::LoadFromText("{\"sdkKey\": \"" + servicestest::kSdkKey + "\", \"adUnits\": [,]}", "broken list");
    KestrelKit::AdsConfig::LoadFromText("{\"sdkKey\": \"" + servicestest::kSdkKey + "\" \"adUnits\": []}", "missing comma");
    KestrelKit::AdsConfig::LoadFromText("{\"sdkKey\": \"" + servicestest::kSdkKey, "cut short");
    KestrelKit::AdsConfig::Clear();
    for (auto& l : DrainAll()) lines.push_back(l);

    // Without enough lines the search below would pass for want of anything to search.
    ASSERT_GT(lines.size(), 20u);
    EXPECT_TRUE(devicetest::AnyContains(lines, "SDK key in short key is not 86"));
    EXPECT_TRUE(devicetest::AnyContains(lines, "missing comma is not valid JSON"));
    // Any long piece of the key would give it away.
    for (std::size_t start = 0; start + 20 <= servicestest::kSdkKey.size(); start += 10) {
        std::string piece = servicestest::kSdkKey.substr(start, 20);
        EXPECT_FALSE(devicetest::AnyContains(lines, piece)) << piece;
        EXPECT_EQ(files.find(piece), std::string::npos) << piece;
    }
}

}  // namespace
