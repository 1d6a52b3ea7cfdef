// Every label fits its rectangle at every value it can take. Each label of every panel template
// and scene canvas is laid out with its own text and, for the labels the game writes, with the
// longest values they can show; the widest line (measured with the renderer's glyph metrics at the
// size the renderer draws, best fit included) plus the outline on both sides must not run past the
// label's width, nor its lines past its height.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/DataHandWrite.h"
#include "foundation/StaticFuction.h"
#include "platform/Engine.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/input/Screen.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Text.h"
#include "hud/WinPanelManager.h"
#include "platform/render/Font.h"
#include "progression/MapManager.h"
#include "tests/hud/PanelTemplates.h"

using namespace platform;
using Stackfront::DataHandWrite;
using Stackfront::StaticFuction;

namespace {

// A line may touch its box; half a reference pixel is rounding.
constexpr float kTolerance = 0.5f;

std::vector<std::string> Numbers(const std::string& prefix = "") {
    // The widest forms of the shared number format: three digits, thousands, the largest millions.
    std::vector<std::string> out;
    for (std::int32_t n : {999, 888, 999999, 888888, 999999999, INT_MAX}) out.push_back(prefix + StaticFuction::ChangerNumberToText(n));
    return out;
}

// Every entry of the tables, as text.
template <class... Tables>
std::vector<std::string> Texts(const Tables&... tables) {
    std::vector<std::string> out;
    auto add = [&out](const auto& table) {
        for (const auto& v : table) {
            if constexpr (std::is_arithmetic_v<std::decay_t<decltype(v)>>) out.push_back(std::to_string(v));
            else out.emplace_back(v);
        }
    };
    (add(tables), ...);
    return out;
}

std::vector<std::string> UnitNames() { return Texts(DataHandWrite::MeleeName, DataHandWrite::AcherName); }
std::vector<std::string> UnitStats() {
    return Texts(DataHandWrite::MeleeDame, DataHandWrite::MeleeHeal, DataHandWrite::AcherDame, DataHandWrite::AcherHeal);
}
std::vector<std::string> UnitInformation() { return Texts(DataHandWrite::MeleeInformation, DataHandWrite::AcherInformation); }

// The skill titles as the skill panel, the new-skill notice and the preview write them.
const std::vector<std::string> kSkillTitles = {"Meteor", "Stone Skin", "Windrun", "Life Steal", "Life  Steal", "Fire Strike", "Dragon Armor", "Snow Boulder", "Bash"};

std::vector<std::string> MapNames() { return Texts(Stackfront::MapManager::announcedNames); }

struct Values {
    const char* label;     // object name of the label
    const char* panel;     // part of the template's name, or "" for every template
    std::vector<std::string> values;
};

std::vector<Values> WrittenLabels() {
    std::vector<std::string> prices = Numbers();
    std::vector<std::string> skillPrices = prices;
    for (const char* lv : {"Lv 21", "Lv 91", "Lv 101"}) skillPrices.push_back(lv);
    return {
        {"NameText", "Card", UnitNames()},
        {"NameText", "PreviewPanel", UnitNames()},
        {"NameText", "UnlockUnit", UnitNames()},
        {"DameText", "", UnitStats()},
        {"HealText", "", UnitStats()},
        {"InformationText", "", UnitInformation()},
        {"AdsWatchText", "", {"9/9", "10/10"}},
        {"NameText", "SkillPanel", kSkillTitles},
        {"SkillNameText", "", kSkillTitles},
        {"SkillLevelText", "", {"Lv5", "Lv10", "Lv99"}},
        {"UpdatePriceText", "", skillPrices},
        {"ActivePriceText", "", prices},
        {"CoinText", "", prices},
        {"CoinRewardText", "", prices},
        {"BuyMeleeCoinText", "", prices},
        {"BuyAcherCoinText", "", prices},
        {"WinCoinRewardAdsText", "", prices},
        {"LoseCoinRewardAdsText", "", prices},
        {"WinCoinRewardText", "", Numbers("+")},
        {"LostCoinRewardText", "", Numbers("+")},
        {"BossRewardText", "", Numbers("+")},
        {"BossHealText", "", prices},
        {"PowerCoinLoseText", "", {"x10", "x20"}},
        {"TimeToRaidBossText", "", {"23:59:59", "00:59"}},
        {"OpeningLaterTimeText", "", {"23:59:59"}},
        {"LevelText", "", {"Level 200", "Level 999"}},
        {"LevelProcessText", "", {"20/20"}},
        {"LevelDungeonText", "", {"20/20"}},
        {"SlotSllText", "", {"12/12"}},
        {"UnitInBagSllText", "", {"12"}},
        {"MapText", "", {"MAP 8"}},
        {"MapNameText", "", MapNames()},
    };
}

struct Overflow {
    float width = 0, height = 0;
    int drawnSize = 0;
};

// How far the label's text runs past its rectangle (reference pixels), at the size it is drawn.
Overflow Measure(Text& t) {
    const RectTransform::Rect& r = t.rectTransform()->GetRect();
    const int asked = t.fontSize;
    const int drawn = t.FittedFontSize(r.width);
    t.fontSize = drawn;
    const Vector2 size = TextLayout::Measure(t);
    t.fontSize = asked;
    const float outline = t.outline ? 2 * std::max(t.outlineWidth, 0.0f) : 0.0f;
    return {size.x + outline - r.width, size.y - r.height, drawn};
}

class LabelFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(STACKFRONT_RESOURCES_DIR);
        Screen::SetSize(1080, 1920);
        FontLibrary::InstallTextMeasure();
    }
    void TearDown() override { FontLibrary::RemoveTextMeasure(); }

    GameObject* Mount(const stackfront::test::PanelTemplate& panel) {
        if (panel.tree->GetComponent<Canvas>()) return engine.Instantiate(*panel.tree);
        GameObject* canvas = engine.CreateGameObject("Canvas", nullptr, true);
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        engine.Instantiate(*panel.tree, canvas->transform());
        return canvas;
    }

    Engine engine;
};

TEST_F(LabelFitTest, EveryLabelFitsItsBoxAtItsLongestValue) {
    const std::vector<Values> written = WrittenLabels();
    std::ostringstream failures;
    int measured = 0;
    std::map<std::string, int> writtenSeen;
    for (const auto& panel : stackfront::test::LoadPanelTemplates(STACKFRONT_RESOURCES_DIR)) {
        ASSERT_TRUE(panel.tree) << panel.name << " does not load";
        GameObject* mount = Mount(panel);
        Canvas::ForceUpdateCanvases();
        for (Text* t : mount->GetComponentsInChildren<Text>(true)) {
            std::vector<std::string> values;
            if (!t->text.empty()) values.push_back(t->text);
            for (const Values& v : written)
                if (t->gameObject()->name == v.label && panel.name.find(v.panel) != std::string::npos) {
                    values.insert(values.end(), v.values.begin(), v.values.end());
                    ++writtenSeen[std::string(v.label) + "@" + v.panel];
                }
            const std::string own = t->text;
            for (const std::string& value : values) {
                t->text = value;
                const Overflow o = Measure(*t);
                ++measured;
                if (o.width > kTolerance || o.height > kTolerance) {
                    char line[512];
                    std::snprintf(line, sizeof line, "%s:%s \"%s\" (size %d%s): %s%.1f px across, %.1f px down\n", panel.name.c_str(),
                                  stackfront::test::PathBelow(t->gameObject(), mount).c_str(), value.c_str(), o.drawnSize,
                                  t->bestFit ? ", best fit" : "", "over by ", std::max(o.width, 0.0f), std::max(o.height, 0.0f));
                    failures << line;
                }
            }
            t->text = own;
        }
        Destroy(mount);
        engine.Tick(0);
    }
    // Every label the game writes was found in some template (a renamed label would otherwise
    // escape the check).
    for (const Values& v : written) EXPECT_GT(writtenSeen[std::string(v.label) + "@" + v.panel], 0) << v.label << " in " << (*v.panel ? v.panel : "any panel");
    EXPECT_GT(measured, 200);
    EXPECT_TRUE(failures.str().empty()) << "labels that do not fit:\n" << failures.str();
}

GameObject* FindNamed(GameObject* root, const std::string& name) {
    for (Transform* t : root->GetComponentsInChildren<Transform>(true))
        if (t->gameObject()->name == name) return t->gameObject();
    return nullptr;
}

// The victory bar's multiplier under the arrow is raised (WinPanelManager::labelRaisedY); raised,
// its glyphs and outline still stay on its own zone of the bar.
TEST_F(LabelFitTest, RaisedMultiplierStaysOnItsZone) {
    GameObject* mount = nullptr;
    for (const auto& panel : stackfront::test::LoadPanelTemplates(STACKFRONT_RESOURCES_DIR))
        if (panel.name == "Scenes/PlayScene/MainCanvas" && panel.tree) mount = Mount(panel);
    ASSERT_NE(mount, nullptr);
    GameObject* powers = FindNamed(mount, "PowerText");
    ASSERT_NE(powers, nullptr);
    for (int i = 0; i < 7; ++i) {
        GameObject* label = FindNamed(powers, "Power" + std::to_string(i));
        GameObject* zone = FindNamed(mount, "Zone" + std::to_string(i));
        ASSERT_TRUE(label && zone) << i;
        Vector3 p = label->transform()->localPosition();
        label->transform()->SetLocalPosition({p.x, Stackfront::WinPanelManager::labelRaisedY, p.z});
        Canvas::ForceUpdateCanvases();
        RectTransform* bar = zone->rectTransform();
        const RectTransform::Rect& br = bar->GetRect();
        const float zoneTop = bar->localToWorldMatrix().MultiplyPoint3x4({0, br.y + br.height, 0}).y;
        Text* t = label->GetComponent<Text>();
        ASSERT_NE(t, nullptr) << label->name;
        const RectTransform::Rect& r = t->rectTransform()->GetRect();
        const auto layout = TextLayout::Layout(*t, r.x, r.y, r.width, r.height);
        const float margin = static_cast<float>(Font::kPadding) / Font::kPixelsPerEm * layout.fontSize;
        float inkTop = -1e9f;
        for (const auto& q : layout.quads) inkTop = std::max(inkTop, q.y1 - margin);
        inkTop += t->outline ? t->outlineWidth : 0;
        const float top = t->rectTransform()->localToWorldMatrix().MultiplyPoint3x4({0, inkTop, 0}).y;
        EXPECT_LE(top, zoneTop + kTolerance) << label->name << " \"" << t->text << "\" raised pokes " << top - zoneTop << " px above its zone";
    }
}

// Best fit draws a line that is too wide smaller, never below its minimum, never larger than asked.
TEST_F(LabelFitTest, BestFitShrinksOnlyWhatRunsOver) {
    GameObject* canvas = engine.CreateGameObject("Canvas", nullptr, true);
    canvas->AddComponent<Canvas>();
    GameObject* g = engine.CreateGameObject("Label", canvas->transform(), true);
    g->rectTransform()->SetSizeDelta({300, 80});
    Text* t = g->AddComponent<Text>();
    t->fontSize = 60;
    t->bold = true;
    struct Case {
        const char* text;
        bool bestFit;
        int minSize;
        bool shrinks;
    } cases[] = {{"ok", true, 10, false}, {"Dragon Armor Dragon Armor", true, 10, true}, {"Dragon Armor Dragon Armor", false, 10, false},
                 {"Dragon Armor Dragon Armor Dragon Armor", true, 40, true}};
    for (const Case& c : cases) {
        t->text = c.text;
        t->bestFit = c.bestFit;
        t->minFontSize = c.minSize;
        const int drawn = t->FittedFontSize(300);
        EXPECT_LE(drawn, 60) << c.text;
        EXPECT_GE(drawn, c.bestFit ? c.minSize : 60) << c.text;
        EXPECT_EQ(drawn < 60, c.shrinks) << c.text;
        if (c.shrinks && drawn > c.minSize) {
            t->fontSize = drawn;
            EXPECT_LE(TextLayout::Measure(*t).x, 300.0f) << c.text;
            t->fontSize = drawn + 1;
            EXPECT_GT(TextLayout::Measure(*t).x, 300.0f) << c.text << ": one size up still fits";
            t->fontSize = 60;
        }
        // What is drawn is what was measured: the layout uses the same size.
        const auto layout = TextLayout::Layout(*t, 0, 0, 300, 80);
        EXPECT_EQ(static_cast<int>(layout.fontSize), drawn) << c.text;
    }
}

}  // namespace
