/*
 * Builds the level panel as a JSON tree and returns it without writing a file. LevelPanel puts the
 * background, button and manager component on the panel object itself, then hangs the map
 * pictures, texts, bar and notice under it. Each part gets its components before it is added to
 * its parent. The segment constants set both the bar's width and the place of each segment, so the
 * two stay in step.
 */
#include "tools/scenes/LevelPanelWriter.h"

#include <string>

#include "tools/scenes/PanelWriterKit.h"
#include "tools/scenes/UiJson.h"

namespace stackfront::tools {

namespace sj = scenejson;
using Json = nlohmann::ordered_json;
using Kit = PanelWriterKit;

namespace {


constexpr int kSegments = 10;
constexpr float kSegmentW = 32, kSegmentH = 24, kSegmentGap = 4;

// Only the inner picture carries the plain name; its frame gets the suffix "Frame". `ax` picks the
// panel edge that `x` is measured from, so the two map pictures mirror each other with 0, 80 and
// 1, -80.
Json MapPicture(const std::string& name, float ax, float x, const std::string& sprite) {
    Json frame = sj::At(name + "Frame", ax, 0.5f, x, 0, 124, 124);
    sj::AddComponent(frame, sj::Image(Kit::Kit("FrameGold"), false, "", true));
    Json picture = sj::Stretch(name, 12);
    sj::AddComponent(picture, sj::Image("Sprite/DungeonImage/" + sprite, false));
    sj::AddChild(frame, picture);
    return frame;
}

}  // namespace

nlohmann::ordered_json LevelPanelWriter::LevelPanel() {
    // Top centre, under the line of the coin display and the settings button, kept low so the
    // enemy's back row stays in view.
    Json panel = sj::At("LevelPanel", 0.5f, 1, 0, -236, 620, 156);
    sj::AddComponent(panel, sj::Image(Kit::Kit("PanelDark"), true, "", true));
    sj::AddComponent(panel, Json{{"type", "Button"}});
    Json manager;
    manager["type"] = "LevelPanelManager";
    manager["levelBarSprite1"] = "Sprite/UI/Kit/LevelBarFirst";
    manager["levelBarSprite2"] = "Sprite/UI/Kit/LevelBarSecond";
    manager["playingLevelBarSprite"] = "Sprite/UI/Kit/LevelBarPlaying";
    sj::AddComponent(panel, manager);

    sj::AddChild(panel, MapPicture("CurrenMapAvatar", 0, 80, "GardenSprite"));
    sj::AddChild(panel, MapPicture("NextMapAvatar", 1, -80, "LivingRoomSprite"));

    Json level = sj::Ui("LevelText", sj::Rect({0.5f, 1}, {0.5f, 1}, {0, -36}, {340, 60}));
    sj::AddComponent(level, sj::Label("Level 1", 46));
    sj::AddChild(panel, level);

    const float width = kSegments * kSegmentW + (kSegments - 1) * kSegmentGap;
    Json bar = sj::At("ProcessBar", 0.5f, 0.5f, 0, -4, width, kSegmentH);
    for (int i = 0; i < kSegments; ++i) {
        // Centres are measured from the bar's middle: the width is 10 * 32 + 9 * 4 = 356, so the
        // first is at -178 + 16 = -162 and the last at 162.
        const float x = -width / 2 + kSegmentW / 2 + static_cast<float>(i) * (kSegmentW + kSegmentGap);
        Json segment = sj::At("LevelBar" + std::to_string(i), 0.5f, 0.5f, x, 0, kSegmentW, kSegmentH);
        // The starting sprite has the same path as levelBarSprite1 above; change them together.
        Json image = sj::Image(Kit::Kit("LevelBarFirst"), false);
        image.erase("preserveAspect");
        sj::AddComponent(segment, image);
        sj::AddChild(bar, segment);
    }
    sj::AddChild(panel, bar);

    Json progress = sj::Ui("LevelProcessText", sj::Rect({0.5f, 0}, {0.5f, 0}, {0, 30}, {260, 46}));
    sj::AddComponent(progress, sj::Label("1/20", 34));
    sj::AddChild(panel, progress);

    Json notice = sj::At("NoticeImage", 1, 1, -14, -14, 60, 60);
    notice["active"] = false;
    sj::AddComponent(notice, sj::Image(Kit::Kit("NoticeDot"), false));
    sj::AddChild(panel, notice);
    return panel;
}

}  // namespace stackfront::tools
