#include "tools/scenes/SkillBarWriter.h"

#include <string>

#include "skills/SkillManager.h"
#include "tools/scenes/UiJson.h"

namespace stackfront::tools {

using namespace scenejson;

namespace {

constexpr float kButton = 200;
constexpr float kGap = 60;

// One skill button: its picture shows the effect the cast applies ("Skill N" is cast N - 1, so
// the meteor button at slot 0 shows picture 5 and the fire-strike button at slot 4 picture 1).
ordered_json SkillButton(std::int32_t cast) {
    ordered_json button = At(Stackfront::SkillManager::ButtonNameOf(cast), 0, 1, 0, 0, kButton, kButton);
    AddComponent(button, Image("Sprite/SkillSprite/Skill " + std::to_string(cast + 1)));
    AddComponent(button, ordered_json{{"type", "Button"}});
    // The countdown darkens the picture and drains clockwise from the top. Its sprite is the
    // picture's own rounded tile, so the shade never hangs past the button; it takes no tap.
    ordered_json fill = Stretch("CountdownFill");
    ordered_json image = Image("Sprite/UISprite/SkillShade", false, "#0B1530B0");
    image["imageType"] = 3;   // filled
    image["fillMethod"] = 4;  // radial, whole turn
    image["fillOrigin"] = 2;  // from the top
    image["fillAmount"] = 0;
    AddComponent(fill, image);
    AddChild(button, fill);
    // The seconds left, big in the middle while the button cools down.
    ordered_json seconds = Ui("CountdownText", Rect({0, 0}, {1, 1}, {0, 24}, {0, -60}));
    seconds["active"] = false;
    AddComponent(seconds, Label("4", 96));
    AddChild(button, seconds);
    // The price of the next cast on a dark pill along the button's bottom edge, inside the bar.
    ordered_json pill = Ui("PricePill", Rect({0.5f, 0}, {0.5f, 0}, {0, 34}, {kButton - 30, 58}));
    AddComponent(pill, Image("Sprite/UI/Kit/PanelDark", false, "", true));
    // The widest prices ("2147m") shrink to fit the pill.
    IconAndLabel(pill, "Coin", "Sprite/UI/Kit/IconCoin", 28, 44, "ActivePriceText", "0", 40, 22, 50, 24);
    AddChild(button, pill);
    return button;
}

}  // namespace

ordered_json SkillBarWriter::Bar() {
    ordered_json bar = At("SkillParent", 0.5f, 0, 0, 150, 900, 230);
    bar["active"] = false;
    AddComponent(bar, Image("Sprite/UI/Kit/PanelDark", false, "", true));
    ordered_json grid;
    grid["type"] = "GridLayoutGroup";
    grid["cellSize"] = Vec({kButton, kButton});
    grid["spacing"] = Vec({kGap, kGap});
    // The skill manager narrows the tray to the buttons it shows, this margin around them.
    grid["padding"] = Vec({34, 34, 15, 15});
    grid["constraint"] = "FixedRowCount";
    grid["constraintCount"] = 1;
    grid["childAlignment"] = "MiddleCenter";
    AddComponent(bar, grid);
    for (std::int32_t slot = 0; slot < Stackfront::SkillManager::skillCount; ++slot)
        AddChild(bar, SkillButton(Stackfront::SkillManager::CastOfBarSlot(slot)));
    return bar;
}

}  // namespace stackfront::tools
