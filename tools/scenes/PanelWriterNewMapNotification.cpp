/*
 * Builds the new-map pop-up as a JSON tree and writes it as one template. A full-screen shade
 * carries the NewMapNotification component and holds the board, whose ribbon, rays, framed
 * picture, name and button are added from back to front.
 */
#include "tools/scenes/PanelWriterNewMapNotification.h"

#include "tools/scenes/PanelWriterKit.h"
#include "tools/scenes/UiJson.h"

namespace stackfront::tools {

namespace sj = scenejson;
using Json = nlohmann::ordered_json;
using Kit = PanelWriterKit;

bool PanelWriterNewMapNotification::Generate(const std::string& resourceRoot, std::vector<std::string>* written) {
            Json root = sj::Stretch("NewMapNotificationPanel");
    // The shade takes every press, so nothing behind the pop-up reacts while it is open.
    sj::AddComponent(root, sj::Image("", true, "#000000B0"));
    sj::AddComponent(root, Json{{"type", "NewMapNotification"}});

    Json board = sj::At("NewMapBoard", 0.5f, 0.5f, 0, 40, 840, 940);
    sj::AddComponent(board, sj::Image(Kit::Kit("Panel"), true, "", true));
    Json ribbon = sj::At("TitleRibbon", 0.5f, 1, 0, -20, 780, 180);
    sj::AddComponent(ribbon, sj::Image(Kit::Kit("Ribbon"), false, "", true));
    sj::AddChild(ribbon, sj::Ui("TitleText", sj::Rect({0, 0}, {1, 1}, {0, 16}, {-160, -50})));
    // The text object was added as a temporary, so it is reached again through the ribbon; index 0
    // holds because it is the ribbon's first child.
    sj::AddComponent(ribbon["children"][0], sj::Label("NEW MAP!", 76));
    sj::AddChild(board, ribbon);

    // Added before the frame to lie behind it; 620 against 460 leaves 80 of rays showing on each
    // side.
    Json rays = sj::At("Rays", 0.5f, 0.5f, 0, 40, 620, 620);
    sj::AddComponent(rays, sj::Image(Kit::Kit("LightRays"), false, "#FFE9A8"));
    sj::AddChild(board, rays);
    Json frame = sj::At("PictureFrame", 0.5f, 0.5f, 0, 40, 460, 460);
    sj::AddComponent(frame, sj::Image(Kit::Kit("FrameGold"), false, "", true));
    Json picture = sj::Stretch("NewMapImage", 26);
    sj::AddComponent(picture, sj::Image("", false));
    sj::AddChild(frame, picture);
    sj::AddChild(board, frame);

    Json name = sj::Ui("MapNameText", sj::Rect({0.5f, 0}, {0.5f, 0}, {0, 250}, {720, 100}));
    sj::AddComponent(name, sj::InkLabel("", 70));
    sj::AddChild(board, name);

    // Spans 40 to 180 above the board's bottom, 20 below the name, which starts at 200.
    Json close = sj::Button("CloseButton", 0.5f, 0, 0, 110, 380, 140, "ButtonGreen");
    sj::AddChild(close, sj::LabelObj("Label", "GREAT!", 60));
    sj::AddChild(board, close);
    sj::AddChild(root, board);
    return Kit::Write(resourceRoot, "Prefabs/UIPrefabs/NewMapNotificationPanel.json", root, written);
}

}  // namespace stackfront::tools
