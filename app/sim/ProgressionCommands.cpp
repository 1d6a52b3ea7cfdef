// Scenario-runner support for levels and maps: `levelup` (the level-up steps of a won battle that
// belong to the level panel, the map and the rate prompt) and the `state` fields `map`,
// `levelPanel`, `newMapOpen`, `ratePromptOpen` and `openedUrl`.
#include <string>

#include "app/sim/SimRunner.h"
#include "board/TransformHolder.h"
#include "foundation/SaveManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/device/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "progression/LevelPanelManager.h"
#include "progression/MapManager.h"
#include "progression/NewMapNotification.h"
#include "progression/RateManager.h"
#include "services/SceneDirectory.h"

namespace stackfront::sim {
namespace {

using nlohmann::json;
using Stackfront::LevelPanelManager;

// Raises the stored level, lets the level panel, map and rate prompt react, and reports what those
// objects then hold. The command and the state provider share no variables: each looks the scene
// objects up afresh, so both still work when some are absent. Segment states are worked out from
// the pictures on the images, with SegmentName supplying the spelling.
const char* SegmentName(LevelPanelManager::Segment s) {
    switch (s) {
        case LevelPanelManager::Segment::First: return "first";
        case LevelPanelManager::Segment::Second: return "second";
        case LevelPanelManager::Segment::Playing: return "playing";
        case LevelPanelManager::Segment::Hidden: return "hidden";
    }
    // Reached only by a value outside the four cases.
    return "hidden";
}

// What a segment shows on screen: hidden, or the picture it carries.
std::string ShownSegment(const LevelPanelManager& panel, const platform::Image* image) {
    // Only the segment's own active flag is tested, so one under a switched-off parent still
    // reports its picture.
    if (!image || !image->gameObject()->activeSelf()) return "hidden";
    // The null test matters: an image without a sprite would otherwise equal an unset panel sprite
    // and read "playing"; it ends as "unknown" instead. If two panel fields hold the same sprite,
    // the earlier test wins.
    if (image->sprite && image->sprite == panel.playingLevelBarSprite) return SegmentName(LevelPanelManager::Segment::Playing);
    if (image->sprite && image->sprite == panel.levelBarSprite2) return SegmentName(LevelPanelManager::Segment::Second);
    if (image->sprite && image->sprite == panel.levelBarSprite1) return SegmentName(LevelPanelManager::Segment::First);
    return "unknown";
}

std::string SpriteName(const platform::Image* image) { return image && image->sprite ? image->sprite->name : ""; }

// The cast also matches types derived from T. Objects already marked for destruction are skipped,
// so a closing pop-up counts as closed.
template <class T>
bool AnyLive(SimSession& s) {
    for (auto& c : s.engine().ActiveComponents())
        if (dynamic_cast<T*>(c.get()) && !c->gameObject()->pendingDestroy()) return true;
    return false;
}

const bool kRegistered = [] {
    SimSession::RegisterCommand("levelup", [](SimSession& s, const std::vector<std::string>& args, const std::string&) {
        if (!args.empty()) return SimSession::Fail("usage: levelup");
        const std::int32_t level = Stackfront::SaveManager::GetLevel() + 1;
        // Stored first because the calls below are not handed the level: from 4, the save holds 5
        // before the panel and map are refreshed.
        Stackfront::SaveManager::SetLevel(level);
        if (LevelPanelManager* panel = LevelPanelManager::FromScene()) {
            panel->SetLevelPanel();
            panel->SetNoticeInLevelPanel();
        }
        // A missing panel, map or canvas just skips its step; the command still succeeds with the
        // new level.
        if (Stackfront::Directory().mapManager) Stackfront::Directory().mapManager->TryChangerMap();
        platform::Transform* canvas = Stackfront::Directory().mainCanvas.get();
        if (canvas) Stackfront::RateManager::TryOffer(canvas);
        s.Frames(1);
        return SimSession::Ok({{"level", level}});
    });

    SimSession::RegisterStateProvider("progression", [](SimSession& s, json& state) {
        state["openedUrl"] = platform::Device::lastOpenedURL();
        // `map` is left out when there is no map manager, while the two pop-up flags are always
        // written.
        if (Stackfront::Directory().mapManager.get()) state["map"] = Stackfront::Directory().mapManager->currentMapName();
        state["newMapOpen"] = AnyLive<Stackfront::NewMapNotification>(s);
        state["ratePromptOpen"] = AnyLive<Stackfront::RateManager>(s);
        const LevelPanelManager* panel = LevelPanelManager::FromScene();
        // Without a level panel the `levelPanel` field is absent, not null, but the fields set
        // above remain.
        if (!panel) return;
        json segments = json::array();
        for (const auto& image : panel->levelBarsImage) segments.push_back(ShownSegment(*panel, image.get()));
        state["levelPanel"] = {{"level", panel->levelText ? panel->levelText->text : ""},
                               {"progress", panel->levelProcessText ? panel->levelProcessText->text : ""},
                               {"segments", segments},
                               {"current", SpriteName(panel->currenLevelImage.get())},
                               {"next", SpriteName(panel->nextLevelImage.get())},
                               {"notice", panel->noticeImage && panel->noticeImage->activeSelf()}};
    });
    return true;
}();

}  // namespace
}  // namespace stackfront::sim
