#include "tools/art/ArtGenerator.h"

#include <filesystem>
#include <functional>

#include "tools/art/IconPainter.h"
#include "tools/art/KitPainter.h"
#include "tools/art/RoomPainter.h"
#include "tools/art/SkillIconPainter.h"
#include "tools/art/SpriteSheetBuilder.h"
#include "tools/art/ToggleIconPainter.h"

namespace stackfront::tools {

namespace {

const int kSkillSize = 256;
const int kMapSize = 256;
const int kToggleSize = 200;

// The kit in sheet order. Icons are square; their size is the second column.
std::vector<SheetSprite> KitSprites() {
    std::vector<SheetSprite> kit;
    kit.push_back(KitPainter::Button("ButtonGreen", Palette::Green()));
    kit.push_back(KitPainter::Button("ButtonBlue", Palette::Blue()));
    kit.push_back(KitPainter::Button("ButtonOrange", Palette::Orange()));
    kit.push_back(KitPainter::Button("ButtonRed", Palette::Red()));
    kit.push_back(KitPainter::Button("ButtonGrey", Palette::Grey()));
    kit.push_back(KitPainter::Panel());
    kit.push_back(KitPainter::PanelInner());
    kit.push_back(KitPainter::PanelDark());
    kit.push_back(KitPainter::Ribbon());
    kit.push_back(KitPainter::Frame("FrameGold", Palette::Gold()));
    kit.push_back(KitPainter::Frame("FrameBlue", Palette::Blue()));
    kit.push_back(KitPainter::BarBack());
    kit.push_back(KitPainter::BarFill("BarFillGreen", Palette::Green()));
    kit.push_back(KitPainter::BarFill("BarFillOrange", Palette::Orange()));
    kit.push_back(KitPainter::BarFill("BarFillBlue", Palette::Blue()));
    kit.push_back(KitPainter::BarFill("BarFillGold", Palette::Gold()));
    kit.push_back(KitPainter::Tab("TabOn", true));
    kit.push_back(KitPainter::Tab("TabOff", false));
    kit.push_back(KitPainter::HealthBack());
    kit.push_back(KitPainter::HealthFill("HealthBlue", Palette::Blue()));
    kit.push_back(KitPainter::HealthFill("HealthOrange", Palette::Orange()));
    kit.push_back(KitPainter::Glow());

    const std::pair<const char*, std::function<Canvas(int)>> icons[] = {
        {"IconCoin", IconPainter::Coin},         {"IconAd", IconPainter::Advertisement}, {"IconLock", IconPainter::Lock},
        {"IconQuestion", IconPainter::Question}, {"IconStar", IconPainter::Star},        {"IconArrow", IconPainter::Arrow},
        {"IconGift", IconPainter::Gift},         {"IconSettings", IconPainter::Settings}, {"IconClose", IconPainter::Close},
        {"IconCheck", IconPainter::Check},
    };
    for (auto& [name, paint] : icons) kit.push_back({name, paint(128)});
    kit.push_back({"NoticeDot", IconPainter::NoticeDot(64)});
    kit.push_back({"IconHand", IconPainter::Hand(160)});
    kit.push_back({"TargetCircle", IconPainter::TargetCircle(160)});

    // The reward track: box frames by state, the gift in its three looks, the coin heap, the
    // spinning light and the three level-bar segments of the level panel.
    kit.push_back(KitPainter::BoxFrame("BoxComplete", Palette::Green(), Rgba::Hex(0xC8F5B0)));
    kit.push_back(KitPainter::BoxFrame("BoxPlaying", Palette::Gold(), Rgba::Hex(0xFFF0B8)));
    kit.push_back(KitPainter::BoxFrame("BoxLocked", Palette::Grey(), Rgba::Hex(0xD8DDE6)));
    {
        Canvas gift(256, 256);
        IconPainter::DrawGift(gift, 0, 0, 256, false);
        kit.push_back({"RewardGift", std::move(gift)});
        Canvas locked(256, 256);
        IconPainter::DrawGift(locked, 0, 0, 256, true);
        IconPainter::DrawLock(locked, 136, 128, 120);
        kit.push_back({"RewardGiftLocked", std::move(locked)});
        Canvas claimed(256, 256);
        IconPainter::DrawGift(claimed, 0, 0, 256, true);
        IconPainter::DrawCheck(claimed, 40, 48, 180);
        kit.push_back({"RewardClaimed", std::move(claimed)});
    }
    kit.push_back({"CoinPile", IconPainter::CoinPile(256)});
    kit.push_back({"LightRays", IconPainter::LightRays(320)});
    kit.push_back(KitPainter::LevelSegment("LevelBarFirst", Palette::Blue(), false));
    kit.push_back(KitPainter::LevelSegment("LevelBarSecond", Palette::Green(), false));
    kit.push_back(KitPainter::LevelSegment("LevelBarPlaying", Palette::Orange(), true));
    return kit;
}

void Note(std::vector<ArtGenerator::Written>* written, const std::string& file, int w, int h) {
    if (written) written->push_back({file, w, h});
}

bool Save(const std::string& root, const std::string& path, const Canvas& c, std::vector<ArtGenerator::Written>* written) {
    Note(written, path + ".png", c.Width(), c.Height());
    return c.SavePng((std::filesystem::path(root) / (path + ".png")).string());
}

}  // namespace

const std::vector<std::string>& ArtGenerator::SettingSpriteNames() {
    static const std::vector<std::string> names = {"SoundOn",   "SoundOff",   "VolumeOn",  "VolumeOff",
                                                   "VibrateOn", "VibrateOff", "GraphicOn", "GraphicOff"};
    return names;
}

std::vector<std::string> ArtGenerator::KitSpriteNames() {
    std::vector<std::string> names;
    for (auto& s : KitSprites()) names.push_back(s.name);
    return names;
}

bool ArtGenerator::Generate(const std::string& root, std::vector<Written>* written) {
    bool ok = true;
    for (int n = 1; n <= SkillIconPainter::kCount; ++n)
        ok &= Save(root, std::string(kSkillFolder) + "/Skill " + std::to_string(n), SkillIconPainter::Paint(n, kSkillSize), written);

    const auto& maps = RoomPainter::SpriteNames();
    for (int i = 0; i < static_cast<int>(maps.size()); ++i)
        ok &= Save(root, std::string(kMapFolder) + "/" + maps[static_cast<std::size_t>(i)], RoomPainter::Paint(i, kMapSize), written);

    ok &= Save(root, "Sprite/UISprite/UpgradeButtonSprite", KitPainter::UpgradeButton(), written);
    ok &= Save(root, "Sprite/UISprite/MaxLevelSkillSprite", KitPainter::MaxLevelButton(), written);

    // The settings toggles: music ("Sound"), effects ("Volume"), vibration, extra effects
    // ("Graphic"), each on and off, in the order of SettingSpriteNames.
    SpriteSheetBuilder settings;
    const ToggleIconPainter::Symbol symbols[] = {ToggleIconPainter::Symbol::Music, ToggleIconPainter::Symbol::Speaker,
                                                 ToggleIconPainter::Symbol::Vibration, ToggleIconPainter::Symbol::Sparkles};
    const auto& names = SettingSpriteNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        settings.Add({names[i], ToggleIconPainter::Paint(symbols[i / 2], i % 2 == 0, kToggleSize)});
    int w = 0, h = 0;
    ok &= settings.Write(root, kSettingSheet, 4 * (kToggleSize + 4) + 4, 4, &w, &h);
    Note(written, std::string(kSettingSheet) + ".png", w, h);
    Note(written, std::string(kSettingSheet) + ".json", 0, 0);

    SpriteSheetBuilder kit;
    for (auto& s : KitSprites()) kit.Add(std::move(s));
    ok &= kit.Write(root, kKitSheet, 2048, 4, &w, &h);
    Note(written, std::string(kKitSheet) + ".png", w, h);
    Note(written, std::string(kKitSheet) + ".json", 0, 0);
    return ok;
}

}  // namespace stackfront::tools
