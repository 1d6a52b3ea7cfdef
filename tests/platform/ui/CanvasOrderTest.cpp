// The root-canvas draw order and an element's canvas are kept between frames: every change that
// moves a canvas in the order (sorting order, render mode, sibling order, re-parenting, activation,
// destruction) must show in the next answer, and layout must still see elements moved between
// frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

using namespace platform;

class UiCanvasOrder : public uitest::UiFixture {
public:
    std::vector<std::string> Order() {
        std::vector<std::string> names;
        for (Canvas* c : Canvas::RootCanvasesInDrawOrder(engine)) names.push_back(c->gameObject()->name);
        return names;
    }
    using Names = std::vector<std::string>;
};

TEST_F(UiCanvasOrder, FollowsEveryChangeOfTheHierarchyAndTheKeys) {
    GameObject* a = MakeCanvas("A");
    GameObject* b = MakeCanvas("B");
    GameObject* c = MakeCanvas("C", 1);
    GameObject* w = MakeCanvas("W");
    w->GetComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    EXPECT_EQ(Order(), (Names{"W", "A", "B", "C"})) << "world first, then by sorting order, then scene order";

    c->GetComponent<Canvas>()->sortingOrder = -1;  // a field written directly
    EXPECT_EQ(Order(), (Names{"W", "C", "A", "B"}));
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(Order(), (Names{"W", "C", "B", "A"}));
    a->transform()->SetParent(b->transform(), false);
    EXPECT_EQ(Order(), (Names{"W", "C", "B"})) << "a canvas inside another is part of it";
    a->transform()->SetParent(nullptr, false);
    EXPECT_EQ(Order(), (Names{"W", "C", "B", "A"}));

    b->SetActive(false);
    EXPECT_EQ(Order(), (Names{"W", "C", "A"}));
    b->SetActive(true);
    b->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(Order(), (Names{"W", "C", "A"}));
    b->GetComponent<Canvas>()->SetEnabled(true);
    EXPECT_EQ(Order(), (Names{"W", "C", "B", "A"}));

    // Now an overlay like the others: after them in scene order (A went back to the roots last).
    w->GetComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceOverlay;
    EXPECT_EQ(Order(), (Names{"C", "B", "W", "A"}));
    engine.Destroy(c);
    Frames(1);
    EXPECT_EQ(Order(), (Names{"B", "W", "A"}));
}

TEST_F(UiCanvasOrder, FollowsChangesAboveItsCanvasesAndNotOthers) {
    GameObject* p1 = engine.CreateGameObject("P1");
    GameObject* p2 = engine.CreateGameObject("P2");
    GameObject* a = MakeCanvas("A");
    GameObject* b = MakeCanvas("B");
    a->transform()->SetParent(p1->transform(), false);
    b->transform()->SetParent(p2->transform(), false);
    EXPECT_EQ(Order(), (Names{"A", "B"}));
    // Objects come and go elsewhere: the order stays.
    GameObject* other = engine.CreateGameObject("Other");
    engine.CreateGameObject("Leaf", other->transform());
    EXPECT_EQ(Order(), (Names{"A", "B"}));
    // The parents swap places: so do their canvases.
    p2->transform()->SetAsFirstSibling();
    EXPECT_EQ(Order(), (Names{"B", "A"}));
    // A canvas on a parent takes its child canvas in.
    p2->AddComponent<Canvas>();
    EXPECT_EQ(Order(), (Names{"P2", "A"}));
    // A sibling put before a canvas under the same parent moves it after that one.
    GameObject* c = MakeCanvas("C");
    c->transform()->SetParent(p1->transform(), false);
    EXPECT_EQ(Order(), (Names{"P2", "A", "C"}));
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(Order(), (Names{"P2", "C", "A"}));
}

TEST_F(UiCanvasOrder, AnElementFollowsItsCanvasWhenMovedOrWhenOneIsAddedAbove) {
    GameObject* a = MakeCanvas("A");
    GameObject* b = MakeCanvas("B");
    GameObject* box = MakeBox("Box", a, {0, 0}, {100, 100});
    auto* image = box->GetComponent<Image>();
    EXPECT_EQ(image->canvas(), a->GetComponent<Canvas>());
    box->transform()->SetParent(b->transform(), false);
    EXPECT_EQ(image->canvas(), b->GetComponent<Canvas>());

    // A canvas added above the root takes the tree over.
    GameObject* outer = MakeCanvas("Outer");
    b->transform()->SetParent(outer->transform(), false);
    EXPECT_EQ(image->canvas(), outer->GetComponent<Canvas>());
    EXPECT_FALSE(b->GetComponent<Canvas>()->isRootCanvas());
    EXPECT_EQ(b->GetComponent<Canvas>()->rootCanvas(), outer->GetComponent<Canvas>());
    EXPECT_EQ(Order(), (Names{"A", "Outer"}));
}

// Layout passes that find nothing changed are left out; a move made between frames is a change.
TEST_F(UiCanvasOrder, LayoutSeesWhatMovedBetweenFrames) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeBox("Panel", canvas, {0, 0}, {400, 400});
    GameObject* child = MakeElement("Child", panel, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {50, 50}, {20, 20}});
    Frames(2);
    EXPECT_NEAR(child->transform()->position().x, 540 - 200 + 50, 0.01f);

    // Moved through the transform between frames: the next frame takes the move over into the
    // anchored position, and the child goes along.
    panel->transform()->SetPosition({300, 900, 0});
    Frames(1);
    EXPECT_NEAR(panel->rectTransform()->anchoredPosition().x, 300 - 540, 0.01f);
    EXPECT_NEAR(child->transform()->position().x, 300 - 200 + 50, 0.01f);
    EXPECT_NEAR(child->transform()->position().y, 900 - 200 + 50, 0.01f);

    // A resize of the screen re-lays everything out at once.
    Screen::SetSize(540, 960);
    EXPECT_NEAR(canvas->rectTransform()->position().x, 270, 0.01f);
}

}  // namespace
