/*
 * Drives the loading screen from its first frame to the release of the play scene. Awake creates
 * the services, collects the images and starts two sequences: one loops the dots, the other loads
 * the scene in the background, fades the screen in and moves the bar. When the bar is full and the
 * picture has faded to black, OnFadedOut checks for a first start and goes through the optional
 * advertisement to either the comic or the play scene. Both ways lead to AllowPlayScene, which
 * lets the held load activate; a failed load stops before them.
 */
#include "hud/LoadingScene.h"

#include <functional>
#include <string>

#include "foundation/SaveManager.h"
#include "foundation/SettingManager.h"
#include "foundation/StartUp.h"
#include "foundation/StaticFuction.h"
#include "foundation/TimeManager.h"
#include "hud/TutorialManager.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdsMgr.h"
#include "services/MediatedAds.h"
#include "services/SceneDirectory.h"

namespace Stackfront {

STACKFRONT_REGISTER_COMPONENT(LoadingScene, platform::Component) {
    type.Field("maxWidthLoadingFill", &LoadingScene::maxWidthLoadingFill);
}

std::function<bool(platform::GameObject&, std::function<void()>)> LoadingScene::StartComic;

namespace {

using platform::Log;
using platform::tween::Ease;
using platform::tween::Tween;
using KestrelKit::AdditionAdsType;
using KestrelKit::AdsNetwork;
using KestrelKit::AdsType;

// A missing image costs an error line and gives an empty reference, so the code that uses these
// fields tests them first.
platform::Ref<platform::Image> FindImage(const platform::Transform* root, const char* name) {
    platform::GameObject* g = StaticFuction::FindChild(root, name);
    platform::Image* image = g ? g->GetComponent<platform::Image>() : nullptr;
    if (!image) Log::Error(std::string("LoadingScene: the loading screen has no image \"") + name + "\"");
    return platform::Ref<platform::Image>(image);
}

// The adapter that shows app-open advertisements, if the facade has one.
KestrelKit::MediatedAds* AppOpenAdapter() {
    if (!Directory().adsMgr) return nullptr;
    auto it = Directory().adsMgr->dictAdsNetwork.find(AdsNetwork::Mediated);
    if (it == Directory().adsMgr->dictAdsNetwork.end()) return nullptr;
    // The cast gives null for an entry that is empty or of another type; WaitAdvertisementGone
    // takes null as no advertisement showing.
    return dynamic_cast<KestrelKit::MediatedAds*>(it->second.get());
}

void TintTo(platform::Graphic* g, platform::Color target, float time, float delay, Ease ease, std::function<void()> onComplete) {
    // An earlier tint on the same graphic would go on writing its colour against the new one, so
    // it is stopped first.
    Tween::Kill(g);
    // Only red, green and blue move; each graphic keeps its own alpha, so a half-transparent one
    // at 0.5 stays at 0.5 in both directions.
    target.a = g->color.a;
    if (time <= 0 && delay <= 0) {
        g->color = target;
        if (onComplete) onComplete();
        return;
    }
    platform::Ref<platform::Graphic> ref(g);
    Tween t = Tween::Color(
        g, [ref] { return ref ? ref->color : platform::Color::black(); },
        [ref](platform::Color c) {
            if (ref) ref->color = c;
        },
        target, time);
    t.SetEase(ease).SetDelay(delay);
    if (onComplete) t.OnComplete(std::move(onComplete));
}

}  // namespace

void LoadingScene::Awake() {
    // The services the whole run keeps, then the stored settings.
    StartUp::CreatePersistentServices(*engineState().engine);
    SettingManager::UpdateStatus();

    const platform::Transform* root = transform();
    logoImage = FindImage(root, "LogoImage");
    logoChild1 = FindImage(root, "LightImage");
    logoChild2 = FindImage(root, "MainLogoImage");
    loadingBar = FindImage(root, "LoadingBar");
    loadingFill = FindImage(root, "LoadingFill");
    LoadingTextImage = FindImage(root, "LoadingTextImage");
    const char* dots[] = {"Dot1Image", "Dot2Image", "Dot3Image"};
    for (std::size_t i = 0; i < DotsImage.size(); ++i) {
        DotsImage[i] = FindImage(root, dots[i]);
        if (DotsImage[i]) DotsImage[i]->gameObject()->SetActive(false);
    }
    if (logoImage)
        for (platform::Text* t : logoImage->gameObject()->GetComponentsInChildren<platform::Text>(true)) logoTexts_.emplace_back(t);
    if (loadingFill) {
        auto* rect = loadingFill->rectTransform();
        rect->SetSizeDelta({0, rect->sizeDelta().y});
    }
    dotsAnimationCorou = StartSequence(LoadingDotsAnimation(0.7f));
    StartSequence(LoadingPlayScene());
}

std::vector<platform::Image*> LoadingScene::AllImages() const {
    std::vector<platform::Image*> out;
    for (const auto* r : {&logoImage, &logoChild1, &logoChild2, &loadingBar, &loadingFill, &LoadingTextImage})
        if (*r) out.push_back(r->get());
    for (const auto& d : DotsImage)
        if (d) out.push_back(d.get());
    return out;
}

// onComplete is given to just one tint, so it runs once however many images there are. That is the
// logo's; with no logo, the first image found takes over the report.
void LoadingScene::TurnAllToBlack(float time, float delay, std::function<void()> onComplete) {
    bool handed = false;
    for (platform::Image* image : AllImages()) {
        // The main logo's tint reports the end of the fade.
        const bool reports = !handed && (image == logoImage.get() || !logoImage);
        TintTo(image, platform::Color::black(), time, delay, Ease::InSine, reports ? onComplete : nullptr);
        handed = handed || reports;
    }
    for (const auto& t : logoTexts_)
        if (t) TintTo(t.get(), platform::Color::black(), time, delay, Ease::InSine, nullptr);
    // For example, TurnAllToBlack(0.15, 1) then calls back after 1.15 s.
    if (!handed && onComplete) {
        // Nothing to tint: keep the timing all the same.
        Tween::DelayedCall(time + delay, std::move(onComplete), false).SetTarget(this);
    }
}

void LoadingScene::TurnAllToWhite(float time) {
    for (platform::Image* image : AllImages()) TintTo(image, platform::Color::white(), time, 0, Ease::OutQuad, nullptr);
    for (const auto& t : logoTexts_)
        if (t) TintTo(t.get(), platform::Color::white(), time, 0, Ease::OutQuad, nullptr);
}

void LoadingScene::LoadingBar(std::function<void()> onComplete, float fillRatio, float duration) {
    if (!loadingFill) {
        if (onComplete) Tween::DelayedCall(0.2f + duration, std::move(onComplete), false).SetTarget(this);
        return;
    }
    platform::RectTransform* rect = loadingFill->rectTransform();
    // The previous run can still be going: LoadingPlayScene starts one of 0.2 + 2 = 2.2 s and, if
    // the scene is ready at once, calls again after about 2 s.
    Tween::Kill(rect);
    // With the default full width of 583, a ratio of 0.8 gives 466.4 units.
    Tween t = Tween::SizeDelta(rect, {maxWidthLoadingFill * fillRatio, rect->sizeDelta().y}, duration);
    t.SetEase(Ease::Linear).SetDelay(0.2f);
    if (onComplete) t.OnComplete(std::move(onComplete));
}

platform::Sequence LoadingScene::LoadingDotsAnimation(float delay) {
    co_await platform::Wait(delay);
    // One round lasts 1.4 s: the dots appear at 0.3, 0.6 and 0.9 s, stay together for 0.5 s and
    // all go out. The loop has no end of its own, so it runs until the sequence is stopped or the
    // component goes.
    for (;;) {
        for (auto& dot : DotsImage) {
            co_await platform::Wait(0.3f);
            if (dot) dot->gameObject()->SetActive(true);
        }
        co_await platform::Wait(0.5f);
        for (auto& dot : DotsImage)
            if (dot) dot->gameObject()->SetActive(false);
    }
}

platform::Sequence LoadingScene::LoadingPlayScene() {
    co_await platform::NextFrame();
    asyncLoad = platform::SceneManager::LoadSceneAsync(playSceneName);
    // Holds the finished load back from switching scenes; AllowPlayScene is where this is set to
    // true.
    asyncLoad->allowSceneActivation = false;
    TurnAllToBlack(0, 0);
    co_await platform::NextFrame();
    TurnAllToWhite(0.7f);
    co_await platform::Wait(0.7f);
    // The bar runs to 0.8 on a fixed timer, not by real progress; the last fifth is kept for when
    // the load is ready.
    LoadingBar(nullptr, 0.8f, 2);
    // The engine holds a load that may not activate at 0.9. The condition is named first: a
    // capturing lambda inside the co_await expression is miscompiled (see scripts/lint).
    platform::AsyncOperation* load = asyncLoad.get();
    std::function<bool()> loadedOrFailed = [load] { return load->progress() >= 0.9f || load->failed(); };
    co_await platform::WaitUntil(loadedOrFailed);
    if (load->failed()) {
        Log::Error(std::string("LoadingScene: the scene \"") + playSceneName + "\" could not be loaded");
        co_return;
    }
    // From here to OnFadedOut takes 2 + 0.2 + 0.75 + 1 + 0.15 = 4.1 s.
    co_await platform::Wait(2);
    platform::Ref<LoadingScene> self(this);
    LoadingBar(
        [self] {
            if (self)
                self->TurnAllToBlack(0.15f, 1, [self] {
                    if (self) self->OnFadedOut();
                });
        },
        1, 0.75f);
}

void LoadingScene::OnFadedOut() {
    firstStart_ = SaveManager::CheckFirstTimePlay();
    platform::Ref<LoadingScene> self(this);
    if (firstStart_) {
        // The comic is shown on this same screen, where the endless dot loop would go on switching
        // dots on.
        StopSequence(dotsAnimationCorou);
        TryShowOpenAdsStartGame([self] {
            if (self) self->OndismissOpenAppAndShowComic();
        });
    } else {
        TryShowOpenAdsStartGame([self] {
            if (self) self->OndismissOpenAppAndLoadPlayScene();
        });
    }
}

void LoadingScene::TryShowOpenAdsStartGame(std::function<void()> onDimissAdsOrAdsNotLoaded) {
    // Whichever of the adapter's dismissal and our own watch comes first runs it; the other finds
    // it gone.
    auto pending = std::make_shared<std::function<void()>>(std::move(onDimissAdsOrAdsNotLoaded));
    std::function<void()> once = [pending] {
        if (!*pending) return;
        // Taken out before it runs, so a call arriving while the continuation is still busy
        // already finds nothing and returns.
        std::function<void()> run = std::move(*pending);
        *pending = nullptr;
        run();
    };
    ::AdsMgr* ads = Directory().adsMgr.get();
    if (!ads || !ads->CheckAdsLoaded(AdsNetwork::Mediated, AdsType::AppOpenAds, AdditionAdsType::General)) {
        once();
        return;
    }
    // Counts the app-open advertisement as an interstitial, so the spacing between interstitials
    // starts from now.
    TimeManager::lastTimeShowInter = platform::Time::time();
    // Registered before ShowAds, so a dismissal or failure reported straight away is not missed.
    KestrelKit::MediatedAds::AddDismissOpenAppAction(once);
    ads->ShowAds(AdsNetwork::Mediated, AdsType::AppOpenAds, AdditionAdsType::General);
    StartSequence(WaitAdvertisementGone(once));
}

platform::Sequence LoadingScene::WaitAdvertisementGone(std::function<void()> continuation) {
    // The adapter runs the continuation when the advertisement closes or fails to show. Should it
    // not (the show request was turned away, the adapter went), the loading screen still goes on
    // once no full-screen advertisement is up any more.
    co_await platform::WaitUntil([] {
        KestrelKit::MediatedAds* adapter = AppOpenAdapter();
        return !adapter || !adapter->isShowAds;
    });
    co_await platform::NextFrame();
    continuation();
}

void LoadingScene::AllowPlayScene() {
    // More than one path can arrive here, such as a comic that calls onComplete and then reports
    // that it did not start; the first one counts.
    if (playSceneAllowed_) return;
    playSceneAllowed_ = true;
    Log::Info("LoadingScene: opening the play scene");
    if (asyncLoad) asyncLoad->allowSceneActivation = true;
}

void LoadingScene::OndismissOpenAppAndLoadPlayScene() {
    AllowPlayScene();
    // Clears the static dismiss hook, so it does not outlive this screen's use of it.
    KestrelKit::MediatedAds::onDismissOpenAppQuill = nullptr;
}

void LoadingScene::OndismissOpenAppAndShowComic() {
    KestrelKit::MediatedAds::onDismissOpenAppQuill = nullptr;
    // The comic belongs to the tutorial (a plugged StartComic wins); without its panel (an error
    // line naming the path) the game opens directly.
    platform::GameObject* prefab = platform::Resources::LoadTemplate(comicPanelPath);
    platform::GameObject* panel = prefab ? platform::Instantiate(prefab, transform()) : nullptr;
    if (!panel) {
        AllowPlayScene();
        return;
    }
    platform::Ref<LoadingScene> self(this);
    auto onComplete = [self] {
        if (self) self->AllowPlayScene();
    };
    const bool started = StartComic ? StartComic(*panel, onComplete) : TutorialManager::StartComicOn(*panel, onComplete);
    if (!started) {
        platform::Destroy(panel);
        AllowPlayScene();
        return;
    }
    // Removed only after the comic has really started, since a refused start leaves the loading
    // screen showing until the scene changes.
    if (logoImage) platform::Destroy(logoImage->gameObject());
}

}  // namespace Stackfront
