// ModelView without a renderer: the texture it makes follows the RawImage's size in screen
// pixels, the camera and the image are wired to it, and bad set-ups are reported once.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Camera.h"
#include "platform/Resources.h"
#include "platform/TemplateLoader.h"
#include "platform/render/Screenshot.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/ModelView.h"
#include "platform/ui/RawImage.h"
#include "tests/platform/ui/UiTestSupport.h"

using namespace platform;
using namespace uitest;

namespace {

// Each comparison adds 0 or 1, so warnings and plain lines count for nothing. Callers pass what
// Log::Drain() returns, which makes the result the errors since their previous drain.
int ErrorsIn(const std::vector<LogLine>& lines) {
    int n = 0;
    for (const LogLine& l : lines) n += l.level == LogLevel::Error;
    return n;
}

// Shared state for the tests below. Build can run several times within one test; each run
// overwrites the pointers, so they refer to the latest set-up only. With withCamera or withImage
// false the matching pointer is null, and tests must check it before use.
class ModelViewTest : public UiFixture {
public:
    // A canvas with a picture of that size (interface units), its ModelView and a framing camera
    // under a stage, as panels build them.
    void Build(Vector2 size, float scale = 1, bool withCamera = true, bool withImage = true) {
        canvas = MakeCanvas();
        picture = MakeElement("Picture", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size});
        image = withImage ? picture->AddComponent<RawImage>() : nullptr;
        view = picture->AddComponent<ModelView>();
        view->resolutionScale = scale;
        // Cleared on each build, because a camera left from an earlier Build would otherwise pass
        // for part of a set-up that is meant to have none.
        camera = nullptr;
        if (withCamera) {
            // The stage hangs under the canvas, so a test that destroys the canvas takes the
            // camera along with the picture.
            GameObject* stage = engine.CreateGameObject("ModelStage", canvas->transform());
            camera = engine.CreateGameObject("PreviewCamera", stage->transform())->AddComponent<Camera>();
            view->camera = camera;
        }
    }

    GameObject* canvas = nullptr;
    GameObject* picture = nullptr;
    RawImage* image = nullptr;
    ModelView* view = nullptr;
    Camera* camera = nullptr;
};

TEST_F(ModelViewTest, TheTextureMatchesTheImagesPixelsTimesTheScale) {
    struct Case {
        int screenW, screenH;
        Vector2 size;
        float scale;
        int wantW, wantH;
    };
    // Wanted size = units x canvas scale x resolution scale, with a floor of 1 pixel per side. On
    // the 540 x 960 screen both sides are half of 1080 x 1920, so 400 x 300 units cover 200 x 150
    // pixels, and a scale of 2 brings that back to 400 x 300. A width of 0.2 is raised to 1 while
    // the height stays 300.
    const Case cases[] = {
        {1080, 1920, {400, 300}, 1, 400, 300},
        {1080, 1920, {400, 300}, 0.5f, 200, 150},
        {1080, 1920, {250, 100}, 2, 500, 200},
        {540, 960, {400, 300}, 1, 200, 150},  // half the reference width: an interface unit is half a pixel
        {540, 960, {400, 300}, 2, 400, 300},
        {1080, 1920, {0, 0}, 1, 1, 1},
        {1080, 1920, {0.2f, 300}, 1, 1, 300},
        {1080, 1920, {400, 300}, 0, 400, 300},  // a scale of 0 or less counts as 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screenW) + " screen, " + std::to_string(c.size.x) + "x" + std::to_string(c.size.y) + " units at " +
                     std::to_string(c.scale));
        Screen::SetSize(c.screenW, c.screenH);
        Build(c.size, c.scale);
        // The texture is checked only after a frame has run, since building the objects just sets
        // the fields that the view works from.
        Frames(1);
        const auto& texture = view->texture();
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->width(), c.wantW);
        EXPECT_EQ(texture->height(), c.wantH);
        // Pointer equality: camera and image must share the very same texture object, not two of
        // equal size.
        EXPECT_EQ(camera->targetTexture, texture);
        EXPECT_EQ(image->renderTexture, texture);
        EXPECT_FLOAT_EQ(camera->aspect(), static_cast<float>(c.wantW) / static_cast<float>(c.wantH));
        EXPECT_EQ(camera->pixelWidth(), c.wantW);
        // Draining inside the loop keeps one case's errors out of the next case's count.
        EXPECT_EQ(ErrorsIn(Log::Drain()), 0);
        engine.Destroy(canvas);
        Frames(1);
    }
}

TEST_F(ModelViewTest, TheTextureFollowsTheImagesSize) {
    Build({400, 300});
    Frames(1);
    // A shared_ptr held by value, so the later comparison is against the original object and would
    // notice if the view had swapped in a new one.
    std::shared_ptr<RenderTexture> first = view->texture();
    ASSERT_TRUE(first);
    picture->rectTransform()->SetSizeDelta({600, 200});
    Frames(1);
    EXPECT_EQ(view->texture(), first) << "resized in place: whoever holds it keeps seeing the picture";
    EXPECT_EQ(first->width(), 600);
    EXPECT_EQ(first->height(), 200);
    EXPECT_FLOAT_EQ(camera->aspect(), 3.0f);
    // A popping panel (scaled by a tween) keeps its full-size texture: nothing is remade per frame.
    canvas->transform()->Find("Picture")->SetLocalScale({0.5f, 0.5f, 1});
    // At half scale the picture covers 300 x 100 on screen, yet 600 x 200 is expected: the
    // element's own scale is left out of the size, unlike the canvas scale.
    Frames(1);
    EXPECT_EQ(first->width(), 600);
    EXPECT_EQ(first->height(), 200);
    // Screen-space points of the camera are pixels of the texture.
    Vector3 centre = camera->ViewportToScreenPoint({0.5f, 0.5f, 1});
    EXPECT_FLOAT_EQ(centre.x, 300);
    EXPECT_FLOAT_EQ(centre.y, 100);
}

TEST_F(ModelViewTest, AMissingCameraOrImageIsReportedOnceAndTouchesNothing) {
    struct Case {
        const char* what;
        bool camera, image;
        const char* needle;
    };
    const Case cases[] = {
        {"no camera", false, true, "needs a camera"},
        {"no RawImage", true, false, "needs a RawImage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build({400, 300}, 1, c.camera, c.image);
        // Several frames, so that an error repeated per frame would push the count past one.
        Frames(5);
        auto lines = Log::Drain();
        ASSERT_EQ(ErrorsIn(lines), 1);
        bool named = false;
        for (const LogLine& l : lines) named = named || (l.level == LogLevel::Error && l.text.find(c.needle) != std::string::npos);
        EXPECT_TRUE(named) << "the error says what is missing";
        EXPECT_FALSE(view->texture());
        // Each case leaves one of the two in place; that one must not have been handed a texture.
        if (camera) {
            EXPECT_FALSE(camera->targetTexture);
        }
        if (image) {
            EXPECT_FALSE(image->renderTexture);
        }
        engine.Destroy(canvas);
        Frames(1);
    }
}

TEST_F(ModelViewTest, ACameraSetLaterIsPickedUp) {
    Build({400, 300}, 1, false);
    Frames(1);
    // Discards the error about the missing camera, so the count at the end covers only what
    // happens once a camera is set.
    Log::Drain();
    Camera* later = engine.CreateGameObject("LateCamera")->AddComponent<Camera>();
    view->camera = later;
    Frames(1);
    ASSERT_TRUE(view->texture());
    EXPECT_EQ(later->targetTexture, view->texture());
    EXPECT_EQ(ErrorsIn(Log::Drain()), 0);
}

TEST_F(ModelViewTest, DestroyingTheViewGivesTheCameraBackUnlessSomeoneElseTookIt) {
    Build({400, 300});
    Frames(1);
    ASSERT_TRUE(camera->targetTexture);
    // Only the component goes; the picture and the camera live on, so the camera can still be
    // inspected.
    engine.Destroy(view);
    Frames(1);
    EXPECT_FALSE(camera->targetTexture);
    EXPECT_FLOAT_EQ(camera->aspectOverride(), 0) << "the aspect follows the screen again";

    Build({400, 300});
    Frames(1);
    auto other = std::make_shared<RenderTexture>(8, 8);
    // From here the camera draws into a texture the view did not make, so destroying the view must
    // leave it alone.
    camera->targetTexture = other;
    engine.Destroy(view);
    Frames(1);
    EXPECT_EQ(camera->targetTexture, other);
}

TEST_F(ModelViewTest, TemplatesNameTheCameraScaleAndTheImagesFields) {
    auto json = nlohmann::json::parse(R"({
        "name": "Panel",
        "rect": {"sizeDelta": [500, 500]},
        "components": [{"type": "Canvas"}],
        "children": [
            {"name": "ModelStage", "children": [{"name": "PreviewCamera", "components": [{"type": "Camera", "cullingMask": 2048}]}]},
            {"name": "Picture", "rect": {"sizeDelta": [200, 100]}, "components": [
                {"type": "RawImage", "color": [1, 1, 1, 0.5], "raycastTarget": false, "uvRect": [0.25, 0, 0.5, 1]},
                {"type": "ModelView", "camera": "ModelStage/PreviewCamera", "resolutionScale": 1.5}]}
        ]})");
    auto t = TemplateLoader::FromJson(json, "test panel");
    ASSERT_TRUE(t);
    EXPECT_EQ(ErrorsIn(Log::Drain()), 0);
    GameObject* panel = Instantiate(t.get());
    GameObject* pic = panel->transform()->Find("Picture")->gameObject();
    auto* raw = pic->GetComponent<RawImage>();
    ASSERT_TRUE(raw);
    EXPECT_FLOAT_EQ(raw->color.a, 0.5f);
    EXPECT_FALSE(raw->raycastTarget);
    EXPECT_EQ(raw->uvRect, (Rect{0.25f, 0, 0.5f, 1}));
    auto* mv = pic->GetComponent<ModelView>();
    ASSERT_TRUE(mv);
    EXPECT_FLOAT_EQ(mv->resolutionScale, 1.5f);
    Camera* cam = panel->transform()->Find("ModelStage/PreviewCamera")->gameObject()->GetComponent<Camera>();
    // Compared with the camera found under the instantiated panel; a reference still pointing into
    // the template would fail here.
    EXPECT_EQ(mv->camera.get(), cam) << "the reference points into the copy";
    Frames(1);
    ASSERT_TRUE(mv->texture());
    // 200 x 1.5 = 300 and 100 x 1.5 = 150; the template has no CanvasScaler, and one unit comes
    // out as one pixel.
    EXPECT_EQ(mv->texture()->width(), 300);
    EXPECT_EQ(mv->texture()->height(), 150);
    EXPECT_EQ(cam->targetTexture, mv->texture());
}

// The floor of 1 applies to each side separately, in the constructor and in Resize alike: (-1, 7)
// becomes 1 x 7.
TEST(RenderTextureSize, SizesBelowOneBecomeOneAndIdsDiffer) {
    RenderTexture a(0, -5), b(3, 4);
    EXPECT_EQ(a.width(), 1);
    EXPECT_EQ(a.height(), 1);
    b.Resize(-1, 7);
    EXPECT_EQ(b.width(), 1);
    EXPECT_EQ(b.height(), 7);
    EXPECT_NE(a.id(), b.id());
    EXPECT_EQ(a.clearColor, Color::clear());
}

TEST_F(ModelViewTest, ARawImagesTextureFieldLoadsAPictureAndSizesTheImage) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "rawimage-test-XXXXXX").string();
    // mkdtemp overwrites the X's in the buffer with the name it chose, so the path may be read
    // from pattern only after this call.
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const fs::path root = pattern;
    fs::create_directories(root / "Sprite");
    // Four bytes per pixel, 72 in all. The sides differ so that swapped width and height would
    // show.
    ASSERT_TRUE(Screenshot::WritePng((root / "Sprite/Portrait.png").string(), 6, 3, std::vector<std::uint8_t>(6 * 3 * 4, 200)));
    // The root is shared by the whole process, so it is remembered here and put back below.
    const std::string previousRoot = Resources::Root();
    Resources::SetRoot(root.string());
    Resources::ClearCache();
    // The argument is pasted into the JSON as it is, so callers supply the quotes themselves.
    auto load = [](const char* texture) {
        return TemplateLoader::FromJson(nlohmann::json::parse(std::string(R"({"name": "Portrait", "rect": {"sizeDelta": [10, 10]},
            "components": [{"type": "RawImage", "texture": )") + texture + "}]}"),
                                        "portrait.json");
    };
    auto good = load("\"Sprite/Portrait\"");
    // Drained before the second load, which keeps the expected error for the missing picture out
    // of this count.
    const int goodErrors = ErrorsIn(Log::Drain());
    auto missing = load("\"Sprite/Nope\"");
    bool named = false;
    for (const LogLine& l : Log::Drain()) named = named || (l.level == LogLevel::Error && l.text.find("Sprite/Nope") != std::string::npos);
    // Everything is restored before the first check on the results, because a failing ASSERT
    // leaves the test at once and would skip the clean-up. Clearing the cache keeps pictures from
    // the temporary folder from reaching later tests.
    Resources::ClearCache();
    Resources::SetRoot(previousRoot);
    fs::remove_all(root);

    ASSERT_TRUE(good && missing);
    auto* raw = good->GetComponent<RawImage>();
    ASSERT_TRUE(raw && raw->texture);
    EXPECT_EQ(raw->texture->width, 6);
    EXPECT_EQ(raw->preferredSize(), (Vector2{6, 3}));
    // A picture that can't be found leaves the field null; the object and its RawImage are still
    // created.
    EXPECT_EQ(missing->GetComponent<RawImage>()->texture, nullptr);
    EXPECT_EQ(goodErrors, 0);
    EXPECT_TRUE(named) << "the missing picture is reported, the rest loads";
    // A render texture wins over the picture for the size too.
    raw->renderTexture = std::make_shared<RenderTexture>(40, 20);
    EXPECT_EQ(raw->preferredSize(), (Vector2{40, 20}));
}

}  // namespace
