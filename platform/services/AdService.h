#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/EngineModule.h"
#include "platform/services/AdBanner.h"
#include "platform/services/AdError.h"
#include "platform/services/AdEventHandlers.h"
#include "platform/services/AdFullscreenPanel.h"
#include "platform/services/AdInfo.h"
#include "platform/services/AdReward.h"
#include "platform/services/AdServiceSettings.h"
#include "platform/services/AdServiceStats.h"

namespace platform {

class Engine;

// How the next full-screen advert the game shows will go (the scenario runner's "ads next").
enum class AdShowOutcome {
    Reward,  // watched to the end: a rewarded advert grants its reward
    Close,   // closed without a reward
    Fail,    // fails to display
};

// The advertising stand-in: adverts by ad unit id that load after a delay when there is fill,
// show, pay revenue and close, with the same events a real advertising service gives. Every
// event is queued and handed to the game in BeginFrame, between frames, in the order it
// happened; nothing is called back from inside Load or Show.
//
// A full-screen show sends, in this order: shown; then when it closes: reward received (a
// rewarded advert that was watched), revenue paid, closed. A failed show sends show failed only.
// After any show the unit must be loaded again.
class AdService : public EngineModule {
public:
    explicit AdService(AdServiceSettings settings = AdServiceSettings::Headless());

    const char* ModuleName() const override { return "Ads"; }
    void BeginFrame(Engine& engine) override;

    // The key is configuration: it is kept in memory only, never logged or written anywhere.
    // onInitialized runs between frames like every other event.
    void Initialize(const std::string& sdkKey, std::function<void()> onInitialized = {});
    bool initialized() const { return initialized_; }  // the initialised event has gone out

    // Ad units are named by the game's configuration; each has one format.
    void AddUnit(const std::string& adUnitId, AdFormat format);
    void Load(const std::string& adUnitId);
    bool IsReady(const std::string& adUnitId) const;
    void Show(const std::string& adUnitId, const std::string& placement = "");

    // Banners: created hidden and loaded at once; an impression is paid when a loaded banner is
    // on screen.
    void CreateBanner(const std::string& adUnitId, BannerPosition position);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    void DestroyBanner(const std::string& adUnitId);
    std::vector<AdBanner> banners() const;

    AdEventHandlers& events(AdFormat format) { return handlers_[static_cast<std::size_t>(format)]; }

    // Test and scenario controls.
    void SetFill(bool fill) { fill_ = fill; }  // whether loads succeed (decided when a load completes)
    bool fill() const { return fill_; }
    void SetNextShowOutcome(AdShowOutcome outcome) { nextOutcome_ = outcome; }  // for one show
    AdShowOutcome nextShowOutcome() const { return nextOutcome_; }

    // The full-screen advert on screen, if any (a desktop front-end draws it).
    std::optional<AdFullscreenPanel> activeFullscreen() const;
    // The panel's close button; false (nothing happens) while it is not closable yet.
    bool CloseActive();
    // The player leaves the advert whatever its countdown says (the back key): a rewarded advert
    // closed before its end pays no reward. False when no advert is on screen.
    bool DismissActive();
    // The advert on screen ends as a failed show (show failed, code kDisplayFailed): no reward,
    // no revenue. False when no advert is on screen.
    bool FailActive(const std::string& why);
    // The player touched the screen or a key while the advert is up: the watchdog starts again.
    void NoteActivity();
    // The wall clock the watchdog reads, in seconds (steady clock by default; tests pin it).
    void SetWallClock(std::function<double()> clock) { wallClock_ = std::move(clock); }
    // The player pressed the advert itself: a clicked event.
    bool ClickActive();
    bool ClickBanner(const std::string& adUnitId);

    const AdServiceSettings& settings() const { return settings_; }
    void Configure(const AdServiceSettings& settings) { settings_ = settings; }
    const AdServiceStats& stats() const { return stats_; }
    void ResetStats() { stats_ = {}; }
    std::size_t pendingEvents() const { return queue_.size(); }

private:
    enum class Kind { Initialized, LoadDone, LoadFailed, Shown, ShowFailed, Clicked, Reward, Revenue, Closed };
    struct Pending {
        double due = 0;
        std::uint64_t seq = 0;
        Kind kind = Kind::Shown;
        std::string unit;
        AdFormat format = AdFormat::Interstitial;
        AdInfo info;
        AdError error;
        AdReward reward;
        std::function<void()> callback;  // Initialized only
    };
    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        bool ready = false;
        bool loading = false;
    };
    struct Active {
        AdInfo info;
        double shownAt = 0;
        double lastActivity = 0;  // wall clock: shown, or the player's last touch
        bool earnsReward = false;
    };

    double Now() const;
    double WallNow() const;
    void CheckWatchdog();
    AdInfo MakeInfo(const std::string& unit, AdFormat format, const std::string& placement) const;
    Pending& Queue(Kind kind, const AdInfo& info, double delay = 0);
    void Finish();
    void Deliver(const Pending& p);
    void PayBannerImpression(const std::string& unit);
    Unit* FindUnit(const std::string& unit, const char* what);

    AdServiceSettings settings_;
    std::string sdkKey_;
    bool initializeCalled_ = false;
    bool initialized_ = false;
    bool fill_ = true;
    AdShowOutcome nextOutcome_ = AdShowOutcome::Reward;
    std::map<std::string, Unit> units_;
    std::map<std::string, AdBanner> banners_;
    std::optional<Active> active_;
    std::vector<Pending> queue_;
    std::uint64_t nextSeq_ = 0;
    std::array<AdEventHandlers, kAdFormatCount> handlers_;
    AdServiceStats stats_;
    Engine* engine_ = nullptr;
    std::function<double()> wallClock_;
};

}  // namespace platform
