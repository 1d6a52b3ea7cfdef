/*
 * Builds the rating pop-up as a JSON tree and writes it as one template. The shade carries the
 * RateManager component and holds the board with its question, a row of star buttons and the two
 * answer buttons. The row is laid out from starCount.
 */
#include "tools/scenes/PanelWriterRatePopUp.h"

#include "tools/scenes/PanelWriterKit.h"
#include "tools/scenes/UiJson.h"

namespace stackfront::tools {

namespace sj = scenejson;
using Json = nlohmann::ordered_json;
using Kit = PanelWriterKit;

bool PanelWriterRatePopUp::Generate(const std::string& resourceRoot, std::vector<std::string>* written) {
            Json root = sj::Stretch("RatePopUp");
    sj::AddComponent(root, sj::Image("", true, "#000000B0"));
    sj::AddComponent(root, Json{{"type", "RateManager"}});

    Json board = sj::At("MainBoard", 0.5f, 0.5f, 0, 0, 880, 800);
    sj::AddComponent(board, sj::Image(Kit::Kit("Panel"), true, "", true));
    Json ribbon = sj::At("TitleRibbon", 0.5f, 1, 0, -20, 760, 170);
    sj::AddComponent(ribbon, sj::Image(Kit::Kit("Ribbon"), false, "", true));
    sj::AddChild(ribbon, sj::Ui("TitleText", sj::Rect({0, 0}, {1, 1}, {0, 16}, {-160, -50})));
    sj::AddComponent(ribbon["children"][0], sj::Label("RATE US", 72));
    sj::AddChild(board, ribbon);

    Json ask = sj::Ui("QuestionText", sj::Rect({0, 1}, {1, 1}, {0, -270}, {-100, 150}));
    sj::AddComponent(ask, sj::InkLabel("Enjoying the battles?\nTap a star to rate the game!", 46));
    sj::AddChild(board, ask);

    Json stars = sj::At("StarParent", 0.5f, 0.5f, 0, -40, 700, 140);
    for (int i = 0; i < starCount; ++i) {
        // Centres the row on 0 for any count: five stars stand at -272, -136, 0, 136 and 272.
        // Being 124 wide they leave gaps of 12 and fit the 700 wide parent. Dividing by 2.0f keeps
        // the half step an even count needs.
        const float x = (static_cast<float>(i) - (starCount - 1) / 2.0f) * 136;
        Json star = sj::At("Star" + std::to_string(i), 0.5f, 0.5f, x, 0, 124, 124);
        // The empty star is the button; its first child is the lit star.
        sj::AddComponent(star, sj::Image(Kit::Kit("IconStar"), true, "#5E636B"));
        sj::AddComponent(star, Json{{"type", "Button"}});
        Json lit = sj::Stretch("LitStar");
        // Starts unlit. It covers the whole button, and its image is made without taking taps, so
        // they still reach the star below.
        lit["active"] = false;
        sj::AddComponent(lit, sj::Image(Kit::Kit("IconStar"), false));
        sj::AddChild(star, lit);
        sj::AddChild(stars, star);
    }
    sj::AddChild(board, stars);

    // The two buttons mirror each other at -200 and 200; at 340 wide they leave 60 between them.
    Json later = sj::Button("LaterButton", 0.5f, 0, -200, 110, 340, 130, "ButtonGrey");
    sj::AddChild(later, sj::LabelObj("Label", "LATER", 56));
    sj::AddChild(board, later);
    Json submit = sj::Button("SubmitButton", 0.5f, 0, 200, 110, 340, 130, "ButtonGreen");
    sj::AddChild(submit, sj::LabelObj("Label", "SUBMIT", 56));
    sj::AddChild(board, submit);
    sj::AddChild(root, board);
    return Kit::Write(resourceRoot, "Prefabs/UIPrefabs/RatePopUp.json", root, written);
}

}  // namespace stackfront::tools
