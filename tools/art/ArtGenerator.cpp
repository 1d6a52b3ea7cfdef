/*
 * Paints the interface pictures through the painter classes and writes them under a resource root,
 * as single PNGs and as two sprite sheets. Generate runs the whole job in sequence: skills, maps,
 * button faces, the comic, the settings sheet, then the kit sheet. A failed write clears the
 * result flag but does not stop the later steps. The name functions and the painting loops read
 * the same tables, so the names a caller gets follow the order in which sprites are added to the
 * sheets.
 */
#include "tools/art/ArtGenerator.h"

#include <filesystem>
#include <functional>

#include "tools/art/ComicArt.h"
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

// One kit sprite: its name in the sheet and how to paint it. Names are listed without painting
// so callers can ask for them cheaply.
struct KitEntry {
    std::string name;
    std::function<SheetSprite()> paint;
};

// Wraps a plain icon as a sheet sprite with its four numbers at zero. The name stays empty until
// Generate fills it in from the kit entry, and the canvas is moved so its pixels are not copied.
SheetSprite Square(Canvas c) { return {"", std::move(c), {0, 0, 0, 0}}; }

// Locked and claimed pass the same flag to DrawGift, so the overlay painted afterwards is what
// tells the two looks apart. The gift has to be drawn first or it would cover the lock or the
// check mark.
Canvas GiftLook(bool locked, bool claimed) {
    Canvas c(256, 256);
    IconPainter::DrawGift(c, 0, 0, 256, locked || claimed);
    if (locked) IconPainter::DrawLock(c, 136, 128, 120);
    if (claimed) IconPainter::DrawCheck(c, 40, 48, 180);
    return c;
}

// The kit in sheet order.
const std::vector<KitEntry>& Kit() {
    // Built once, on the first call, and then shared. The entries hold functions rather than
    // canvases, so building the table paints nothing. Moving a row changes both the sheet's add
    // order and what KitSpriteNames reports.
    static const std::vector<KitEntry> kit = {
        {"ButtonGreen", [] { return KitPainter::Button(Palette::Green()); }},
        {"ButtonBlue", [] { return KitPainter::Button(Palette::Blue()); }},
        {"ButtonOrange", [] { return KitPainter::Button(Palette::Orange()); }},
        {"ButtonRed", [] { return KitPainter::Button(Palette::Red()); }},
        {"ButtonGrey", [] { return KitPainter::Button(Palette::Grey()); }},
        {"Panel", [] { return KitPainter::Panel(); }},
        {"PanelInner", [] { return KitPainter::PanelInner(); }},
        {"PanelDark", [] { return KitPainter::PanelDark(); }},
        {"Ribbon", [] { return KitPainter::Ribbon(); }},
        {"FrameGold", [] { return KitPainter::Frame(Palette::Gold()); }},
        {"FrameBlue", [] { return KitPainter::Frame(Palette::Blue()); }},
        {"BarBack", [] { return KitPainter::BarBack(); }},
        {"BarFillGreen", [] { return KitPainter::BarFill(Palette::Green()); }},
        {"BarFillOrange", [] { return KitPainter::BarFill(Palette::Orange()); }},
        {"BarFillBlue", [] { return KitPainter::BarFill(Palette::Blue()); }},
        {"BarFillGold", [] { return KitPainter::BarFill(Palette::Gold()); }},
        {"TabOn", [] { return KitPainter::Tab(true); }},
        {"TabOff", [] { return KitPainter::Tab(false); }},
        {"HealthBack", [] { return KitPainter::HealthBack(); }},
        {"HealthBlue", [] { return KitPainter::HealthFill(Palette::Blue()); }},
        {"HealthOrange", [] { return KitPainter::HealthFill(Palette::Orange()); }},
        {"Glow", [] { return KitPainter::Glow(); }},
        {"IconCoin", [] { return Square(IconPainter::Coin(128)); }},
        {"IconAd", [] { return Square(IconPainter::Advertisement(128)); }},
        {"IconLock", [] { return Square(IconPainter::Lock(128)); }},
        {"IconQuestion", [] { return Square(IconPainter::Question(128)); }},
        {"IconStar", [] { return Square(IconPainter::Star(128)); }},
        {"IconArrow", [] { return Square(IconPainter::Arrow(128)); }},
        {"IconGift", [] { return Square(IconPainter::Gift(128)); }},
        {"IconSettings", [] { return Square(IconPainter::Settings(128)); }},
        {"IconClose", [] { return Square(IconPainter::Close(128)); }},
        {"IconCheck", [] { return Square(IconPainter::Check(128)); }},
        {"IconPause", [] { return Square(IconPainter::Pause(128)); }},
        {"IconPlay", [] { return Square(IconPainter::Play(128)); }},
        {"IconFast", [] { return Square(IconPainter::Fast(128)); }},
        {"NoticeDot", [] { return Square(IconPainter::NoticeDot(64)); }},
        {"IconHand", [] { return Square(IconPainter::Hand(160)); }},
        {"TargetCircle", [] { return Square(IconPainter::TargetCircle(160)); }},
        // The reward track: box frames by state, the gift in its three looks, the coin heap, the
        // spinning light, and the three level-bar segments of the level panel.
        {"BoxComplete", [] { return KitPainter::BoxFrame(Palette::Green(), Rgba::Hex(0xC8F5B0)); }},
        {"BoxPlaying", [] { return KitPainter::BoxFrame(Palette::Gold(), Rgba::Hex(0xFFF0B8)); }},
        {"BoxLocked", [] { return KitPainter::BoxFrame(Palette::Grey(), Rgba::Hex(0xD8DDE6)); }},
        {"RewardGift", [] { return Square(GiftLook(false, false)); }},
        {"RewardGiftLocked", [] { return Square(GiftLook(true, false)); }},
        {"RewardClaimed", [] { return Square(GiftLook(false, true)); }},
        {"CoinPile", [] { return Square(IconPainter::CoinPile(256)); }},
        {"LightRays", [] { return Square(IconPainter::LightRays(320)); }},
        {"LevelBarFirst", [] { return KitPainter::LevelSegment(Palette::Blue(), false); }},
        {"LevelBarSecond", [] { return KitPainter::LevelSegment(Palette::Green(), false); }},
        {"LevelBarPlaying", [] { return KitPainter::LevelSegment(Palette::Orange(), true); }},
    };
    return kit;
}

// The list is optional, so a null pointer means nobody is collecting. A size of 0 x 0 marks a file
// with no picture size to report; the art tool then prints the name alone.
void Note(std::vector<ArtGenerator::Written>* written, const std::string& file, int w, int h) {
    if (written) written->push_back({file, w, h});
}

bool Save(const std::string& root, const std::string& path, const Canvas& c, std::vector<ArtGenerator::Written>* written) {
    // Noted before the write, so a file that fails to save is still in the list and the returned
    // flag is the sign of failure. The path comes in without its extension and is relative to the
    // root.
    Note(written, path + ".png", c.Width(), c.Height());
    return c.SavePng((std::filesystem::path(root) / (path + ".png")).string());
}

}  // namespace

const std::vector<std::string>& ArtGenerator::SettingSpriteNames() {
    // On and off alternate, on first: Generate derives both the symbol and the state from a name's
    // position, so a new toggle needs a pair here and a symbol at the matching place in its array.
    static const std::vector<std::string> names = {"SoundOn",        "SoundOff",        "VolumeOn",  "VolumeOff",
                                                   "VibrateOn",      "VibrateOff",      "GraphicOn", "GraphicOff",
                                                   "DamageNumberOn", "DamageNumberOff", "ReduceMotionOn", "ReduceMotionOff"};
    return names;
}

std::vector<std::string> ArtGenerator::KitSpriteNames() {
    std::vector<std::string> names;
    for (auto& e : Kit()) names.push_back(e.name);
    return names;
}

bool ArtGenerator::Generate(const std::string& root, std::vector<Written>* written) {
    bool ok = true;
    // Skill numbers start at 1 and include kCount. Using &= rather than && matters here and below:
    // the right side still runs after an earlier failure, so one bad file does not hold back the
    // others.
    for (int n = 1; n <= SkillIconPainter::kCount; ++n)
        ok &= Save(root, std::string(kSkillFolder) + "/Skill " + std::to_string(n), SkillIconPainter::Paint(n, kSkillSize), written);

    const auto& maps = RoomPainter::SpriteNames();
    for (int i = 0; i < static_cast<int>(maps.size()); ++i)
        ok &= Save(root, std::string(kMapFolder) + "/" + maps[static_cast<std::size_t>(i)], RoomPainter::Paint(i, kMapSize), written);

    ok &= Save(root, "Sprite/UISprite/UpgradeButtonSprite", KitPainter::UpgradeButton(), written);
    ok &= Save(root, "Sprite/UISprite/MaxLevelSkillSprite", KitPainter::MaxLevelButton(), written);
    // The skill countdown's shade: the tile's shape, so the darkening never leaves the button.
    ok &= Save(root, "Sprite/UISprite/SkillShade", SkillIconPainter::Shade(kSkillSize), written);
    // The opening comic's pictures (tools/art/ComicArt.cpp).
    std::vector<std::string> comic;
    // Collected in a local list even when the caller passed none, because ComicArt reports plain
    // file names without sizes.
    ok &= ComicArt::Generate(root, &comic);
    for (const auto& file : comic) Note(written, file, 0, 0);

    // The settings toggles: music ("Sound"), effects ("Volume"), vibration, extra effects
    // ("Graphic"), damage numbers and reduced motion, each on and off, in the order of
    // SettingSpriteNames.
    SpriteSheetBuilder settings;
    // One symbol serves two neighbouring names. Position 5, VibrateOff, gives 5 / 2 = 2, the
    // Vibration symbol, and 5 % 2 = 1, the off look. With fewer than half as many symbols as names
    // the index would run past the end.
    const ToggleIconPainter::Symbol symbols[] = {ToggleIconPainter::Symbol::Music, ToggleIconPainter::Symbol::Speaker,
                                                 ToggleIconPainter::Symbol::Vibration, ToggleIconPainter::Symbol::Sparkles,
                                                 ToggleIconPainter::Symbol::DamageNumbers, ToggleIconPainter::Symbol::ReduceMotion};
    const auto& names = SettingSpriteNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        settings.Add({names[i], ToggleIconPainter::Paint(symbols[i / 2], i % 2 == 0, kToggleSize)});
    int w = 0, h = 0;
    // The width comes to 4 * (200 + 4) + 4 = 820 pixels: four toggles of 200 with a gap of 4 after
    // each, plus one more gap.
    ok &= settings.Write(root, kSettingSheet, 4 * (kToggleSize + 4) + 4, 4, &w, &h);
    Note(written, std::string(kSettingSheet) + ".png", w, h);
    Note(written, std::string(kSettingSheet) + ".json", 0, 0);

    SpriteSheetBuilder kit;
    for (auto& e : Kit()) {
        SheetSprite sprite = e.paint();
        sprite.name = e.name;
        kit.Add(std::move(sprite));
    }
    // As narrow or wide as packs it into the fewest pixels: the driver keeps every one of them.
    ok &= kit.Write(root, kKitSheet, kit.SmallestWidth(2048, 4), 4, &w, &h);
    // w and h are reused from the settings sheet, so this has to follow kit.Write, which receives
    // them for the kit's own size.
    Note(written, std::string(kKitSheet) + ".png", w, h);
    Note(written, std::string(kKitSheet) + ".json", 0, 0);
    return ok;
}

}  // namespace stackfront::tools
