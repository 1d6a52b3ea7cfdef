#include "tools/scenes/TutorialWriter.h"

#include "tools/art/ComicArt.h"
#include "tools/scenes/PanelWriterKit.h"
#include "tools/scenes/UiJson.h"

namespace stackfront::tools {

namespace sj = scenejson;
using Json = nlohmann::ordered_json;
using Kit = PanelWriterKit;

namespace {

constexpr float kTopMargin = 70, kGap = 24;

std::string ComicSprite(const std::string& name) { return std::string(ComicArt::kFolder) + "/" + name; }

// The overlay: it dims the screen and takes every press that misses the copy on it.
Json TutorialPanel() {
    Json root = sj::Stretch("TutorialPanel");
    sj::AddComponent(root, sj::Image("", true, "#0B153099"));
    sj::AddComponent(root, Json{{"type", "FakeUI"}});
    return root;
}

Json Picture(const std::string& name, float x, float yFromTop, float w, float h) {
    Json p = sj::At(name, 0.5f, 1, x, -(yFromTop + h / 2), w, h);
    sj::AddComponent(p, sj::Image(ComicSprite(name), false));
    return p;
}

Json ComicPanel() {
    Json root = sj::Stretch("ComicPanel");
    sj::AddComponent(root, Json{{"type", "TutorialManager"}});
    // The page takes the presses, so nothing of the loading screen reacts under the comic.
    Json bg = sj::Stretch("BG");
    Json page = sj::Image(ComicSprite("ComicPage"), true);
    page.erase("preserveAspect");
    sj::AddComponent(bg, page);
    sj::AddChild(root, bg);

    // Reading order: the wide first panel, then two rows of two.
    Json pictures = sj::Stretch("ComicImage");
    const auto& panels = ComicArt::Panels();
    float y = kTopMargin;
    std::size_t i = 0;
    if (i < panels.size()) {
        sj::AddChild(pictures, Picture(panels[i].name, 0, y, static_cast<float>(panels[i].width), static_cast<float>(panels[i].height)));
        y += static_cast<float>(panels[i].height) + kGap;
        ++i;
    }
    while (i < panels.size()) {
        float rowHeight = 0;
        for (int column = 0; column < 2 && i < panels.size(); ++column, ++i) {
            const float w = static_cast<float>(panels[i].width), h = static_cast<float>(panels[i].height);
            sj::AddChild(pictures, Picture(panels[i].name, column == 0 ? -(w + kGap) / 2 : (w + kGap) / 2, y, w, h));
            rowHeight = std::max(rowHeight, h);
        }
        y += rowHeight + kGap;
    }
    sj::AddChild(root, pictures);

    Json blur = sj::Stretch("BlurImage");
    blur["active"] = false;
    sj::AddComponent(blur, sj::Image("", false, "#0B1530B8"));
    sj::AddChild(root, blur);
    // The hero waits off the left edge and slides to the middle.
    Json hero = sj::At("MachineGunImage", 0.5f, 0, -1100, 470, 640, 720);
    sj::AddComponent(hero, sj::Image(ComicSprite("ComicHero"), false));
    sj::AddChild(root, hero);
    // The hero's line, dark on the white bubble, inside its cloud (the tail hangs below it).
    Json talk = sj::At("TalkBox", 0.5f, 0, 200, 1000, 620, 358);
    sj::AddComponent(talk, sj::Image(ComicSprite("ComicTalkBox"), false));
    Json line = sj::Ui("TalkText", sj::Rect({0.08f, 0.3f}, {0.92f, 0.92f}, {0, 0}, {0, 0}));
    Json label = sj::BestFit(sj::InkLabel("Commander, merge us\nand we grow stronger!", 38, "MiddleCenter", "#1B2233"), 28);
    sj::AddComponent(line, label);
    sj::AddChild(talk, line);
    sj::AddChild(root, talk);

    // Ends the comic at once (the game then opens as after its last page); bottom right, clear of
    // the pictures.
    Json skip = sj::Button("SkipButton", 1, 0, -150, 110, 220, 110, "ButtonBlue");
    sj::AddChild(skip, sj::LabelObj("Label", "SKIP", 48));
    sj::AddChild(root, skip);

    Json target = sj::At("TargetCircle", 0.5f, 0.5f, 0, 0, 10, 10);
    Json circle = sj::At("Circle", 0.5f, 0.5f, 0, 0, 200, 200);
    circle["active"] = false;
    sj::AddComponent(circle, sj::Image(Kit::Kit("TargetCircle"), false, "#FFE066"));
    sj::AddChild(target, circle);
    sj::AddChild(root, target);
    return root;
}

}  // namespace

Json TutorialWriter::HandImage() {
    // The hand is put 80 right and 80 below what it points at: the pivot sits that far from the
    // fingertip of the kit's hand (at 0.42, 0.96 of the picture), so the fingertip lands on the
    // target and the hand rests below and to its right.
    Json hand = sj::Ui("HandImage", sj::Rect({0, 0}, {0, 0}, {0, 0}, {170, 170}, {0.42f + 80.0f / 170, 0.96f - 80.0f / 170}));
    hand["active"] = false;
    sj::AddComponent(hand, sj::Image(Kit::Kit("IconHand"), false));
    Json circle = sj::Ui("CircleInHand", sj::Rect({0.42f, 0.96f}, {0.42f, 0.96f}, {0, 0}, {140, 140}));
    sj::AddComponent(circle, sj::Image(Kit::Kit("TargetCircle"), false, "#FFE066"));
    sj::AddChild(hand, circle);
    return hand;
}

Json TutorialWriter::Anchor(const std::string& name, float ax, float ay, float x, float y) { return sj::At(name, ax, ay, x, y, 10, 10); }

bool TutorialWriter::Generate(const std::string& resourceRoot, std::vector<std::string>* written) {
    bool ok = Kit::Write(resourceRoot, "Prefabs/UIPrefabs/TutorialPanel.json", TutorialPanel(), written);
    ok = Kit::Write(resourceRoot, "Prefabs/UIPrefabs/ComicPanel.json", ComicPanel(), written) && ok;
    return ok;
}

}  // namespace stackfront::tools
