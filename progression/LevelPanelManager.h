#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace platform

namespace Stackfront {

// The level panel of the main screen: "Level N", the progress in the map as k/20, a ten-segment
// bar that fills twice per map (the second pass repaints the first), the pictures of the current
// and the next map, and a notice while a completed map's reward-track gift is unclaimed.
class LevelPanelManager : public platform::Component {
public:
    // Levels per map, as the reward track counts them.
    static constexpr std::int32_t levelCountInMap = 20;
    static constexpr std::int32_t mapCount = 8;
    static constexpr int segmentCount = 10;
    static constexpr const char* mapPictureFolder = "Sprite/DungeonImage";

    enum class Segment { Hidden, First, Second, Playing };

    // The eight map pictures, by map index.
    std::vector<std::shared_ptr<platform::Sprite>> levelSprite;
    platform::Ref<platform::Image> currenLevelImage, nextLevelImage;
    platform::Ref<platform::Text> levelText, levelProcessText;
    std::vector<platform::Ref<platform::Image>> levelBarsImage;
    platform::Ref<platform::GameObject> noticeImage;
    // Segment pictures, set in the scene: first pass, second pass, the level being played.
    std::shared_ptr<platform::Sprite> levelBarSprite1, levelBarSprite2, playingLevelBarSprite;

    void Awake() override;
    void Start() override;

    void SetLevelPanel();
    // After a level-up: a newly completed map (20, 40 ... 120) lights the notice.
    void SetNoticeInLevelPanel();
    // The notice shows while any completed map's gift is unclaimed.
    void CheckNoticeStatus();
    const std::vector<std::shared_ptr<platform::Sprite>>& GetLevelAvatar() const { return levelSprite; }
    // The picture of that name among the map pictures, or nullptr.
    std::shared_ptr<platform::Sprite> GetLevelAvatar(const std::string& spriteName) const;

    // What segment `segment` shows at stored level `level`.
    static Segment SegmentState(std::int32_t level, int segment);
    // Map index whose picture is the current one at that level (the last map from 140 on).
    static std::int32_t MapOfLevel(std::int32_t level);
    // The stored level, with a negative value read as 0 (and logged).
    static std::int32_t StoredLevel();
    // The scene's level panel, through the registry of managers.
    static LevelPanelManager* FromScene();

private:
    void LoadMapPictures();
};

}  // namespace Stackfront
