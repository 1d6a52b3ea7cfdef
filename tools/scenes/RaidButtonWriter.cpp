#include "tools/scenes/RaidButtonWriter.h"

#include "tools/scenes/PanelWriterKit.h"
#include "tools/scenes/UiJson.h"

namespace stackfront::tools {

namespace sj = scenejson;
using Json = nlohmann::ordered_json;
using Kit = PanelWriterKit;

nlohmann::ordered_json RaidButtonWriter::RaidBossButton() {
    // Right column under the settings, across from the cards button.
    Json button = sj::At("RaidBossButton", 1, 1, -100, -430, 150, 150);
    sj::AddComponent(button, sj::Image("", true, "#00000000"));
    sj::AddComponent(button, Json{{"type", "Button"}});
    sj::AddComponent(button, Json{{"type", "RaidBossManager"}});

    // The open raid: a gold frame with the coin; closed: the same in grey.
    Json active = sj::Stretch("ActiveImage");
    sj::AddComponent(active, sj::Image(Kit::Kit("ButtonOrange"), false, "#FFD23A", true));
    Json activeIcon = sj::At("Icon", 0.5f, 0.5f, 0, 10, 96, 96);
    sj::AddComponent(activeIcon, sj::Image(Kit::Kit("IconCoin"), false));
    sj::AddChild(active, activeIcon);
    sj::AddChild(button, active);
    Json disable = sj::Stretch("DisableImage");
    disable["active"] = false;
    sj::AddComponent(disable, sj::Image(Kit::Kit("ButtonGrey"), false, "", true));
    Json disableIcon = sj::At("Icon", 0.5f, 0.5f, 0, 10, 96, 96);
    sj::AddComponent(disableIcon, sj::Image(Kit::Kit("IconCoin"), false, "#8A8A8A"));
    sj::AddChild(disable, disableIcon);
    sj::AddChild(button, disable);

    Json caption = sj::Ui("Caption", sj::Rect({0, 0}, {1, 0}, {0, -8}, {40, 50}));
    sj::AddComponent(caption, sj::Label("RAID", 30));
    sj::AddChild(button, caption);
    // Inside the button's width: a countdown with hours ("23:59:59") is drawn smaller to stay under it.
    Json countdown = sj::Ui("TimeToRaidBossText", sj::Rect({0, 0}, {1, 0}, {0, -52}, {-10, 46}));
    countdown["active"] = false;
    sj::AddComponent(countdown, sj::BestFit(sj::Label("00:00", 32), 20));
    sj::AddChild(button, countdown);
    return button;
}

bool RaidButtonWriter::Generate(const std::string& resourceRoot, std::vector<std::string>* written) {
    // Rises from below the centre and goes; it takes no pointer, so the screen stays usable.
    Json root = sj::At("CantRaidBossPanel", 0.5f, 0.5f, 0, -110, 860, 190);
    sj::AddComponent(root, sj::Image(Kit::Kit("Ribbon"), false, "", true));
    Json title = sj::Ui("Text", sj::Rect({0, 0.5f}, {1, 1}, {0, 0}, {-120, 0}));
    sj::AddComponent(title, sj::Label("The raid opens in", 46));
    sj::AddChild(root, title);
    // Anchored to the lower half as the title is to the upper, so both lines follow the ribbon if
    // its height changes.
    Json time = sj::Ui("OpeningLaterTimeText", sj::Rect({0, 0}, {1, 0.5f}, {0, 6}, {-120, 0}));
    sj::AddComponent(time, sj::Label("00:00", 52));
    sj::AddChild(root, time);
    return Kit::Write(resourceRoot, "Prefabs/UIPrefabs/CantRaidBossPanel.json", root, written);
}

}  // namespace stackfront::tools
