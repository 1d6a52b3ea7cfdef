#include "tools/scenes/UnlockPanelWriter.h"

#include <string>
#include <utility>

#include "tools/scenes/PanelWriterKit.h"
#include "tools/scenes/UiJson.h"

namespace stackfront::tools {
namespace {

using namespace scenejson;

constexpr int kPreviewLayer = 11;
// Above the main screen (0), the skill preview (5) and the card collection under it.
constexpr int kSortingOrder = 8;
constexpr float kBoardW = 960;
constexpr float kFrameW = 860, kFrameH = 700, kFrameTop = 130;
// Each panel's stage stands far from the other's, so neither camera ever sees the other model.
constexpr float kAnnouncementStageX = -4000, kPreviewStageX = 4000;
// Stage units are metres of the model: a unit 1.5 m tall stands 150 canvas units high.
constexpr float kStageScale = 100;

ordered_json Kit(const std::string& sprite, bool raycast = false, const std::string& color = "", bool sliced = false) {
    return Image(PanelWriterKit::Kit(sprite), raycast, color, sliced);
}

ordered_json IconObj(const std::string& name, const std::string& sprite, float ax, float ay, float x, float y, float size,
                     const std::string& color = "") {
    ordered_json o = At(name, ax, ay, x, y, size, size);
    AddComponent(o, Kit(sprite, false, color));
    return o;
}

// Dark text on the panel's cream.
ordered_json LabelAt(const std::string& name, const std::string& text, int size, float x, float y, float w, float h,
                     const std::string& align = "MiddleCenter") {
    ordered_json o = At(name, 0.5f, 1, x, y, w, h);
    AddComponent(o, InkLabel(text, size, align));
    return o;
}

// The stage the model is put on and the camera framing it (the manager places the camera to fit
// each model). Only layer 11 is drawn, on a clear background, so the picture sits on the board.
ordered_json Stage(float x) {
    ordered_json stage = Obj("ModelStage");
    stage["position"] = Vec({x, 0, 0});
    stage["scale"] = Vec({kStageScale, kStageScale, kStageScale});
    ordered_json cam = Obj("PreviewCamera");
    cam["position"] = Vec({0, 1.2f, 6});
    cam["rotation"] = Vec({8, 180, 0});
    ordered_json c;
    c["type"] = "Camera";
    c["fieldOfView"] = 30;
    c["nearClipPlane"] = 1;
    c["farClipPlane"] = 5000;
    c["depth"] = -1;
    c["clearFlags"] = "SolidColor";
    c["backgroundColor"] = "#00000000";
    c["cullingMask"] = 1u << kPreviewLayer;
    AddComponent(cam, c);
    AddChild(stage, cam);
    return stage;
}

ordered_json AnimationButton(const std::string& clip, const std::string& text, const std::string& sprite) {
    ordered_json button = Button(clip + "Button", 0, 1, 0, 0, 205, 120, sprite);
    AddChild(button, LabelObj("Label", text, 38));
    return button;
}

// The board both panels share, down to the animation buttons, `height` tall.
ordered_json Board(const std::string& title, bool light, float height) {
    ordered_json board = At("NewCharacterPanel", 0.5f, 0.5f, 0, 0, kBoardW, height);
    AddComponent(board, Kit("Panel", true, "", true));

    ordered_json frame = At("ModelFrame", 0.5f, 1, 0, -kFrameTop - kFrameH / 2, kFrameW, kFrameH);
    AddComponent(frame, Kit("PanelDark", false, "#3A4E8AFF", true));
    if (light) AddChild(frame, IconObj("LightImage", "LightRays", 0.5f, 0.5f, 0, 0, 760, "#FFE07AD0"));
    ordered_json glow = IconObj("Glow", "Glow", 0.5f, 0.5f, 0, -40, 520, "#9FD8FF80");
    AddChild(frame, glow);
    ordered_json picture = Stretch("ModelImage", 10);
    AddComponent(picture, ordered_json{{"type", "RawImage"}, {"raycastTarget", false}});
    AddComponent(picture, ordered_json{{"type", "ModelView"}, {"camera", "ModelStage/PreviewCamera"}});
    AddChild(frame, picture);
    AddChild(board, frame);

    // The title rides over the top edge of the picture.
    ordered_json ribbon = At("Ribbon", 0.5f, 1, 0, -20, 680, 150);
    AddComponent(ribbon, Kit("Ribbon", false, "", true));
    ordered_json titleText = Ui("TitleText", Rect({0, 0}, {1, 1}, {0, 12}, {-200, -40}));
    AddComponent(titleText, Label(title, 64));
    AddChild(ribbon, titleText);
    AddChild(board, ribbon);

    const float below = kFrameTop + kFrameH;
    AddChild(board, LabelAt("NameText", "", 80, 0, -below - 75, 860, 100));
    // Damage and health, each after its icon: a star for the blow, a little health bar.
    const float statY = -below - 170;
    AddChild(board, IconObj("DameIcon", "IconStar", 0.5f, 1, -330, statY, 84, "#FF8A3D"));
    AddChild(board, LabelAt("DameText", "0", 60, -160, statY, 240, 90, "MiddleLeft"));
    ordered_json heal = At("HealIcon", 0.5f, 1, 90, statY, 96, 44);
    AddComponent(heal, Kit("HealthBack", false, "", true));
    ordered_json fill = Stretch("Fill", 6);
    AddComponent(fill, Kit("HealthBlue", false, "#5BE36BFF", true));
    AddChild(heal, fill);
    AddChild(board, heal);
    AddChild(board, LabelAt("HealText", "0", 60, 270, statY, 240, 90, "MiddleLeft"));
    // The longest descriptions are drawn smaller rather than past the panel's sides.
    ordered_json information = LabelAt("InformationText", "", 36, 0, -below - 285, 860, 130);
    information["components"].back() = BestFit(information["components"].back(), 24);
    AddChild(board, information);

    // A centred row, so the army's three buttons (no walk) close up.
    ordered_json row = At("AnimationButtons", 0.5f, 1, 0, -below - 430, 880, 130);
    ordered_json grid;
    grid["type"] = "GridLayoutGroup";
    grid["cellSize"] = Vec({205, 120});
    grid["spacing"] = Vec({15, 0});
    grid["childAlignment"] = "MiddleCenter";
    AddComponent(row, grid);
    AddChild(row, AnimationButton("Idle", "IDLE", "ButtonBlue"));
    AddChild(row, AnimationButton("Walk", "WALK", "ButtonBlue"));
    AddChild(row, AnimationButton("Attack", "ATTACK", "ButtonOrange"));
    AddChild(row, AnimationButton("Victory", "WIN", "ButtonGreen"));
    AddChild(board, row);

    ordered_json close = Button("CloseButton", 1, 1, -50, -50, 116, 116, "ButtonRed");
    AddChild(close, IconObj("Icon", "IconClose", 0.5f, 0.5f, 0, 4, 64));
    AddChild(board, close);
    return board;
}

ordered_json Root(const std::string& name, float stageX) {
    ordered_json root = Ui(name, Rect({0, 0}, {1, 1}, {0, 0}, {0, 0}));
    AddComponent(root, ordered_json{{"type", "Canvas"}, {"sortingOrder", kSortingOrder}});
    AddComponent(root, ordered_json{{"type", "CanvasScaler"}, {"referenceResolution", Vec({1080, 1920})}, {"matchWidthOrHeight", 1}});
    AddComponent(root, ordered_json{{"type", "UnitUnlockManager"}});
    // The backdrop takes every tap that misses the board, so nothing below moves.
    ordered_json backdrop = Stretch("Backdrop");
    AddComponent(backdrop, Image("", true, "#000000B8"));
    AddChild(root, backdrop);
    AddChild(root, Stage(stageX));
    return root;
}

}  // namespace

nlohmann::ordered_json UnlockPanelWriter::UnlockUnit() {
    ordered_json root = Root("UnlockUnit", kAnnouncementStageX);
    AddChild(root, Board("NEW UNIT!", true, kFrameTop + kFrameH + 430 + 150));
    return root;
}

nlohmann::ordered_json UnlockPanelWriter::PreviewPanel() {
    ordered_json root = Root("PreviewPanel", kPreviewStageX);
    constexpr float rewardY = kFrameTop + kFrameH + 610;
    ordered_json board = Board("UNIT", false, rewardY + 130);
    ordered_json reward = Button("RewardUnitButton", 0.5f, 1, 0, -rewardY, 600, 160, "ButtonGreen");
    AddChild(reward, IconObj("AdsIcon", "IconAd", 0, 0.5f, 90, 6, 96));
    ordered_json label = Ui("Label", Rect({0, 0}, {1, 1}, {40, 34}, {-200, -68}));
    AddComponent(label, Label("GET UNIT", 50));
    AddChild(reward, label);
    ordered_json count = Ui("AdsWatchText", Rect({0, 0}, {1, 1}, {40, -30}, {-200, -90}));
    AddComponent(count, Label("0/0", 42));
    AddChild(reward, count);
    AddChild(board, reward);
    AddChild(root, board);
    // Last, so it rises over the board.
    AddChild(root, Banner("FullSlotImage", "The board is full!"));
    return root;
}

bool UnlockPanelWriter::Generate(const std::string& resourceRoot, std::vector<std::string>* written) {
    bool ok = true;
    for (const auto& [relative, json] : {std::pair<std::string, ordered_json>{"Prefabs/UIPrefabs/UnlockUnit.json", UnlockUnit()},
                                         std::pair<std::string, ordered_json>{"Prefabs/UIPrefabs/PreviewPanel.json", PreviewPanel()}}) {
        if (!PanelWriterKit::Write(resourceRoot, relative, json, written)) ok = false;
    }
    return ok;
}

}  // namespace stackfront::tools
