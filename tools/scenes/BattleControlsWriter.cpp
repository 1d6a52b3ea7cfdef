#include "tools/scenes/BattleControlsWriter.h"

#include "tools/scenes/UiJson.h"

namespace stackfront::tools {

using namespace scenejson;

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
    ordered_json resume = Button("ResumeButton", 0.5f, 0.5f, 0, 10, 460, 130, "ButtonGreen");
    ordered_json play = At("Icon", 0, 0.5f, 70, 0, 76, 76);
    AddComponent(play, Image("Sprite/UI/Kit/IconPlay", false));
    AddChild(resume, play);
    ordered_json resumeLabel = Ui("Label", Rect({0, 0}, {1, 1}, {40, 0}, {-120, 0}));
    AddComponent(resumeLabel, Label("RESUME", 56));
    AddChild(resume, resumeLabel);
    AddChild(board, resume);
    ordered_json settings = Button("PauseSettingsButton", 0.5f, 0, 0, 120, 460, 130, "ButtonBlue");
    ordered_json cog = At("Icon", 0, 0.5f, 70, 0, 76, 76);
    AddComponent(cog, Image("Sprite/UI/Kit/IconSettings", false));
    AddChild(settings, cog);
    ordered_json settingsLabel = Ui("Label", Rect({0, 0}, {1, 1}, {40, 0}, {-120, 0}));
    AddComponent(settingsLabel, Label("SETTINGS", 56));
    AddChild(settings, settingsLabel);
    AddChild(board, settings);
    AddChild(root, board);
    return root;
}

}  // namespace stackfront::tools
