#include "tools/scenes/SceneWriter.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "tools/scenes/LevelPanelWriter.h"
#include "tools/scenes/LoadingSceneWriter.h"
#include "tools/scenes/PanelWriterNewMapNotification.h"
#include "tools/scenes/PanelWriterRatePopUp.h"
#include "tools/scenes/RoomWriter.h"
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
constexpr float kSetupCameraPos[3] = {0, 10.5f, -11.0f};
constexpr float kSetupCameraPitch = 52.0f;
// Team colours of the health-bar fills: blue for the player, orange for the enemy.
constexpr const char* kPlayerColor = "#3D8BFF";
constexpr const char* kEnemyColor = "#FF8A2B";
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
    AddComponent(holder, ordered_json{{"type", "ScriptHolder"}, {"unitManager", "Board"}, {"mergerUnitManager", "Managers/MergerUnitManager"}});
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

// The buy button of one line: the unit's portrait, the price with a coin, or the advertisement
// icon when the player cannot pay.
ordered_json BuyButton(const std::string& line, float x, const std::string& portrait, const std::string& sprite) {
    ordered_json b = Button("Buy" + line + "UnitButton", 0.5f, 0, x, 150, 300, 190, sprite);
    ordered_json icon = At("Portrait", 0.5f, 1, 0, -20, 120, 120);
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

ordered_json MainCanvas() {
    ordered_json canvas = Ui("MainCanvas", Rect({0, 0}, {0, 0}, {0, 0}, {kDesignW, kDesignH}));
    AddComponent(canvas, ordered_json{{"type", "Canvas"}});
    AddComponent(canvas, ordered_json{{"type", "CanvasScaler"}, {"referenceResolution", Vec({kDesignW, kDesignH})}, {"matchWidthOrHeight", 1}});
    AddComponent(canvas, ordered_json{{"type", "UnitShop"}});
    AddComponent(canvas, ordered_json{{"type", "MergerSuggest"}});
    AddComponent(canvas, ordered_json{{"type", "UIManager"}});

    ordered_json coinPanel = Ui("CoinPanel", Rect({0, 1}, {0, 1}, {40, -40}, {360, 110}, {0, 1}));
    AddComponent(coinPanel, Image("Sprite/UI/Kit/PanelDark", false, "", true));
    ordered_json coin = At("MainCoinImage", 0, 0.5f, 60, 0, 80, 80);
    AddComponent(coin, Image("Sprite/UI/Kit/IconCoin", false));
    AddChild(coinPanel, coin);
    ordered_json coinText = Ui("CoinText", Rect({0, 0.5f}, {0, 0.5f}, {115, 0}, {230, 80}, {0, 0.5f}));
    AddComponent(coinText, Label("0", 56, "MiddleLeft"));
    AddChild(coinPanel, coinText);
    AddChild(canvas, coinPanel);
    AddChild(canvas, LevelPanelWriter::LevelPanel());

    AddChild(canvas, BuyButton("Melee", -340, "Sprite/CardAvatar/DretchSprite", "ButtonOrange"));
    AddChild(canvas, BuyButton("Acher", 340, "Sprite/CardAvatar/RifleManSprite", "ButtonBlue"));

    ordered_json start = Button("StartBattleButton", 0.5f, 0, 0, 150, 320, 190, "ButtonGreen");
    AddChild(start, LabelObj("Label", "BATTLE", 64));
    AddChild(canvas, start);

    ordered_json merge = Button("AutoMergerButton", 1, 0, -110, 420, 170, 150, "ButtonBlue");
    AddChild(merge, LabelObj("Label", "MERGE", 40));
    AddChild(canvas, merge);

    ordered_json bag = Button("BagButton", 0, 0, 110, 420, 170, 150, "ButtonOrange");
    AddChild(bag, LabelObj("Label", "BAG", 44));
    ordered_json notice = At("BagNoticeImage", 1, 1, -10, -10, 64, 64);
    notice["active"] = false;
    AddComponent(notice, Image("Sprite/UI/Kit/NoticeDot", false));
    ordered_json count = Stretch("UnitInBagSllText");
    AddComponent(count, Label("0", 36));
    AddChild(notice, count);
    AddChild(bag, notice);
    AddChild(canvas, bag);

    AddChild(canvas, Banner("FullSlotImage", "The board is full!"));
    AddChild(canvas, Banner("NotEnoughCoinImage", "Not enough coins!"));
    AddChild(canvas, Banner("MustCharactersOnTheStageImage", "Keep one unit on the board!"));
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
    AddComponent(title, Label("BAG", 64));
    AddChild(down, title);
    ordered_json count = Ui("SlotSllText", Rect({0, 1}, {0, 1}, {60, -60}, {220, 90}, {0, 0.5f}));
    AddComponent(count, Label("0/12", 48, "MiddleLeft"));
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
        ordered_json lock = Stretch("AdsUnlockImage");
        AddComponent(lock, Image("", false, "#1B2233B3"));
        ordered_json adIcon = At("Ad", 0.5f, 0.5f, 0, 0, 72, 72);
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
    AddComponent(text, Label("No video available right now.\nPlease try again later.", 44));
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
    // The loading scene, the rooms of the maps and the progression pop-ups.
    ok = LoadingSceneWriter::Generate(resourceRoot, written) && ok;
    ok = RoomWriter::Generate(resourceRoot, written) && ok;
    ok = PanelWriterNewMapNotification::Generate(resourceRoot, written) && ok;
    ok = PanelWriterRatePopUp::Generate(resourceRoot, written) && ok;
    return ok;
}

}  // namespace stackfront::tools
