#include "hud/BackKey.h"

#include <functional>

#include "hud/BattleOptions.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace Stackfront {
namespace {

constexpr const char* kPopUps[] = {"StoreBag",     "AdsNotAvailable", "SettingPanel",      "CardPanel",
                                   "SkillPanel",   "DungeonPanel",    "RatePopUp",         "FadeBlackPanel",
                                   "UnlockUnit",   "TutorialPanel",   "CantRaidBossPanel", "NewMapNotificationPanel",
                                   "NewSkillNotificationPanel", "PreviewPanel", "PreviewSkill", "PausePanel"};
// The close buttons of the pop-ups, in the order they are looked for.
constexpr const char* kCloseButtons[] = {"CloseButton", "ClosePreviewButton", "CloseDungeonButton", "LaterButton", "ResumeButton"};

bool Open(const platform::GameObject* g) { return g && !g->pendingDestroy() && g->activeInHierarchy(); }

// The first open, clickable button of that name below `root` (not inside a pop-up nested in it).
platform::Button* CloseButtonOf(platform::GameObject* root, const char* name) {
    std::function<platform::Button*(platform::GameObject*)> walk = [&](platform::GameObject* g) -> platform::Button* {
        for (const auto& child : g->children()) {
            platform::GameObject* c = child.get();
            if (!Open(c) || BackKey::IsPopUpName(c->name)) continue;
            if (c->name == name)
                if (auto* b = c->GetComponent<platform::Button>(); b && b->IsInteractable()) return b;
            if (platform::Button* b = walk(c)) return b;
        }
        return nullptr;
    };
    return walk(root);
}

}  // namespace

bool BackKey::IsPopUpName(const std::string& name) {
    for (const char* p : kPopUps)
        if (name == p) return true;
    return false;
}

platform::GameObject* BackKey::TopPopUp(platform::Engine& engine) {
    // Later in the hierarchy draws later, a pop-up inside another over it: the last open one found
    // walking the scene in order is the one on top.
    platform::GameObject* top = nullptr;
    std::function<void(platform::GameObject*)> walk = [&](platform::GameObject* g) {
        if (!Open(g)) return;
        if (IsPopUpName(g->name)) top = g;
        for (const auto& child : g->children()) walk(child.get());
    };
    for (const auto& root : engine.activeScene().roots()) walk(root.get());
    return top;
}

bool BackKey::CloseTop(platform::Engine& engine) {
    platform::GameObject* top = TopPopUp(engine);
    if (!top || Open(engine.Find("//TutorialPanel"))) return false;
    for (const char* name : kCloseButtons)
        if (platform::Button* b = CloseButtonOf(top, name)) {
            platform::Log::Info("back key: closing " + top->name + " with its " + name);
            return b->Click();
        }
    return false;
}

void BackKey::Update() {
    if (!platform::Input::GetKeyDown(platform::KeyCode::Escape)) return;
    platform::Engine& engine = platform::Engine::Current();
    if (CloseTop(engine) || TopPopUp(engine)) return;
    // Nothing open: during a battle the key pauses it.
    if (BattleOptions* options = GetComponent<BattleOptions>()) options->OnBackKey();
}

}  // namespace Stackfront
