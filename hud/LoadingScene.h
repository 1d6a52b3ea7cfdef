#pragma once
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

namespace platform {
class AsyncOperation;
class GameObject;
class Image;
class Text;
}  // namespace platform

namespace Stackfront {

// The first scene: logo, loading bar and dots while the play scene loads in the background held
// at 0.9; then the first-start set-up, an app-open advertisement if one is ready, the opening
// comic on the very first start, and the switch to the play scene. It also creates the services
// the whole run keeps (advertisements, audio).
class LoadingScene : public platform::Component {
public:
    static constexpr const char* playSceneName = "PlayScene";
    static constexpr const char* comicPanelPath = "Prefabs/UIPrefabs/ComicPanel";

    // Width of the loading fill when full, in canvas units.
    float maxWidthLoadingFill = 583;

    platform::Ref<platform::Image> logoImage, logoChild1, logoChild2;
    platform::Ref<platform::Image> loadingBar, loadingFill, LoadingTextImage;
    std::array<platform::Ref<platform::Image>, 3> DotsImage;
    std::shared_ptr<platform::AsyncOperation> asyncLoad;
    platform::SequenceHandle dotsAnimationCorou;

    // The tutorial's comic: plays the comic on the panel just created under the loading canvas
    // and calls onComplete when the player has read it. Returns false when it cannot run (the
    // play scene then opens at once). Unset until the tutorial plugs in.
    static std::function<bool(platform::GameObject& comicPanel, std::function<void()> onComplete)> StartComic;

    void Awake() override;

    // Tints every image (logo, bar, fill, loading text, dots) to black after `delay` over `time`
    // (sine ease-in); onComplete runs when the main logo's tint ends. 0 and 0 tint at once.
    void TurnAllToBlack(float time, float delay, std::function<void()> onComplete = {});
    // Tints every image back to white over `time` (quadratic ease-out).
    void TurnAllToWhite(float time);
    // After 0.2 s grows the fill to fillRatio of its full width over `duration`, linearly.
    void LoadingBar(std::function<void()> onComplete, float fillRatio, float duration);
    platform::Sequence LoadingDotsAnimation(float delay);
    // Shows the app-open advertisement when one is ready and runs the continuation once it has
    // gone (closed or failed to show); runs it at once when none is ready. It runs exactly once.
    void TryShowOpenAdsStartGame(std::function<void()> onDimissAdsOrAdsNotLoaded);
    void OndismissOpenAppAndShowComic();
    void OndismissOpenAppAndLoadPlayScene();

    // Set once the first-start check has run: whether this run did the first-time set-up.
    bool firstStart() const { return firstStart_; }
    bool playSceneAllowed() const { return playSceneAllowed_; }

private:
    platform::Sequence LoadingPlayScene();
    platform::Sequence WaitAdvertisementGone(std::function<void()> continuation);
    void OnFadedOut();
    void AllowPlayScene();
    std::vector<platform::Image*> AllImages() const;

    // Captions drawn on the logo: they fade with it.
    std::vector<platform::Ref<platform::Text>> logoTexts_;
    bool firstStart_ = false;
    bool playSceneAllowed_ = false;
};

}  // namespace Stackfront
