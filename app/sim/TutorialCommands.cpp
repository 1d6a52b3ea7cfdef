// Scenario-runner support for the tutorial: the `state` field `tutorial` (the HUD's three tutorial
// flags, the overlay's copy and the hand) and, while the opening comic is up, `comic`; the
// command `comic`, which starts the game from the loading scene like `boot` but stops as soon as
// the opening comic is on screen, so a script can tap through it (`tap //ComicPanel`) and look at
// it before waiting for the play scene.
#include <cmath>
#include <string>

#include "app/sim/SimRunner.h"
#include "board/UnitShop.h"
#include "hud/FakeUI.h"
#include "hud/TutorialManager.h"
#include "hud/UIManager.h"
#include "hud/UnlockFunctionManger.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/input/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/SceneDirectory.h"

namespace stackfront::sim {
namespace {

using nlohmann::json;

Stackfront::TutorialManager* Comic(SimSession& s) {
    platform::GameObject* g = s.engine().Find("//ComicPanel");
    if (!g || g->pendingDestroy()) return nullptr;
    return g->GetComponent<Stackfront::TutorialManager>();
}

const bool kRegistered = [] {
    SimSession::RegisterCommand("comic", [](SimSession& s, const std::vector<std::string>& args, const std::string&) {
        if (!args.empty()) return SimSession::Fail("usage: comic");
        constexpr int kFrameLimit = 60 * 60;
        if (!platform::Resources::FindFile("Scenes/Loading", {".json"})) return SimSession::Fail("no loading scene (Scenes/Loading)");
        if (!platform::SceneManager::LoadScene("Loading")) return SimSession::Fail("cannot open the loading scene");
        for (int i = 0; i < kFrameLimit && !Comic(s); ++i) {
            if (platform::SceneManager::GetActiveScene().name() == "PlayScene")
                return SimSession::Fail("the play scene opened without the comic (not the first start?)");
            s.Frames(1);
        }
        if (!Comic(s)) return SimSession::Fail("no comic within " + std::to_string(kFrameLimit) + " frames");
        return SimSession::Ok({{"comic", Comic(s)->comic.size()}, {"frame", s.engine().time().frameCount}});
    });

    SimSession::RegisterStateProvider("tutorial", [](SimSession& s, json& state) {
        if (const Stackfront::TutorialManager* comic = Comic(s)) {
            json shown = json::array();
            for (const auto& image : comic->comic) shown.push_back(image && image->gameObject()->activeInHierarchy() ? image->color.a : 0.0f);
            state["comic"] = {{"index", comic->comicIndex},
                              {"count", comic->comic.size()},
                              {"alpha", shown},
                              {"talkBox", comic->talkBox && comic->talkBox->activeInHierarchy()},
                              {"finished", comic->finished()}};
        }
        auto* hud = Stackfront::Directory().uiManager.get();
        if (!hud) return;
        json t = {{"inTutorial", hud->inTutorial}, {"lockMoveCharacter", hud->lockMoveCharacter}, {"lockAboveButton", hud->lockAboveButton}};
        const Stackfront::FakeUI* overlay = Stackfront::Directory().fakeUI.get();
        const bool overlayUp = overlay && !overlay->gameObject()->pendingDestroy() && overlay->fakeButton();
        t["fake"] = overlayUp ? json(overlay->fakeName()) : json(nullptr);
        if (const Stackfront::UnlockFunctionManger* guide = Stackfront::Directory().unlockFunctionManger.get()) {
            const platform::Vector3 p = guide->handPosition();
            // Screen pixels from the top-left, as `tap` answers and a screenshot reads.
            t["hand"] = {{"shown", guide->handShown()},
                         {"shuttling", guide->handShuttling()},
                         {"position", {std::lround(p.x), std::lround(static_cast<float>(platform::Screen::height()) - p.y)}}};
        }
        if (hud->unitShop && hud->unitShop->buyMeleeUnitButton) t["buyMeleeInteractable"] = hud->unitShop->buyMeleeUnitButton->interactable;
        state["tutorial"] = t;
    });
    return true;
}();

}  // namespace
}  // namespace stackfront::sim
