#include "tools/scenes/SettingPanelWriter.h"

#include "tools/scenes/PanelWriterKit.h"
#include "tools/scenes/UiJson.h"

namespace stackfront::tools {
namespace {

namespace sj = scenejson;
using Json = nlohmann::ordered_json;
using Kit = PanelWriterKit;

// Dark brown on the kit's cream: about 8:1, where white outlined text is hard to read.
constexpr const char* kInk = "#5A3B1E";
constexpr float kBoardW = 920, kBoardH = 1440;
constexpr float kRowW = 820, kRowH = 116, kRowStep = 128, kRowsTop = -150;

// Child name of the toggle button and the row's label.
constexpr const char* kToggles[6][2] = {{"SoundButton", "Music"},          {"VolumeButton", "Sound"},
                                        {"VibrateButton", "Vibrate"},      {"GraphicButton", "Graphics"},
                                        {"DamageNumberButton", "Damage numbers"}, {"ReduceMotionButton", "Reduce motion"}};

Json Ink(const std::string& text, int size, const std::string& align = "MiddleCenter") {
    Json label = sj::Label(text, size, align);
    label["outline"] = false;
    label["color"] = kInk;
    return label;
}

Json Row(int i) {
    const char* const* t = kToggles[i];
    const std::string base = std::string(t[0]).substr(0, std::string(t[0]).size() - 6);  // "Sound" of "SoundButton"
    Json row = sj::At(base + "Row", 0.5f, 1, 0, kRowsTop - kRowH / 2 - kRowStep * static_cast<float>(i), kRowW, kRowH);
    sj::AddComponent(row, sj::Image(Kit::Kit("PanelInner"), false, "", true));
    Json label = sj::Ui(base + "Label", sj::Rect({0, 0}, {1, 1}, {-60, 0}, {-200, 0}));
    sj::AddComponent(label, Ink(t[1], 50, "MiddleLeft"));
    sj::AddChild(row, label);
    // The button's own image shows the state: the panel gives it the on or off sprite of the
    // settings sheet when it opens.
    Json button = sj::At(t[0], 1, 0.5f, -80, 0, 108, 108);
    Json image = sj::Image("", true);
    image["preserveAspect"] = true;
    sj::AddComponent(button, image);
    sj::AddComponent(button, Json{{"type", "Button"}});
    sj::AddChild(row, button);
    return row;
}

Json WideButton(const std::string& name, float x, float y, const std::string& sprite, const std::string& text) {
    Json button = sj::Button(name, 0.5f, 0.5f, x, y, 390, 124, sprite);
    sj::AddChild(button, sj::LabelObj("Label", text, 44));
    return button;
}

}  // namespace

Json SettingPanelWriter::Panel() {
    Json root = sj::Stretch("SettingPanel");
    sj::AddComponent(root, sj::Image("", true, "#000000B0"));
    sj::AddComponent(root, Json{{"type", "SettingManager"}});

    Json board = sj::At("Board", 0.5f, 0.5f, 0, -20, kBoardW, kBoardH);
    sj::AddComponent(board, sj::Image(Kit::Kit("Panel"), true, "", true));
    Json ribbon = sj::At("TitleRibbon", 0.5f, 1, 0, -20, 640, 170);
    sj::AddComponent(ribbon, sj::Image(Kit::Kit("Ribbon"), false, "", true));
    sj::AddChild(ribbon, sj::Ui("TitleText", sj::Rect({0, 0}, {1, 1}, {0, 16}, {-160, -50})));
    sj::AddComponent(ribbon["children"][0], sj::Label("SETTINGS", 72));
    sj::AddChild(board, ribbon);
    Json close = sj::Button("CloseButton", 1, 1, -70, -65, 100, 100, "ButtonRed");
    Json x = sj::At("Icon", 0.5f, 0.5f, 0, 0, 56, 56);
    sj::AddComponent(x, sj::Image(Kit::Kit("IconClose"), false));
    sj::AddChild(close, x);
    sj::AddChild(board, close);

    for (int i = 0; i < 6; ++i) sj::AddChild(board, Row(i));

    // The save backup: the two buttons, and in their place while an import waits for the player's
    // word, the confirm step; the message line below says what happened or what a file holds.
    const float saveTop = kRowsTop - 6 * kRowStep;  // the top of the save section, from the board's top
    Json saveTitle = sj::Ui("SaveTitle", sj::Rect({0, 1}, {1, 1}, {0, saveTop - 40}, {-100, 64}));
    sj::AddComponent(saveTitle, Ink("Save backup", 44));
    sj::AddChild(board, saveTitle);
    Json save = sj::Ui("SaveButtons", sj::Rect({0.5f, 1}, {0.5f, 1}, {0, saveTop - 150}, {kRowW, 130}));
    sj::AddChild(save, WideButton("ExportSaveButton", -210, 0, "ButtonBlue", "EXPORT SAVE"));
    sj::AddChild(save, WideButton("ImportSaveButton", 210, 0, "ButtonOrange", "IMPORT SAVE"));
    sj::AddChild(board, save);
    Json confirm = sj::Ui("ImportConfirm", sj::Rect({0.5f, 1}, {0.5f, 1}, {0, saveTop - 150}, {kRowW, 130}));
    confirm["active"] = false;
    sj::AddChild(confirm, WideButton("ConfirmImportButton", -210, 0, "ButtonGreen", "IMPORT"));
    sj::AddChild(confirm, WideButton("CancelImportButton", 210, 0, "ButtonBlue", "CANCEL"));
    sj::AddChild(board, confirm);
    Json message = sj::Ui("SaveMessageText", sj::Rect({0.5f, 1}, {0.5f, 1}, {0, saveTop - 300}, {kRowW, 150}));
    sj::AddComponent(message, Ink("", 34));
    sj::AddChild(board, message);

    Json version = sj::Ui("VersionText", sj::Rect({0, 0}, {1, 0}, {0, 64}, {-100, 56}));
    sj::AddComponent(version, Ink("Version", 32));
    sj::AddChild(board, version);
    sj::AddChild(root, board);
    return root;
}

bool SettingPanelWriter::Generate(const std::string& resourceRoot, std::vector<std::string>* written) {
    return Kit::Write(resourceRoot, "Prefabs/UIPrefabs/SettingPanel.json", Panel(), written);
}

}  // namespace stackfront::tools
