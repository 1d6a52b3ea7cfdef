/*
 * Builds two full-screen JSON panels, the skill list and the new-skill pop-up, and writes each to
 * its own file under the resource root. Panel() makes the frame, coin counter and scrolling list,
 * then calls Box() once per slot; Notice() stands alone. Both nest objects by value from the
 * leaves up: a child gets its components and children before AddChild hands it to its parent.
 * Generate() turns the finished trees into text. Object names and child order are part of the
 * result, since paths and draw order depend on them.
 */
#include "tools/scenes/SkillPanelWriter.h"

#include <string>

#include "tools/scenes/UiJson.h"

namespace stackfront::tools {
namespace {

using namespace scenejson;

// Box name (the slot's name) and the title players read (the effect), in slot order.
constexpr const char* kBoxes[8][2] = {{"FireStrike", "Meteor"},       {"StoneSkin", "Stone Skin"},   {"Windrun", "Windrun"},
                                      {"LifeSteal", "Life Steal"},    {"Meteor", "Fire Strike"},     {"DragonArmor", "Dragon Armor"},
                                      {"SnowBoulder", "Snow Boulder"}, {"Bash", "Bash"}};
// Two columns take 2 * 440 + 28 = 908 units, which fits the list's width of 980 - 60 = 920.
// Widening a cell or the gap by more than 12 in total overflows it.
constexpr float kCellW = 440, kCellH = 330, kGap = 28;
// The picture shows the effect the slot casts: slots 0 and 4 swap pictures, like their titles.
constexpr int kPicture[8] = {5, 2, 3, 4, 1, 6, 7, 8};


// Builds the box for one slot, 0 to 7; the slot indexes kBoxes and kPicture unchecked. Slot 0
// gives an object named "FireStrike" with the title "Meteor" and picture "Skill 5", so look boxes
// up by object name, not by title.
ordered_json Box(int slot) {
    ordered_json box = Obj(kBoxes[slot][0]);
    // The position stays zero because the grid layout places the boxes.
    box["rect"] = Rect({0, 1}, {0, 1}, {0, 0}, {kCellW, kCellH});
    AddComponent(box, Image("Sprite/UI/Kit/PanelInner", false, "", true));
    // Added first, so the icon, texts and buttons draw over the gold frame.
    ordered_json mask = Stretch("SelectSkillMask", -6);
    mask["active"] = false;
    AddComponent(mask, Image("Sprite/UI/Kit/FrameGold", false, "", true));
    AddChild(box, mask);
    ordered_json icon = At("Icon", 0, 1, 95, -100, 150, 150);
    AddComponent(icon, Image("Sprite/SkillSprite/Skill " + std::to_string(kPicture[slot]), false));
    AddChild(box, icon);
    // Between the preview's "?" badge and the box's rim; long titles are drawn smaller.
    ordered_json name = Ui("NameText", Rect({0, 1}, {1, 1}, {88, -62}, {-224, 70}));
    AddComponent(name, BestFit(InkLabel(kBoxes[slot][1], 34), 24));
    AddChild(box, name);
    ordered_json level = Ui("SkillLevelText", Rect({0, 1}, {1, 1}, {100, -125}, {-220, 60}));
    AddComponent(level, InkLabel("Lv1", 40));
    AddChild(box, level);
    // Shares its rectangle with SkillLevelText, so only one of the two can be active at a time;
    // the box starts with the level shown.
    ordered_json locked = Ui("UnlockText", Rect({0, 1}, {1, 1}, {100, -125}, {-220, 60}));
    locked["active"] = false;
    AddComponent(locked, InkLabel("LOCKED", 34));
    AddChild(box, locked);
    // Spans x 128 to 192 and overlaps the icon's corner, so it has to come after the icon. The
    // title starts at x 200, just clear of it.
    ordered_json preview = Button("PreviewSkillButton", 0, 1, 160, -45, 64, 64, "ButtonBlue");
    ordered_json q = At("Icon", 0.5f, 0.5f, 0, 0, 44, 44);
    AddComponent(q, Image("Sprite/UI/Kit/IconQuestion", false));
    AddChild(preview, q);
    AddChild(box, preview);
    ordered_json select = Button("SelectSkillButton", 0, 0, 110, 70, 180, 96, "ButtonGreen");
    AddChild(select, LabelObj("Label", "USE", 42));
    AddChild(box, select);
    ordered_json upgrade = At("UpdateButton", 1, 0, -115, 70, 190, 96);
    ordered_json upgradeImage = Image("Sprite/UISprite/UpgradeButtonSprite", true);
    // Lets the sprite fill the whole 190 by 96 rectangle instead of keeping its own proportions.
    upgradeImage.erase("preserveAspect");
    AddComponent(upgrade, upgradeImage);
    AddComponent(upgrade, ordered_json{{"type", "Button"}});
    AddChild(box, upgrade);
    // A sibling drawn over the button, so a locked box can still show its unlock level.
    // Right of the button's arrow; large prices are drawn smaller.
    ordered_json price = At("UpdatePriceText", 1, 0, -82, 70, 116, 96);
    AddComponent(price, BestFit(Label("0", 38), 26));
    AddChild(box, price);
    ordered_json notice = At("NoticeImage", 1, 1, -18, -18, 56, 56);
    notice["active"] = false;
    AddComponent(notice, Image("Sprite/UI/Kit/NoticeDot", false));
    AddChild(box, notice);
    // An empty marker with no components, in the first box only, centred on that box's USE button.
    // Move it along with the button.
    if (slot == 0) AddChild(box, At("Skill1Pos", 0, 0, 110, 70, 10, 10));
    return box;
}

}  // namespace

nlohmann::ordered_json SkillPanelWriter::Panel() {
    ordered_json root = Stretch("SkillPanel");
    // The dark backdrop also takes taps, so they don't reach what lies beneath the panel.
    AddComponent(root, Image("", true, "#000000B0"));
    AddComponent(root, ordered_json{{"type", "SkillPanel"}});
    ordered_json board = At("Board", 0.5f, 0.5f, 0, -30, 980, 1600);
    AddComponent(board, Image("Sprite/UI/Kit/Panel", true, "", true));
    ordered_json title = Ui("TitleText", Rect({0, 1}, {1, 1}, {0, -70}, {-300, 110}));
    AddComponent(title, InkLabel("SKILLS", 72));
    AddChild(board, title);
    ordered_json coins = Ui("CoinPanel", Rect({0, 1}, {0, 1}, {40, -40}, {300, 90}, {0, 1}));
    AddComponent(coins, Image("Sprite/UI/Kit/PanelDark", false, "", true));
    ordered_json coin = At("Coin", 0, 0.5f, 50, 0, 64, 64);
    AddComponent(coin, Image("Sprite/UI/Kit/IconCoin", false));
    AddChild(coins, coin);
    ordered_json coinText = Ui("CoinText", Rect({0, 0}, {1, 1}, {45, 0}, {-110, 0}));
    AddComponent(coinText, Label("0", 46, "MiddleLeft"));
    AddChild(coins, coinText);
    AddChild(board, coins);
    ordered_json close = Button("CloseButton", 1, 1, -70, -65, 100, 100, "ButtonRed");
    ordered_json x = At("Icon", 0.5f, 0.5f, 0, 0, 56, 56);
    AddComponent(x, Image("Sprite/UI/Kit/IconClose", false));
    AddChild(close, x);
    AddChild(board, close);

    // The scrolling list: the viewport is "Content" itself, the grid of boxes its "SkillList".
    ordered_json content = Ui("Content", Rect({0, 0}, {1, 1}, {0, -70}, {-60, -220}));
    // Almost transparent, yet it takes touches, so a drag that starts in a gap between boxes still
    // scrolls the list.
    AddComponent(content, Image("", true, "#00000001"));
    // Both paths start below the panel's root, so renaming or moving Board, Content or SkillList
    // means changing these strings too.
    AddComponent(content, ordered_json{{"type", "ScrollRect"}, {"content", "Board/Content/SkillList"}, {"viewport", "Board/Content"}, {"horizontal", false}});
    // Four rows of two boxes: 4 * 330 + 3 * 28 + 40 = 1444. The viewport is 1600 - 220 = 1380
    // high, so the list scrolls by 64. The row count is fixed here and doesn't follow the number
    // of boxes.
    const float listH = 4 * kCellH + 3 * kGap + 40;
    // The top pivot keeps the list's upper edge at the top of the viewport, with the extra height
    // hanging below.
    ordered_json list = Ui("SkillList", Rect({0, 1}, {1, 1}, {0, 0}, {0, listH}, {0.5f, 1}));
    ordered_json grid;
    grid["type"] = "GridLayoutGroup";
    grid["cellSize"] = Vec({kCellW, kCellH});
    grid["spacing"] = Vec({kGap, kGap});
    grid["constraint"] = "FixedColumnCount";
    grid["constraintCount"] = 2;
    grid["childAlignment"] = "UpperCenter";
    AddComponent(list, grid);
    for (int slot = 0; slot < 8; ++slot) AddChild(list, Box(slot));
    AddChild(content, list);
    AddChild(board, content);
    AddChild(root, board);
    return root;
}

nlohmann::ordered_json SkillPanelWriter::Notice() {
    ordered_json root = Stretch("NewSkillNotificationPanel");
    AddComponent(root, Image("", true, "#000000A0"));
    AddComponent(root, ordered_json{{"type", "NewSkillNotification"}});
    ordered_json board = At("NewSkillBoard", 0.5f, 0.5f, 0, 40, 760, 820);
    AddComponent(board, Image("Sprite/UI/Kit/Panel", true, "", true));
    ordered_json ribbon = At("Ribbon", 0.5f, 1, 0, -30, 700, 150);
    AddComponent(ribbon, Image("Sprite/UI/Kit/Ribbon", false, "", true));
    AddChild(ribbon, LabelObj("Text", "NEW SKILL!", 60));
    AddChild(board, ribbon);
    // Added before the smaller box, so the rays show around its 280-unit frame.
    ordered_json rays = At("Rays", 0.5f, 0.5f, 0, 60, 520, 520);
    AddComponent(rays, Image("Sprite/UI/Kit/LightRays", false));
    AddChild(board, rays);
    ordered_json box = At("NewSkillBox", 0.5f, 0.5f, 0, 60, 280, 280);
    AddComponent(box, Image("Sprite/UI/Kit/FrameGold", false, "", true));
    ordered_json picture = Stretch("NewSkillImage", 22);
    // Picture 1 and the name "Fire Strike" below belong together, as in slot 4 of the list; change
    // both or neither.
    AddComponent(picture, Image("Sprite/SkillSprite/Skill 1", false));
    AddChild(box, picture);
    AddChild(board, box);
    ordered_json name = Ui("SkillNameText", Rect({0, 0}, {1, 0}, {0, 250}, {-80, 90}));
    AddComponent(name, InkLabel("Fire Strike", 56));
    AddChild(board, name);
    ordered_json close = Button("CloseButton", 0.5f, 0, 0, 110, 340, 130, "ButtonGreen");
    AddChild(close, LabelObj("Label", "GREAT!", 56));
    AddChild(board, close);
    AddChild(root, board);
    return root;
}

// Tries both files even if the first fails, and returns false if either did. Paths of successful
// writes are appended to `written`, which may be null and isn't cleared first.
bool SkillPanelWriter::Generate(const std::string& resourceRoot, std::vector<std::string>* written) {
    bool ok = true;
    for (const auto& [relative, json] : {std::pair<std::string, ordered_json>{"Prefabs/UIPrefabs/SkillPanel.json", Panel()},
                                         std::pair<std::string, ordered_json>{"Prefabs/UIPrefabs/NewSkillNotificationPanel.json", Notice()}}) {
        if (!WriteText(resourceRoot, relative, ContentJson::Dump(json))) ok = false;
        else if (written) written->push_back(relative);
    }
    return ok;
}

}  // namespace stackfront::tools
