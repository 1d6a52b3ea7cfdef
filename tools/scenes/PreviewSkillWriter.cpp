#include "tools/scenes/PreviewSkillWriter.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Log.h"
#include "tools/scenes/PanelWriterKit.h"
#include "tools/scenes/UiJson.h"

namespace stackfront::tools {
namespace {

using namespace scenejson;

constexpr int kPreviewLayer = 11;
// The stage stands well beside the board; only the window's camera draws its layer anyway.
constexpr float kStagePos[3] = {60, 0, 0};
// The units face the stage's +z: the camera stands in front of them, a little above, looking back
// and down. The stage itself is turned round so that, in the world, they face the scene's sun the
// way the board's units face it from the play view.
constexpr float kCameraPos[3] = {0, 1.25f, 4.1f};
constexpr float kCameraPitch = 10;
constexpr float kCameraFov = 32;
// Effects are placed at a unit's centre, as in battle.
constexpr float kCentre = 0.45f;
constexpr float kPictureW = 780, kPictureH = 720;
// Where the meteor starts: high on the left, just above the picture.
constexpr float kMeteorStart[3] = {-1.3f, 2.5f, 0.8f};
// It lands just in front of the unit, so the impact is seen whole.
constexpr float kMeteorEnd[3] = {0, 0.45f, 0.45f};


ordered_json Place(ordered_json o, float x, float y, float z) {
    o["position"] = Vec({x, y, z});
    return o;
}

// The base template's JSON, read from the resource root (null when it cannot be read).
nlohmann::json ReadTemplate(const std::string& resourceRoot, const std::string& path) {
    std::ifstream in(std::filesystem::path(resourceRoot) / (path + ".json"));
    if (!in) {
        platform::Log::Error("scenes: the preview cannot read " + path);
        return nullptr;
    }
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) {
        platform::Log::Error("scenes: " + path + " is not JSON");
        return nullptr;
    }
    return j;
}

// A start size or rate written as a number or [min, max], times `factor`.
nlohmann::json Scaled(const nlohmann::json& value, float factor) {
    if (value.is_number()) return ContentJson::Round(value.get<double>() * factor);
    if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number())
        return Vec({static_cast<float>(value[0].get<double>() * factor), static_cast<float>(value[1].get<double>() * factor)});
    return value;
}

float LargestSize(const nlohmann::json& value) {
    if (value.is_number()) return value.get<float>();
    if (value.is_array() && !value.empty() && value.back().is_number()) return value.back().get<float>();
    return 0;
}

// The held effects are made to be seen on a unit from the battle camera; in the close picture
// their small motes are drawn larger and more of them, or they would barely show.
struct Boost {
    float size = 1;
    float rate = 1;
};
constexpr Boost kHeld{1.7f, 2.0f};
constexpr float kMoteSize = 0.5f;  // larger particles (shells, glows) keep their size

// What an object of the base needs so it plays on its own for as long as it is shown: its
// particle systems loop (a one-shot burst repeats every `period` seconds), and its pool recall
// is switched off (there is no pool here).
ordered_json LoopOverrides(const nlohmann::json& base, float period, Boost boost) {
    ordered_json o;
    o["name"] = base.value("name", "");
    for (const auto& c : base.value("components", nlohmann::json::array())) {
        const std::string type = c.value("type", "");
        if (type == "ParticleSystem") {
            ordered_json ps{{"type", "ParticleSystem"}, {"looping", true}};
            if (!c.value("looping", false)) ps["duration"] = period;
            if (boost.size != 1 && c.contains("startSize") && LargestSize(c["startSize"]) < kMoteSize)
                ps["startSize"] = Scaled(c["startSize"], boost.size);
            if (boost.rate != 1 && c.value("rateOverTime", 0.0) > 0) ps["rateOverTime"] = Scaled(c["rateOverTime"], boost.rate);
            AddComponent(o, ps);
        } else if (type == "ParticleAutoRecallToStack") {
            AddComponent(o, ordered_json{{"type", type}, {"enabled", false}});
        }
    }
    for (const auto& child : base.value("children", nlohmann::json::array())) {
        ordered_json over = LoopOverrides(child, period, boost);
        if (over.contains("components") || over.contains("children")) AddChild(o, over);
    }
    return o;
}

// An object made from one of the game's effect templates, looping.
ordered_json Looped(const std::string& resourceRoot, const std::string& name, const std::string& path, float period = 1.0f,
                    Boost boost = kHeld) {
    ordered_json o;
    const nlohmann::json base = ReadTemplate(resourceRoot, path);
    if (!base.is_null()) o = LoopOverrides(base, period, boost);
    o["name"] = name;
    o["extends"] = path;
    return o;
}

// An effect object of "SkillList" at the unit's centre, made of one or more looping parts.
ordered_json EffectGroup(const std::string& name, std::initializer_list<ordered_json> parts) {
    ordered_json o = Place(Obj(name), 0, kCentre, 0);
    o["active"] = false;
    for (const auto& p : parts) AddChild(o, p);
    return o;
}

ordered_json SkillList(const std::string& root) {
    ordered_json list = Obj("SkillList");
    // Position 0 is the fire strike and 4 the meteor's impact: the crossed slots 0 and 4 address
    // them so (slot 4 shows child 0; slot 0's meteors land with child 4).
    AddChild(list, EffectGroup("FireStrike", {Looped(root, "Strike", "Prefabs/Effect/ActiveSkill/FireStrike", 1.2f, Boost{}),
                                              Looped(root, "Burn", "Prefabs/Effect/ActiveSkill/Burn")}));
    AddChild(list, EffectGroup("StoneSkin", {Looped(root, "Skin", "Prefabs/Effect/ActiveSkill/StoneSkin")}));
    ordered_json wind = EffectGroup("Windrun", {Looped(root, "Wind", "Prefabs/Effect/ActiveSkill/Windrun"),
                                                Looped(root, "Gust", "Prefabs/Effect/ActiveSkill/WindrunStart", 0.8f, Boost{})});
    // Speed lines trailing behind the walking unit, which the preview turns 60 degrees.
    wind["rotation"] = Vec({0, 60, 0});
    // x, y (from the unit's centre), length
    const float lines[5][3] = {{-0.28f, 0.3f, 0.55f}, {0.26f, 0.15f, 0.7f}, {-0.18f, -0.2f, 0.6f}, {0.3f, -0.3f, 0.45f}, {0.05f, 0.45f, 0.5f}};
    for (int i = 0; i < 5; ++i) {
        const float* l = lines[i];
        AddChild(wind, Prop("SpeedLine" + std::to_string(i + 1), "Box", "#FFFFFF", {l[0], l[1], -0.45f - l[2] * 0.5f - 0.1f * static_cast<float>(i % 2)},
                            {0.025f, 0.025f, l[2]}));
    }
    AddChild(list, wind);
    AddChild(list, EffectGroup("LifeSteal", {Looped(root, "Drain", "Prefabs/Effect/ActiveSkill/LifeSteal"),
                                             Looped(root, "Regen", "Prefabs/Effect/AttackEffect/HealRegen")}));
    // The impact is a single burst: the preview replays it at every landing.
    ordered_json impact = Obj("MeteorDestroy");
    impact["extends"] = "Prefabs/Effect/ActiveSkill/MeteorDestroy";
    impact["position"] = Vec({kMeteorEnd[0], kMeteorEnd[1], kMeteorEnd[2]});
    impact["active"] = false;
    AddChild(list, impact);
    // The armour ring carries its own height; the preview turns this object about its y axis.
    ordered_json armor = Obj("DragonArmor");
    armor["extends"] = "Prefabs/ModelEffect/DragonArmor";
    armor["active"] = false;
    AddChild(list, armor);
    ordered_json snow = EffectGroup("SnowBoulder", {Looped(root, "Ice", "Prefabs/Effect/ActiveSkill/IceSpike"),
                                                    Looped(root, "Freeze", "Prefabs/Effect/AttackEffect/Freeze")});
    // Ice crystals grown round the frozen unit's feet.
    // x, z, width, height, lean
    const float crystals[6][5] = {{-0.36f, 0.22f, 0.09f, 0.3f, -18}, {0.36f, 0.2f, 0.08f, 0.24f, 20}, {-0.16f, 0.36f, 0.1f, 0.2f, -8},
                                  {0.18f, 0.34f, 0.07f, 0.17f, 12},  {0.3f, -0.2f, 0.09f, 0.28f, 24}, {-0.3f, -0.24f, 0.08f, 0.22f, -26}};
    for (int i = 0; i < 6; ++i) {
        const float* c = crystals[i];
        AddChild(snow, Prop("Crystal" + std::to_string(i + 1), "Box", i % 2 ? "#D8F6FF" : "#9EE3FF", {c[0], -kCentre + c[3] * 0.4f, c[1]},
                            {c[2], c[3], c[2]}, {c[4] * 0.5f, 45, c[4]}));
    }
    AddChild(list, snow);
    AddChild(list, EffectGroup("Bash", {Looped(root, "Stars", "Prefabs/Effect/AttackEffect/Stun"),
                                        Looped(root, "Hit", "Prefabs/Effect/AttackEffect/StartStun", 1.0f, Boost{})}));
    return list;
}

ordered_json Unit(const std::string& name) {
    ordered_json o = Obj(name);
    o["extends"] = "Prefabs/PreviewUnits/" + name;
    o["active"] = false;
    return o;
}

ordered_json Meteor(const std::string& root) {
    ordered_json meteor = Looped(root, "Meteor", "Prefabs/Effect/ActiveSkill/Meteor", 1.0f, Boost{});
    meteor["active"] = false;
    meteor["position"] = Vec({kMeteorStart[0], kMeteorStart[1], kMeteorStart[2]});
    AddChild(meteor, Prop("Rock", "Sphere", "#6B4A36", {0, 0, 0}, {0.42f, 0.38f, 0.42f}, {20, 35, 10}));
    AddChild(meteor, Prop("Core", "Sphere", "#FF9A3A", {0.05f, -0.08f, 0.05f}, {0.3f, 0.3f, 0.3f}));
    return meteor;
}

ordered_json Stage(const std::string& root) {
    ordered_json stage = Obj("ModelStage");
    stage["position"] = Vec({kStagePos[0], kStagePos[1], kStagePos[2]});
    stage["rotation"] = Vec({0, 180, 0});

    ordered_json cam = Obj("PreviewCamera");
    cam["position"] = Vec({kCameraPos[0], kCameraPos[1], kCameraPos[2]});
    cam["rotation"] = Vec({kCameraPitch, 180, 0});
    ordered_json c;
    c["type"] = "Camera";
    c["fieldOfView"] = kCameraFov;
    c["nearClipPlane"] = 0.1f;
    c["farClipPlane"] = 40;
    c["depth"] = -1;
    c["clearFlags"] = "SolidColor";
    c["backgroundColor"] = "#00000000";
    c["cullingMask"] = 1u << kPreviewLayer;
    AddComponent(cam, c);
    AddChild(stage, cam);

    // A round plinth the units stand on, so the picture reads as a little diorama.
    AddChild(stage, Prop("Plinth", "Cylinder", "#8CBF5E", {0, -0.06f, 0}, {1.9f, 0.06f, 1.9f}));
    AddChild(stage, Prop("PlinthRim", "Cylinder", "#5E8F3C", {0, -0.14f, 0}, {2.05f, 0.05f, 2.05f}));
    AddChild(stage, Unit("Machine"));
    AddChild(stage, Unit("SuperTyrant"));
    AddChild(stage, SkillList(root));
    AddChild(stage, Meteor(root));
    AddChild(stage, Place(Obj("MeteorStartPos"), kMeteorStart[0], kMeteorStart[1], kMeteorStart[2]));
    AddChild(stage, Place(Obj("MeteorEndPos"), kMeteorEnd[0], kMeteorEnd[1], kMeteorEnd[2]));
    return stage;
}

// Every object of the stage is drawn by the window's camera only.
void SetLayer(ordered_json& o) {
    o["layer"] = kPreviewLayer;
    if (o.contains("children"))
        for (auto& child : o["children"]) SetLayer(child);
}

ordered_json Window() {
    ordered_json window = Obj("Window");
    window["rect"] = Rect({0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Above the main screen and the skill panel it was opened from.
    AddComponent(window, ordered_json{{"type", "Canvas"}, {"sortingOrder", 5}});
    AddComponent(window, ordered_json{{"type", "CanvasScaler"}, {"referenceResolution", Vec({1080, 1920})}, {"matchWidthOrHeight", 1}});
    // The backdrop takes every tap that misses the board, so the panel below stays still.
    ordered_json backdrop = Stretch("Backdrop");
    AddComponent(backdrop, Image("", true, "#000000B8"));
    AddChild(window, backdrop);

    ordered_json board = At("Board", 0.5f, 0.5f, 0, 10, 920, 1320);
    AddComponent(board, Image(PanelWriterKit::Kit("Panel"), true, "", true));
    ordered_json ribbon = At("Ribbon", 0.5f, 1, 0, -10, 820, 160);
    AddComponent(ribbon, Image(PanelWriterKit::Kit("Ribbon"), false, "", true));
    ordered_json name = Ui("SkillNameText", Rect({0, 0}, {1, 1}, {0, 12}, {-240, -40}));
    AddComponent(name, Label("", 66));
    AddChild(ribbon, name);
    AddChild(board, ribbon);

    // The picture: a sky behind the model scene, which the camera draws with a clear background.
    ordered_json frame = At("PictureFrame", 0.5f, 1, 0, -120 - kPictureH / 2, kPictureW + 28, kPictureH + 28);
    AddComponent(frame, Image(PanelWriterKit::Kit("PanelInner"), false, "", true));
    ordered_json sky = Stretch("Sky", 14);
    AddComponent(sky, Image("", false, "#7DB6E3"));
    ordered_json glow = Ui("Glow", Rect({0, 0}, {1, 1}, {0, -60}, {0, -80}));
    AddComponent(glow, Image(PanelWriterKit::Kit("Glow"), false, "#FFFFFF70"));
    AddChild(sky, glow);
    AddChild(frame, sky);
    ordered_json picture = Stretch("ModelImage", 14);
    AddComponent(picture, ordered_json{{"type", "RawImage"}, {"raycastTarget", false}});
    AddComponent(picture, ordered_json{{"type", "ModelView"}, {"camera", "PreviewSkillHolder/ModelStage/PreviewCamera"}, {"resolutionScale", 1}});
    AddChild(frame, picture);
    ordered_json border = Stretch("Border", -4);
    AddComponent(border, Image(PanelWriterKit::Kit("FrameBlue"), false, "", true));
    AddChild(frame, border);
    AddChild(board, frame);

    // Long descriptions are broken into lines to fit this box (PreviewSkillManager).
    ordered_json info = Ui("InfoBox", Rect({0, 1}, {1, 1}, {0, -150 - kPictureH - 140}, {-100, 250}));
    AddComponent(info, Image(PanelWriterKit::Kit("PanelInner"), false, "", true));
    ordered_json text = Ui("SkillInformationText", Rect({0, 0}, {1, 1}, {0, 0}, {-60, -30}));
    AddComponent(text, InkLabel("", 46));
    AddChild(info, text);
    AddChild(board, info);

    ordered_json close = Button("ClosePreviewButton", 0.5f, 0, 0, 90, 340, 130, "ButtonGreen");
    AddChild(close, LabelObj("Label", "OK", 60));
    AddChild(board, close);
    AddChild(window, board);
    return window;
}

}  // namespace

nlohmann::ordered_json PreviewSkillWriter::PreviewSkill(const std::string& resourceRoot) {
    ordered_json root = Obj("PreviewSkill");
    AddComponent(root, ordered_json{{"type", "PreviewSkillManager"}});
    ordered_json holder = Obj("PreviewSkillHolder");
    holder["active"] = false;
    AddChild(holder, Window());
    ordered_json stage = Stage(resourceRoot);
    SetLayer(stage);
    AddChild(holder, stage);
    AddChild(root, holder);
    return root;
}

bool PreviewSkillWriter::Generate(const std::string& resourceRoot, std::vector<std::string>* written) {
    return PanelWriterKit::Write(resourceRoot, "Prefabs/UIPrefabs/PreviewSkill.json", PreviewSkill(resourceRoot), written);
}

}  // namespace stackfront::tools
