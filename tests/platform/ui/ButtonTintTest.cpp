// A button shows its state on the image it clicks on: idle as the image, pressed darker, locked
// greyed and faded; another element's image is never tinted by it.
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/UiGeometry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/platform/ui/UiTestSupport.h"

using namespace platform;

namespace {

// The members are public because the table's lambdas reach them through a ButtonTint reference,
// which protected access would not allow.
class ButtonTint : public uitest::UiFixture {
public:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
        box = MakeBox("Button", canvas, {0, 0}, {300, 120});
        image = box->GetComponent<Image>();
        // Three different channel values, so swapped channels show up, and full alpha, so fading
        // does.
        image->color = {1.0f, 0.5f, 0.25f, 1.0f};
        // No targetGraphic is set: the button is expected to find the image on its own object.
        button = box->AddComponent<Button>();
        engine.Tick(0.02f);
    }
    // The colour the first vertex of the image is drawn with.
    Color Drawn() {
        // Builds the geometry afresh on each call with no frame in between, so a state change must
        // show at once. If nothing was built, at(0) throws and the test fails instead of reading
        // past the end.
        UiGeometry::Piece piece;
        EXPECT_TRUE(UiGeometry::Build(*image, piece));
        const std::uint8_t* c = piece.vertices.at(0).color;
        return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f};
    }
    GameObject* canvas = nullptr;
    GameObject* box = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;
};

// The arrange step gets the fixture as an argument because the scene is rebuilt before each case.
struct TintCase {
    const char* name;
    std::function<void(ButtonTint&)> arrange;
    Color expected;  // image colour times the state's tint
};

// Allows one 8-bit step per channel: 0.195 * 255 = 49.7 is stored as 49 or 50, and both pass.
void ExpectColour(Color got, Color want) {
    EXPECT_NEAR(got.r, want.r, 1.0f / 255) << "red";
    EXPECT_NEAR(got.g, want.g, 1.0f / 255) << "green";
    EXPECT_NEAR(got.b, want.b, 1.0f / 255) << "blue";
    EXPECT_NEAR(got.a, want.a, 1.0f / 255) << "alpha";
}

TEST_F(ButtonTint, EachStateTintsTheImageItClicksOn) {
    PointerEventData data;
    // Pressed and locked both multiply the colour by 0.78, so 0.5 becomes 0.39 and 0.25 becomes
    // 0.195; locked also halves the alpha.
    const TintCase cases[] = {
        {"idle: the image as it is", [](ButtonTint&) {}, {1.0f, 0.5f, 0.25f, 1.0f}},
        {"pressed: darker", [&](ButtonTint& t) { t.button->OnPointerEvent(EventTriggerType::PointerDown, data); },
         {0.78f, 0.39f, 0.195f, 1.0f}},
        {"released again: as it was",
         [&](ButtonTint& t) {
             t.button->OnPointerEvent(EventTriggerType::PointerDown, data);
             t.button->OnPointerEvent(EventTriggerType::PointerUp, data);
         },
         {1.0f, 0.5f, 0.25f, 1.0f}},
        {"not interactable: greyed and faded", [](ButtonTint& t) { t.button->interactable = false; },
         {0.78f, 0.39f, 0.195f, 0.5f}},
        {"locked by a canvas group above", [](ButtonTint& t) {
             auto* group = t.canvas->AddComponent<CanvasGroup>();
             group->interactable = false;
         },
         {0.78f, 0.39f, 0.195f, 0.5f}},
        {"a disabled button tints nothing", [](ButtonTint& t) {
             // Locked as well, so the image would turn grey if a disabled button still tinted.
             t.button->interactable = false;
             t.button->SetEnabled(false);
         },
         {1.0f, 0.5f, 0.25f, 1.0f}},
        {"its target is another image: this one is left alone", [](ButtonTint& t) {
             GameObject* other = t.MakeBox("Other", t.canvas, {0, 200}, {50, 50});
             t.button->targetGraphic = other->GetComponent<Image>();
             t.button->interactable = false;
         },
         {1.0f, 0.5f, 0.25f, 1.0f}},
    };
    for (const TintCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already called SetUp once and will call TearDown once more at the end,
        // so this order keeps the calls paired while giving each case a new scene.
        TearDown();
        SetUp();
        c.arrange(*this);
        ExpectColour(Drawn(), c.expected);
    }
}

}  // namespace
