/*
 * Builds the card collection screen and its two card templates as JSON trees and writes them out
 * as three files. Panel assembles a dimmed backdrop, a board, two tabs and one scrolling list per
 * tab; Card builds a single cell of the size those lists lay out. The helpers derive object names
 * from a shared prefix, "Melee" or "Acher", and the scroll views refer to their parts by those
 * names, so a rename has to be made everywhere at once. Generate runs both builders and reports
 * which files were written.
 */
#include "tools/scenes/CardPanelWriter.h"

#include <string>
#include <utility>

#include "tools/scenes/UiJson.h"

namespace stackfront::tools {
namespace {

using namespace scenejson;

// The grid fits three cards a row in the tab's width; the collection sizes its height.
constexpr float kCardW = 270, kCardH = 380, kGap = 30;
// The tab not showing: smaller and faint (the collection animates between the two looks).
constexpr const char* kInkFaint = "#5A3B1E4D";
constexpr float kTabOffScale = 0.7f;


// Both tabs use the same button sprite; only the label's size and ink tell the chosen one apart.
// The buttons are 400 wide and Panel centres them at -220 and 220, which leaves a gap of 40.
ordered_json Tab(const std::string& name, const std::string& text, float x, bool chosen) {
    ordered_json tab = Button(name + "Button", 0.5f, 1, x, -185, 400, 110, "TabOn");
    ordered_json label = Stretch(name + "ButtonText");
    // The font size stays 52 for both tabs and the label is scaled instead: 52 * 0.7 looks like
    // about 36. The chosen label gets no scale entry.
    if (!chosen) label["scale"] = Vec({kTabOffScale, kTabOffScale, 1});
    AddComponent(label, InkLabel(text, 52, "MiddleCenter", chosen ? kInk : kInkFaint));
    AddChild(tab, label);
    ordered_json notice = At(name + "NoticeImage", 1, 1, -24, -20, 56, 56);
    notice["active"] = false;
    AddComponent(notice, Image("Sprite/UI/Kit/NoticeDot", false));
    AddChild(tab, notice);
    return tab;
}

// A tab's scroll view and the grid the cards go into.
ordered_json CardList(const std::string& line, bool shown) {
    // Negative sizes are subtracted from the board: 980 x 1600 leaves 920 x 1270. With the shift
    // of 135 down, the list starts 300 below the board's top, under the tabs, and ends 30 above
    // its bottom.
    ordered_json panel = Ui(line + "Panel", Rect({0, 0}, {1, 1}, {0, -135}, {-60, -330}));
    if (!shown) panel["active"] = false;
    AddComponent(panel, Image("Sprite/UI/Kit/PanelDark", true, "#FFFFFF40", true));
    AddComponent(panel, ordered_json{{"type", "RectMask2D"}});
    // The paths start at the board, below the panel's root, and must match the object names given
    // here and in Panel.
    AddComponent(panel, ordered_json{{"type", "ScrollRect"},
                                     {"content", "Board/" + line + "Panel/" + line + "AvatarParent"},
                                     {"viewport", "Board/" + line + "Panel"},
                                     {"horizontal", false}});
    // The pivot at the top makes a change of height grow the content downward, leaving the first
    // row in place. The starting height is 4 * 410 + 100 = 1740, enough for four rows.
    ordered_json parent = Ui(line + "AvatarParent", Rect({0, 1}, {1, 1}, {0, 0}, {0, 4 * (kCardH + kGap) + 100}, {0.5f, 1}));
    ordered_json grid;
    grid["type"] = "GridLayoutGroup";
    grid["cellSize"] = Vec({kCardW, kCardH});
    grid["spacing"] = Vec({kGap, kGap});
    // Three cards, two gaps and the side padding take 3 * 270 + 2 * 30 + 2 * 25 = 920, exactly the
    // list's width. A wider card, gap or padding, or a narrower board, leaves no room for the
    // third card.
    grid["padding"] = Vec({25, 25, 24, 24});
    grid["childAlignment"] = "UpperCenter";
    AddComponent(parent, grid);
    AddChild(panel, parent);
    return panel;
}

// Caption and value both stretch over the whole row and are kept apart by their left and right
// alignment. Rows are 40 high, so Card's offsets of 72 and 32 make them touch without overlapping.
ordered_json StatRow(const std::string& name, const std::string& caption, float y) {
    ordered_json row = Ui(name + "Row", Rect({0, 0}, {1, 0}, {0, y}, {-36, 40}));
    ordered_json label = Stretch(name + "Caption");
    AddComponent(label, InkLabel(caption, 26, "MiddleLeft"));
    AddChild(row, label);
    ordered_json value = Stretch(name + "Text");
    AddComponent(value, InkLabel("0", 30, "MiddleRight"));
    AddChild(row, value);
    return row;
}

}  // namespace

// Both kinds share one layout and object names; `melee` changes the root's name, the frame, and
// the sample picture and name.
nlohmann::ordered_json CardPanelWriter::Card(bool melee) {
    ordered_json card = Obj(melee ? "MeleeCard" : "AcherCard");
    card["rect"] = Rect({0, 1}, {0, 1}, {0, 0}, {kCardW, kCardH});
    AddComponent(card, Image("Sprite/UI/Kit/PanelInner", false, "", true));
    // First child, so it lies under the rest; nothing above it takes the tap.
    ordered_json open = Stretch("OpenCardButton");
    // Alpha 01 of FF leaves the surface practically invisible, while the image still covers the
    // card and takes the tap.
    AddComponent(open, Image("", true, "#FFFFFF01"));
    AddComponent(open, ordered_json{{"type", "Button"}});
    AddChild(card, open);
    ordered_json frame = At("Frame", 0.5f, 1, 0, -125, 230, 230);
    AddComponent(frame, Image(melee ? "Sprite/UI/Kit/FrameGold" : "Sprite/UI/Kit/FrameBlue", false, "", true));
    AddChild(card, frame);
    ordered_json avatar = At("Avatar", 0.5f, 1, 0, -125, 200, 200);
    AddComponent(avatar, Image(melee ? "Sprite/CardAvatar/DretchSprite" : "Sprite/CardAvatar/RifleManSprite", false));
    AddChild(card, avatar);
    // Shares the avatar's centre and comes after it, so it is drawn over the picture when switched
    // on.
    ordered_json quest = At("QuestMark", 0.5f, 1, 0, -125, 130, 130);
    quest["active"] = false;
    AddComponent(quest, Image("Sprite/UI/Kit/IconQuestion", false));
    AddChild(card, quest);
    ordered_json name = Ui("NameText", Rect({0, 1}, {1, 1}, {0, -272}, {-20, 50}));
    // Long names shrink from 30 down to 20 to stay within the card.
    AddComponent(name, BestFit(InkLabel(melee ? "Dretch" : "RifleMan", 30), 20));
    AddChild(card, name);
    AddChild(card, StatRow("Dame", "DMG", 72));
    AddChild(card, StatRow("Heal", "HP", 32));
    ordered_json notice = At("NoticeImage", 1, 1, -22, -22, 56, 56);
    notice["active"] = false;
    AddComponent(notice, Image("Sprite/UI/Kit/NoticeDot", false));
    AddChild(card, notice);
    return card;
}

nlohmann::ordered_json CardPanelWriter::Panel() {
    ordered_json root = Stretch("CardPanel");
    AddComponent(root, Image("", true, "#000000B0"));
    AddComponent(root, ordered_json{{"type", "CardUI"}, {"cardNotCollectColor", "#38384AFF"}});
    ordered_json board = At("Board", 0.5f, 0.5f, 0, -30, 980, 1600);
    AddComponent(board, Image("Sprite/UI/Kit/Panel", true, "", true));
    // Taking 300 off the width leaves 150 free on each side, clear of the close button, which
    // reaches 120 in from the right edge.
    ordered_json title = Ui("TitleText", Rect({0, 1}, {1, 1}, {0, -70}, {-300, 110}));
    AddComponent(title, InkLabel("CARDS", 72));
    AddChild(board, title);
    ordered_json close = Button("CloseButton", 1, 1, -70, -65, 100, 100, "ButtonRed");
    ordered_json x = At("Icon", 0.5f, 0.5f, 0, 0, 56, 56);
    AddComponent(x, Image("Sprite/UI/Kit/IconClose", false));
    AddChild(close, x);
    AddChild(board, close);
    // The chosen tab and the shown list have to name the same line, or the panel would open with
    // one tab lit above the other's cards.
    AddChild(board, Tab("Melee", "ALIENS", -220, true));
    AddChild(board, Tab("Acher", "ARMY", 220, false));
    AddChild(board, CardList("Melee", true));
    AddChild(board, CardList("Acher", false));
    AddChild(root, board);
    return root;
}

bool CardPanelWriter::Generate(const std::string& resourceRoot, std::vector<std::string>* written) {
    bool ok = true;
    // All three trees are built before the first write. A failed write makes the result false but
    // does not stop the remaining files.
    for (const auto& [relative, json] : {std::pair<std::string, ordered_json>{"Prefabs/UIPrefabs/CardPanel.json", Panel()},
                                         std::pair<std::string, ordered_json>{"Prefabs/UIPrefabs/MeleeCard.json", Card(true)},
                                         std::pair<std::string, ordered_json>{"Prefabs/UIPrefabs/AcherCard.json", Card(false)}}) {
        // A path is listed only after its file was written, and `written` may be null when the
        // caller needs no list.
        if (!WriteText(resourceRoot, relative, ContentJson::Dump(json))) ok = false;
        else if (written) written->push_back(relative);
    }
    return ok;
}

}  // namespace stackfront::tools
