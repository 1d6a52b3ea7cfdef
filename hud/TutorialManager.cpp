/*
 * Plays a picture comic once and then hands control to a callback. Awake collects the panel's
 * parts by name; StartComic stores the callback and starts ComicSequence, which shows the pictures
 * on a timer, slides in the machine-gun picture and ends in Finish. The sequence, the end of a
 * fade and the taps seen by Update share comicIndex, so a tap can bring a picture forward and the
 * timer carries on from there. SkipComic ends in Finish too, which lets the callback run once.
 */
#include "hud/TutorialManager.h"

#include "foundation/SettingManager.h"
#include "foundation/StaticFuction.h"
#include "foundation/StringHolder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using Stackfront::TutorialManager;

STACKFRONT_REGISTER_COMPONENT(TutorialManager, platform::Component) {}

namespace Stackfront {

namespace {

using platform::Log;
using platform::tween::Ease;
using platform::tween::Tween;

// Logs a missing part but still returns null, so the callers check the result and the comic runs
// on without that part.
platform::GameObject* Part(const platform::Transform* root, const char* name) {
    platform::GameObject* g = StaticFuction::FindChild(root, name);
    if (!g) Log::Error(std::string("TutorialManager: the comic panel has no \"") + name + "\"");
    return g;
}

void SetAlpha(platform::Image* image, float a) {
    if (image) image->color.a = a;
}

}  // namespace

void TutorialManager::Awake() {
    const platform::Transform* root = transform();
    // Two players of their own, so the page turns and the machine gun never cut each other off.
    auto makeSource = [this](const char* clip) {
        auto* source = gameObject()->AddComponent<platform::AudioSource>();
        source->playOnAwake = false;
        source->clip = platform::Resources::Load<platform::AudioClip>(clip);
        if (!source->clip) Log::Error(std::string("TutorialManager: no sound at ") + clip);
        return platform::Ref<platform::AudioSource>(source);
    };
    nextComicSource = makeSource(StringHolder::NextComicSound);
    machineAppearSource = makeSource(StringHolder::MachineAppearSound);

    machineGunImage = Part(root, "MachineGunImage");
    if (machineGunImage) machineGunImage->SetActive(false);
    talkBox = Part(root, "TalkBox");
    if (talkBox) talkBox->SetActive(false);
    blurImage = Part(root, "BlurImage");
    // Optional: a comic without it simply cannot be skipped.
    skipButton = StaticFuction::FindChild(root, "SkipButton");
    if (platform::Button* skip = skipButton ? skipButton->GetComponent<platform::Button>() : nullptr) {
        platform::Ref<TutorialManager> self(this);
        skip->onClick.AddListener([self] {
            if (self) self->SkipComic();
        });
    }
    targetCircle = Part(root, "TargetCircle");
    if (targetCircle && targetCircle->transform()->childCount() > 0)
        childCircle = targetCircle->transform()->GetChild(0)->gameObject();
    else if (targetCircle)
        Log::Error("TutorialManager: \"TargetCircle\" has no circle under it");
    // Pictures are numbered by their place in this list, not under their parent: if child 1 of
    // three has no image, child 2 becomes comic[1].
    comic.clear();
    if (platform::GameObject* pictures = Part(root, "ComicImage")) {
        platform::Transform* t = pictures->transform();
        for (int i = 0; i < t->childCount(); ++i) {
            platform::Image* image = t->GetChild(i)->gameObject()->GetComponent<platform::Image>();
            if (!image) {
                Log::Error("TutorialManager: comic picture " + std::to_string(i) + " has no image");
                continue;
            }
            SetAlpha(image, 0);
            comic.emplace_back(image);
        }
    }
    // The page comes up out of the dark.
    if (platform::GameObject* bg = StaticFuction::FindChild(root, "BG"))
        if (platform::Image* image = bg->GetComponent<platform::Image>()) {
            image->color = platform::Color{0, 0, 0, image->color.a};
            platform::Ref<platform::Image> ref(image);
            Tween::Color(
                image, [ref] { return ref ? ref->color : platform::Color::white(); },
                [ref](platform::Color c) {
                    if (ref) ref->color = c;
                },
                platform::Color{1, 1, 1, image->color.a}, backgroundTintTime)
                .SetEase(Ease::OutQuad);
        }
}

// Returns false without calling onComplete when the component is missing, so the caller has to go
// on by itself in that case.
bool TutorialManager::StartComicOn(platform::GameObject& comicPanel, std::function<void()> onComplete) {
    auto* manager = comicPanel.GetComponent<TutorialManager>();
    if (!manager) {
        Log::Error("TutorialManager: the comic panel has no TutorialManager; the game opens without the comic");
        return false;
    }
    manager->StartComic(std::move(onComplete));
    return true;
}

void TutorialManager::StartComic(std::function<void()> onComplete) {
    onComplete_ = std::move(onComplete);
    comicSequence_ = StartSequence(ComicSequence());
}

// Each pass of the outer loop is one page. The index is moved by ShowPicture or by the end of its
// fade: fadeTime (0.5 s) is shorter than pictureTime (1.75 s), so it has moved on before the loop
// tests it again. A fade longer than the page would start the same picture twice. An empty list
// goes straight to the closing scene.
platform::Sequence TutorialManager::ComicSequence() {
    while (comicIndex < static_cast<int>(comic.size())) {
        remainTimeLoadImage = pictureTime;
        // The first picture is there at once: the page never opens blank.
        if (comicIndex == 0) {
            PlaySound(nextComicSource);
            ShowPicture(comicIndex, false);
        } else {
            NextComic();
        }
        // Frame by frame, so a tap that shows a picture early does not stretch the page.
        while (remainTimeLoadImage > 0) {
            co_await platform::NextFrame();
            remainTimeLoadImage -= platform::Time::deltaTime();
        }
    }
    if (blurImage) blurImage->SetActive(true);
    if (machineGunImage) {
        machineGunImage->SetActive(true);
        platform::Ref<TutorialManager> self(this);
        Tween::LocalMoveX(machineGunImage->transform(), 0, machineSlideTime).SetEase(Ease::OutSine).OnComplete([self] {
            if (!self) return;
            self->PlaySound(self->machineAppearSource);
            if (self->talkBox) self->talkBox->SetActive(true);
        });
    }
    // The wait runs beside the slide, not after it: the slide takes 0.75 s of the 2.5 s, which
    // leaves the speech bubble about 1.75 s.
    co_await platform::Wait(lastWait);
    comicSequence_ = {};
    Finish();
}

// Does nothing before StartComic has stored a callback or once the comic has finished. The
// sequence is stopped before Finish, or it would go on showing pictures after the callback.
void TutorialManager::SkipComic() {
    if (finished_ || !onComplete_) return;
    if (comicSequence_) StopSequence(comicSequence_);
    comicSequence_ = {};
    Finish();
}

void TutorialManager::Finish() {
    if (finished_) return;
    // Set before the callback runs, so a second call made from inside it returns at once.
    finished_ = true;
    if (skipButton) skipButton->SetActive(false);
    // Moved out first: the callback may replace the scene, and with it this component.
    std::function<void()> done = std::move(onComplete_);
    onComplete_ = {};
    if (done) done();
}

void TutorialManager::NextComic() {
    if (comicIndex >= static_cast<int>(comic.size())) return;
    PlaySound(nextComicSource);
    ShowPicture(comicIndex, true);
}

// A fade still running on the picture is killed first, or it would go on writing the alpha after
// this call has set it. A picture whose image is gone is stepped over by raising the index;
// otherwise ComicSequence would never get past it.
void TutorialManager::ShowPicture(int index, bool fade) {
    platform::Image* image = comic[static_cast<std::size_t>(index)].get();
    if (!image) {
        ++comicIndex;
        return;
    }
    image->gameObject()->SetActive(true);
    Tween::Kill(image);
    if (!fade) {
        SetAlpha(image, 1);
        ++comicIndex;
        return;
    }
    platform::Ref<platform::Image> ref(image);
    platform::Ref<TutorialManager> self(this);
    // The index moves on when the fade ends (a tap meanwhile has already moved it past this one).
    Tween::Fade(
        image, [ref] { return ref ? ref->color.a : 1.0f; }, [ref](float a) { SetAlpha(ref.get(), a); }, 1, fadeTime)
        .SetEase(Ease::InSine)
        .OnComplete([self, index] {
            // If picture 2 is fading when a tap shows it at once, the index is already 3, and a
            // late completion for 2 leaves it alone.
            if (self && self->comicIndex == index) ++self->comicIndex;
        });
}

void TutorialManager::Update() {
    if (!platform::Input::GetMouseButtonDown(0)) return;
    PlaySound(nextComicSource);
    if (targetCircle) {
        const platform::Vector3 p = platform::Input::mousePosition();
        targetCircle->transform()->SetPosition({p.x, p.y, 0});
        targetCircle->transform()->SetAsLastSibling();
    }
    if (platform::GameObject* circle = childCircle.get()) {
        platform::Transform* t = circle->transform();
        // A second tap within tapCircleTime finds the ring still shrinking. The old tween is
        // stopped before the ring is shown at full size, so it cannot shrink or hide the new one.
        Tween::Kill(t);
        circle->SetActive(true);
        t->SetLocalScale({1, 1, 1});
        platform::Ref<platform::GameObject> ref(circle);
        Tween::Scale(t, 0.0f, tapCircleTime).SetEase(Ease::OutSine).OnComplete([ref] {
            if (ref) ref->SetActive(false);
        });
    }
    // A tap shows the picture that was coming at once; a fading one is finished off.
    if (comicIndex < static_cast<int>(comic.size())) ShowPicture(comicIndex, false);
}

void TutorialManager::PlaySound(const platform::Ref<platform::AudioSource>& source) {
    if (source && source->clip && SettingManager::volumeStatus) source->Play();
}

}  // namespace Stackfront
