#include "tools/scenes/SceneWriter.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/TeamPalette.h"
#include "platform/Log.h"
#include "tools/scenes/BossPanelWriter.h"
#include "tools/scenes/CardPanelWriter.h"
#include "tools/scenes/DungeonPanelWriter.h"
#include "tools/scenes/LevelPanelWriter.h"
#include "tools/scenes/LoadingSceneWriter.h"
#include "tools/scenes/PanelWriterNewMapNotification.h"
#include "tools/scenes/PanelWriterRatePopUp.h"
#include "tools/scenes/PreviewSkillWriter.h"
#include "tools/scenes/RaidButtonWriter.h"
#include "tools/scenes/RoomWriter.h"
#include "tools/scenes/BattleControlsWriter.h"
#include "tools/scenes/SettingPanelWriter.h"
#include "tools/scenes/SkillBarWriter.h"
#include "tools/scenes/SkillPanelWriter.h"
#include "tools/scenes/TutorialWriter.h"
#include "tools/scenes/UnlockPanelWriter.h"
#include "tools/scenes/UiJson.h"
#include "tools/units/ContentJson.h"

namespace stackfront::tools {
namespace {

using nlohmann::ordered_json;
using platform::Log;
using namespace scenejson;

// ---- layout of the board -----------------------------------------------------------------
// Five nodes across, three deep per side; row 0 of each side faces the other across the gap.
// The player's rows stay above the bag panel in the bag view, both sides fit the portrait battle
// view, and the set-up view shows the player's board large with the enemies behind.
constexpr float kNodeSpacingX = 1.05f;
constexpr float kNodeSpacingZ = 1.0f;
constexpr float kPlayerFrontZ = -3.4f;
constexpr float kEnemyFrontZ = 1.6f;
constexpr float kTileWidth = 0.95f, kTileDepth = 0.88f;
// The set-up view the camera starts in (the battle and bag views are the camera manager's).
constexpr float kSetupCameraPos[3] = {0, 11.3f, -11.9f};
constexpr float kSetupCameraPitch = 50.0f;
// Team colours of the health-bar fills: blue for the player, orange for the enemy.
constexpr const char* kPlayerColor = Stackfront::TeamPalette::playerText;
constexpr const char* kEnemyColor = Stackfront::TeamPalette::enemyText;
// Screen design size of the main screen.
constexpr float kDesignW = 1080, kDesignH = 1920;

// ---- the play scene -------------------------------------------------------------------------

ordered_json Node(const std::string& name, float x, float z, const std::string& material, bool player) {
    ordered_json o = Obj(name);
    o["layer"] = 8;  // "Node"
    o["position"] = Vec({x, 0.02f, z});
    ordered_json collider;
    collider["type"] = "BoxCollider";
    collider["size"] = Vec({kTileWidth, 0.1f, kTileDepth});
    AddComponent(o, collider);
    ordered_json tile = Prop("Tile", "Box", material, {0, 0, 0}, {kTileWidth, 0.04f, kTileDepth});
    AddChild(o, tile);
    if (player) {
        // A darker rim under the tile so empty nodes read as slots.
        AddChild(o, Prop("Rim", "Box", "#31405A", {0, -0.012f, 0}, {kTileWidth + 0.1f, 0.02f, kTileDepth + 0.1f}));
    }
    return o;
}

ordered_json NodeParent(const std::string& name, float frontZ, float rowStep, const std::string& material, bool player) {
    ordered_json parent = Obj(name);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 5; ++col) {
            const float x = (static_cast<float>(col) - 2.0f) * kNodeSpacingX;
            const float z = frontZ + static_cast<float>(row) * rowStep;
            AddChild(parent, Node("Node" + std::to_string(row * 5 + col), x, z, material, player));
        }
    return parent;
}

ordered_json BoardObject() {
    ordered_json board = Obj("Board");
    ordered_json um;
    um["type"] = "UnitManager";
    um["playerHeartColor"] = kPlayerColor;
    um["enemyHeartColor"] = kEnemyColor;
    AddComponent(board, um);
    AddChild(board, Obj("MyUnitParent"));
    ordered_json enemies = Obj("EnemyUnitParent");
    AddChild(board, enemies);
    ordered_json pool = Obj("PlayerUnitPoolParent");
    pool["active"] = false;
    AddChild(board, pool);
    AddChild(board, NodeParent("PlayerNodeParent", kPlayerFrontZ, -kNodeSpacingZ, "Materials/NodeMaterial/NormalNodeMaterial", true));
    AddChild(board, NodeParent("EnemyNodeParent", kEnemyFrontZ, kNodeSpacingZ, "#C9A07A", false));
    // The tiny nodes: small studs at the corners between the player's tiles, shown with them.
    ordered_json tiny = Obj("TinyNode");
    for (int row = 0; row <= 3; ++row)
        for (int col = 0; col <= 5; ++col) {
            const float x = (static_cast<float>(col) - 2.5f) * kNodeSpacingX;
            const float z = kPlayerFrontZ + kNodeSpacingZ * 0.5f - static_cast<float>(row) * kNodeSpacingZ;
            AddChild(tiny, Prop("Stud" + std::to_string(row * 6 + col), "Cylinder", "#F2E3C6", {x, 0.03f, z}, {0.11f, 0.03f, 0.11f}));
        }
    AddChild(board, tiny);
    // The floor the held unit slides on.
    ordered_json floor = Obj("Floor");
    floor["layer"] = 9;  // "Floor"
    floor["position"] = Vec({0, -0.05f, 0});
    ordered_json collider;
    collider["type"] = "BoxCollider";
    collider["size"] = Vec({40, 0.1f, 40});
    AddComponent(floor, collider);
    AddChild(board, floor);
    return board;
}

ordered_json Camera() {
    ordered_json cam = Obj("Main Camera");
    cam["tag"] = "MainCamera";
    cam["position"] = Vec({kSetupCameraPos[0], kSetupCameraPos[1], kSetupCameraPos[2]});
    cam["rotation"] = Vec({kSetupCameraPitch, 0, 0});
    ordered_json c;
    c["type"] = "Camera";
    c["fieldOfView"] = 50;
    c["backgroundColor"] = "#F3E2C7";
    // Everything but layer 11 "Preview": the models on interface panels have their own cameras.
    c["cullingMask"] = ~(1u << 11);
    AddComponent(cam, c);
    AddComponent(cam, ordered_json{{"type", "CameraManager"}});
    ordered_json victory = Obj("VictoryEffect");
    victory["active"] = false;
    victory["position"] = Vec({0, -1.5f, 6});
    AddChild(cam, victory);
    return cam;
}

ordered_json Room() {
    // The map manager with the shared floor; it puts the current level's room under it.
    return RoomWriter::MapParent();
}

ordered_json Managers() {
    ordered_json m = Obj("Managers");
    ordered_json holder = Obj("ScriptHolder");
    ordered_json registry;
    registry["type"] = "ScriptHolder";
    registry["unitManager"] = "Board";
    registry["mergerUnitManager"] = "Managers/MergerUnitManager";
    registry["effectPoolManager"] = "Managers/EffectPoolManager";
    registry["bulletDestroyPool"] = "Managers/BulletDestroyPool";
    registry["plasticPartsManager"] = "Managers/PlasticPartsManager";
    registry["ammoDepot"] = "Managers/AmmoDepot";
    registry["skillManager"] = "Managers/SkillManager";
    AddComponent(holder, registry);
    ordered_json transforms;
    transforms["type"] = "TransformHolder";
    transforms["totalBulletHolder"] = "TotalBulletHolder";
    transforms["bulletsDestroyEffectHolder"] = "BulletsDestroyEffectHolder";
    transforms["mainCanvas"] = "MainCanvas";
    transforms["mapParent"] = "MapParent";
    AddComponent(holder, transforms);
    AddChild(m, holder);
    ordered_json game = Obj("GameManager");
    AddComponent(game, ordered_json{{"type", "GameManager"}});
    AddChild(m, game);
    ordered_json data = Obj("DataDungeonMgr");
    AddComponent(data, ordered_json{{"type", "DataDungeonMgr"}});
    AddChild(m, data);
    // The battle's pools, debris and skills, one manager an object so the registry finds each by path.
    for (const char* type : {"EffectPoolManager", "BulletDestroyPool", "PlasticPartsManager", "AmmoDepot", "SkillManager"}) {
        ordered_json manager = Obj(type);
        AddComponent(manager, ordered_json{{"type", type}});
        AddChild(m, manager);
    }
    ordered_json drag = Obj("MergerUnitManager");
    ordered_json d;
    d["type"] = "MergerUnitManager";
    d["unitManager"] = "Board";
    d["nodeLayer"] = ordered_json::array({"Node"});
    d["floorLayer"] = ordered_json::array({"Floor"});
    AddComponent(drag, d);
    AddChild(m, drag);
    return m;
}

// The buy button of one line: the unit's portrait (clear background) inside the button's upper part,
// the price with a coin below it, or the advertisement icon when the player cannot pay.
ordered_json BuyButton(const std::string& line, float x, const std::string& portrait, const std::string& sprite) {
    ordered_json b = Button("Buy" + line + "UnitButton", 0.5f, 0, x, 150, 300, 190, sprite);
    ordered_json icon = At("Portrait", 0.5f, 1, 0, -62, 112, 112);
    AddComponent(icon, Image(portrait, false));
    AddChild(b, icon);
    ordered_json coin = At("Buy" + line + "CoinButtonImage", 0.5f, 0, 0, 42, 260, 64);
    ordered_json coinIcon = At("Coin", 0, 0.5f, 40, 0, 56, 56);
    AddComponent(coinIcon, Image("Sprite/UI/Kit/IconCoin", false));
    AddChild(coin, coinIcon);
    ordered_json price = Ui("Buy" + line + "CoinText", Rect({0, 0}, {1, 1}, {30, 0}, {-70, 0}));
    AddComponent(price, Label("0", 46));
    AddChild(coin, price);
    AddChild(b, coin);
    ordered_json ads = At("Get" + line + "AdsButtonImage", 0.5f, 0, 0, 42, 260, 64);
    ads["active"] = false;
    ordered_json adIcon = At("Ad", 0.5f, 0.5f, 0, 0, 64, 64);
    AddComponent(adIcon, Image("Sprite/UI/Kit/IconAd", false));
    AddChild(ads, adIcon);
    AddChild(b, ads);
    return b;
}

// ---- the result panels ----------------------------------------------------------------------

// One flying coin (the fly-coin effects and the template other panels instantiate).
ordered_json CoinImage() {
    ordered_json coin = At("CoinImage", 0.5f, 0.5f, 0, 0, 90, 90);
    AddComponent(coin, Image("Sprite/UI/Kit/IconCoin", false));
    return coin;
}

ordered_json FlyCoinParent() {
    ordered_json parent = Stretch("FlyCoinParent");
    for (int i = 0; i < 8; ++i) {
        ordered_json coin = CoinImage();
        coin["name"] = "CoinImage" + std::to_string(i);
        coin["active"] = false;
        AddChild(parent, coin);
    }
    return parent;
}

// The stripe of light that sweeps down over an advertisement button, clipped to the button.
ordered_json ShineMask(const std::string& shineName) {
    ordered_json mask = Stretch("ShineMask", 10);
    AddComponent(mask, ordered_json{{"type", "RectMask2D"}});
    ordered_json shine = At(shineName, 0.5f, 0.5f, 0, 300, 820, 46);
    shine["rotation"] = Vec({0, 0, 10});
    AddComponent(shine, Image("", false, "#FFFFFF70"));
    AddChild(mask, shine);
    return mask;
}

// The advertisement button: video icon, coin and the amount, with the shine over it.
ordered_json AdsRewardButton(const std::string& name, const std::string& amountName, const std::string& shineName) {
    ordered_json b = Button(name, 0.5f, 0, 0, 250, 620, 200, "ButtonGreen");
    ordered_json ad = At("Ad", 0, 0.5f, 95, 8, 100, 100);
    AddComponent(ad, Image("Sprite/UI/Kit/IconAd", false));
    AddChild(b, ad);
    ordered_json coin = At("Coin", 0, 0.5f, 215, 8, 84, 84);
    AddComponent(coin, Image("Sprite/UI/Kit/IconCoin", false));
    AddChild(b, coin);
    ordered_json amount = Ui(amountName, Rect({0, 0}, {1, 1}, {130, 8}, {-280, 0}));
    AddComponent(amount, Label("0", 72, "MiddleLeft"));
    AddChild(b, amount);
    AddChild(b, ShineMask(shineName));
    return b;
}

// The plain way out under the board: smaller and calmer than the advertisement button.
ordered_json PlainExitButton(const std::string& name, const std::string& caption) {
    ordered_json b = Button(name, 0.5f, 0, 0, -120, 420, 140, "ButtonBlue");
    b["active"] = false;
    AddChild(b, LabelObj("Label", caption, 56));
    return b;
}

// The board of a result panel: the title ribbon, the spinning light behind a big coin, the
// reward line. The panel adds its buttons.
ordered_json ResultBoard(const std::string& title, const std::string& ribbonColor, const std::string& lightName,
                         const std::string& lightColor, const std::string& startCoinName, const std::string& rewardName) {
    ordered_json board = At("MainBoard", 0.5f, 0.5f, 0, 40, 920, 1120);
    AddComponent(board, Image("Sprite/UI/Kit/Panel", true, "", true));
    ordered_json light = At(lightName, 0.5f, 1, 0, -300, 720, 720);
    AddComponent(light, Image("Sprite/UI/Kit/LightRays", false, lightColor));
    AddChild(board, light);
    ordered_json ribbon = At("TitleRibbon", 0.5f, 1, 0, 10, 820, 180);
    AddComponent(ribbon, Image("Sprite/UI/Kit/Ribbon", false, ribbonColor, true));
    ordered_json titleText = Ui("TitleText", Rect({0, 0}, {1, 1}, {0, 16}, {-260, -50}));
    AddComponent(titleText, Label(title, 84));
    AddChild(ribbon, titleText);
    AddChild(board, ribbon);
    ordered_json coin = At("RewardCoin", 0.5f, 1, 0, -300, 230, 230);
    AddComponent(coin, Image("Sprite/UI/Kit/IconCoin", false));
    AddChild(board, coin);
    AddChild(board, At(startCoinName, 0.5f, 1, 0, -300, 10, 10));
    ordered_json reward = At(rewardName, 0.5f, 1, 0, -480, 640, 120);
    AddComponent(reward, InkLabel("+0", 96));
    AddChild(board, reward);
    return board;
}

// A result board inside a holder that shrinks it on phones narrower than the design (the board
// itself pops in with a scale tween, so the fit sits one level up).
ordered_json FitOnNarrowScreens(ordered_json board) {
    ordered_json fit = At("BoardFit", 0.5f, 0.5f, 0, 0, 0, 0);
    AddComponent(fit, ordered_json{{"type", "AutoReizeUIComponent"}, {"defaultScreensize", Vec({kDesignW, kDesignH})}});
    AddChild(fit, std::move(board));
    return fit;
}

// A full-screen result panel: the manager on the root (always active, so its timers run) and
// everything visible under "DisplayPanel", which blocks the board behind it while open.
ordered_json ResultRoot(const std::string& name, const std::string& manager) {
    ordered_json root = Stretch(name);
    AddComponent(root, ordered_json{{"type", manager}});
    return root;
}

ordered_json WinPanel() {
    ordered_json root = ResultRoot("WinPanel", "WinPanelManager");
    ordered_json display = Stretch("DisplayPanel");
    display["active"] = false;
    AddComponent(display, Image("", true, "#0B1530C0"));
    ordered_json board = ResultBoard("VICTORY!", "", "WinLight", "#FFE27AC0", "StartCoinReciveWin", "WinCoinRewardText");

    // The multiplier bar: seven zones under an arrow that sweeps from -330 to 330.
    ordered_json bar = At("AdsBar", 0.5f, 0, 0, 390, 720, 260);
    struct Zone {
        float left, right;
        const char* color;
        const char* text;
    };
    const Zone zones[] = {{-330, -254.7f, "#4EA5F2", "x3"}, {-254.7f, -152.4f, "#5CCB5F", "x4"}, {-152.4f, -50, "#F2A33A", "x5"},
                          {-50, 50, "#E5484D", "x10"},      {50, 150, "#F2A33A", "x5"},          {150, 254.7f, "#5CCB5F", "x4"},
                          {254.7f, 330, "#4EA5F2", "x3"}};
    ordered_json track = At("Track", 0.5f, 0.5f, 0, 45, 690, 86);
    AddComponent(track, Image("Sprite/UI/Kit/BarBack", false, "", true));
    AddChild(bar, track);
    ordered_json power = At("PowerText", 0.5f, 0.5f, 0, 35, 660, 1);
    for (int i = 0; i < 7; ++i) {
        const Zone& z = zones[i];
        // Tall enough that the label under the arrow, raised, stays on its zone.
        ordered_json segment = At("Zone" + std::to_string(i), 0.5f, 0.5f, (z.left + z.right) / 2, 45, z.right - z.left - 6, 74);
        AddComponent(segment, Image("", false, z.color));
        AddChild(bar, segment);
        ordered_json label = At("Power" + std::to_string(i), 0.5f, 0.5f, (z.left + z.right) / 2, 10, 110, 70);
        AddComponent(label, Label(z.text, 40));
        AddChild(power, label);
    }
    AddChild(bar, power);
    ordered_json arrow = At("ArrowAdsInWin", 0.5f, 0.5f, -330, 123, 76, 76);
    arrow["rotation"] = Vec({0, 0, -90});
    AddComponent(arrow, Image("Sprite/UI/Kit/IconArrow", false));
    AddChild(bar, arrow);
    AddChild(board, bar);

    AddChild(board, AdsRewardButton("WinRewardAdsButton", "WinCoinRewardAdsText", "SunshineWin"));
    AddChild(board, PlainExitButton("NextLevelWinButton", "NEXT LEVEL"));
    AddChild(display, FitOnNarrowScreens(std::move(board)));
    AddChild(display, FlyCoinParent());
    AddChild(root, display);
    return root;
}

ordered_json LosePanel() {
    ordered_json root = ResultRoot("LosePanel", "LosePanelManager");
    ordered_json display = Stretch("DisplayPanel");
    display["active"] = false;
    AddComponent(display, Image("", true, "#0B1530C0"));
    ordered_json board = ResultBoard("DEFEAT", "#AFC0D8", "LoseLight", "#9FC3FF90", "StartCoinReciveLose", "LostCoinRewardText");
    ordered_json hint = At("HintText", 0.5f, 0, 0, 470, 760, 150);
    AddComponent(hint, InkLabel("Merge your units into\nstronger ones and try again!", 46));
    AddChild(board, hint);
    ordered_json ads = AdsRewardButton("LoseRewardAdsButton", "LoseCoinRewardAdsText", "SunshineLose");
    ordered_json badge = At("PowerBadge", 1, 1, -20, 0, 150, 88);
    AddComponent(badge, Image("Sprite/UI/Kit/ButtonRed", false, "", true));
    ordered_json power = Stretch("PowerCoinLoseText");
    AddComponent(power, Label("x10", 48));
    AddChild(badge, power);
    AddChild(ads, badge);
    AddChild(board, ads);
    AddChild(board, PlainExitButton("ReplayLostLevelButton", "REPLAY"));
    AddChild(display, FitOnNarrowScreens(std::move(board)));
    AddChild(display, FlyCoinParent());
    AddChild(root, display);
    return root;
}

// A round icon button of the side columns: the icon on a chunky button with a caption below.
ordered_json SideButton(const std::string& name, float ax, float ay, float x, float y, const std::string& sprite,
                        const std::string& icon, const std::string& caption) {
    ordered_json b = Button(name, ax, ay, x, y, 150, 150, sprite);
    ordered_json picture = At("Icon", 0.5f, 0.5f, 0, 10, 96, 96);
    AddComponent(picture, Image("Sprite/UI/Kit/" + icon, false));
    AddChild(b, picture);
    ordered_json label = Ui("Caption", Rect({0, 0}, {1, 0}, {0, -8}, {40, 50}));
    AddComponent(label, Label(caption, 30));
    AddChild(b, label);
    return b;
}

// The red dot with a white rim in a button's top-right corner.
ordered_json NoticeDot(const std::string& name) {
    ordered_json notice = At(name, 1, 1, -14, -14, 60, 60);
    notice["active"] = false;
    AddComponent(notice, Image("Sprite/UI/Kit/NoticeDot", false));
    return notice;
}

// The coin display: a dark pill with the coin, the total and a shine that sweeps over the coin.
ordered_json CoinPanel() {
    ordered_json coinPanel = Ui("CoinPanel", Rect({0, 1}, {0, 1}, {36, -36}, {380, 112}, {0, 1}));
    AddComponent(coinPanel, Image("Sprite/UI/Kit/PanelDark", false, "", true));
    ordered_json coin = At("MainCoinImage", 0, 0.5f, 62, 0, 96, 96);
    AddComponent(coin, Image("Sprite/UI/Kit/IconCoin", false));
    // The shine travels from -70 to 70 across the coin, clipped to it.
    ordered_json mask = Stretch("GlimmerMask");
    AddComponent(mask, ordered_json{{"type", "RectMask2D"}});
    ordered_json glimmer = At("GlimmerCoinImage", 0.5f, 0.5f, -70, 0, 26, 130);
    glimmer["rotation"] = Vec({0, 0, -24});
    AddComponent(glimmer, Image("", false, "#FFFFFFB0"));
    AddChild(mask, glimmer);
    AddChild(coin, mask);
    AddChild(coinPanel, coin);
    ordered_json coinText = Ui("CoinText", Rect({0, 0.5f}, {0, 0.5f}, {124, 0}, {240, 84}, {0, 0.5f}));
    AddComponent(coinText, BestFit(Label("0", 60, "MiddleLeft"), 40));
    AddChild(coinPanel, coinText);
    return coinPanel;
}

// Where the level panel sits: the top centre, under the status line (tools/scenes/LevelPanelWriter.cpp).
ordered_json LevelPanel() { return LevelPanelWriter::LevelPanel(); }

// The in-battle skill bar at the bottom (tools/scenes/SkillBarWriter.cpp).
ordered_json SkillParent() { return SkillBarWriter::Bar(); }

ordered_json MainCanvas() {
    ordered_json canvas = Ui("MainCanvas", Rect({0, 0}, {0, 0}, {0, 0}, {kDesignW, kDesignH}));
    AddComponent(canvas, ordered_json{{"type", "Canvas"}});
    AddComponent(canvas, ordered_json{{"type", "CanvasScaler"}, {"referenceResolution", Vec({kDesignW, kDesignH})}, {"matchWidthOrHeight", 1}});
    AddComponent(canvas, ordered_json{{"type", "UnitShop"}});
    AddComponent(canvas, ordered_json{{"type", "MergerSuggest"}});
    AddComponent(canvas, ordered_json{{"type", "UIManager"}});
    AddComponent(canvas, ordered_json{{"type", "UnlockFunctionManger"}});
    AddComponent(canvas, ordered_json{{"type", "BattleOptions"}});

    // Top: settings on the right, the level panel in the middle (the coins come last, see below).
    ordered_json setting = Button("SettingButton", 1, 1, -100, -92, 130, 130, "ButtonBlue");
    ordered_json cog = At("Icon", 0.5f, 0.5f, 0, 6, 92, 92);
    AddComponent(cog, Image("Sprite/UI/Kit/IconSettings", false));
    AddChild(setting, cog);
    AddChild(canvas, setting);
    AddChild(canvas, LevelPanel());

    // Side columns under the top line: cards and skills on the left.
    ordered_json cards = SideButton("OpenCardPanelButton", 0, 1, 100, -430, "ButtonOrange", "IconStar", "CARDS");
    AddChild(cards, NoticeDot("NoticeImage"));
    AddChild(canvas, cards);
    ordered_json skills = SideButton("OpenSkillPanelButton", 0, 1, 100, -610, "ButtonBlue", "IconQuestion", "SKILLS");
    AddChild(skills, NoticeDot("NoticeImage"));
    AddChild(canvas, skills);
    // The raid button in the right column, across from the cards.
    AddChild(canvas, RaidButtonWriter::RaidBossButton());

    // Bottom: the two shops either side of the start button, bag and merge above them.
    AddChild(canvas, BuyButton("Melee", -350, "Sprite/CardAvatar/DretchSprite", "ButtonOrange"));
    AddChild(canvas, BuyButton("Acher", 350, "Sprite/CardAvatar/RifleManSprite", "ButtonBlue"));

    ordered_json start = Button("StartBattleButton", 0.5f, 0, 0, 150, 340, 200, "ButtonGreen");
    AddChild(start, LabelObj("Label", "BATTLE", 70));
    AddChild(canvas, start);
    // Where the tutorial hand's fingertip goes on the start and melee buttons: a little above
    // their centres, so the hand under it stays on screen.
    AddChild(canvas, TutorialWriter::Anchor("HandPositionInStartBt", 0.5f, 0, 0, 200));
    AddChild(canvas, TutorialWriter::Anchor("HandPositionInBuyAlienBt", 0.5f, 0, -350, 200));

    ordered_json merge = SideButton("AutoMergerButton", 1, 0, -110, 420, "ButtonGreen", "IconArrow", "MERGE");
    AddChild(canvas, merge);

    ordered_json bag = SideButton("BagButton", 0, 0, 110, 420, "ButtonOrange", "IconGift", "BAG");
    ordered_json notice = NoticeDot("BagNoticeImage");
    ordered_json count = Stretch("UnitInBagSllText");
    AddComponent(count, Label("0", 34));
    AddChild(notice, count);
    AddChild(bag, notice);
    AddChild(canvas, bag);

    AddChild(canvas, SkillParent());
    AddChild(canvas, BattleControlsWriter::SpeedButton());
    AddChild(canvas, BattleControlsWriter::PauseButton());

    AddChild(canvas, Banner("FullSlotImage", "The board is full!"));
    AddChild(canvas, Banner("NotEnoughCoinImage", "Not enough coins!"));
    AddChild(canvas, Banner("MustCharactersOnTheStageImage", "Keep one unit on the board!"));

    // The result panels cover everything else.
    AddChild(canvas, WinPanel());
    AddChild(canvas, LosePanel());
    // The coin display stays above the result panels, so the flying coins land on it and its
    // count-up shows; it takes no pointer.
    AddChild(canvas, CoinPanel());
    // The pause panel covers the battle and its controls (it moves to the front when it opens).
    AddChild(canvas, BattleControlsWriter::PausePanel());
    // The tutorial hand, over everything (it moves to the front again whenever it is shown).
    AddChild(canvas, TutorialWriter::HandImage());
    return canvas;
}

ordered_json PlayScene() {
    ordered_json scene;
    scene["name"] = "PlayScene";
    ordered_json& objects = scene["objects"];
    objects.push_back(Camera());
    ordered_json sun = Obj("Sun");
    sun["rotation"] = Vec({50, -30, 0});
    AddComponent(sun, ordered_json{{"type", "Light"}});
    objects.push_back(sun);
    objects.push_back(Room());
    objects.push_back(BoardObject());
    objects.push_back(Obj("TotalBulletHolder"));
    objects.push_back(Obj("BulletsDestroyEffectHolder"));
    objects.push_back(Managers());
    objects.push_back(MainCanvas());
    return scene;
}

// ---- the bag panel --------------------------------------------------------------------------

ordered_json BagPanel() {
    // Root covers the screen but takes no pointer: the board above the bag area stays draggable.
    ordered_json root = Stretch("StoreBag");
    AddComponent(root, ordered_json{{"type", "UnitBag"}});

    ordered_json down = Ui("DownSide", Rect({0, 0}, {1, 0.42f}, {0, 0}, {0, 0}));
    AddComponent(down, Image("Sprite/UI/Kit/Panel", true, "", true));
    ordered_json title = Ui("TitleText", Rect({0, 1}, {1, 1}, {0, -60}, {-200, 100}));
    AddComponent(title, InkLabel("BAG", 64));
    AddChild(down, title);
    ordered_json count = Ui("SlotSllText", Rect({0, 1}, {0, 1}, {60, -60}, {220, 90}, {0, 0.5f}));
    AddComponent(count, InkLabel("0/12", 48, "MiddleLeft"));
    AddChild(down, count);
    ordered_json grid = Ui("BagSlotParent", Rect({0, 0}, {1, 1}, {0, -40}, {-80, -200}));
    ordered_json layout;
    layout["type"] = "GridLayoutGroup";
    layout["cellSize"] = Vec({131, 131});
    layout["spacing"] = Vec({70, 48});
    layout["constraint"] = "FixedColumnCount";
    layout["constraintCount"] = 4;
    layout["childAlignment"] = "MiddleCenter";
    AddComponent(grid, layout);
    for (int i = 0; i < 12; ++i) {
        ordered_json slot = Obj("Slot" + std::to_string(i));
        slot["rect"] = Rect({0, 1}, {0, 1}, {0, 0}, {131, 131});
        AddComponent(slot, Image("Sprite/UI/Kit/PanelInner", true, "", true));
        ordered_json character = Stretch("CharacterImage", 8);
        character["active"] = false;
        AddComponent(character, Image("", false));
        AddChild(slot, character);
        // A locked slot: the slot's own rounded shape in slate, a padlock, and the advertisement
        // badge that opens it in the corner.
        ordered_json lock = Stretch("AdsUnlockImage");
        AddComponent(lock, Image("Sprite/UI/Kit/PanelInner", false, "#7C879C", true));
        ordered_json padlock = At("Lock", 0.5f, 0.5f, 0, 8, 76, 76);
        AddComponent(padlock, Image("Sprite/UI/Kit/IconLock", false));
        AddChild(lock, padlock);
        ordered_json adIcon = At("Ad", 1, 0, -32, 28, 54, 54);
        AddComponent(adIcon, Image("Sprite/UI/Kit/IconAd", false));
        AddChild(lock, adIcon);
        AddChild(slot, lock);
        AddChild(grid, slot);
    }
    AddChild(down, grid);
    ordered_json close = Button("CloseButton", 1, 1, -70, -60, 96, 96, "ButtonRed");
    ordered_json x = At("Icon", 0.5f, 0.5f, 0, 0, 56, 56);
    AddComponent(x, Image("Sprite/UI/Kit/IconClose", false));
    AddChild(close, x);
    AddChild(down, close);
    AddChild(root, down);

    // The picture that follows the pointer while a unit is dragged over the bag.
    ordered_json holder = At("HolderImage", 0.5f, 0.5f, 0, 0, 131, 131);
    holder["active"] = false;
    AddComponent(holder, Image("Sprite/UI/Kit/FrameGold", false, "", true));
    ordered_json avatar = Stretch("HolderAvatarImage", 8);
    AddComponent(avatar, Image("", false));
    AddChild(holder, avatar);
    AddChild(root, holder);
    return root;
}

ordered_json AdsNotAvailable() {
    ordered_json root = Stretch("AdsNotAvailable");
    AddComponent(root, Image("", true, "#000000A0"));
    ordered_json board = At("MainBoard", 0.5f, 0.5f, 0, 0, 760, 460);
    AddComponent(board, Image("Sprite/UI/Kit/Panel", true, "", true));
    ordered_json text = Ui("Text", Rect({0, 0}, {1, 1}, {0, 40}, {-80, -160}));
    AddComponent(text, BestFit(InkLabel("No video available right now.\nPlease try again later.", 44), 32));
    AddChild(board, text);
    ordered_json close = Button("CloseButton", 0.5f, 0, 0, 90, 300, 110, "ButtonGreen");
    AddChild(close, LabelObj("Label", "OK", 52));
    AddChild(board, close);
    AddChild(root, board);
    return root;
}

}  // namespace

bool SceneWriter::Generate(const std::string& resourceRoot, std::vector<std::string>* written) {
    const std::filesystem::path root(resourceRoot);
    bool ok = true;
    auto put = [&](const std::string& relative, const ordered_json& j) {
        if (!WriteText(root, relative, ContentJson::Dump(j))) ok = false;
        else if (written) written->push_back(relative);
    };
    put("Scenes/PlayScene.json", PlayScene());
    put("Prefabs/UIPrefabs/StoreBag/StoreBag.json", BagPanel());
    put("Prefabs/UIPrefabs/AdsNotAvailable.json", AdsNotAvailable());
    put("Prefabs/UIPrefabs/CoinImage.json", CoinImage());
    ok = SkillPanelWriter::Generate(resourceRoot, written) && ok;
    ok = PreviewSkillWriter::Generate(resourceRoot, written) && ok;
    ok = CardPanelWriter::Generate(resourceRoot, written) && ok;
    ok = UnlockPanelWriter::Generate(resourceRoot, written) && ok;
    // The loading scene, the rooms of the maps and the progression pop-ups.
    ok = LoadingSceneWriter::Generate(resourceRoot, written) && ok;
    ok = RoomWriter::Generate(resourceRoot, written) && ok;
    ok = PanelWriterNewMapNotification::Generate(resourceRoot, written) && ok;
    ok = PanelWriterRatePopUp::Generate(resourceRoot, written) && ok;
    ok = RaidButtonWriter::Generate(resourceRoot, written) && ok;
    ok = BossPanelWriter::Generate(resourceRoot, written) && ok;
    ok = DungeonPanelWriter::Generate(resourceRoot, written) && ok;
    ok = TutorialWriter::Generate(resourceRoot, written) && ok;
    ok = SettingPanelWriter::Generate(resourceRoot, written) && ok;
    return ok;
}

}  // namespace stackfront::tools
