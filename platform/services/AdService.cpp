/*
 * Imitates an advertising service with timed events. The game's calls change the state at once and
 * queue a Pending event, and BeginFrame later delivers what is due to the handlers of the event's
 * format. A unit must be added and Initialize called before Load can fill it; Show then uses up
 * its ready flag and sets active_, which Finish or FailActive clears. Banners share the unit table
 * and the load path but never become active_. Countdowns and due times run on the engine's
 * unscaled time, while the watchdog reads a wall clock.
 */
#include "platform/services/AdService.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace platform {
namespace {

// Frame times are float sums; a due time a hair in the future counts as now.
constexpr double kSlack = 1e-9;

// The handler is copied: it may replace itself (or its siblings) while it runs.
template <class F, class... Args>
void Call(const char* event, F handler, const Args&... args) {
    // A game need not set each handler, and calling an empty std::function would throw.
    if (!handler) return;
    // BeginFrame has already taken this frame's events off the queue, so an exception that escaped
    // here would lose the ones not yet delivered.
    try {
        handler(args...);
    } catch (const std::exception& e) {
        Log::Error(std::string("ads: the ") + event + " handler failed: " + e.what());
    } catch (...) {
        Log::Error(std::string("ads: the ") + event + " handler failed");
    }
}

}  // namespace

AdService::AdService(AdServiceSettings settings) : settings_(settings) {}

double AdService::Now() const {
    // Before the first BeginFrame the current engine serves, and with no engine at all time stands
    // at 0.
    Engine* e = engine_ ? engine_ : Engine::CurrentOrNull();
    return e ? e->time().unscaledTime : 0.0;
}

double AdService::WallNow() const {
    if (wallClock_) return wallClock_();
    // The starting point of this clock is arbitrary, so its values are useful just as differences.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

AdInfo AdService::MakeInfo(const std::string& unit, AdFormat format, const std::string& placement) const {
    AdInfo info;
    info.adUnitId = unit;
    info.networkName = "Stand-in";
    info.placement = placement;
    // Read when the info is made: a later Configure does not change the revenue of an advert
    // already on screen.
    info.revenue = settings_.revenuePerImpression;
    info.revenuePrecision = "estimated";
    info.format = format;
    return info;
}

// The sequence number keeps events with the same due time in the order they were queued. The
// returned reference lets the caller fill in the error, reward or callback, but it must be used
// before the next Queue, whose push_back may move the elements.
AdService::Pending& AdService::Queue(Kind kind, const AdInfo& info, double delay) {
    Pending p;
    p.due = Now() + std::max(0.0, delay);
    p.seq = nextSeq_++;
    p.kind = kind;
    p.unit = info.adUnitId;
    p.format = info.format;
    p.info = info;
    queue_.push_back(std::move(p));
    return queue_.back();
}

// The pointer stays valid while other units come and go, because std::map does not move its
// elements; erasing this unit ends it.
AdService::Unit* AdService::FindUnit(const std::string& unit, const char* what) {
    auto it = units_.find(unit);
    if (it == units_.end()) {
        Log::Error(std::string("ads: ") + what + " of unknown ad unit '" + unit + "'");
        return nullptr;
    }
    return &it->second;
}

void AdService::Initialize(const std::string& sdkKey, std::function<void()> onInitialized) {
    if (sdkKey.empty()) Log::Error("ads: Initialize without a key; the stand-in runs anyway");
    sdkKey_ = sdkKey;
    // Set at once, so a Load straight after this call is accepted; initialized_ waits until the
    // event is delivered.
    initializeCalled_ = true;
    Pending& p = Queue(Kind::Initialized, AdInfo{});
    p.callback = std::move(onInitialized);
}

void AdService::AddUnit(const std::string& adUnitId, AdFormat format) {
    if (adUnitId.empty()) {
        Log::Error("ads: an ad unit needs an id");
        return;
    }
    auto it = units_.find(adUnitId);
    if (it != units_.end() && it->second.format != format) {
        Log::Error("ads: ad unit '" + adUnitId + "' is already a " + AdFormatName(it->second.format) + " unit");
        return;
    }
    // Adding a unit again with the same format changes nothing: its ready and loading flags are
    // kept.
    units_[adUnitId].format = format;
}

void AdService::Load(const std::string& adUnitId) {
    Unit* u = FindUnit(adUnitId, "Load");
    if (!u) return;
    // Counted before the checks below, so requests made too early or merged into a running load
    // are included.
    ++stats_.loadsRequested;
    ++stats_.loadsByFormat[static_cast<std::size_t>(u->format)];
    if (!initializeCalled_) {
        Log::Error("ads: Load of '" + adUnitId + "' before Initialize");
        Pending& p = Queue(Kind::LoadFailed, MakeInfo(adUnitId, u->format, ""));
        p.error = {AdError::kNotInitialised, "not initialised"};
        return;
    }
    if (u->loading) return;  // the answer to the first request covers this one
    u->loading = true;
    // Whether the load succeeds is not settled here; Deliver looks at fill_ when the delay is
    // over.
    Queue(Kind::LoadDone, MakeInfo(adUnitId, u->format, ""), settings_.loadDelay);
}

bool AdService::IsReady(const std::string& adUnitId) const {
    auto it = units_.find(adUnitId);
    return it != units_.end() && it->second.ready;
}

void AdService::Show(const std::string& adUnitId, const std::string& placement) {
    Unit* u = FindUnit(adUnitId, "Show");
    if (!u) return;
    if (!IsFullscreen(u->format)) {
        Log::Error("ads: '" + adUnitId + "' is a banner unit; it is shown with ShowBanner");
        return;
    }
    ++stats_.showsRequested;
    AdInfo info = MakeInfo(adUnitId, u->format, placement);
    // Each refusal is counted and reported through the queue, so the game's handler never runs
    // inside Show.
    auto fail = [&](int code, const char* message) {
        ++stats_.showsFailed;
        Pending& p = Queue(Kind::ShowFailed, info);
        p.error = {code, message};
    };
    // Readiness is tested first: showing the same unit twice reports not ready, while a second,
    // loaded unit reports that another advert is up and keeps its ready flag for later.
    if (!u->ready) return fail(AdError::kNotReady, "ad not ready");
    if (active_) return fail(AdError::kAlreadyShowing, "another ad is on screen");
    // Used up even when the display is about to fail, so the unit has to be loaded again either
    // way.
    u->ready = false;
    AdShowOutcome outcome = nextOutcome_;
    // The chosen outcome is spent by one show that gets this far; the refusals above leave it in
    // place.
    nextOutcome_ = AdShowOutcome::Reward;
    if (outcome == AdShowOutcome::Fail) return fail(AdError::kDisplayFailed, "the ad failed to display");

    ++stats_.shows;
    ++stats_.showsByFormat[static_cast<std::size_t>(u->format)];
    Queue(Kind::Shown, info);
    double wall = WallNow();
    // A reward needs both a rewarded unit and the Reward outcome, so an interstitial with the
    // default outcome earns none.
    active_ = Active{info, Now(), wall, u->format == AdFormat::Rewarded && outcome == AdShowOutcome::Reward};
}

// The three events share a due time and go out in the order queued here, so the game hears of the
// reward before the advert closes. Stats change at once, ahead of the events.
void AdService::Finish() {
    if (!active_) return;
    Active a = std::move(*active_);
    active_.reset();
    if (a.earnsReward) {
        ++stats_.rewards;
        Queue(Kind::Reward, a.info).reward = settings_.reward;
    }
    stats_.revenue += a.info.revenue;
    Queue(Kind::Revenue, a.info);
    Queue(Kind::Closed, a.info);
}

std::optional<AdFullscreenPanel> AdService::activeFullscreen() const {
    if (!active_) return std::nullopt;
    AdFullscreenPanel panel;
    panel.format = active_->info.format;
    panel.adUnitId = active_->info.adUnitId;
    panel.placement = active_->info.placement;
    // Shown at 10 with a watch time of 5, the advert has 3 seconds left at 12 and is closable from
    // 15. The current settings are read, so Configure can move the end of an advert already up.
    panel.secondsLeft = std::max(0.0, active_->shownAt + settings_.watchTime - Now());
    panel.closable = panel.secondsLeft <= kSlack;
    return panel;
}

bool AdService::CloseActive() {
    auto panel = activeFullscreen();
    if (!panel || !panel->closable) return false;
    Finish();
    return true;
}

bool AdService::DismissActive() {
    auto panel = activeFullscreen();
    if (!panel) return false;
    // Must come before Finish, which reads the flag to decide on the reward.
    if (!panel->closable) active_->earnsReward = false;
    Finish();
    return true;
}

// Skips Finish, so neither reward nor revenue is queued. The show was already counted in shows
// when it began and now counts in showsFailed too.
bool AdService::FailActive(const std::string& why) {
    if (!active_) return false;
    Active a = std::move(*active_);
    active_.reset();
    ++stats_.showsFailed;
    Pending& p = Queue(Kind::ShowFailed, a.info);
    p.error = {AdError::kDisplayFailed, why};
    return true;
}

// Restarts the idle time alone; the countdown runs on.
void AdService::NoteActivity() {
    if (active_) active_->lastActivity = WallNow();
}

void AdService::CheckWatchdog() {
    // A limit of zero or less turns the watchdog off.
    if (!active_ || settings_.watchdogSeconds <= 0) return;
    double idle = WallNow() - active_->lastActivity;
    // With a limit of 30, an idle time of 29.9 is left alone and 30 ends the advert.
    if (idle < settings_.watchdogSeconds) return;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.0f", idle);
    // Refers into active_, so the message has to be logged before FailActive clears it.
    const AdInfo& info = active_->info;
    Log::Error(std::string("ads: the ") + AdFormatName(info.format) + " advert '" + info.adUnitId + "' (placement '" + info.placement +
               "') was still on screen after " + seconds + " s with no input; it is closed as a failed show");
    FailActive("still on screen with no input");
}

// The advert stays up after a click, and a click counts at any point of the countdown.
bool AdService::ClickActive() {
    if (!active_) return false;
    NoteActivity();
    ++stats_.clicks;
    Queue(Kind::Clicked, active_->info);
    return true;
}

void AdService::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    if (banners_.count(adUnitId)) {
        Log::Error("ads: banner '" + adUnitId + "' already exists");
        return;
    }
    auto it = units_.find(adUnitId);
    // Checked before anything is stored, so a unit of another format is left untouched and no
    // banner is made.
    if (it != units_.end() && it->second.format != AdFormat::Banner) {
        Log::Error("ads: ad unit '" + adUnitId + "' is a " + AdFormatName(it->second.format) + " unit, not a banner");
        return;
    }
    AddUnit(adUnitId, AdFormat::Banner);
    AdBanner b;
    b.adUnitId = adUnitId;
    b.position = position;
    banners_[adUnitId] = b;
    // The banner is created hidden and not loaded; delivering this load marks it loaded and pays
    // if it has been shown by then.
    Load(adUnitId);
}

void AdService::ShowBanner(const std::string& adUnitId) {
    auto it = banners_.find(adUnitId);
    if (it == banners_.end()) {
        Log::Error("ads: ShowBanner of '" + adUnitId + "', which was never created");
        return;
    }
    // Showing a visible banner again pays nothing, but hiding it and showing it again is a new
    // impression.
    if (it->second.visible) return;
    it->second.visible = true;
    // A banner shown before its load completes is paid in Deliver instead, so a given showing pays
    // once.
    if (it->second.loaded) PayBannerImpression(adUnitId);
}

void AdService::HideBanner(const std::string& adUnitId) {
    auto it = banners_.find(adUnitId);
    if (it == banners_.end()) {
        Log::Error("ads: HideBanner of '" + adUnitId + "', which was never created");
        return;
    }
    it->second.visible = false;
}

void AdService::DestroyBanner(const std::string& adUnitId) {
    if (!banners_.erase(adUnitId)) {
        Log::Error("ads: DestroyBanner of '" + adUnitId + "', which was never created");
        return;
    }
    // With the unit gone, a load still in the queue finds nothing to fill and is dropped.
    units_.erase(adUnitId);
}

std::vector<AdBanner> AdService::banners() const {
    std::vector<AdBanner> out;
    // Copies, in order of ad unit id, with hidden and unloaded banners included.
    for (auto& [id, b] : banners_) out.push_back(b);
    return out;
}

bool AdService::ClickBanner(const std::string& adUnitId) {
    auto it = banners_.find(adUnitId);
    if (it == banners_.end() || !it->second.visible || !it->second.loaded) return false;
    ++stats_.clicks;
    Queue(Kind::Clicked, MakeInfo(adUnitId, AdFormat::Banner, ""));
    return true;
}

// Callers make sure the banner is both visible and loaded. The revenue counts here at once,
// whereas a full-screen advert pays when it finishes.
void AdService::PayBannerImpression(const std::string& adUnitId) {
    ++stats_.shows;
    ++stats_.showsByFormat[static_cast<std::size_t>(AdFormat::Banner)];
    stats_.revenue += settings_.revenuePerImpression;
    Queue(Kind::Revenue, MakeInfo(adUnitId, AdFormat::Banner, ""));
}

void AdService::Deliver(const Pending& p) {
    const AdEventHandlers& h = handlers_[static_cast<std::size_t>(p.format)];
    switch (p.kind) {
        case Kind::Initialized:
            initialized_ = true;
            Log::Info("ads: initialised (stand-in)");
            Call("initialised", p.callback);
            break;
        case Kind::LoadDone: {
            auto it = units_.find(p.unit);
            if (it == units_.end()) break;  // the banner was destroyed meanwhile
            // Cleared before the handlers run, so a load failed handler may ask for a new load
            // straight away.
            it->second.loading = false;
            if (!fill_) {
                ++stats_.loadsFailed;
                Call("load failed", h.loadFailed, p.unit, AdError{AdError::kNoFill, "no fill"});
                break;
            }
            // Set before the loaded handler runs, so that handler can call Show at once.
            it->second.ready = true;
            ++stats_.loadsFilled;
            auto b = banners_.find(p.unit);
            if (b != banners_.end()) {
                b->second.loaded = true;
                // Queues the revenue event during delivery, so it reaches the game a frame after
                // the loaded event.
                if (b->second.visible) PayBannerImpression(p.unit);
            }
            Call("loaded", h.loaded, p.unit, p.info);
            break;
        }
        case Kind::LoadFailed:
            // Queued just for a Load before Initialize, which never set the loading flag, so there
            // is none to clear.
            ++stats_.loadsFailed;
            Call("load failed", h.loadFailed, p.unit, p.error);
            break;
        case Kind::Shown: Call("shown", h.shown, p.unit, p.info); break;
        case Kind::ShowFailed: Call("show failed", h.showFailed, p.unit, p.error, p.info); break;
        case Kind::Clicked: Call("clicked", h.clicked, p.unit, p.info); break;
        case Kind::Reward: Call("reward received", h.rewardReceived, p.unit, p.reward, p.info); break;
        case Kind::Revenue: Call("revenue paid", h.revenuePaid, p.unit, p.info); break;
        case Kind::Closed: Call("closed", h.closed, p.unit, p.info); break;
    }
}

void AdService::BeginFrame(Engine& engine) {
    engine_ = &engine;
    double now = Now();
    // Runs before the queue is split, so the closing events of an advert that ends now go out in
    // this same frame.
    if (active_ && settings_.autoClose && now + kSlack >= active_->shownAt + settings_.watchTime) Finish();
    CheckWatchdog();

    // Only what is due now; anything a handler queues waits for the next frame.
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (auto& p : queue_) (p.due <= now + kSlack ? due : later).push_back(std::move(p));
    // Done before any delivery: handlers may then add to queue_ while the loop below walks its own
    // list.
    queue_.swap(later);
    // By due time first: a load asked for at 2.0 with a delay of 0.5 comes after an event queued
    // at 2.3, though its sequence number is lower. Equal times fall back to the order of queueing.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (auto& p : due) Deliver(p);
}

}  // namespace platform
