// Shared set-up of the interface tests: an engine, a known screen, and builders for elements.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"

namespace uitest {

using namespace platform;

struct ElementSpec {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
};

// Members are public so that tables of cases can arrange a scene through the fixture.
class UiFixture : public ::testing::Test {
public:
    void SetUp() override {
        Screen::SetSize(1080, 1920);
        Log::SetEcho(false);
        Log::Drain();
    }
    void TearDown() override {
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        Log::SetEcho(true);
    }

    GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0, float match = 0) {
        GameObject* g = engine.CreateGameObject(name, nullptr, true);
        g->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        g->AddComponent<CanvasScaler>()->matchWidthOrHeight = match;
        return g;
    }

    GameObject* MakeElement(const std::string& name, GameObject* parent, const ElementSpec& s) {
        GameObject* g = engine.CreateGameObject(name, parent->transform(), true);
        RectTransform* rt = g->rectTransform();
        rt->SetAnchors(s.anchorMin, s.anchorMax);
        rt->SetPivot(s.pivot);
        rt->SetSizeDelta(s.sizeDelta);
        rt->SetAnchoredPosition(s.anchoredPosition);
        return g;
    }

    // A centred box of that size at that offset from the parent's centre, with an image.
    GameObject* MakeBox(const std::string& name, GameObject* parent, Vector2 offset, Vector2 size) {
        GameObject* g = MakeElement(name, parent, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, offset, size});
        g->AddComponent<Image>();
        return g;
    }

    // A full-screen image.
    GameObject* MakeBlocker(const std::string& name, GameObject* parent) {
        GameObject* g = MakeElement(name, parent, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        g->AddComponent<Image>();
        return g;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0f / 60.0f);
    }
    // Down and up at one point, and the frames to apply them.
    void Tap(Vector2 p) {
        Input::InjectPointer(PointerAction::Down, p);
        Input::InjectPointer(PointerAction::Up, p);
        Frames(2);
    }

    Engine engine;
};

inline void ExpectRect(const RectTransform::Rect& r, float x, float y, float w, float h, const std::string& what) {
    constexpr float eps = 0.01f;
    EXPECT_NEAR(r.x, x, eps) << what;
    EXPECT_NEAR(r.y, y, eps) << what;
    EXPECT_NEAR(r.width, w, eps) << what;
    EXPECT_NEAR(r.height, h, eps) << what;
}

}  // namespace uitest
