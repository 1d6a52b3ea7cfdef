#include "tools/scenes/BossPanelWriter.h"

#include "tools/scenes/PanelWriterKit.h"
#include "tools/scenes/UiJson.h"

namespace stackfront::tools {

namespace sj = scenejson;
using Json = nlohmann::ordered_json;
using Kit = PanelWriterKit;

namespace {

constexpr float kWidth = 940, kHeight = 210;
constexpr float kBarWidth = 640, kBarHeight = 64;

// A bar image filled from the left, the size of the trough it sits in.
Json Fill(const std::string& name, const std::string& sprite, const std::string& tint) {
    Json o = sj::Stretch(name, 5);
    Json image = sj::Image(Kit::Kit(sprite), false, tint);
    image.erase("preserveAspect");
    image["imageType"] = "Filled";
    image["fillMethod"] = "Horizontal";
    image["fillOrigin"] = 0;
    image["fillAmount"] = 1;
    sj::AddComponent(o, image);
    return o;
}

}  // namespace

Json BossPanelWriter::BossHealPanel() {
    // Top of the screen, under the safe margin, above the battle; it takes no pointer.
    Json root = sj::Ui("BossHealPanel", sj::Rect({0.5f, 1}, {0.5f, 1}, {0, -250}, {kWidth, kHeight}));
    sj::AddComponent(root, sj::Image(Kit::Kit("PanelDark"), false, "", true));

    Json name = sj::Ui("BossNameText", sj::Rect({0, 1}, {1, 1}, {0, -42}, {-60, 64}));
    sj::AddComponent(name, sj::Label("Bank Piggy", 50));
    sj::AddChild(root, name);

    // The trough, the trailing bar under the health bar, and the health left on top.
    Json bar = sj::Ui("HealBar", sj::Rect({0, 0}, {0, 0}, {60 + kBarWidth * 0.5f, 62}, {kBarWidth, kBarHeight}));
    sj::AddComponent(bar, sj::Image(Kit::Kit("BarBack"), false, "", true));
    sj::AddChild(bar, Fill("SecondHealFill", "BarFillGold", "#FFF2C0"));
    sj::AddChild(bar, Fill("HealFill", "BarFillOrange", "#FF5A6E"));
    Json heal = sj::Stretch("BossHealText");
    sj::AddComponent(heal, sj::Label("0", 40));
    sj::AddChild(bar, heal);
    sj::AddChild(root, bar);

    // The raid's reward so far: a coin and the amount, right of the bar.
    Json coin = sj::At("CoinIcon", 1, 0, -196, 62, 72, 72);
    sj::AddComponent(coin, sj::Image(Kit::Kit("IconCoin"), false));
    sj::AddChild(root, coin);
    Json reward = sj::Ui("BossRewardText", sj::Rect({1, 0}, {1, 0}, {-36, 62}, {120, 60}, {1, 0.5f}));
    // Large amounts are drawn smaller rather than over the coin.
    sj::AddComponent(reward, sj::BestFit(sj::Label("+0", 38, "MiddleRight"), 22));
    sj::AddChild(root, reward);
    return root;
}

bool BossPanelWriter::Generate(const std::string& resourceRoot, std::vector<std::string>* written) {
    return Kit::Write(resourceRoot, "Prefabs/Units/Boss/BossHealPanel.json", BossHealPanel(), written);
}

}  // namespace stackfront::tools
