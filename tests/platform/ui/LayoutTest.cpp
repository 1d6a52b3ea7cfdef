// Interface layout: anchors, pivots, sizes, scale and nesting resolved to screen rectangles on
// screens of several shapes, moves through the transform, and grid placement.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/TemplateLoader.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/UiQuery.h"
#include "tests/platform/ui/UiTestSupport.h"

using namespace platform;
using uitest::ElementSpec;
using uitest::ExpectRect;

namespace {

// Elements straight under a canvas designed for 1080 x 1920.
const ElementSpec kCentred{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}};
const ElementSpec kTopLeft{{0, 1}, {0, 1}, {0, 1}, {20, -30}, {300, 80}};
const ElementSpec kStretchInset{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}};
const ElementSpec kBottomBar{{0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 200}};
const ElementSpec kRightMiddle{{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 100}, {160, 160}};

struct LayoutCase {
    const char* name;
    const ElementSpec* spec;
    int screenW, screenH;
    float match;
    float x, y, w, h;  // screen pixels, origin bottom-left
};

// Worked by hand: the canvas is (screen / scale) units big, scale = 2^lerp(log2(w/1080), log2(h/1920), match).
const LayoutCase kLayoutCases[] = {
    {"centred 1080", &kCentred, 1080, 1920, 0, 440, 910, 200, 100},
    {"top-left 1080", &kTopLeft, 1080, 1920, 0, 20, 1810, 300, 80},
    {"stretch 1080", &kStretchInset, 1080, 1920, 0, 20, 50, 1040, 1820},
    {"bottom bar 1080", &kBottomBar, 1080, 1920, 0, 0, 40, 1080, 200},
    {"right middle 1080", &kRightMiddle, 1080, 1920, 0, 910, 980, 160, 160},
    // Two thirds of the reference: everything shrinks with the screen.
    {"centred 720", &kCentred, 720, 1280, 0, 293.333f, 606.667f, 133.333f, 66.667f},
    {"top-left 720", &kTopLeft, 720, 1280, 0, 13.333f, 1206.667f, 200, 53.333f},
    {"stretch 720", &kStretchInset, 720, 1280, 0, 13.333f, 33.333f, 693.333f, 1213.333f},
    {"bottom bar 720", &kBottomBar, 720, 1280, 0, 0, 26.667f, 720, 133.333f},
    {"right middle 720", &kRightMiddle, 720, 1280, 0, 606.667f, 653.333f, 106.667f, 106.667f},
    // Wider than the reference, matching width: scale 10/9, the canvas is 1080 x 1728 units.
    {"centred 1200 width", &kCentred, 1200, 1920, 0, 488.889f, 904.444f, 222.222f, 111.111f},
    {"top-left 1200 width", &kTopLeft, 1200, 1920, 0, 22.222f, 1797.778f, 333.333f, 88.889f},
    {"stretch 1200 width", &kStretchInset, 1200, 1920, 0, 22.222f, 55.556f, 1155.556f, 1808.889f},
    {"bottom bar 1200 width", &kBottomBar, 1200, 1920, 0, 0, 44.444f, 1200, 222.222f},
    {"right middle 1200 width", &kRightMiddle, 1200, 1920, 0, 1011.111f, 982.222f, 177.778f, 177.778f},
    // Matching height instead: scale 1, the canvas is 1200 units wide.
    {"right middle 1200 height", &kRightMiddle, 1200, 1920, 1, 1030, 980, 160, 160},
    {"stretch 1200 height", &kStretchInset, 1200, 1920, 1, 20, 50, 1160, 1820},
    // Half-way match on a short wide screen: scale 2^((log2(1.25) + log2(0.5)) / 2) = 0.790569.
    {"centred 1350x960 half", &kCentred, 1350, 960, 0.5f, 595.943f, 440.472f, 158.114f, 79.057f},
};

class UiLayoutTable : public uitest::UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(UiLayoutTable, ResolvesToScreenRectangle) {
    const LayoutCase& c = GetParam();
    Screen::SetSize(c.screenW, c.screenH);
    GameObject* canvas = MakeCanvas("Canvas", 0, c.match);
    GameObject* e = MakeElement("E", canvas, *c.spec);
    RectTransform* rt = e->rectTransform();
    ExpectRect(rt->screenRect(), c.x, c.y, c.w, c.h, c.name);
    // The transform's world position is the pivot's screen point.
    Vector3 p = rt->position();
    EXPECT_NEAR(p.x, c.x + c.w * c.spec->pivot.x, 0.01f) << c.name;
    EXPECT_NEAR(p.y, c.y + c.h * c.spec->pivot.y, 0.01f) << c.name;
    EXPECT_NEAR(p.z, 0, 1e-4f) << c.name;
}

TEST_P(UiLayoutTable, FollowsAScreenResize) {
    // Built on the reference screen, then the screen changes: the same rectangle as if built there.
    const LayoutCase& c = GetParam();
    GameObject* canvas = MakeCanvas("Canvas", 0, c.match);
    GameObject* e = MakeElement("E", canvas, *c.spec);
    Screen::SetSize(c.screenW, c.screenH);
    Vector3 p = e->transform()->position();  // read without asking for the rectangle first
    EXPECT_NEAR(p.x, c.x + c.w * c.spec->pivot.x, 0.01f) << c.name;
    EXPECT_NEAR(p.y, c.y + c.h * c.spec->pivot.y, 0.01f) << c.name;
    ExpectRect(e->rectTransform()->screenRect(), c.x, c.y, c.w, c.h, c.name);
}

INSTANTIATE_TEST_SUITE_P(Cases, UiLayoutTable, ::testing::ValuesIn(kLayoutCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

class UiLayout : public uitest::UiFixture {};

TEST_F(UiLayout, NestedElementsWithScale) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = MakeElement("Panel", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -50}, {-100, -200}});
    GameObject* badge = MakeElement("Badge", panel, {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}});
    GameObject* fill = MakeElement("Fill", badge, {{0, 0}, {1, 1}, {0, 0}, {10, 10}, {-20, -20}});
    ExpectRect(panel->rectTransform()->screenRect(), 50, 50, 980, 1720, "panel");
    ExpectRect(badge->rectTransform()->screenRect(), 820, 1660, 200, 100, "badge");
    ExpectRect(fill->rectTransform()->screenRect(), 830, 1670, 180, 80, "fill");

    // Scaling the badge shrinks it about its pivot, and its child with it.
    badge->transform()->SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(badge->rectTransform()->screenRect(), 920, 1710, 100, 50, "scaled badge");
    ExpectRect(fill->rectTransform()->screenRect(), 925, 1715, 90, 40, "fill of scaled badge");

    // On a smaller screen the whole tree shrinks by the canvas scale (2/3).
    Screen::SetSize(720, 1280);
    ExpectRect(fill->rectTransform()->screenRect(), 925 * 2 / 3.0f, 1715 * 2 / 3.0f, 60, 80 / 3.0f, "fill at 720");
}

TEST_F(UiLayout, ReadingRightAfterAChangeGivesTheNewResult) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = MakeElement("Panel", canvas, kCentred);
    GameObject* child = MakeElement("Child", panel, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10}});
    RectTransform* rt = panel->rectTransform();

    // Public fields written directly: the next read of the rectangle resolves first.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    ExpectRect(rt->screenRect(), -100, -50, 1280, 100, "fields written directly");
    EXPECT_FLOAT_EQ(rt->GetRect().width, 1280);

    // Through a setter, positions below are right at once, even without reading a rectangle.
    rt->SetSizeDelta({0, 300});
    Vector3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 0, 0.01f);
    EXPECT_NEAR(p.y, -150, 0.01f);
    rt->SetPivot({0, 0});
    p = child->transform()->position();
    EXPECT_NEAR(p.y, 0, 0.01f);
}

// Between two frames one thing changes, by a route that resolves nothing at once; after the next
// frame an element two levels below sits where it sits in a tree built with the changed values.
struct PassChange {
    const char* name;
    ElementSpec panel, child, leaf;  // the values the reference tree is built with
    int screenW, screenH;
    std::function<void(GameObject* panel, GameObject* child, GameObject* leaf)> change;
};

const ElementSpec kPanel{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400}};
const ElementSpec kInset{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}};
const ElementSpec kLeaf{{0, 1}, {0, 1}, {0, 1}, {10, -20}, {50, 30}};

const PassChange kPassChanges[] = {
    {"panel anchors written", {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400}}, kInset, kLeaf, 1080, 1920,
     [](GameObject* p, GameObject*, GameObject*) {
         p->rectTransform()->anchorMin = {0, 0};
         p->rectTransform()->anchorMax = {1, 0.5f};
     }},
    {"panel pivot written", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {600, 400}}, kInset, kLeaf, 1080, 1920,
     [](GameObject* p, GameObject*, GameObject*) { p->rectTransform()->pivot = {0, 1}; }},
    {"leaf anchors written", kPanel, kInset, {{1, 0}, {1, 0}, {0, 1}, {10, -20}, {50, 30}}, 1080, 1920,
     [](GameObject*, GameObject*, GameObject* l) { l->rectTransform()->anchorMin = l->rectTransform()->anchorMax = {1, 0}; }},
    {"child moved through its transform", kPanel, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {30, -20}, {-40, -60}}, kLeaf, 1080, 1920,
     [](GameObject*, GameObject* c, GameObject*) { c->transform()->SetLocalPosition(c->transform()->localPosition() + Vector3{30, -20, 0}); }},
    {"screen resized", kPanel, kInset, kLeaf, 720, 1280, [](GameObject*, GameObject*, GameObject*) { Screen::SetSize(720, 1280); }},
    {"panel resized", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 500}}, kInset, kLeaf, 1080, 1920,
     [](GameObject* p, GameObject*, GameObject*) { p->rectTransform()->SetSizeDelta({300, 500}); }},
};

class UiLayoutPass : public uitest::UiFixture, public ::testing::WithParamInterface<PassChange> {};

TEST_P(UiLayoutPass, TheNextFrameSeesAChangeMadeSinceTheLast) {
    const PassChange& c = GetParam();
    GameObject* canvas = MakeCanvas();
    GameObject* panel = MakeElement("Panel", canvas, kPanel);
    GameObject* child = MakeElement("Child", panel, kInset);
    GameObject* leaf = MakeElement("Leaf", child, kLeaf);
    Frames(2);
    c.change(panel, child, leaf);
    Frames(1);
    const Vector3 got = leaf->transform()->position();  // read without asking for a rectangle

    Screen::SetSize(c.screenW, c.screenH);
    GameObject* refCanvas = MakeCanvas("Reference");
    GameObject* refLeaf = MakeElement("Leaf", MakeElement("Child", MakeElement("Panel", refCanvas, c.panel), c.child), c.leaf);
    Frames(1);
    const Vector3 want = refLeaf->transform()->position();
    EXPECT_NEAR(got.x, want.x, 1e-3f) << c.name;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << c.name;
    ExpectRect(leaf->rectTransform()->screenRect(), refLeaf->rectTransform()->screenRect().x, refLeaf->rectTransform()->screenRect().y,
               refLeaf->rectTransform()->screenRect().width, refLeaf->rectTransform()->screenRect().height, c.name);
}

TEST_F(UiLayout, ANewOrMovedElementIsPlacedByTheNextFrame) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = MakeElement("Panel", canvas, kCentred);  // 200 x 100 about the centre
    GameObject* other = MakeElement("Other", canvas, kTopLeft);   // 300 x 80, top-left at (20, 1890)
    Frames(2);
    // Made and set up without a setter: only the frame's pass places it.
    GameObject* e = engine.CreateGameObject("E", panel->transform(), true);
    RectTransform* rt = e->rectTransform();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    Frames(1);
    Vector3 p = e->transform()->position();
    EXPECT_NEAR(p.x, 440, 0.01f) << "at the panel's lower-left corner";
    EXPECT_NEAR(p.y, 910, 0.01f);
    e->transform()->SetParent(other->transform(), false);
    Frames(1);
    p = e->transform()->position();
    EXPECT_NEAR(p.x, 20, 0.01f) << "at the other panel's lower-left corner";
    EXPECT_NEAR(p.y, 1810, 0.01f);
}

TEST_F(UiLayout, TheNextFrameSeesTheScreenCanvasChange) {
    // The scaler's match and the canvas's own place are written directly between frames.
    Screen::SetSize(1200, 1920);
    GameObject* canvas = MakeCanvas();
    GameObject* e = MakeElement("E", canvas, kRightMiddle);
    Frames(2);
    canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = 1;
    Frames(1);
    GameObject* ref = MakeElement("E", MakeCanvas("Reference", 0, 1), kRightMiddle);
    Frames(1);
    const Vector3 want = ref->transform()->position();
    EXPECT_NEAR(want.x, 1030 + 160, 0.01f) << "the table's right middle 1200 height";
    for (const char* step : {"match written", "canvas moved"}) {
        const Vector3 got = e->transform()->position();
        EXPECT_NEAR(got.x, want.x, 1e-3f) << step;
        EXPECT_NEAR(got.y, want.y, 1e-3f) << step;
        canvas->transform()->SetLocalPosition({5, 7, 0});
        Frames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, UiLayoutPass, ::testing::ValuesIn(kPassChanges), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST_F(UiLayout, SettingPositionMovesToThatScreenPoint) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = MakeElement("Panel", canvas, kStretchInset);
    GameObject* e = MakeElement("E", panel, kTopLeft);
    RectTransform* rt = e->rectTransform();

    rt->SetPosition({300, 400, 0});
    EXPECT_NEAR(rt->position().x, 300, 0.01f);
    EXPECT_NEAR(rt->position().y, 400, 0.01f);
    ExpectRect(rt->screenRect(), 300, 320, 300, 80, "after SetPosition");
    // Taken over into anchoredPosition: relative to the panel's top-left corner (20, 1870).
    EXPECT_NEAR(rt->anchoredPosition().x, 280, 0.01f);
    EXPECT_NEAR(rt->anchoredPosition().y, -1470, 0.01f);

    // The move sticks when the parent later changes: the element keeps its place in the parent.
    panel->rectTransform()->SetAnchoredPosition({100, 0});
    EXPECT_NEAR(rt->position().x, 400, 0.01f);
    EXPECT_NEAR(rt->position().y, 400, 0.01f);

    // Moving one element onto another, as the game does with `position`.
    GameObject* target = MakeElement("Target", canvas, kRightMiddle);
    rt->SetPosition(target->transform()->position());
    Vector3 a = rt->position(), b = target->transform()->position();
    EXPECT_NEAR(a.x, b.x, 0.01f);
    EXPECT_NEAR(a.y, b.y, 0.01f);
    // A setter after a move starts from the moved place.
    rt->SetSizeDelta({50, 50});
    EXPECT_NEAR(rt->position().x, b.x, 0.01f);
    EXPECT_NEAR(rt->position().y, b.y, 0.01f);
}

TEST_F(UiLayout, InstantiatedElementKeepsItsAnchoredPlaceUnderTheNewParent) {
    GameObject* canvas = MakeCanvas();
    GameObject* left = MakeElement("Left", canvas, {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {400, 0}});
    GameObject* right = MakeElement("Right", canvas, {{1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {400, 0}});
    GameObject* item = MakeElement("Item", left, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {100, 100}});
    ExpectRect(item->rectTransform()->screenRect(), 150, 1810, 100, 100, "original");

    GameObject* copy = engine.Instantiate(*item, right->transform());
    ExpectRect(copy->rectTransform()->screenRect(), 830, 1810, 100, 100, "copy under the other column");
    EXPECT_EQ(copy->rectTransform()->anchoredPosition(), (Vector2{0, -10}));

    // Placed at a point with Instantiate(position): it goes there.
    GameObject* placed = engine.Instantiate(*item, Vector3{540, 960, 0}, Quaternion::identity(), right->transform());
    ExpectRect(placed->rectTransform()->screenRect(), 490, 860, 100, 100, "placed copy");
}

TEST_F(UiLayout, TemplatesLayOutLikeCode) {
    auto tree = TemplateLoader::FromJson(nlohmann::json::parse(R"({
        "name": "Hud", "rect": {},
        "components": [{"type": "Canvas", "sortingOrder": 3}, {"type": "CanvasScaler", "matchWidthOrHeight": 0}],
        "children": [{
            "name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, -50], "sizeDelta": [-100, -200]},
            "children": [{
                "name": "Badge", "position": [1, 2, 3],
                "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "anchoredPosition": [-10, -10], "sizeDelta": [200, 100]},
                "components": [{"type": "Image", "color": "#FF000080", "imageType": "Filled", "fillMethod": "Horizontal"}]
            }]
        }]})"),
                                         "hud.json");
    ASSERT_TRUE(tree);
    Screen::SetSize(720, 1280);
    GameObject* hud = engine.Instantiate(*tree);
    GameObject* badge = engine.Find("Hud/Panel/Badge");
    ASSERT_TRUE(badge);
    // The rectangle written in the template wins over a stray position.
    ExpectRect(badge->rectTransform()->screenRect(), 820 * 2 / 3.0f, 1660 * 2 / 3.0f, 400 / 3.0f, 200 / 3.0f, "badge from a template");
    EXPECT_EQ(hud->GetComponent<Canvas>()->sortingOrder, 3);
    auto* image = badge->GetComponent<Image>();
    ASSERT_TRUE(image);
    EXPECT_NEAR(image->color.a, 128 / 255.0f, 1e-4f);
    EXPECT_EQ(image->fillMethod, FillMethod::Horizontal);
}

TEST_F(UiLayout, OffsetsAndSizeWithCurrentAnchors) {
    GameObject* canvas = MakeCanvas();
    GameObject* e = MakeElement("E", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    RectTransform* rt = e->rectTransform();
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    ExpectRect(rt->screenRect(), 10, 20, 1040, 1860, "offsets");
    EXPECT_EQ(rt->offsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(rt->offsetMax(), (Vector2{-30, -40}));
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_NEAR(rt->GetRect().width, 500, 0.01f);
}

TEST_F(UiLayout, UiQueryMeasuresFromTheTopOfTheScreen) {
    GameObject* canvas = MakeCanvas();
    GameObject* e = MakeElement("E", canvas, kTopLeft);
    auto r = UiQuery::ScreenRect(e);
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->x, 20, 0.01f);
    EXPECT_NEAR(r->y, 30, 0.01f);  // 30 px below the top edge
    EXPECT_NEAR(r->width, 300, 0.01f);
    EXPECT_NEAR(r->height, 80, 0.01f);
    auto c = UiQuery::ScreenCenter(e);
    ASSERT_TRUE(c);
    EXPECT_NEAR(c->x, 170, 0.01f);
    EXPECT_NEAR(c->y, 1850, 0.01f);  // input coordinates: from the bottom
    EXPECT_TRUE(UiQuery::Visible(e));
    e->rectTransform()->SetAnchoredPosition({-2000, 0});
    EXPECT_FALSE(UiQuery::Visible(e));
    EXPECT_FALSE(UiQuery::ScreenRect(engine.CreateGameObject("World object")));
}

// ---- grid ---------------------------------------------------------------------------------------

class UiGrid : public uitest::UiFixture {
protected:
    // A grid across the top 600 px of the screen with six cells, the third one hidden.
    void Build() {
        GameObject* canvas = MakeCanvas();
        gridObject = MakeElement("Grid", canvas, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 600}});
        grid = gridObject->AddComponent<GridLayoutGroup>();
        grid->cellSize = {200, 150};
        grid->spacing = {20, 10};
        grid->padding = {30, 0, 40, 0};
        grid->constraint = GridConstraint::FixedColumnCount;
        grid->constraintCount = 4;
        for (int i = 0; i < 6; ++i) {
            GameObject* cell = MakeElement("Cell" + std::to_string(i), gridObject, uitest::ElementSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}});
            cells.push_back(cell);
        }
        cells[2]->SetActive(false);
    }
    RectTransform::Rect CellRect(int i) { return cells[static_cast<std::size_t>(i)]->rectTransform()->screenRect(); }

    GameObject* gridObject = nullptr;
    GridLayoutGroup* grid = nullptr;
    std::vector<GameObject*> cells;
};

TEST_F(UiGrid, PlacesActiveChildrenFromTheUpperLeft) {
    Build();
    // Columns start at 30 and step 220; rows start 40 below the top (1920) and step 160.
    ExpectRect(CellRect(0), 30, 1730, 200, 150, "cell 0");
    ExpectRect(CellRect(1), 250, 1730, 200, 150, "cell 1");
    ExpectRect(CellRect(3), 470, 1730, 200, 150, "cell 3 takes the hidden cell's place");
    ExpectRect(CellRect(4), 690, 1730, 200, 150, "cell 4");
    ExpectRect(CellRect(5), 30, 1570, 200, 150, "cell 5 starts the second row");
    EXPECT_EQ(grid->CellCounts(5), (Vector2{4, 2}));
    EXPECT_EQ(grid->preferredSize(), (Vector2{30 + 860, 40 + 310}));
}

TEST_F(UiGrid, AlignmentFlexibleColumnsAndCorners) {
    Build();
    grid->childAlignment = TextAnchor::UpperCenter;  // 860 wide block centred in 1050
    ExpectRect(CellRect(0), 125, 1730, 200, 150, "centred");
    grid->childAlignment = TextAnchor::UpperLeft;
    grid->constraint = GridConstraint::Flexible;  // (1080 - 30 + 20) / 220 = 4 columns
    ExpectRect(CellRect(5), 30, 1570, 200, 150, "flexible");
    grid->startCorner = GridCorner::UpperRight;
    ExpectRect(CellRect(0), 690, 1730, 200, 150, "from the right");
    grid->startCorner = GridCorner::LowerLeft;
    ExpectRect(CellRect(0), 30, 1570, 200, 150, "from the bottom row");
}

TEST_F(UiGrid, MovedChildStaysUntilTheLayoutChanges) {
    Build();
    ExpectRect(CellRect(1), 250, 1730, 200, 150, "placed");
    cells[1]->transform()->SetPosition({600, 600, 0});  // a tween flying the item
    Frames(1);
    EXPECT_NEAR(cells[1]->transform()->position().x, 600, 0.01f);
    EXPECT_NEAR(cells[1]->transform()->position().y, 600, 0.01f);
    // Showing the hidden cell changes the layout: everyone is placed again.
    cells[2]->SetActive(true);
    Frames(1);
    ExpectRect(CellRect(1), 250, 1730, 200, 150, "placed again");
    ExpectRect(CellRect(2), 470, 1730, 200, 150, "shown cell");
}

}  // namespace
