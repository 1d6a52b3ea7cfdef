#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

namespace platform {
class AudioSource;
class GameObject;
class Image;
}  // namespace platform

namespace Stackfront {

// The opening comic of the very first start: its pictures fade in one after another, a tap shows
// the next one at once (with a ring where the finger touched), and at the end the machine-gun
// picture slides in with its speech bubble before the game opens. Sits on the comic panel the
// loading screen puts up. Only the comic lives here: the guided levels and the feature guides are
// in TutorialSteps (hud/TutorialSteps.h, with a map of the whole tutorial), the hand in
// UnlockFunctionManger, the overlay in FakeUI.
class TutorialManager : public platform::Component {
public:
    static constexpr float firstWait = 1.8f;
    static constexpr float pictureTime = 1.75f;
    static constexpr float fadeTime = 0.5f;
    static constexpr float backgroundTintTime = 1.7f;
    static constexpr float machineSlideTime = 0.75f;
    static constexpr float lastWait = 2.5f;
    static constexpr float tapCircleTime = 0.6f;

    platform::Ref<platform::GameObject> machineGunImage, talkBox, blurImage, targetCircle, childCircle;
    std::vector<platform::Ref<platform::Image>> comic;
    int comicIndex = 0;
    float remainTimeLoadImage = 0;
    platform::Ref<platform::AudioSource> nextComicSource, machineAppearSource;

    void Awake() override;
    void Update() override;

    // Runs the comic; onComplete runs once at its end.
    void StartComic(std::function<void()> onComplete);
    void NextComic();

    // Whether the comic has finished (onComplete has run).
    bool finished() const { return finished_; }

    // The loading screen's way in: runs the comic of a freshly made comic panel. False when the
    // panel has no comic on it.
    static bool StartComicOn(platform::GameObject& comicPanel, std::function<void()> onComplete);

private:
    platform::Sequence ComicSequence(std::function<void()> onComplete);
    void PlaySound(const platform::Ref<platform::AudioSource>& source);
    void ShowPicture(int index, bool fade);

    bool finished_ = false;
};

}  // namespace Stackfront
