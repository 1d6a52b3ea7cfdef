// Every label of every panel is readable: its fill reaches a contrast ratio of 4.5:1 (relative
// luminance, as for web text) against what is drawn behind its glyphs. The panels are drawn
// offscreen without their labels and the pixels under each label's glyphs are read back; a dark
// outline at least 0.08 em wide (after the renderer's own limit) is the label's background
// instead. Labels hidden in the template are checked with their own branch shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <optional>
#include <set>
#include <sstream>

#include "platform/Resources.h"
#include "platform/render/Font.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "tests/hud/PanelTemplates.h"
#include "tests/platform/render/RenderTestSupport.h"

using namespace platform;
using rendertest::Frame;
using rendertest::Rgb;

namespace {

constexpr double kMinimumRatio = 4.5;
// The outline is the background of the fill when it is at least this wide (ems).
constexpr float kOutlineAsBackground = 0.08f;
// The air of the room, the lightest thing that can stand behind a label over the board.
const Color kRoomAir = Color::Hex(0xE9DCC6);
// Faded on purpose: the card collection's tab not chosen fades to alpha 0.3 (the chosen tab is
// the one to read; its size and sprite tell the state too).
const std::set<std::string> kFadedByDesign = {"Prefabs/UIPrefabs/CardPanel:CardPanel/Board/AcherButton/AcherButtonText"};

double Channel(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Luminance(double r, double g, double b) { return 0.2126 * Channel(r) + 0.7152 * Channel(g) + 0.0722 * Channel(b); }
double Luminance(Rgb p) { return Luminance(p.r / 255.0, p.g / 255.0, p.b / 255.0); }
double Ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

std::string Hex(Rgb p) {
    char s[8];
    std::snprintf(s, sizeof s, "#%02X%02X%02X", std::clamp(p.r, 0, 255), std::clamp(p.g, 0, 255), std::clamp(p.b, 0, 255));
    return s;
}

// The outline as the renderer draws it, in ems: the width asked for, up to what the glyph
// atlas's distance field can hold.
float DrawnOutlineEms(const Text& t) {
    if (!t.outline || t.outlineWidth <= 0 || t.fontSize <= 0) return 0;
    const float edge = static_cast<float>(Font::kOnEdge) / 255.0f;
    const float limitEms = (edge - 0.02f) * 255.0f / Font::kDistanceScale / static_cast<float>(Font::kPixelsPerEm);
    return std::min(t.outlineWidth / static_cast<float>(t.fontSize), limitEms);
}

struct Finding {
    std::string label;
    Rgb fill, behind;
    double ratio;
};

class PanelContrastTest : public rendertest::RenderFixture {
public:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        Resources::SetRoot(STACKFRONT_RESOURCES_DIR);
        Resize(540, 960);
        MakeCamera({0, 0, -10}, {0, 0, 0}, kRoomAir);
    }

    GameObject* Mount(const stackfront::test::PanelTemplate& panel) {
        if (panel.tree->GetComponent<Canvas>()) return engine.Instantiate(*panel.tree);
        GameObject* canvas = engine.CreateGameObject("Canvas", nullptr, true);
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>()->uiScaleMode = ScaleMode::ScaleWithScreenSize;
        GameObject* g = engine.Instantiate(*panel.tree, canvas->transform());
        return g;
    }

    // The pixels under the label's glyphs (their inked middle, without the distance-field margin),
    // in a frame drawn without any label.
    std::vector<Rgb> Behind(const Frame& frame, const Text& t) {
        RectTransform* rt = t.rectTransform();
        const RectTransform::Rect& r = rt->GetRect();
        TextLayout::Result layout = TextLayout::Layout(t, r.x, r.y, r.width, r.height);
        const float margin = static_cast<float>(Font::kPadding) / Font::kPixelsPerEm * layout.fontSize;
        auto clip = RectMask2D::ClipRect(t.gameObject());
        std::vector<Rgb> px;
        for (const auto& q : layout.quads) {
            Vector3 a = rt->localToWorldMatrix().MultiplyPoint3x4({q.x0 + margin, q.y0 + margin, 0});
            Vector3 b = rt->localToWorldMatrix().MultiplyPoint3x4({q.x1 - margin, q.y1 - margin, 0});
            for (int y = static_cast<int>(std::min(a.y, b.y)); y < static_cast<int>(std::max(a.y, b.y)); ++y)
                for (int x = static_cast<int>(std::min(a.x, b.x)); x < static_cast<int>(std::max(a.x, b.x)); ++x) {
                    if (clip && !clip->Contains({x + 0.5f, y + 0.5f})) continue;
                    Rgb p = frame.At(x, y);
                    if (p.r >= 0) px.push_back(p);
                }
        }
        return px;
    }

    std::optional<Finding> Check(const Frame& frame, const Text& t, const std::string& name) {
        std::vector<Rgb> px = Behind(frame, t);
        if (px.empty()) return std::nullopt;  // off screen or scrolled out of its view
        // The colour behind: the pixel of median luminance.
        std::nth_element(px.begin(), px.begin() + static_cast<long>(px.size() / 2), px.end(),
                         [](Rgb a, Rgb b) { return Luminance(a) < Luminance(b); });
        Rgb behind = px[px.size() / 2];
        const float alpha = t.EffectiveAlpha();
        if (alpha <= 0.05f) return std::nullopt;  // not shown
        if (DrawnOutlineEms(t) >= kOutlineAsBackground && t.outlineColor.a >= 0.9f) behind = rendertest::ToRgb(t.outlineColor);
        Rgb own = rendertest::ToRgb(t.color);
        Rgb fill{static_cast<int>(std::lround(own.r * alpha + behind.r * (1 - alpha))), static_cast<int>(std::lround(own.g * alpha + behind.g * (1 - alpha))),
                 static_cast<int>(std::lround(own.b * alpha + behind.b * (1 - alpha)))};
        return Finding{name, fill, behind, Ratio(Luminance(fill), Luminance(behind))};
    }

    static void HideLabels(GameObject* root, bool hidden) {
        for (Text* t : root->GetComponentsInChildren<Text>(true)) t->SetEnabled(!hidden);
    }
};

TEST_F(PanelContrastTest, EveryLabelStandsOutFromWhatIsBehindIt) {
    FontLibrary::InstallTextMeasure();
    std::vector<stackfront::test::PanelTemplate> panels = stackfront::test::LoadPanelTemplates(STACKFRONT_RESOURCES_DIR);
    ASSERT_GT(panels.size(), 10u);
    int checked = 0;
    std::ostringstream failures;
    for (const auto& panel : panels) {
        ASSERT_TRUE(panel.tree) << panel.name << " does not load";
        GameObject* root = Mount(panel);
        ASSERT_NE(root, nullptr) << panel.name;
        GameObject* mount = panel.tree->GetComponent<Canvas>() ? root : root->transform()->parent()->gameObject();
        std::vector<Text*> labels = root->GetComponentsInChildren<Text>(true);
        for (Text* t : labels)
            if (t->text.empty()) t->text = "888";
        // Labels shown as the template stands share one frame; each hidden one gets its own
        // with its branch shown.
        Canvas::ForceUpdateCanvases();
        HideLabels(root, true);
        Frame shown = Draw();
        for (Text* t : labels) {
            std::vector<GameObject*> opened;
            if (!t->gameObject()->activeInHierarchy()) {
                for (Transform* p = t->transform(); p; p = p->parent())
                    if (!p->gameObject()->activeSelf()) opened.push_back(p->gameObject());
                for (GameObject* g : opened) g->SetActive(true);
                HideLabels(root, true);
                Canvas::ForceUpdateCanvases();
            }
            Frame own = opened.empty() ? Frame() : Draw();
            t->SetEnabled(true);
            auto finding = Check(opened.empty() ? shown : own, *t, panel.name + ":" + stackfront::test::PathBelow(t->gameObject(), mount));
            t->SetEnabled(false);
            for (GameObject* g : opened) g->SetActive(false);
            if (!finding || kFadedByDesign.count(finding->label)) continue;
            ++checked;
            if (finding->ratio < kMinimumRatio)
                failures << finding->label << " \"" << t->text << "\": " << Hex(finding->fill) << " on " << Hex(finding->behind) << " is "
                         << std::fixed << std::setprecision(2) << finding->ratio << ":1\n";
        }
        Destroy(mount);
        engine.Tick(0);
    }
    FontLibrary::RemoveTextMeasure();
    EXPECT_GT(checked, 100);
    EXPECT_TRUE(failures.str().empty()) << "labels below " << kMinimumRatio << ":1\n" << failures.str();
}

// The measure itself, on pairs whose ratio is known.
TEST(ContrastRatioTest, MatchesTheKnownPairs) {
    struct Case {
        Rgb a, b;
        double ratio;
    } cases[] = {{{255, 255, 255}, {0, 0, 0}, 21.0}, {{255, 255, 255}, {255, 255, 255}, 1.0}, {{0x77, 0x77, 0x77}, {255, 255, 255}, 4.48},
                 {{0xF2, 0xE4, 0xC9}, {255, 255, 255}, 1.26}};
    for (const Case& c : cases) EXPECT_NEAR(Ratio(Luminance(c.a), Luminance(c.b)), c.ratio, 0.02) << Hex(c.a) << " " << Hex(c.b);
}

}  // namespace
