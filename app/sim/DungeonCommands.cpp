// Scenario-runner support for the reward track: `dungeon open [tutorial]` opens the panel the way
// the level-panel button does (or the way the tutorial does: under the main canvas, in tutorial
// mode), and the fields of `state`: `gifts` (per map box, from the stored level and claimed flags:
// "locked" | "playing" | "claimable" | "claimed"), `dungeon` (the open panel: what each box shows,
// the progress label of the box in play, whether the claim overlay and the board-full notice show,
// the overlay's coin label) and `banner` (whether the banner advert is on screen).
#include <string>

#include "app/sim/SimRunner.h"
#include "board/TransformHolder.h"
#include "foundation/SaveManager.h"
#include "foundation/StaticFuction.h"
#include "hud/UIManager.h"
#include "modes/DungeonPanel.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/services/AdService.h"
#include "platform/ui/Text.h"
#include "services/SceneDirectory.h"

namespace stackfront::sim {
namespace {

using nlohmann::json;
using Stackfront::DungeonPanel;

DungeonPanel* FindUnder(const platform::GameObject* g) {
    for (const auto& child : g->children()) {
        if (child->pendingDestroy()) continue;
        if (auto* panel = child->GetComponent<DungeonPanel>(); panel && child->activeInHierarchy()) return panel;
        if (DungeonPanel* deeper = FindUnder(child.get())) return deeper;
    }
    return nullptr;
}

// The open reward track, wherever it was opened (the main screen or the main canvas).
DungeonPanel* OpenPanel() {
    if (Stackfront::Directory().mainCanvas)
        if (DungeonPanel* panel = FindUnder(Stackfront::Directory().mainCanvas->gameObject())) return panel;
    Stackfront::UIManager* hud = Stackfront::Directory().uiManager.get();
    return hud ? FindUnder(hud->gameObject()) : nullptr;
}

bool Active(const platform::Transform* parent, const char* name) {
    platform::GameObject* g = parent ? Stackfront::StaticFuction::FindChild(parent, name) : nullptr;
    return g && g->activeSelf();
}

// What a box shows, read from its parts the way a player sees them.
std::string Shows(const platform::Transform* box) {
    if (Active(box, "LockFrame")) return "locked";
    if (Active(box, "PlayingFrame")) return "playing";
    if (Active(box, "CompleteFrame")) {
        if (Active(box, "RewardedImage") && !Active(box, "GiftImage")) return "claimed";
        if (Active(box, "NoticeImage") && Active(box, "RewardAdsImage")) return "claimable";
        return "complete";
    }
    return "none";
}

const bool kRegistered = [] {
    SimSession::RegisterCommand("dungeon", [](SimSession& s, const std::vector<std::string>& args, const std::string&) {
        const bool tutorial = args.size() == 2 && args[1] == "tutorial";
        if (args.empty() || args[0] != "open" || (args.size() == 2 && !tutorial) || args.size() > 2)
            return SimSession::Fail("usage: dungeon open [tutorial]");
        Stackfront::UIManager* hud = Stackfront::Directory().uiManager.get();
        if (!hud) return SimSession::Fail("no main screen (boot play first)");
        if (!tutorial) {
            hud->OnButtonOpenDungeonPanel();
        } else {
            platform::GameObject* prefab = platform::Resources::LoadTemplate(Stackfront::UIManager::dungeonPanelPrefabPath);
            if (!prefab) return SimSession::Fail("no reward-track template");
            platform::Transform* canvas = Stackfront::Directory().mainCanvas
                                              ? Stackfront::Directory().mainCanvas.get()
                                              : hud->transform();
            platform::GameObject* g = platform::Instantiate(prefab, canvas);
            DungeonPanel* panel = g ? g->GetComponent<DungeonPanel>() : nullptr;
            if (!panel) return SimSession::Fail("the reward-track template has no DungeonPanel");
            panel->SetTutorial();
        }
        s.Frames(1);
        return SimSession::Ok({{"dungeon", tutorial ? "tutorial" : "open"}, {"open", OpenPanel() != nullptr}});
    });
    SimSession::RegisterStateProvider("dungeon", [](SimSession& s, json& state) {
        if (Stackfront::Directory().uiManager.get()) {
            json gifts = json::array();
            const std::int32_t level = Stackfront::SaveManager::GetLevel();
            for (std::int32_t i = 0; i < DungeonPanel::giftCount; ++i)
                gifts.push_back(DungeonPanel::GiftStateName(DungeonPanel::GiftStateOf(i, level)));
            state["gifts"] = gifts;
        }
        if (auto* ads = s.engine().GetModule<platform::AdService>()) {
            bool shown = false;
            for (const auto& b : ads->banners()) shown = shown || b.visible;
            state["banner"] = shown;
        }
        DungeonPanel* panel = OpenPanel();
        if (!panel) {
            state["dungeon"] = nullptr;
            return;
        }
        json boxes = json::array();
        std::string progress;
        for (std::int32_t i = 0; i < panel->BoxCount(); ++i) {
            const platform::Transform* box = panel->Box(i);
            boxes.push_back(Shows(box));
            if (Active(box, "PlayingFrame"))
                if (platform::GameObject* g = Stackfront::StaticFuction::FindChild(box, "LevelDungeonText"))
                    if (auto* t = g->GetComponent<platform::Text>()) progress = t->text;
        }
        state["dungeon"] = {{"boxes", boxes},
                            {"progress", progress},
                            {"overlay", panel->IsRewardPanelShown()},
                            {"overlayCoins", panel->coinRewardText ? panel->coinRewardText->text : ""},
                            {"fullSlot", panel->fullSlotImage && panel->fullSlotImage->gameObject()->activeSelf()}};
    });
    return true;
}();

}  // namespace
}  // namespace stackfront::sim
