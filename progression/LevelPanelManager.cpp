/*
 * Draws the player's level progress on the main screen's panel and decides when its gift notice is
 * lit. Awake looks up the panel's parts by name, loads the map pictures and checks the notice;
 * Start then paints the panel from those references. Stored levels count from 0 and the texts add
 * 1. Painting and notice checks read the saved level afresh, so a new level has to be saved before
 * they are called. A missing part is logged and then skipped, and the rest of the panel still
 * works.
 */
#include "progression/LevelPanelManager.h"

#include <algorithm>
#include <string>

#include "foundation/SaveManager.h"
#include "foundation/StaticFuction.h"
#include "foundation/StringHolder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "services/SceneDirectory.h"

namespace Stackfront {

STACKFRONT_REGISTER_COMPONENT(LevelPanelManager, platform::Component) {
    type.Field("levelBarSprite1", &LevelPanelManager::levelBarSprite1)
        .Field("levelBarSprite2", &LevelPanelManager::levelBarSprite2)
        .Field("playingLevelBarSprite", &LevelPanelManager::playingLevelBarSprite);
}

namespace {

using platform::Log;

// A missing child and a child without the component end the same way: one error line and an empty
// reference, which users of the result test before touching it.
template <class T>
platform::Ref<T> FindPart(const platform::Transform* root, const char* name) {
    platform::GameObject* g = StaticFuction::FindChild(root, name);
    T* part = g ? g->GetComponent<T>() : nullptr;
    if (!part) Log::Error(std::string("LevelPanelManager: the level panel has no \"") + name + "\" to show");
    return platform::Ref<T>(part);
}

}  // namespace

void LevelPanelManager::Awake() {
    const platform::Transform* root = transform();
    levelBarsImage.clear();
    if (platform::GameObject* bar = StaticFuction::FindChild(root, "ProcessBar")) {
        platform::Transform* t = bar->transform();
        for (int i = 0; i < t->childCount() && i < segmentCount; ++i) {
            platform::Image* image = t->GetChild(i)->gameObject()->GetComponent<platform::Image>();
            if (!image) Log::Error("LevelPanelManager: bar segment " + std::to_string(i) + " has no image");
            // Added even when the image is null, so that an entry's index stays the segment's
            // number; SetLevelPanel hands that index to SegmentState.
            levelBarsImage.emplace_back(image);
        }
        if (static_cast<int>(levelBarsImage.size()) < segmentCount)
            Log::Error("LevelPanelManager: \"ProcessBar\" has " + std::to_string(levelBarsImage.size()) + " segments, not " +
                       std::to_string(segmentCount));
    } else {
        Log::Error("LevelPanelManager: the level panel has no \"ProcessBar\"");
    }
    levelText = FindPart<platform::Text>(root, "LevelText");
    levelProcessText = FindPart<platform::Text>(root, "LevelProcessText");
    currenLevelImage = FindPart<platform::Image>(root, "CurrenMapAvatar");
    nextLevelImage = FindPart<platform::Image>(root, "NextMapAvatar");
    noticeImage = StaticFuction::FindChild(root, "NoticeImage");
    if (!noticeImage) Log::Error("LevelPanelManager: the level panel has no \"NoticeImage\"");
    LoadMapPictures();
    // Takes the slot only when it is free, so a panel registered earlier is kept.
    if (Directory().scriptHolder && !Directory().LevelPanelManager) Directory().LevelPanelManager = this;
    CheckNoticeStatus();
}

void LevelPanelManager::Start() {
    // The registry may have woken after the panel.
    if (Directory().scriptHolder && !Directory().LevelPanelManager) Directory().LevelPanelManager = this;
    SetLevelPanel();
}

void LevelPanelManager::LoadMapPictures() {
    // One slot for each map, empty at first. SetLevelPanel indexes this without a range check, so
    // the size must hold even when pictures are missing.
    levelSprite.assign(mapCount, nullptr);
    for (auto& sprite : platform::Resources::LoadAll<platform::Sprite>(mapPictureFolder)) {
        const auto& names = StringHolder::mapSpriteNames;
        auto it = std::find(names.begin(), names.end(), sprite->name);
        if (it == names.end()) {
            Log::Error("some thing is wrong: map picture \"" + sprite->name + "\" is not one of the eight maps");
            continue;
        }
        // The place in mapSpriteNames is the map index, so the order in which the pictures load
        // does not matter. The name list must not be longer than mapCount. If two pictures share a
        // name, the later one stays.
        levelSprite[static_cast<std::size_t>(it - names.begin())] = sprite;
    }
}

std::shared_ptr<platform::Sprite> LevelPanelManager::GetLevelAvatar(const std::string& spriteName) const {
    return StaticFuction::GetSpriteFromArray(levelSprite, spriteName);
}

std::int32_t LevelPanelManager::StoredLevel() {
    const std::int32_t level = SaveManager::GetLevel();
    if (level >= 0) return level;
    Log::Error("LevelPanelManager: the stored level " + std::to_string(level) + " is negative; shown as level 1");
    return 0;
}

// Level 45 is on map 2; level 500 would give 25 and is held at 7, the last map.
std::int32_t LevelPanelManager::MapOfLevel(std::int32_t level) { return std::clamp<std::int32_t>(level / levelCountInMap, 0, mapCount - 1); }

// At level 7 segments 0 to 6 are First, 7 is Playing and the rest are Hidden. At level 13, k is 3
// in the second half: 0 to 2 are Second, 3 is Playing and 4 to 9 still show First. At level 20 the
// bar starts over with segment 0 alone.
LevelPanelManager::Segment LevelPanelManager::SegmentState(std::int32_t level, int segment) {
    level = std::max<std::int32_t>(level, 0);
    const int k = static_cast<int>(level % segmentCount);
    // Works because a map has exactly two bars' worth of levels, 20 against 10 segments.
    const bool firstHalf = level % levelCountInMap < segmentCount;
    if (segment < k) return firstHalf ? Segment::First : Segment::Second;
    if (segment == k) return Segment::Playing;
    return firstHalf ? Segment::Hidden : Segment::First;
}

void LevelPanelManager::SetLevelPanel() {
    const std::int32_t level = StoredLevel();
    const std::int32_t map = MapOfLevel(level);
    // On the last map there is no next one, so both pictures show the same map.
    const std::int32_t next = std::min<std::int32_t>(map + 1, mapCount - 1);
    if (currenLevelImage) currenLevelImage->sprite = levelSprite[static_cast<std::size_t>(map)];
    if (nextLevelImage) nextLevelImage->sprite = levelSprite[static_cast<std::size_t>(next)];

    for (std::size_t i = 0; i < levelBarsImage.size(); ++i) {
        platform::Image* image = levelBarsImage[i].get();
        if (!image) continue;
        const Segment state = SegmentState(level, static_cast<int>(i));
        // Set both ways, because a segment hidden at an earlier level has to come back as the bar
        // fills.
        image->gameObject()->SetActive(state != Segment::Hidden);
        switch (state) {
            case Segment::First: image->sprite = levelBarSprite1; break;
            case Segment::Second: image->sprite = levelBarSprite2; break;
            case Segment::Playing: image->sprite = playingLevelBarSprite; break;
            case Segment::Hidden: break;
        }
    }
    // Widened before adding 1, so the largest stored level cannot overflow.
    if (levelText) levelText->text = "Level " + std::to_string(static_cast<std::int64_t>(level) + 1);
    // Level 19 reads 20/20 and level 20 reads 1/20.
    if (levelProcessText) levelProcessText->text = std::to_string(level % levelCountInMap + 1) + "/" + std::to_string(levelCountInMap);
}

void LevelPanelManager::CheckNoticeStatus() {
    if (!noticeImage) return;
    // Off first, so the outcome depends on the scan below and not on what was shown before.
    noticeImage->SetActive(false);
    // Level 45 has completed 2 maps, so maps 0 and 1 are asked about. The cap keeps levels past
    // the last map from asking about maps that do not exist.
    const std::int32_t completed = std::min<std::int32_t>(StoredLevel() / levelCountInMap, mapCount);
    for (std::int32_t map = 0; map < completed; ++map) {
        if (SaveManager::RewardLevelGiftAvailable(map)) {
            noticeImage->SetActive(true);
            return;
        }
    }
}

void LevelPanelManager::SetNoticeInLevelPanel() {
    if (!noticeImage) return;
    // Turns the notice on but never off; CheckNoticeStatus does that. Level 0 also divides evenly
    // by 20, hence the test for more than 0.
    const std::int32_t level = StoredLevel();
    // Reaching 20, 40 ... 120 completes a map with a gift; 140 is the last map's start and has none.
    if (level > 0 && level <= 120 && level % levelCountInMap == 0) noticeImage->SetActive(true);
}

LevelPanelManager* LevelPanelManager::FromScene() {
    return Directory().LevelPanelManager.get();
}

}  // namespace Stackfront
