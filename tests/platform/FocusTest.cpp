/*
 * Checks who hears the engine's focus and pause broadcasts, and that a handler may destroy an
 * object while a broadcast is running. Each test builds its own Engine, attaches probes that
 * append every flag they receive to a vector, broadcasts, and compares the recorded sequences.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"

using namespace platform;

namespace {
struct FocusProbe : Component {
    std::vector<bool> focus, pause;
    void OnApplicationFocus(bool f) override { focus.push_back(f); }
    void OnApplicationPause(bool p) override { pause.push_back(p); }
};
}  // namespace

TEST(ApplicationFocus, ReachesActiveEnabledComponentsOfEveryScene) {
    Engine engine;
    auto* active = engine.CreateGameObject("Active")->AddComponent<FocusProbe>();
    GameObject* hiddenParent = engine.CreateGameObject("HiddenParent");
    // Hidden is never switched off itself, only its parent is. Its empty record therefore shows
    // that the state of the parent counts too.
    auto* hidden = engine.CreateGameObject("Hidden", hiddenParent->transform())->AddComponent<FocusProbe>();
    hiddenParent->SetActive(false);
    auto* disabled = engine.CreateGameObject("Disabled")->AddComponent<FocusProbe>();
    disabled->SetEnabled(false);
    GameObject* kept = engine.CreateGameObject("Kept");
    auto* keptProbe = kept->AddComponent<FocusProbe>();
    DontDestroyOnLoad(kept);

    engine.BroadcastFocus(false);
    engine.BroadcastPause(true);
    engine.BroadcastFocus(true);

    EXPECT_EQ(active->focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(active->pause, (std::vector<bool>{true}));
    EXPECT_EQ(keptProbe->focus, (std::vector<bool>{false, true}));
    EXPECT_TRUE(hidden->focus.empty());
    EXPECT_TRUE(disabled->focus.empty());
}

TEST(ApplicationFocus, AHandlerThatDestroysAnotherObjectDoesNotBreakTheWalk) {
    Engine engine;
    struct Killer : Component {
        Ref<GameObject> victim;
        void OnApplicationFocus(bool) override {
            if (victim) Destroy(victim.get());
        }
    };
    auto* killer = engine.CreateGameObject("Killer")->AddComponent<Killer>();
    GameObject* victim = engine.CreateGameObject("Victim");
    auto* probe = victim->AddComponent<FocusProbe>();
    killer->victim = victim;
    engine.BroadcastFocus(false);
    // Destruction waits for the end of the frame, so the victim still hears this broadcast.
    EXPECT_EQ(probe->focus.size(), 1u);
    engine.Tick(1 / 60.f);
    EXPECT_EQ(engine.Find("Victim"), nullptr);
    // Nothing is compared after this call, and probe is not read again because its object is gone.
    // The walk only has to get through with the killer's reference pointing at a destroyed victim.
    engine.BroadcastFocus(true);
}
