// Cameras that draw into render textures and RawImages that show them (or plain textures) on the
// interface, drawn offscreen and read back. The screen is 270 x 480 with the interface designed
// for 1080 x 1920, so one interface unit is a quarter pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/Resources.h"
#include "platform/render/Light.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModelView.h"
#include "platform/ui/RawImage.h"
#include "tests/platform/render/RenderTestSupport.h"

using namespace platform;
using namespace rendertest;

namespace {

const Rgb kBackground{0x20, 0x28, 0x30};
const Rgb kPanel{0x30, 0xB0, 0x40};
constexpr int kPreviewLayer = 11;
constexpr std::uint32_t kPreviewMask = 1u << kPreviewLayer;

// The picture sits 100 px square in the middle of the screen: x 85..185, y 190..290.
const Vector2 kImageCentre{135, 240};

class RenderTextureTest : public RenderFixture {
public:
    GameObject* MakeCanvas() {
        GameObject* c = engine.CreateGameObject("Canvas", nullptr, true);
        c->AddComponent<Canvas>();
        c->AddComponent<CanvasScaler>();
        return c;
    }
    GameObject* Element(GameObject* parent, const char* name, Vector2 size) {
        GameObject* g = engine.CreateGameObject(name, parent->transform(), true);
        g->rectTransform()->SetSizeDelta(size);
        return g;
    }
    // A panel (plain colour) with a 400 x 400 unit RawImage on it.
    RawImage* MakePanelWithPicture() {
        GameObject* canvas = MakeCanvas();
        GameObject* panel = Element(canvas, "Panel", {800, 800});
        panel->AddComponent<Image>()->color = {kPanel.r / 255.0f, kPanel.g / 255.0f, kPanel.b / 255.0f, 1};
        return Element(panel, "Picture", {400, 400})->AddComponent<RawImage>();
    }
    // An orthographic camera far from the world that sees [-1, 1] around its axis on layer 11,
    // clearing to transparent.
    Camera* MakePreviewCamera(std::shared_ptr<RenderTexture> texture) {
        GameObject* g = engine.CreateGameObject("PreviewCamera");
        g->transform()->SetPosition({100, 0, -10});
        Camera* c = g->AddComponent<Camera>();
        c->orthographic = true;
        c->orthographicSize = 1;
        c->clearFlags = CameraClearFlags::SolidColor;
        c->backgroundColor = {0, 0, 0, 0};
        c->cullingMask = kPreviewMask;
        c->targetTexture = std::move(texture);
        return c;
    }
    MeshRenderer* MakePreviewBox(Vector3 offset, Color color, Vector3 scale, int layer = kPreviewLayer) {
        MeshRenderer* r = MakeMesh("Box", Vector3{100, 0, 0} + offset, color, true, scale);
        r->gameObject()->layer = layer;
        return r;
    }
    Camera* MakeScreenCamera() {
        Camera* c = MakeCamera({0, 0, -10}, {0, 0, 0}, Color::Hex(0x202830));
        c->cullingMask = ~kPreviewMask;
        return c;
    }
    Renderer& renderer() { return *module->renderer(); }
};

TEST_F(RenderTextureTest, APictureFromACameraShowsOnThePanelTheRightWayUp) {
    MakeScreenCamera();
    auto texture = std::make_shared<RenderTexture>(64, 64);
    MakePreviewCamera(texture);
    // Red across the upper half of the camera's view only.
    MakePreviewBox({0, 0.5f, 0}, Color::Hex(0xE03020), {1, 0.8f, 1});
    RawImage* picture = MakePanelWithPicture();
    picture->renderTexture = texture;
    Frame f = Draw();
    ASSERT_FALSE(f.empty());
    EXPECT_TRUE(Near(f.At(kImageCentre + Vector2{0, 25}), {0xE0, 0x30, 0x20})) << "the box belongs in the upper half";
    EXPECT_TRUE(Near(f.At(kImageCentre + Vector2{0, -25}), kPanel)) << "the transparent clear leaves the panel showing";
    EXPECT_TRUE(Near(f.At(kImageCentre + Vector2{45, 25}), kPanel)) << "beside the box";
    EXPECT_TRUE(Near(f.At(kImageCentre + Vector2{80, 0}), kPanel)) << "the panel outside the picture";
    EXPECT_TRUE(Near(f.At(20, 20), kBackground));
    EXPECT_EQ(module->lastStats().renderTexturePasses, 1);
    EXPECT_EQ(renderer().gl().GetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderTextureTest, TintAndTransparencyBlendThePictureOverThePanelOnce) {
    // Premultiplied colour in, premultiplied blending out: a half-transparent model over a clear
    // background comes out as half model, half panel (straight blending would darken it, and a
    // tint would count twice).
    const Rgb blue{0x20, 0x40, 0xF0};
    auto mix = [](Rgb a, Rgb b, float t) {
        return Rgb{static_cast<int>(a.r * t + b.r * (1 - t) + 0.5f), static_cast<int>(a.g * t + b.g * (1 - t) + 0.5f),
                   static_cast<int>(a.b * t + b.b * (1 - t) + 0.5f)};
    };
    struct Case {
        const char* what;
        float meshAlpha, tintAlpha, groupAlpha;
    };
    const Case cases[] = {
        {"opaque", 1, 1, 1},
        {"half-transparent mesh", 0.5f, 1, 1},
        {"half-transparent tint", 1, 0.5f, 1},
        {"transparent mesh and tint", 0.5f, 0.5f, 1},
        {"canvas group", 1, 1, 0.5f},
    };
    MakeScreenCamera();
    auto texture = std::make_shared<RenderTexture>(64, 64);
    MakePreviewCamera(texture);
    MeshRenderer* box = MakePreviewBox({0, 0, 0}, Color::white(), {1, 1, 1});
    RawImage* picture = MakePanelWithPicture();
    picture->renderTexture = texture;
    CanvasGroup* group = picture->gameObject()->parent()->AddComponent<CanvasGroup>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box->material = Material::Solid({blue.r / 255.0f, blue.g / 255.0f, blue.b / 255.0f, c.meshAlpha}, true);
        picture->color = {1, 1, 1, c.tintAlpha};
        group->alpha = c.groupAlpha;
        // The panel fades with the group over the screen's background; the picture over both.
        Rgb panelSeen = mix(kPanel, kBackground, c.groupAlpha);
        Rgb want = mix(blue, panelSeen, c.meshAlpha * c.tintAlpha * c.groupAlpha);
        EXPECT_TRUE(Near(Draw().At(kImageCentre), want, 8));
    }
}

TEST_F(RenderTextureTest, ACameraWithATargetDrawsNothingOnTheScreen) {
    // The only camera draws into a texture nobody shows: the screen keeps the renderer's plain clear.
    GameObject* g = engine.CreateGameObject("Camera");
    g->tag = "MainCamera";
    g->transform()->SetPosition({0, 0, -10});
    Camera* cam = g->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::Hex(0xFF00FF);
    cam->targetTexture = std::make_shared<RenderTexture>(32, 32);
    MakeMesh("Box", {0, 0, 0}, Color::Hex(0xE0E020), true, {4, 4, 1});
    Frame f = Draw();
    EXPECT_EQ(f.CountDifferent(0, 0, f.width(), f.height(), {0, 0, 0}, 6), 0);
    EXPECT_EQ(module->lastStats().renderTexturePasses, 1);
    EXPECT_EQ(Camera::main(), cam) << "a tagged camera stays the main camera even with a target";
}

TEST_F(RenderTextureTest, CullingMasksSplitThePreviewLayerFromTheWorld) {
    Camera* screen = MakeScreenCamera();
    auto texture = std::make_shared<RenderTexture>(64, 64);
    MakePreviewCamera(texture);
    // Both boxes stand in front of both cameras: one on the preview layer, one on the default layer.
    MakePreviewBox({-0.5f, 0, 0}, Color::Hex(0xE03020), {0.8f, 1.6f, 1});
    MakePreviewBox({0.5f, 0, 0}, Color::Hex(0x2040E0), {0.8f, 1.6f, 1}, 0);
    MakeMesh("Box", {-2.6f, 0, 0}, Color::Hex(0xE03020), true, {1, 1, 1})->gameObject()->layer = kPreviewLayer;
    MakeMesh("Box", {2.6f, 0, 0}, Color::Hex(0x2040E0), true, {1, 1, 1});
    RawImage* picture = MakePanelWithPicture();
    picture->renderTexture = texture;
    Frame f = Draw();
    EXPECT_TRUE(Near(f.At(kImageCentre + Vector2{-25, 0}), {0xE0, 0x30, 0x20})) << "the preview layer in the picture";
    EXPECT_TRUE(Near(f.At(kImageCentre + Vector2{25, 0}), kPanel)) << "the default layer is not in the picture";
    auto seen = [&](Vector3 p) {
        Vector3 s = screen->WorldToScreenPoint(p);
        return f.At(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    // Beside the panel, which covers the screen's middle.
    EXPECT_TRUE(Near(seen({2.7f, 0, -0.5f}), {0x20, 0x40, 0xE0})) << "the world box on the screen";
    EXPECT_TRUE(Near(seen({-2.7f, 0, -0.5f}), kBackground)) << "the preview box stays off the screen";
}

TEST_F(RenderTextureTest, ResizedTexturesKeepTheirPictureAndAreFreedWithTheirOwner) {
    MakeScreenCamera();
    auto texture = std::make_shared<RenderTexture>(32, 32);
    Camera* cam = MakePreviewCamera(texture);
    MakePreviewBox({0, 0.5f, 0}, Color::Hex(0xE03020), {1, 0.8f, 1});
    RawImage* picture = MakePanelWithPicture();
    picture->renderTexture = texture;
    const std::uint64_t id = texture->id();
    struct Size {
        int w, h;
    };
    for (Size s : {Size{32, 32}, Size{128, 96}, Size{20, 40}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        texture->Resize(s.w, s.h);
        cam->ResetAspect();  // follows the texture
        Frame f = Draw();
        EXPECT_TRUE(Near(f.At(kImageCentre + Vector2{0, 25}), {0xE0, 0x30, 0x20}, 12));
        EXPECT_TRUE(Near(f.At(kImageCentre + Vector2{0, -25}), kPanel, 12));
        EXPECT_TRUE(renderer().HoldsRenderTexture(id));
        EXPECT_EQ(renderer().gl().GetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    cam->targetTexture.reset();
    picture->renderTexture.reset();
    texture.reset();
    Draw();
    EXPECT_FALSE(renderer().HoldsRenderTexture(id));
    EXPECT_EQ(renderer().renderTextureCount(), 0u);
    EXPECT_EQ(renderer().gl().GetError(), static_cast<GLenum>(GL_NO_ERROR));
    for (const LogLine& line : Log::Drain()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(RenderTextureTest, APictureNoCameraDrewIntoIsClear) {
    MakeScreenCamera();
    RawImage* picture = MakePanelWithPicture();
    picture->renderTexture = std::make_shared<RenderTexture>(16, 16);
    EXPECT_TRUE(Near(Draw().At(kImageCentre), kPanel));
}

TEST_F(RenderTextureTest, RawImagesShowTexturesTopRowAtTheTopAndTheirUvRect) {
    // Quarters: red and green at the top, blue and white below (2 x 2 pixels each, so filtering
    // inside a quarter never reaches the next).
    auto tex = std::make_shared<Texture2D>();
    tex->width = 4;
    tex->height = 4;
    const std::uint8_t quarters[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    for (int row = 0; row < 4; ++row)
        for (int x = 0; x < 4; ++x) {
            const std::uint8_t* q = quarters[(row / 2) * 2 + x / 2];
            tex->pixels.insert(tex->pixels.end(), q, q + 4);
        }
    MakeScreenCamera();
    RawImage* picture = MakePanelWithPicture();
    const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};
    struct Case {
        const char* what;
        Rect uv;
        Rgb topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {"whole", {0, 0, 1, 1}, red, green, blue, white},
        {"upper-right quarter", {0.5f, 0.5f, 0.5f, 0.5f}, green, green, green, green},
        {"lower half", {0, 0, 1, 0.5f}, blue, white, blue, white},
    };
    picture->texture = tex;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        picture->uvRect = c.uv;
        Frame f = Draw();
        EXPECT_TRUE(Near(f.At(kImageCentre + Vector2{-25, 25}), c.topLeft));
        EXPECT_TRUE(Near(f.At(kImageCentre + Vector2{25, 25}), c.topRight));
        EXPECT_TRUE(Near(f.At(kImageCentre + Vector2{-25, -25}), c.bottomLeft));
        EXPECT_TRUE(Near(f.At(kImageCentre + Vector2{25, -25}), c.bottomRight));
    }
    picture->texture.reset();
    picture->color = Color::Hex(0x804020);
    EXPECT_TRUE(Near(Draw().At(kImageCentre), {0x80, 0x40, 0x20})) << "no texture: the plain tint";
}

TEST_F(RenderTextureTest, AModelViewFeedsTheCameraAndThePicture) {
    MakeScreenCamera();
    Camera* cam = MakePreviewCamera(nullptr);
    MakePreviewBox({0, 0.5f, 0}, Color::Hex(0xE03020), {1, 0.8f, 1});
    RawImage* picture = MakePanelWithPicture();
    ModelView* view = picture->gameObject()->AddComponent<ModelView>();
    view->camera = cam;
    engine.Tick(1.0f / 60);
    ASSERT_TRUE(view->texture());
    EXPECT_EQ(view->texture()->width(), 100);  // 400 units at a quarter pixel each
    Frame f = Draw();
    EXPECT_TRUE(Near(f.At(kImageCentre + Vector2{0, 25}), {0xE0, 0x30, 0x20}));
    EXPECT_TRUE(Near(f.At(kImageCentre + Vector2{0, -25}), kPanel));
}

void SetLayerRecursively(GameObject* g, int layer) {
    g->layer = layer;
    for (int i = 0; i < g->transform()->childCount(); ++i) SetLayerRecursively(g->transform()->GetChild(i)->gameObject(), layer);
}

// A game preview unit on a panel, set up as the unlock and skill panels do it: a "ModelStage"
// under the panel scaled 100 times, the model and its framing camera under it, layer 11 only. With
// STACKFRONT_RENDER_DUMP=folder the frame is kept as a PNG to look at.
TEST_F(RenderTextureTest, APreviewUnitSitsWholeAndLitInItsPanel) {
    const std::string previousRoot = Resources::Root();
    Resources::SetRoot(std::string(STACKFRONT_TEST_DATA_DIR) + "/../../resources");
    Resources::ClearCache();
    Resize(540, 960);  // half the reference: an interface unit is half a pixel
    MakeScreenCamera();
    engine.CreateGameObject("Sun")->AddComponent<Light>()->transform()->SetRotation(Light::DefaultRotation());
    GameObject* canvas = MakeCanvas();
    GameObject* panel = Element(canvas, "Panel", {800, 900});
    panel->AddComponent<Image>()->color = {kPanel.r / 255.0f, kPanel.g / 255.0f, kPanel.b / 255.0f, 1};
    GameObject* stage = engine.CreateGameObject("ModelStage", panel->transform());
    stage->transform()->SetLocalScale({100, 100, 100});
    GameObject* model = Resources::LoadTemplate("Prefabs/PreviewUnits/Tank");
    ASSERT_TRUE(model) << "the preview tank";
    GameObject* tank = Instantiate(model, stage->transform());
    tank->transform()->SetLocalPosition({0, -0.2f, 0});
    tank->transform()->SetLocalEulerAngles({0, 150, 0});
    SetLayerRecursively(tank, kPreviewLayer);
    GameObject* eye = engine.CreateGameObject("PreviewCamera", stage->transform());
    eye->transform()->SetLocalPosition({0, 1.4f, -4});
    eye->transform()->SetLocalEulerAngles({18, 0, 0});
    Camera* cam = eye->AddComponent<Camera>();
    cam->fieldOfView = 30;
    cam->nearClipPlane = 10;
    cam->farClipPlane = 5000;
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = {0, 0, 0, 0};
    cam->cullingMask = kPreviewMask;
    GameObject* pictureObject = Element(panel, "Picture", {700, 700});
    RawImage* picture = pictureObject->AddComponent<RawImage>();
    ModelView* view = pictureObject->AddComponent<ModelView>();
    view->camera = cam;
    engine.Tick(1.0f / 60);
    ASSERT_TRUE(view->texture());
    EXPECT_EQ(view->texture()->width(), 350);
    EXPECT_EQ(picture->renderTexture, view->texture());
    Frame f = Draw();
    ASSERT_FALSE(f.empty());
    Resources::ClearCache();
    Resources::SetRoot(previousRoot);

    // The picture: 350 px square round the screen's centre. The tank's pixels (not the panel's)
    // must lie inside it with a margin, and fill a fair part of it.
    const int x0 = 270 - 175, x1 = 270 + 175, y0 = 480 - 175, y1 = 480 + 175;
    int minX = f.width(), maxX = -1, minY = f.height(), maxY = -1, count = 0;
    for (int y = 0; y < f.height(); ++y)
        for (int x = 0; x < f.width(); ++x) {
            Rgb p = f.At(x, y);
            if (std::abs(p.r - kPanel.r) + std::abs(p.g - kPanel.g) + std::abs(p.b - kPanel.b) <= 12) continue;
            if (std::abs(p.r - kBackground.r) + std::abs(p.g - kBackground.g) + std::abs(p.b - kBackground.b) <= 12) continue;
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
            ++count;
        }
    ASSERT_GT(count, 350 * 350 / 10) << "the tank fills a fair part of the picture";
    EXPECT_GT(minX, x0 + 5);
    EXPECT_LT(maxX, x1 - 5);
    EXPECT_GT(minY, y0 + 5) << "not clipped at the bottom";
    EXPECT_LT(maxY, y1 - 5) << "not clipped at the top";
    for (const LogLine& line : Log::Drain()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

}  // namespace
