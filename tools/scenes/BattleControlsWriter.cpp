#include "tools/scenes/BattleControlsWriter.h"

#include <string>

#include "tools/scenes/UiJson.h"

namespace stackfront::tools {

using namespace scenejson;

namespace {

// A wide button of the pause panel: an icon on the left, its caption beside it.
ordered_json WideButton(const std::string& name, float anchorY, float y, const std::string& sprite, const std::string& icon,
                        const std::string& caption) {
    ordered_json b = Button(name, 0.5f, anchorY, 0, y, 460, 130, sprite);
    ordered_json picture = At("Icon", 0, 0.5f, 70, 0, 76, 76);
    AddComponent(picture, Image("Sprite/UI/Kit/" + icon, false));
    AddChild(b, picture);
    ordered_json label = Ui("Label", Rect({0, 0}, {1, 1}, {40, 0}, {-120, 0}));
    AddComponent(label, Label(caption, 56));
    AddChild(b, label);
    return b;
}

}  // namespace

ordered_json BattleControlsWriter::SpeedButton() {
    // Above the bar's right end: within reach, clear of the skill buttons the thumb aims at.
    ordered_json b = Button("BattleSpeedButton", 1, 0, -110, 360, 150, 120, "ButtonBlue");
    b["active"] = false;
    ordered_json icon = At("Icon", 0, 0.5f, 44, 0, 56, 56);
    AddComponent(icon, Image("Sprite/UI/Kit/IconFast", false));
    AddChild(b, icon);
    ordered_json label = Ui("Label", Rect({0, 0}, {1, 1}, {30, 0}, {-70, 0}));
    AddComponent(label, Label("x1", 50));
    AddChild(b, label);
    return b;
}

ordered_json BattleControlsWriter::PauseButton() {
    ordered_json b = Button("PauseButton", 1, 1, -100, -92, 130, 130, "ButtonBlue");
    b["active"] = false;
    ordered_json icon = At("Icon", 0.5f, 0.5f, 0, 6, 84, 84);
    AddComponent(icon, Image("Sprite/UI/Kit/IconPause", false));
    AddChild(b, icon);
    return b;
}

ordered_json BattleControlsWriter::PausePanel() {
    // The dim backdrop takes every tap: nothing of the battle can be touched while it waits.
    ordered_json root = Stretch("PausePanel");
    root["active"] = false;
    AddComponent(root, Image("", true, "#000000A0"));
    ordered_json board = At("MainBoard", 0.5f, 0.5f, 0, 0, 760, 620);
    AddComponent(board, Image("Sprite/UI/Kit/Panel", true, "", true));
    ordered_json title = Ui("TitleText", Rect({0, 1}, {1, 1}, {0, -90}, {-80, 110}));
    // Dark ink on the light board, as the other panels write their titles.
    ordered_json ink = Label("PAUSED", 72);
    ink["outline"] = false;
    ink["color"] = "#5A3B1E";
    AddComponent(title, ink);
    AddChild(board, title);
    AddChild(board, WideButton("ResumeButton", 0.5f, 10, "ButtonGreen", "IconPlay", "RESUME"));
    AddChild(board, WideButton("PauseSettingsButton", 0, 120, "ButtonBlue", "IconSettings", "SETTINGS"));
    AddChild(root, board);
    return root;
}

}  // namespace stackfront::tools
