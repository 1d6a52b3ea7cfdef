// The interface templates as a player sees them, without the game behind them: every panel
// template and the canvases of the scenes, loaded with only their interface components (images,
// labels, buttons, layout, masks), so the text checks can lay them out and draw them without the
// managers their own components look for.
#pragma once
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/TemplateLoader.h"

namespace stackfront::test {

struct PanelTemplate {
    std::string name;  // resource path of the template, or "Scenes/<scene>/<root>"
    std::unique_ptr<platform::GameObject> tree;
};

// Keeps the components that draw or lay out the interface; drops everything else (game logic,
// cameras, models, particles) and the children of objects that render models into the interface.
inline void KeepInterfaceOnly(nlohmann::json& object) {
    static const std::set<std::string> kKept = {"Image", "Text", "Button", "GridLayoutGroup", "RectMask2D", "ScrollRect", "CanvasGroup", "Canvas", "CanvasScaler"};
    if (object.contains("components")) {
        nlohmann::json kept = nlohmann::json::array();
        for (auto& c : object["components"])
            if (kKept.count(c.value("type", ""))) kept.push_back(c);
        object["components"] = kept;
    }
    if (object.contains("children"))
        for (auto& child : object["children"]) KeepInterfaceOnly(child);
}

inline std::unique_ptr<platform::GameObject> LoadInterfaceTree(nlohmann::json object, const std::string& source) {
    auto resolved = platform::TemplateLoader::ResolveExtends(object, source);
    if (!resolved) return nullptr;
    KeepInterfaceOnly(*resolved);
    return platform::TemplateLoader::FromJson(*resolved, source);
}

inline std::optional<nlohmann::json> ReadJson(const std::string& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return platform::TemplateLoader::ParseJson(ss.str(), file);
}

// Every template under Prefabs/UIPrefabs, the raid boss's health panel, and every root of the interface scenes that holds a
// canvas (the play scene's main canvas with the result panels, the loading screen).
inline std::vector<PanelTemplate> LoadPanelTemplates(const std::string& resources) {
    std::vector<PanelTemplate> out;
    const char* kPanels[] = {"AcherCard", "AdsNotAvailable", "CantRaidBossPanel", "CardPanel", "CoinImage", "ComicPanel",
                             "DungeonPanel", "MeleeCard", "NewMapNotificationPanel", "NewSkillNotificationPanel", "PreviewPanel",
                             "PreviewSkill", "RatePopUp", "SettingPanel", "SkillPanel", "StoreBag/StoreBag", "TutorialPanel", "UnlockUnit"};
    std::vector<std::string> paths;
    for (const char* p : kPanels) paths.push_back(std::string("Prefabs/UIPrefabs/") + p);
    paths.push_back("Prefabs/Units/Boss/BossHealPanel");  // the raid boss's health panel, under the main canvas
    for (const std::string& path : paths) {
        if (auto j = ReadJson(resources + "/" + path + ".json")) out.push_back({path, LoadInterfaceTree(*j, path)});
        else out.push_back({path, nullptr});
    }
    for (const char* scene : {"PlayScene", "Loading"}) {
        const std::string file = resources + "/Scenes/" + scene + ".json";
        auto j = ReadJson(file);
        if (!j) {
            out.push_back({std::string("Scenes/") + scene, nullptr});
            continue;
        }
        for (const auto& root : (*j)["objects"]) {
            bool canvas = false;
            for (const auto& c : root.value("components", nlohmann::json::array())) canvas |= c.value("type", "") == "Canvas";
            if (canvas) out.push_back({std::string("Scenes/") + scene + "/" + root.value("name", ""), LoadInterfaceTree(root, file)});
        }
    }
    return out;
}

// "Board/Content/Name" below the template's root.
inline std::string PathBelow(const platform::GameObject* g, const platform::GameObject* root) {
    std::string path;
    for (const platform::Transform* t = g->transform(); t && t->gameObject() != root; t = t->parent())
        path = t->gameObject()->name + (path.empty() ? "" : "/" + path);
    return path;
}

}  // namespace stackfront::test
