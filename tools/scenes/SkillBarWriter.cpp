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
    // The countdown darkens the picture and drains clockwise; it must not take the tap.
    ordered_json fill = Stretch("CountdownFill");
    ordered_json image = Image("", false, "#000000A0");
    image["imageType"] = 3;   // filled
    image["fillMethod"] = 4;  // radial, whole turn
    image["fillAmount"] = 0;
    AddComponent(fill, image);
    AddChild(button, fill);
    ordered_json price = Ui("ActivePriceText", Rect({0, 0}, {1, 0}, {0, -34}, {60, 60}));
    AddComponent(price, Label("0", 44));
    AddChild(button, price);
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
    grid["constraint"] = "FixedRowCount";
    grid["constraintCount"] = 1;
    grid["childAlignment"] = "MiddleCenter";
    AddComponent(bar, grid);
    for (std::int32_t slot = 0; slot < Stackfront::SkillManager::skillCount; ++slot)
        AddChild(bar, SkillButton(Stackfront::SkillManager::CastOfBarSlot(slot)));
    return bar;
}

}  // namespace stackfront::tools
