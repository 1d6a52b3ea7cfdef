/*
 * Builds the reward-track window as a tree of JSON objects and writes it out as one UI template.
 * Panel puts the board together (title ribbon, hint, scrolling track, close button) and lays the
 * claim overlay and the board-full notice after it. Track calls Box once per map, and Box stacks
 * the three state frames and the gift's parts, marking inactive what is not shown at first. Coin
 * amounts, unit names and counts are read from DungeonPanel's tables, so the layout follows them.
 * The JSON tree holds values, not references, so a part must be finished before it is added to its
 * parent.
 */
#include "tools/scenes/DungeonPanelWriter.h"

#include <string>

#include "foundation/StaticFuction.h"
#include "foundation/StringHolder.h"
#include "foundation/UnitCatalogue.h"
#include "modes/DungeonPanel.h"
#include "tools/scenes/PanelWriterKit.h"
#include "tools/scenes/UiJson.h"

namespace stackfront::tools {
namespace {

using namespace scenejson;
using Kit = PanelWriterKit;
using Stackfront::DungeonPanel;

// The track: boxes one under another in the scrolling content, map 1 at the top.
constexpr float kBoxW = 860, kBoxH = 250, kBoxGap = 44, kTopPad = 34;
// Where the gift sits in a box (from its centre) and the map picture on the left.
constexpr float kGiftX = 285, kGiftY = 8, kGiftSize = 170;
// Also the x of the track link in Box, so the link runs in line with the map pictures; move both
// together by changing this.
constexpr float kMapX = -310;

// Bold white with the kit's dark outline, for the coloured badges and the dark reward panel.
ordered_json Bold(const std::string& text, int size, const std::string& align = "MiddleLeft") { return Label(text, size, align); }

// Makes a placed object whose first component is its image. The "active" key is written only for
// objects that start hidden. Frame edits components[0] of the result, so the image has to stay
// first.
ordered_json Sprite(const std::string& name, const std::string& sprite, float ax, float ay, float x, float y, float w, float h,
                    bool shown = true, const std::string& color = "") {
    ordered_json o = At(name, ax, ay, x, y, w, h);
    if (!shown) o["active"] = false;
    AddComponent(o, Image(sprite, false, color));
    return o;
}

// A frame of one state: its sliced board, the map's name, the coin gift and what the state adds.
ordered_json Frame(const char* name, const char* sprite, int box, bool shown) {
    // `box` counts from 0 and indexes the table unchecked, so it must stay below
    // DungeonPanel::giftCount.
    const std::string coins = Stackfront::StaticFuction::ChangerNumberToText(DungeonPanel::coinGifts[static_cast<std::size_t>(box)]);
    ordered_json frame = Stretch(name);
    if (!shown) frame["active"] = false;
    AddComponent(frame, Image(Kit::Kit(sprite), false, "", true));
    // The map's picture in a frame on the left, dimmed while the map is not reached.
    const bool locked = std::string(name) == "LockFrame";
    ordered_json map = Sprite("MapFrame", Kit::Kit("FrameBlue"), 0.5f, 0.5f, kMapX, 0, 180, 180);
    // Turns the plain picture made by Sprite into a stretched frame like the other boards. Index 0
    // is the image because Sprite adds just that one component.
    map["components"][0]["imageType"] = 1;
    map["components"][0].erase("preserveAspect");
    ordered_json picture = Stretch("MapPicture", 14);
    // The name table is indexed by box too, so it needs an entry for each box that Track builds.
    AddComponent(picture, Image(std::string("Sprite/DungeonImage/") + StringHolder::mapSpriteNames[static_cast<std::size_t>(box)],
                                false, locked ? "#7A7A8AFF" : ""));
    AddChild(map, picture);
    if (locked) AddChild(map, Sprite("LockIcon", Kit::Kit("IconLock"), 0.5f, 0.5f, 0, 0, 96, 96));
    AddChild(frame, map);

    // Map numbers shown to the player start at 1: box 0 reads "MAP 1".
    ordered_json title = At("MapText", 0.5f, 0.5f, -60, 70, 330, 64);
    AddComponent(title, InkLabel("MAP " + std::to_string(box + 1), 48, "MiddleLeft"));
    AddChild(frame, title);
    AddChild(frame, Sprite("CoinIcon", Kit::Kit("IconCoin"), 0.5f, 0.5f, -190, -8, 76, 76));
    ordered_json coinText = At("CoinText", 0.5f, 0.5f, -10, -8, 260, 76);
    AddComponent(coinText, InkLabel(coins, 60, "MiddleLeft"));
    AddChild(frame, coinText);
    // A std::string is needed here because == on two const char* would compare addresses, not
    // text. The chosen branch depends on the exact names that Box passes in.
    const std::string name_(name);
    if (name_ == "PlayingFrame") {
        ordered_json pill = At("ProgressPill", 0.5f, 0.5f, -70, -78, 290, 56);
        AddComponent(pill, Image(Kit::Kit("PanelDark"), false, "", true));
        ordered_json progress = Stretch("LevelDungeonText");
        AddComponent(progress, Label("1/20", 40));
        AddChild(pill, progress);
        AddChild(frame, pill);
    } else if (name_ == "CompleteFrame") {
        AddChild(frame, Sprite("DoneIcon", Kit::Kit("IconCheck"), 0.5f, 0.5f, -140, -78, 52, 52));
        ordered_json done = At("DoneText", 0.5f, 0.5f, -20, -78, 200, 50);
        AddComponent(done, Bold("CLEARED", 36));
        AddChild(frame, done);
    } else {
        ordered_json reach = At("LockedText", 0.5f, 0.5f, -60, -78, 330, 50);
        // The first level of this map, counting levels from 1. Box 0 gives level 1; with 20 levels
        // to a map, box 2 would give 2 * 20 + 1 = 41.
        AddComponent(reach, Bold("Reach level " + std::to_string(box * DungeonPanel::levelCountInMap + 1), 34));
        AddChild(frame, reach);
        // A grey gift with a padlock stands in for the gift until the map is reached.
        AddChild(frame, Sprite("LockedGiftImage", Kit::Kit("RewardGiftLocked"), 0.5f, 0.5f, kGiftX, kGiftY + 10, kGiftSize, kGiftSize));
    }
    return frame;
}

ordered_json Box(int box) {
    // The centre of the box, measured down from the top of the content: top padding, the boxes and
    // gaps above, then half a box. Box 0 lands at -(34 + 125) = -159 and box 1 at -(34 + 294 +
    // 125) = -453.
    const float y = -(kTopPad + static_cast<float>(box) * (kBoxH + kBoxGap) + kBoxH / 2);
    ordered_json o = At("RewardBox" + std::to_string(box + 1), 0.5f, 1, 0, y, kBoxW, kBoxH);
    // The track between this box and the next, behind the frames.
    if (box + 1 < DungeonPanel::giftCount) {
        // Centred in the gap below this box: the box ends at -125, the gap at -169, and the link's
        // centre is -294 / 2 = -147. Its height of 44 + 40 = 84 tucks 20 units under the box at
        // either end, so no seam shows. The last box gets none.
        ordered_json link = At("TrackLink", 0.5f, 0.5f, kMapX, -(kBoxH + kBoxGap) / 2, 30, kBoxGap + 40);
        AddComponent(link, Image(Kit::Kit("BarFillGold"), false, "", true));
        AddChild(o, link);
    }
    // The three frames cover the same area, so just one should be active at a time; the template
    // starts with the locked one.
    AddChild(o, Frame("CompleteFrame", "BoxComplete", box, false));
    AddChild(o, Frame("PlayingFrame", "BoxPlaying", box, false));
    AddChild(o, Frame("LockFrame", "BoxLocked", box, true));

    // The unit that comes with the gift, from the third map on.
    const std::string unit = DungeonPanel::unitGifts[static_cast<std::size_t>(box)];
    // An empty name in the table means that the map gives coins but no unit.
    if (!unit.empty()) {
        // The picture sits inside the rim's clear middle, its square corners hidden by the ring.
        ordered_json rim = At("UnitGiftImage", 0.5f, 0.5f, 150, -8, 124, 124);
        AddComponent(rim, Image(Kit::Kit("FrameGold"), false, "", true));
        ordered_json portrait = Stretch("Portrait", 16);
        AddComponent(portrait, Image(Stackfront::UnitCatalogue::GetCardSpritePath(unit), false));
        // Assigning the array replaces whatever children the rim has, so this must come before the
        // "+1" text is added.
        rim["children"] = ordered_json::array({portrait});
        ordered_json plus = At("PlusText", 0.5f, 0, 0, 4, 100, 40);
        AddComponent(plus, Bold("+1", 34, "MiddleCenter"));
        AddChild(rim, plus);
        AddChild(o, rim);
    }

    // Added ahead of the gift so that the rays lie behind it; at 290 units they reach well past
    // the gift's 170.
    AddChild(o, Sprite("LightImage", Kit::Kit("LightRays"), 0.5f, 0.5f, kGiftX, kGiftY, 290, 290, false, "#FFE9A0C0"));
    AddChild(o, Sprite("GiftImage", Kit::Kit("RewardGift"), 0.5f, 0.5f, kGiftX, kGiftY + 10, kGiftSize, kGiftSize));
    // Same place and size as GiftImage, so the claimed picture covers the gift exactly.
    AddChild(o, Sprite("RewardedImage", Kit::Kit("RewardClaimed"), 0.5f, 0.5f, kGiftX, kGiftY + 10, kGiftSize, kGiftSize, false));
    // The "watch to claim" mark: a green pill with the video icon under the gift.
    ordered_json ads = At("RewardAdsImage", 0.5f, 0.5f, kGiftX, -88, 190, 70);
    ads["active"] = false;
    AddComponent(ads, Image(Kit::Kit("ButtonGreen"), false, "", true));
    AddChild(ads, Sprite("AdIcon", Kit::Kit("IconAd"), 0, 0.5f, 36, 2, 52, 52));
    // Stretched over the pill but 60 narrower and moved 26 right: in a pill 190 wide the text box
    // runs from 56 to 186, leaving the left end to the icon.
    ordered_json claim = Ui("ClaimText", Rect({0, 0}, {1, 1}, {26, 2}, {-60, 0}));
    AddComponent(claim, Label("CLAIM", 34));
    AddChild(ads, claim);
    AddChild(o, ads);
    // The gift's upper right corner is at (370, 103), so the dot, centred at (357, 90), overlaps
    // that corner.
    AddChild(o, Sprite("NoticeImage", Kit::Kit("NoticeDot"), 0.5f, 0.5f, kGiftX + 72, kGiftY + 82, 58, 58, false));
    // Over the gift and its mark, clear: the gift itself is what the player taps.
    ordered_json button = At("RewardGiftButton", 0.5f, 0.5f, kGiftX, -10, 250, 230);
    // Added after the pictures so that it lies on top of them. At 230 high around y -10 it spans
    // -125 to 105, which takes in both the gift and the claim pill.
    AddComponent(button, Image("", true, "#FFFFFF00"));
    AddComponent(button, ordered_json{{"type", "Button"}});
    AddChild(o, button);
    if (box == 0) AddChild(o, At("FirstRewardPosition", 0.5f, 0.5f, kGiftX, kGiftY, 10, 10));
    return o;
}

// With the board at 1000 x 1640 the view comes to 930 x 1310. It starts 260 below the board's top,
// clear of the hint line, and ends 70 above its bottom; the 860 wide boxes fit inside.
ordered_json Track() {
    // The scroll view fills the board under the title; only the content moves.
    ordered_json view = Ui("ScrollView", Rect({0, 0}, {1, 1}, {0, -95}, {-70, -330}));
    AddComponent(view, Image(Kit::Kit("PanelInner"), true, "", true));
    AddComponent(view, ordered_json{{"type", "RectMask2D"}});
    // These paths are spelled out from the panel's root, so renaming the board, the view or the
    // content means changing them here as well.
    AddComponent(view, ordered_json{{"type", "ScrollRect"},
                                    {"content", "Board/ScrollView/ScrollViewContent"},
                                    {"viewport", "Board/ScrollView"},
                                    {"horizontal", false}});
    // Must agree with the spacing in Box, or the last box is cut off or followed by empty space.
    // Eight boxes give 68 + 8 * 250 + 7 * 44 = 2376: the last one ends at 2342, and the bottom
    // padding of 34 follows.
    const float height = 2 * kTopPad + DungeonPanel::giftCount * kBoxH + (DungeonPanel::giftCount - 1) * kBoxGap;
    // The pivot is on the top edge, so the content hangs from the top of the view and grows
    // downwards with its height.
    ordered_json content = Ui("ScrollViewContent", Rect({0, 1}, {1, 1}, {0, 0}, {0, height}, {0.5f, 1}));
    for (int box = 0; box < DungeonPanel::giftCount; ++box) AddChild(content, Box(box));
    AddChild(view, content);
    return view;
}

// The claim overlay: a dark sheet that takes every tap while the coins count up.
ordered_json RewardPanel() {
    ordered_json panel = Stretch("RewardPanel");
    panel["active"] = false;
    AddComponent(panel, Image("", true, "#0B1230F2"));
    ordered_json ribbon = At("TitleRibbon", 0.5f, 0.5f, 0, 640, 820, 180);
    AddComponent(ribbon, Image(Kit::Kit("Ribbon"), false, "", true));
    ordered_json title = Ui("TitleText", Rect({0, 0}, {1, 1}, {0, 16}, {-200, -40}));
    AddComponent(title, BestFit(Label("GIFT UNLOCKED!", 64), 46));
    AddChild(ribbon, title);
    AddChild(panel, ribbon);

    // The open gift is a child of the rays, so showing or hiding this one object switches both.
    ordered_json unlock = Sprite("UnlockGiftImage", Kit::Kit("LightRays"), 0.5f, 0.5f, 0, 260, 720, 720, false, "#FFE9A0FF");
    AddChild(unlock, Sprite("OpenGift", Kit::Kit("RewardGift"), 0.5f, 0.5f, 0, 0, 340, 340));
    AddChild(panel, unlock);

    AddChild(panel, Sprite("CoinRewardImage", Kit::Kit("CoinPile"), 0.5f, 0.5f, -190, -160, 230, 230));
    ordered_json coinText = At("CoinRewardText", 0.5f, 0.5f, 150, -160, 400, 130);
    AddComponent(coinText, BestFit(Bold("0", 110), 64));
    AddChild(panel, coinText);
    ordered_json coinEF = At("GetCoinEF", 0.5f, 0.5f, -190, -160, 10, 10);
    // With no steady rate, the single burst of 24 is all that is emitted, and it waits to be
    // started from code. A particle lives 0.8 at speed 260, so it flies about 208 units while
    // fading out. The cap of 40 would cut short a second burst started while the first is still
    // alive (48 wanted).
    AddComponent(coinEF, ordered_json{{"type", "ParticleSystem"},
                                      {"duration", 1.0},
                                      {"looping", false},
                                      {"playOnAwake", false},
                                      {"startLifetime", 0.8},
                                      {"startSpeed", 260},
                                      {"startSize", 34},
                                      {"startColor", "#FFD23A"},
                                      {"gravityModifier", 0},
                                      {"simulationSpace", "Local"},
                                      {"maxParticles", 40},
                                      {"rateOverTime", 0},
                                      {"bursts", ordered_json::array({ordered_json{{"time", 0}, {"count", 24}}})},
                                      {"shape", ordered_json{{"type", "Sphere"}, {"radius", 20}}},
                                      {"colorOverLifetime", ordered_json::array({ordered_json::array({0, ordered_json::array({1, 1, 1, 1})}),
                                                                                 ordered_json::array({1, ordered_json::array({1, 1, 1, 0})})})},
                                      {"blendMode", "Additive"},
                                      {"billboard", true}});
    AddChild(panel, coinEF);

    ordered_json unit = Sprite("UnitRewardImage", Stackfront::UnitCatalogue::GetCardSpritePath("Tank"), 0.5f, 0.5f, -80, -470, 210, 210, false);
    ordered_json rim = Stretch("Rim", -30);
    AddComponent(rim, Image(Kit::Kit("FrameGold"), false, "", true));
    AddChild(unit, rim);
    AddChild(panel, unit);
    // A sibling of the unit picture, not its child, so the two have to be shown separately.
    ordered_json count = At("UnitRewardSllText", 0.5f, 0.5f, 130, -470, 160, 110);
    count["active"] = false;
    AddComponent(count, Bold("x1", 84));
    AddChild(panel, count);
    return panel;
}

}  // namespace

// Later children are drawn over earlier ones: the claim overlay covers the board, and the notice
// comes last so that it stays on top of both.
nlohmann::ordered_json DungeonPanelWriter::Panel() {
    ordered_json root = Stretch("DungeonPanel");
    AddComponent(root, Image("", true, "#000000B0"));
    AddComponent(root, ordered_json{{"type", "DungeonPanel"}});
    ordered_json board = At("Board", 0.5f, 0.5f, 0, -40, 1000, 1640);
    AddComponent(board, Image(Kit::Kit("Panel"), true, "", true));
    ordered_json ribbon = At("TitleRibbon", 0.5f, 1, 0, -10, 780, 180);
    AddComponent(ribbon, Image(Kit::Kit("Ribbon"), false, "", true));
    ordered_json title = Ui("TitleText", Rect({0, 0}, {1, 1}, {0, 16}, {-200, -40}));
    AddComponent(title, BestFit(Label("REWARD TRACK", 66), 46));
    AddChild(ribbon, title);
    AddChild(board, ribbon);
    ordered_json hint = Ui("HintText", Rect({0, 1}, {1, 1}, {0, -150}, {-120, 60}));
    AddComponent(hint, InkLabel("Clear a map to open its gift!", 38));
    AddChild(board, hint);
    AddChild(board, Track());
    ordered_json close = Button("CloseDungeonButton", 1, 1, -62, -62, 112, 112, "ButtonRed");
    AddChild(close, Sprite("Icon", Kit::Kit("IconClose"), 0.5f, 0.5f, 0, 4, 60, 60));
    AddChild(board, close);
    AddChild(root, board);
    AddChild(root, RewardPanel());
    AddChild(root, Banner("FullSlotImage", "Your board is full!"));
    return root;
}

// The result is that of the write: false when the file could not be written.
bool DungeonPanelWriter::Generate(const std::string& resourceRoot, std::vector<std::string>* written) {
    return Kit::Write(resourceRoot, "Prefabs/UIPrefabs/DungeonPanel.json", Panel(), written);
}

}  // namespace stackfront::tools
