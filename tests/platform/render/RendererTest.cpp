// Frames drawn offscreen and read back: the world, the interface over it, text, batching, masks,
// lines and particles, screenshots. The screen is 270 x 480 with the interface designed for
// 1080 x 1920, so one interface unit is a quarter pixel.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticlesModule.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/GroundRing.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "tests/platform/render/RenderTestSupport.h"

using namespace platform;
using namespace rendertest;

namespace {

// Sets up small scenes through the fixture's engine, draws them offscreen and compares chosen
// pixels or draw statistics with values worked out from the scene's geometry. The helpers place
// interface elements in design units and project world points to the pixels they cover, so an
// expectation follows from the positions given a few lines above it. Draw() renders the scene as
// it stands without ticking the engine; a test that changes an object between two draws therefore
// sees that change alone. This colour has to equal MakeCamera's default background, since many
// checks use it to mean that nothing was drawn there.
const Rgb kBackground{0x20, 0x28, 0x30};

// Adds interface builders and measuring helpers to the shared fixture. Positions and sizes passed
// to the builders are interface units, while coordinates read from a Frame are pixels counted from
// the bottom-left; at the default size, divide units by 4.
class RendererTest : public RenderFixture {
public:
    // The scaler keeps its default settings, and the quarter-pixel unit used throughout the tests
    // depends on them. The object's name matters too: a test looks the canvas up again as
    // "Canvas".
    GameObject* MakeCanvas() {
        GameObject* c = engine.CreateGameObject("Canvas", nullptr, true);
        c->AddComponent<Canvas>();
        c->AddComponent<CanvasScaler>();
        return c;
    }
    // Both anchors are set to the same point, so the size delta is the element's full size and the
    // position is its centre's offset from that point of the parent. Anchor {0, 1}, position {200,
    // -200} and size {300, 200} give 50 to 350 units from the left and 100 to 300 below the top,
    // or 12.5 to 87.5 px and 25 to 75 px.
    GameObject* Element(GameObject* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size) {
        GameObject* g = engine.CreateGameObject(name, parent->transform(), true);
        RectTransform* rt = g->rectTransform();
        rt->SetAnchors(anchor, anchor);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return g;
    }
    Image* MakeImage(GameObject* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size, Color color) {
        Image* i = Element(parent, name, anchor, position, size)->AddComponent<Image>();
        i->color = color;
        return i;
    }
    // Left alignment starts the ink at the same edge whatever the string, which lets widths be
    // compared between labels. Tests that need centred text change the alignment on the returned
    // component.
    Text* MakeLabel(GameObject* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size, const std::string& s, int fontSize) {
        Text* t = Element(parent, name, anchor, position, size)->AddComponent<Text>();
        t->text = s;
        t->fontSize = fontSize;
        t->color = Color::white();
        t->alignment = TextAnchor::MiddleLeft;
        return t;
    }
    // Drops the depth and keeps the screen point, which Frame::At takes directly and truncates to
    // a pixel. Pass a point on the surface facing the camera: for a unit box at z 0 seen from z
    // -10 that is z -0.5, as perspective shifts the box's centre slightly on the screen.
    Vector2 Project(Camera* cam, Vector3 world) {
        Vector3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // The interface of the test scene: a yellow panel pinned to the top-left corner and a health
    // bar, half full, pinned to the bottom centre.
    void BuildHud() {
        GameObject* canvas = MakeCanvas();
        MakeImage(canvas, "Panel", {0, 1}, {200, -200}, {300, 200}, Color::Hex(0xF0C020));
        MakeImage(canvas, "BarBack", {0.5f, 0}, {0, 300}, {800, 80}, Color::Hex(0x101010));
        // Has the same rectangle as BarBack and is created after it, so it covers the back where
        // it is filled. The 800 units span x 35 to 235 px; half filled, the blue ends at 135 and
        // the dark back shows from there on.
        Image* bar = MakeImage(canvas, "Bar", {0.5f, 0}, {0, 300}, {800, 80}, Color::Hex(0x30A0F0));
        bar->type = ImageType::Filled;
        bar->fillMethod = FillMethod::Horizontal;
        bar->fillAmount = 0.5f;
    }
    // From the first to the last column of the box that holds bright (text) pixels; 0 for none.
    static int InkExtent(const Frame& f, int x0, int y0, int x1, int y1) {
        // -1 stands for no inked column yet, so a bright column 0 is still told apart from an
        // empty box.
        int first = -1, last = -1;
        for (int x = x0; x < x1; ++x)
            for (int y = y0; y < y1; ++y) {
                Rgb p = f.At(x, y);
                // All three channels must be high, which keeps out coloured elements: the yellow
                // panel has blue 0x20 and the bar has red 0x30. Pixels outside the frame read as
                // -1 and count as dark.
                if (p.r > 160 && p.g > 160 && p.b > 160) {
                    if (first < 0) first = x;
                    last = x;
                    // One bright pixel is enough for a column, so the rest of it can be skipped.
                    break;
                }
            }
        // Both end columns count, and gaps between letters are included: ink in columns 12 and 40
        // alone gives 29.
        return first < 0 ? 0 : last - first + 1;
    }
};

// One scene with unlit and lit meshes, the HUD and a label together, so that a fault in how the
// world and the interface share a frame shows up here. Unlit colours are compared exactly, within
// Near's tolerance.
TEST_F(RendererTest, TestSceneShowsItsColoursAtKnownPixels) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    MakeMesh("Box", {-2, 1, 0}, Color::Hex(0xE04030), true);
    MakeMesh("Box", {2, 1, 0}, Color::Hex(0x30C050), true);
    MakeMesh("Box", {0, -1.5f, 0}, Color::Hex(0x3C78E0));  // lit
    BuildHud();
    // Finds the canvas BuildHud has just made, so the label joins the HUD's canvas instead of a
    // second one.
    GameObject* canvas = engine.Find("Canvas");
    Text* label = MakeLabel(canvas, "Label", {0.5f, 0.5f}, {0, -320}, {900, 160}, "HELLO", 120);
    label->alignment = TextAnchor::MiddleCenter;
    label->bold = true;
    Frame f = Draw();
    ASSERT_FALSE(f.empty());
    // A twentieth of 270 x 480 is 6480 pixels; fewer than that would mean that hardly anything was
    // drawn.
    EXPECT_GT(f.CountDifferent(0, 0, f.width(), f.height(), kBackground), f.width() * f.height() / 20) << "blank frame";
    EXPECT_TRUE(Near(f.At(Project(cam, {-2, 1, -0.5f})), {0xE0, 0x40, 0x30}));
    EXPECT_TRUE(Near(f.At(Project(cam, {2, 1, -0.5f})), {0x30, 0xC0, 0x50}));
    // Lighting changes the brightness, so the check is on the balance of the channels and not on
    // the material's exact colour.
    Rgb lit = f.At(Project(cam, {0, -1.5f, -0.5f}));
    EXPECT_GT(lit.b, lit.r + 60) << "the lit box should read blue";
    EXPECT_GT(lit.b, lit.g + 30);
    EXPECT_TRUE(Near(f.At(10, 10), kBackground));
    // Panel: 300 x 200 units around (200, -200) from the top-left corner, a quarter pixel each.
    EXPECT_TRUE(Near(f.At(50, 480 - 50), {0xF0, 0xC0, 0x20}));
    // The panel's right edge is at 87.5 px, so x 95 lies just past it.
    EXPECT_TRUE(Near(f.At(50 + 45, 480 - 50), kBackground));
    // Bar: 200 px wide around the centre, 75 px up; the fill covers its left half.
    EXPECT_TRUE(Near(f.At(60, 75), {0x30, 0xA0, 0xF0}));
    // 130 and 140 stand either side of the fill's edge at 135, which pins the edge down to a few
    // pixels.
    EXPECT_TRUE(Near(f.At(130, 75), {0x30, 0xA0, 0xF0}));
    EXPECT_TRUE(Near(f.At(140, 75), {0x10, 0x10, 0x10}));
    EXPECT_TRUE(Near(f.At(220, 75), {0x10, 0x10, 0x10}));
    // The label: white ink in the middle of its box, none beside it.
    int labelY = 240 - 80;
    // The label's centre is 320 units, or 80 px, below the middle of the screen. Its box starts at
    // x 22.5, but centred text leaves the first 40 columns empty, which the next check relies on.
    EXPECT_GT(InkExtent(f, 60, labelY - 15, 210, labelY + 15), 50);
    EXPECT_EQ(InkExtent(f, 0, labelY - 15, 40, labelY + 15), 0);
}

// The scene is built once and drawn through a new context for each size, so the layout must follow
// the screen and the renderer must be able to draw the same objects again after Attach.
TEST_F(RendererTest, InterfaceStaysAnchoredAtOtherScreenSizes) {
    MakeCamera({0, 0, -10}, {0, 0, 0});
    BuildHud();
    struct Size {
        int w, h;
    };
    // The first size repeats the fixture's own, the second doubles it at the same shape, and the
    // third is wider for its height, which separates anchoring from plain scaling.
    for (Size s : {Size{270, 480}, Size{540, 960}, Size{400, 480}}) {
        Resize(s.w, s.h);
        Frame f = Draw();
        // Matching the reference width: a unit is w / 1080 pixels.
        float unit = static_cast<float>(s.w) / 1080.0f;
        // Turns units counted from the bottom-left corner into a pixel. At 400 x 480 a unit is
        // about 0.37 px and the screen is 1296 units high, so the panel's centre is at 1096 units,
        // near y 405.
        auto at = [&](float ux, float uyFromBottom) { return f.At(static_cast<int>(ux * unit), static_cast<int>(uyFromBottom * unit)); };
        float top = static_cast<float>(s.h) / unit;  // the screen's height in units
        EXPECT_TRUE(Near(at(200, top - 200), {0xF0, 0xC0, 0x20})) << s.w << "x" << s.h << " panel";
        EXPECT_TRUE(Near(at(400, top - 200), kBackground)) << s.w << "x" << s.h << " right of the panel";
        float mid = 540.0f * static_cast<float>(s.w) / 270.0f / 2.0f / unit;  // the screen's centre in units
        mid = static_cast<float>(s.w) / 2.0f / unit;
        // The bar runs from 140 to 940 units with its fill ending at 540, so 240 must be fill and
        // 840 must be back.
        EXPECT_TRUE(Near(at(mid - 300, 300), {0x30, 0xA0, 0xF0})) << s.w << "x" << s.h << " bar fill";
        EXPECT_TRUE(Near(at(mid + 300, 300), {0x10, 0x10, 0x10})) << s.w << "x" << s.h << " bar back";
    }
}

TEST_F(RendererTest, ALabelsInkWidensWithItsString) {
    MakeCamera({0, 0, -10}, {0, 0, 0});
    GameObject* canvas = MakeCanvas();
    const char* strings[] = {"1", "11", "1111", "11111111"};
    // Each object is named after its string, which is how the longest label is found again at the
    // end. The rows are 300 units, or 75 px, apart.
    for (int i = 0; i < 4; ++i) MakeLabel(canvas, strings[i], {0, 1}, {500, -200.0f - 300.0f * i}, {900, 200}, strings[i], 120);
    Frame f = Draw();
    int previous = 0;
    for (int i = 0; i < 4; ++i) {
        int y = 480 - 50 - 75 * i;
        // A strip 40 px high round the row's centre, narrow enough to leave out the neighbouring
        // rows 75 px away.
        int ink = InkExtent(f, 0, y - 20, 270, y + 20);
        // Starting from 0, this also demands that the single digit leaves some ink.
        EXPECT_GT(ink, previous) << strings[i];
        previous = ink;
    }
    // And it is real measurement: what is drawn matches what layout was told, less the blank
    // margins either side of the digits.
    auto* longest = engine.Find("//11111111")->GetComponent<Text>();
    // After the loop `previous` holds the ink of the longest string in pixels; the preferred width
    // is in units, hence the division by 4.
    EXPECT_NEAR(previous, longest->preferredWidth() / 4, 10);
}

// The label holds a single character, so all its ink has to form one outline.
TEST_F(RendererTest, AMissingGlyphDrawsAHollowBox) {
    MakeCamera({0, 0, -10}, {0, 0, 0});
    GameObject* canvas = MakeCanvas();
    Text* t = MakeLabel(canvas, "Box", {0.5f, 0.5f}, {0, 0}, {800, 400}, "\xE4\xB8\xAD", 320);  // not in the font
    t->alignment = TextAnchor::MiddleCenter;
    Frame f = Draw();
    // 320 units = 80 px em: the box is 40 x 56 px around the middle of the line, stroke ~5 px.
    float em = 80, w = 0.5f * em, h = 0.7f * em;
    Vector2 c{135, 240};
    // The region reaches a full box width and height from the centre, x 95 to 175 and y 184 to
    // 296, twice the expected size, so a box sitting a little off the middle is still counted
    // whole.
    int ink = f.CountDifferent(static_cast<int>(c.x - w), static_cast<int>(c.y - h), static_cast<int>(c.x + w), static_cast<int>(c.y + h), kBackground, 120);
    // A 40 x 56 outline with a 5 px stroke covers about 2240 - 1380 = 860 pixels, so 300 leaves
    // room for a thinner or softer stroke.
    EXPECT_GT(ink, 300) << "no box drawn";
    // Find the box: the ink's bounding rectangle, then its middle must be empty.
    int x0 = 999, x1 = -1, y0 = 999, y1 = -1;
    for (int y = 140; y < 340; ++y)
        for (int x = 35; x < 235; ++x) {
            Rgb p = f.At(x, y);
            // The starting values lie beyond the searched range, so the first bright pixel sets
            // all four bounds.
            if (p.r > 200 && p.g > 200) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    // Without any ink the bounds would keep their starting values and the middle computed from
    // them would mean nothing, so the test stops here.
    ASSERT_GE(x1, 0);
    // The bounds are inclusive, so a box 40 px wide measures 39; the tolerance absorbs that and
    // the soft edges.
    EXPECT_NEAR(x1 - x0, w, 6);
    EXPECT_NEAR(y1 - y0, h, 6);
    EXPECT_TRUE(Near(f.At((x0 + x1) / 2, (y0 + y1) / 2), kBackground, 30)) << "the box should be hollow";
}

// Round parts are drawn with fewer segments the smaller they are on screen; nothing else changes:
// the part is there, in its place, in the same draw.
TEST_F(RendererTest, RoundPartsSmallOnScreenAreDrawnCoarser) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    MeshRenderer* ball = MakeMesh("Sphere", {0, 0, 0}, Color::Hex(0xF08020), false, {4, 4, 4});
    Frame near = Draw();
    EXPECT_EQ(module->lastStats().triangles, PrimitiveMeshes::Get(PrimitiveType::Sphere)->triangleCount());
    EXPECT_GT(near.CountDifferent(0, 0, 270, 480, kBackground, 60), 10000) << "a big ball in the middle";

    ball->transform()->SetLocalScale({0.2f, 0.2f, 0.2f});  // a few pixels across
    Frame far = Draw();
    EXPECT_EQ(module->lastStats().triangles, PrimitiveMeshes::Get(PrimitiveType::Sphere, PrimitiveMeshes::kLevels - 1)->triangleCount());
    EXPECT_EQ(module->lastStats().drawCalls, 1);
    Vector2 c = Project(cam, {0, 0, 0});
    EXPECT_GT(far.CountDifferent(static_cast<int>(c.x) - 6, static_cast<int>(c.y) - 6, static_cast<int>(c.x) + 6, static_cast<int>(c.y) + 6, kBackground, 60), 10)
        << "the small ball is still drawn where it is";
}

// The statistics have to describe the last frame alone: were they summed over frames, the second
// Draw would report three calls instead of two.
TEST_F(RendererTest, HundredIdenticalBoxesAreOneDrawCall) {
    MakeCamera({0, 10, -20}, {30, 0, 0});
    auto blue = Material::Solid(Color::Hex(0x2050E0));
    for (int i = 0; i < 100; ++i) {
        MeshRenderer* r = MakeMesh("Box", {static_cast<float>(i % 10) - 5, 0, static_cast<float>(i / 10)}, Color::white());
        // Replaces the material MakeMesh made, so all hundred boxes point at one Material and
        // differ just in transform and tint.
        r->material = blue;
        r->color = i % 3 ? Color::white() : Color::Hex(0xFF8080);  // tints do not split the batch
    }
    Draw();
    EXPECT_EQ(module->lastStats().drawCalls, 1);
    // A box has six faces of two triangles, so the batch holds 1200 triangles and no box has been
    // dropped.
    EXPECT_EQ(module->lastStats().triangles, 100 * 12);
    // The spheres get their material from separate Material::Solid calls with the same colour, and
    // must still add a single draw call for the new mesh.
    for (int i = 0; i < 50; ++i) MakeMesh("Sphere", {static_cast<float>(i % 10) - 5, 2, static_cast<float>(i / 10)}, Color::Hex(0xF08020));
    Draw();
    EXPECT_EQ(module->lastStats().drawCalls, 2);
}

// Checks that the material and the active state are read anew at each draw. The box is scaled to
// 3, so its front face is at z -1.5, and that is the point projected.
TEST_F(RendererTest, SwappingAMaterialRecoloursTheMesh) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    MeshRenderer* r = MakeMesh("Box", {0, 0, 0}, Color::Hex(0x2050E0), true, {3, 3, 3});
    EXPECT_TRUE(Near(Draw().At(Project(cam, {0, 0, -1.5f})), {0x20, 0x50, 0xE0}));
    r->material = Material::Solid(Color::Hex(0xFFE040), true);
    EXPECT_TRUE(Near(Draw().At(Project(cam, {0, 0, -1.5f})), {0xFF, 0xE0, 0x40}));
    r->gameObject()->SetActive(false);
    EXPECT_TRUE(Near(Draw().At(Project(cam, {0, 0, -1.5f})), kBackground));
}

// The quad at z 0 stands before the red box, whose front is at z 1.5. White at half alpha over red
// keeps red at 255 and lifts green and blue to 0.5 * 255, about 0x80.
TEST_F(RendererTest, TransparentMeshesBlendOverWhatIsBehindThem) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    MakeMesh("Box", {0, 0, 2}, Color::Hex(0xFF0000), true, {4, 4, 1});
    MakeMesh("Quad", {0, 0, 0}, {1, 1, 1, 0.5f}, true, {2, 2, 1});
    Rgb p = Draw().At(Project(cam, {0, 0, 0}));
    EXPECT_TRUE(Near(p, {0xFF, 0x80, 0x80}, 8));
}

TEST_F(RendererTest, MasksClipTheInterfaceBelowThem) {
    MakeCamera({0, 0, -10}, {0, 0, 0});
    GameObject* canvas = MakeCanvas();
    GameObject* viewport = Element(canvas, "Viewport", {0.5f, 0.5f}, {0, 0}, {400, 400});
    viewport->AddComponent<RectMask2D>();
    MakeImage(viewport, "Content", {0.5f, 0.5f}, {0, 0}, {800, 800}, Color::Hex(0x40E040));
    // Created after the masked subtree on the same canvas, so it shows that the clipping ends with
    // the viewport's children. It covers 12.5 to 37.5 px in both directions.
    MakeImage(canvas, "After", {0, 0}, {100, 100}, {100, 100}, Color::Hex(0xE040E0));  // not under the mask
    Frame f = Draw();
    EXPECT_TRUE(Near(f.At(135, 240), {0x40, 0xE0, 0x40}));
    // The viewport covers x 85 to 185 and its content would reach from 35 to 235. So x 180 is
    // inside the mask, while x 195 would be green if nothing clipped it.
    EXPECT_TRUE(Near(f.At(135 + 45, 240), {0x40, 0xE0, 0x40})) << "inside the 100 px mask";
    EXPECT_TRUE(Near(f.At(135 + 60, 240), kBackground)) << "outside the 100 px mask";
    EXPECT_TRUE(Near(f.At(135, 240 - 60), kBackground));
    EXPECT_TRUE(Near(f.At(25, 25), {0xE0, 0x40, 0xE0}));
}

// The black background adds nothing to additive colours, so the pixels show the glow by itself.
TEST_F(RendererTest, LasersAndParticlesGlowOverTheWorld) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0}, Color::black());
    GameObject* beam = engine.CreateGameObject("Laser");
    auto* line = beam->AddComponent<LineRenderer>();
    line->points = {{-3, 2, 0}, {3, 2, 0}};
    line->width = 0.4f;
    line->color = Color::Hex(0xFF3020);
    line->additive = true;
    ParticlesModule::Ensure(engine);
    GameObject* fx = engine.CreateGameObject("Spark");
    fx->transform()->SetPosition({0, -2, 0});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    // Zero speed and the point shape stack the three particles on one spot, where their light adds
    // up. With playOnAwake off, the Emit call below is the sole source, so the count is exactly
    // three.
    ps->main.startSpeed = 0;
    ps->main.startSize = 2;
    ps->main.startLifetime = 10;
    ps->main.startColor = Color::Hex(0x40FF60);
    ps->shape.type = ParticleShapeType::Point;
    ps->renderer.blendMode = ParticleBlendMode::Additive;
    ps->Emit(3);
    ASSERT_EQ(ps->particleCount(), 3);
    Frame f = Draw();
    Rgb onBeam = f.At(Project(cam, {0, 2, 0}));
    EXPECT_GT(onBeam.r, 150);
    EXPECT_LT(onBeam.g, 120);
    // The beam is 0.4 wide round y 2, so it ends at 2.2; the spark is 2 across round y -2, so -3.5
    // is likewise beyond its edge at -3.
    EXPECT_TRUE(Near(f.At(Project(cam, {0, 2.6f, 0})), {0, 0, 0}, 10)) << "beyond the beam's width";
    Rgb spark = f.At(Project(cam, {0, -2, 0}));
    EXPECT_GT(spark.g, 200);  // three additive dots add up
    EXPECT_TRUE(Near(f.At(Project(cam, {0, -3.5f, 0})), {0, 0, 0}, 10));
}

// From {0, 8, -8} a pitch of 45 degrees looks straight at the origin, where the unit stands. The
// ground is unlit, so any darkening there comes from the shadow.
TEST_F(RendererTest, BlobShadowsDarkenTheGroundUnderUnits) {
    Camera* cam = MakeCamera({0, 8, -8}, {45, 0, 0});
    MakeMesh("Plane", {0, 0, 0}, Color::Hex(0xC8A878), true);
    GameObject* unit = engine.CreateGameObject("Unit");
    unit->AddComponent<BlobShadow>()->radius = 1;  // no mesh, so nothing hides the ground under it
    Frame f = Draw();
    Rgb under = f.At(Project(cam, {0, 0, 0}));
    // Three units to the side is well outside the shadow's radius of 1, which makes this the
    // colour of bare ground.
    Rgb away = f.At(Project(cam, {3, 0, 0}));
    EXPECT_TRUE(Near(away, {0xC8, 0xA8, 0x78}));
    EXPECT_LT(under.r, away.r - 40);
    unit->transform()->SetPosition({0, 3, 0});  // jumping: the shadow pales
    Rgb jumping = Draw().At(Project(cam, {0, 0, 0}));
    // The same ground point is read again: it must be clearly brighter than under the standing
    // unit, yet still darker than bare ground, so a shadow that vanished altogether fails too.
    EXPECT_GT(jumping.r, under.r + 20);
    EXPECT_LT(jumping.r, away.r);
}

// Team rings: a band of the ring's colour near its rim, a faint tint inside, nothing beyond it; all
// rings and shadows of a frame are one draw, and a disabled ring is gone.
TEST_F(RendererTest, GroundRingsShowTheirColourAroundUnitsInTheShadowsDraw) {
    Camera* cam = MakeCamera({0, 8, -8}, {45, 0, 0});
    MakeMesh("Plane", {0, 0, 0}, Color::Hex(0xC8A878), true);
    Draw();
    const int groundDraws = module->lastStats().drawCalls;
    const Rgb ground{0xC8, 0xA8, 0x78};
    std::vector<GroundRing*> rings;
    for (int i = 0; i < 6; ++i) {
        GameObject* unit = engine.CreateGameObject("Unit");
        unit->transform()->SetPosition({static_cast<float>(i % 3) * 2.5f - 2.5f, 0, static_cast<float>(i / 3) * 2.5f});
        unit->AddComponent<BlobShadow>()->radius = 0.6f;
        GroundRing* ring = unit->AddComponent<GroundRing>();
        ring->radius = 1;
        ring->color = i % 2 ? Color::Hex(0xF0842A) : Color::Hex(0x2F6FE0);
        rings.push_back(ring);
    }
    Frame f = Draw();
    EXPECT_EQ(module->lastStats().drawCalls, groundDraws + 1) << "six shadows and six rings in one draw";
    const Vector3 centre{-2.5f, 0, 0};  // the first unit: a blue ring
    const Rgb band = f.At(Project(cam, centre + Vector3{0.82f, 0, 0}));
    EXPECT_TRUE(Near(band, {0x2F, 0x6F, 0xE0}, 40)) ;
    const Rgb outside = f.At(Project(cam, centre + Vector3{1.15f, 0, 0}));
    EXPECT_TRUE(Near(outside, ground, 8));
    const Rgb orange = f.At(Project(cam, Vector3{0, 0, 0} + Vector3{0.82f, 0, 0}));
    EXPECT_GT(orange.r, orange.b + 100) << "the second unit's ring is orange";
    rings[0]->SetEnabled(false);
    const Rgb gone = Draw().At(Project(cam, centre + Vector3{0.82f, 0, 0}));
    EXPECT_TRUE(Near(gone, ground, 8));
}

TEST_F(RendererTest, WorldSpaceCanvasesDrawWithTheWorldAndCanBeHidden) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    GameObject* bar = engine.CreateGameObject("HealthBar", nullptr, true);
    Canvas* canvas = bar->AddComponent<Canvas>();
    // A world-space canvas has its size from its own rectangle and scale, so there is no
    // CanvasScaler here. The bar covers x -1 to 1 and y 1.8 to 2.2.
    canvas->renderMode = RenderMode::WorldSpace;
    bar->rectTransform()->SetSizeDelta({200, 40});
    bar->transform()->SetPosition({0, 2, 0});
    bar->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});  // 2 x 0.4 world units
    MakeImage(bar, "Fill", {0.5f, 0.5f}, {0, 0}, {200, 40}, Color::Hex(0xF09020));
    // Covers x -1 to 0 and is nearer the camera, so it must hide the bar's left half although the
    // bar belongs to the interface; the right half stays visible at x 0.6.
    MakeMesh("Box", {-0.5f, 2, -1}, Color::Hex(0x2020FF), true, {1, 1, 0.1f});  // in front of its left half
    Frame f = Draw();
    EXPECT_TRUE(Near(f.At(Project(cam, {0.6f, 2, 0})), {0xF0, 0x90, 0x20}));
    EXPECT_TRUE(Near(f.At(Project(cam, {-0.5f, 2, -1})), {0x20, 0x20, 0xFF}));
    EXPECT_TRUE(Near(f.At(Project(cam, {0.6f, 2.5f, 0})), kBackground));
}

// A texture whose pixels are given row by row from the top, as image files store them.
std::shared_ptr<Texture2D> MakeTexture(int w, int h, const std::vector<std::uint32_t>& rgbRows) {
    auto t = std::make_shared<Texture2D>();
    t->width = w;
    t->height = h;
    // Splits 0xRRGGBB into opaque RGBA bytes; the casts keep the low eight bits, so 0xE04030
    // becomes E0 40 30 FF. The list must hold w * h colours, as the count is not checked.
    for (std::uint32_t c : rgbRows) t->pixels.insert(t->pixels.end(), {std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c), 255});
    return t;
}

// Health bars above many units: a sprite back and a plain fill each. The plain fills need no
// texture, so the bars of every unit are one draw, and each still shows its own back and fill.
TEST_F(RendererTest, HealthBarsOfManyUnitsAreOneDraw) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    auto back = Sprite::Whole(MakeTexture(2, 2, {0x101010, 0x101010, 0x101010, 0x101010}), "back");
    for (int i = 0; i < 6; ++i) {
        GameObject* bar = engine.CreateGameObject("Canvas", nullptr, true);
        bar->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
        bar->rectTransform()->SetSizeDelta({80, 20});
        bar->transform()->SetPosition({-2.5f + static_cast<float>(i), 0, 0});
        bar->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});  // 0.8 x 0.2 world units
        MakeImage(bar, "Back", {0.5f, 0.5f}, {0, 0}, {80, 20}, Color::white())->sprite = back;
        Image* fill = MakeImage(bar, "Fill", {0.5f, 0.5f}, {0, 0}, {72, 12}, i % 2 ? Color::Hex(0x2F8CFF) : Color::Hex(0xF0842A));
        fill->type = ImageType::Filled;
        fill->fillMethod = FillMethod::Horizontal;
        fill->fillAmount = 0.5f;
    }
    Frame f = Draw();
    EXPECT_EQ(module->lastStats().drawCalls, 1);
    for (int i = 0; i < 6; ++i) {
        const float x = -2.5f + static_cast<float>(i);
        const Rgb fill = i % 2 ? Rgb{0x2F, 0x8C, 0xFF} : Rgb{0xF0, 0x84, 0x2A};
        EXPECT_TRUE(Near(f.At(Project(cam, {x - 0.2f, 0, 0})), fill)) << "bar " << i << ": the filled half";
        EXPECT_TRUE(Near(f.At(Project(cam, {x + 0.2f, 0, 0})), {0x10, 0x10, 0x10})) << "bar " << i << ": the back shows past the fill";
    }
}

TEST_F(RendererTest, TexturesShowTheirTopRowAtTheTopOnMeshesAndImages) {
    // Red and green on the top row, blue and white below.
    auto tex = MakeTexture(2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF});
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    MeshRenderer* quad = MakeMesh("Quad", {-1.5f, 0, 0}, Color::white(), true, {2, 2, 1});
    quad->material->texture = Sprite::Whole(tex, "checker");
    GameObject* canvas = MakeCanvas();
    Image* img = MakeImage(canvas, "Picture", {1, 0}, {-250, 250}, {400, 400}, Color::white());
    img->sprite = Sprite::Whole(tex, "checker");
    Frame f = Draw();
    const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};
    // The quad spans x -2.5 to -0.5 and y -1 to 1, so a texel is one unit across and these points
    // are texel centres, where filtering does not mix in the neighbours.
    EXPECT_TRUE(Near(f.At(Project(cam, {-2, 0.5f, 0})), red));
    EXPECT_TRUE(Near(f.At(Project(cam, {-1, 0.5f, 0})), green));
    EXPECT_TRUE(Near(f.At(Project(cam, {-2, -0.5f, 0})), blue));
    EXPECT_TRUE(Near(f.At(Project(cam, {-1, -0.5f, 0})), white));
    // The image: 100 px square, its centre 62.5 px from the right and bottom edges.
    Vector2 c{270 - 62.5f, 62.5f};
    // Each texel covers 50 px here, so 25 px from the centre is again the middle of a texel.
    EXPECT_TRUE(Near(f.At(c + Vector2{-25, 25}), red));
    EXPECT_TRUE(Near(f.At(c + Vector2{25, 25}), green));
    EXPECT_TRUE(Near(f.At(c + Vector2{-25, -25}), blue));
    EXPECT_TRUE(Near(f.At(c + Vector2{25, -25}), white));
}

// A file image gives up its decoded pixels once uploaded; a second renderer (another context,
// as after a resize) decodes them again from the file and draws the same picture.
TEST_F(RendererTest, FileImagesDropTheirPixelsOnceUploadedAndAnotherRendererStillDrawsThem) {
    auto made = MakeTexture(2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF});
    const std::string file = (std::filesystem::temp_directory_path() / "renderer-released-pixels.png").string();
    ASSERT_TRUE(Screenshot::WritePng(file, 2, 2, made->pixels));
    auto tex = Texture2D::LoadFile(file);
    ASSERT_TRUE(tex);
    MakeCamera({0, 0, -10}, {0, 0, 0});
    GameObject* canvas = MakeCanvas();
    Image* img = MakeImage(canvas, "Picture", {1, 0}, {-250, 250}, {400, 400}, Color::white());
    img->sprite = Sprite::Whole(tex, "checker");
    const Vector2 c{270 - 62.5f, 62.5f};
    const Rgb red{255, 0, 0}, white{255, 255, 255};
    for (int renderer = 0; renderer < 2; ++renderer) {
        if (renderer == 1) Resize(kWidth, kHeight);
        Frame f = Draw();
        EXPECT_TRUE(tex->pixelsReleased()) << renderer;
        EXPECT_TRUE(Near(f.At(c + Vector2{-25, 25}), red)) << renderer;
        EXPECT_TRUE(Near(f.At(c + Vector2{25, -25}), white)) << renderer;
    }
    std::filesystem::remove(file);
}

TEST_F(RendererTest, SlicedImagesKeepTheirBordersAtEverySize) {
    // A 4 x 4 sprite: a one-pixel red frame round a green middle.
    std::vector<std::uint32_t> px;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) px.push_back(x == 0 || y == 0 || x == 3 || y == 3 ? 0xFF0000 : 0x00FF00);
    auto sprite = Sprite::Whole(MakeTexture(4, 4, px), "frame");
    // One pixel of border on each side leaves the green 2 x 2 middle to be stretched.
    sprite->border = {1, 1, 1, 1};
    sprite->pixelsPerUnit = 1;  // each sprite pixel is 100 interface units: 25 screen pixels
    MakeCamera({0, 0, -10}, {0, 0, 0});
    GameObject* canvas = MakeCanvas();
    Image* img = MakeImage(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {800, 600}, Color::white());  // 200 x 150 px
    img->sprite = sprite;
    img->type = ImageType::Sliced;
    Frame f = Draw();
    const Rgb red{255, 0, 0}, green{0, 255, 0};
    // The panel covers x 35 to 235 and y 165 to 315 with borders of 25 px, so these points, 10 px
    // in from an edge, fall on the frame.
    EXPECT_TRUE(Near(f.At(135 - 90, 240 - 65), red)) << "corner";
    EXPECT_TRUE(Near(f.At(135 - 90, 240), red)) << "left edge";
    EXPECT_TRUE(Near(f.At(135, 240 + 65), red)) << "top edge";
    EXPECT_TRUE(Near(f.At(135, 240), green)) << "middle";
    // The middle spans x 60 to 210, 75 px a texel, and y 190 to 290, 50 px a texel. Its lower-left
    // texel is therefore centred near (97, 215).
    EXPECT_TRUE(Near(f.At(100, 215), green)) << "inside the border, on a texel of the middle";
    img->fillCenter = false;
    EXPECT_TRUE(Near(Draw().At(135, 240), kBackground)) << "a frame without its middle";
}

TEST_F(RendererTest, ScreenshotsOfHeadlessEnginesUseAnOffscreenContext) {
    const std::string file = (std::filesystem::temp_directory_path() / "stackfront-screenshot-test.png").string();
    std::filesystem::remove(file);
    Screenshot::SetOffscreenFactory({});
    {
        Engine headless;
        std::string why;
        EXPECT_FALSE(Screenshot::Capture(headless, file, &why));
        EXPECT_NE(why.find("no offscreen renderer"), std::string::npos) << why;
    }
    Screenshot::SetOffscreenFactory([](int w, int h, std::string* error) -> std::unique_ptr<RenderContext> {
        return stackfront::test::GLTestContext::Create(w, h, error);
    });
    {
        Engine headless;
        GameObject* cam = headless.CreateGameObject("Camera");
        cam->transform()->SetPosition({0, 0, -10});
        auto* c = cam->AddComponent<Camera>();
        c->clearFlags = CameraClearFlags::SolidColor;
        c->backgroundColor = Color::Hex(0x336699);
        std::string why;
        ASSERT_TRUE(Screenshot::Capture(headless, file, &why)) << why;
        auto* module = headless.GetModule<RenderModule>();
        ASSERT_TRUE(module);
        EXPECT_FALSE(module->drawEachFrame);  // a borrowed context draws only when asked
        std::uint64_t drawn = module->framesDrawn();
        headless.Tick(1 / 60.0f);
        EXPECT_EQ(module->framesDrawn(), drawn);
    }
    Screenshot::SetOffscreenFactory({});
    auto png = Texture2D::LoadFile(file);
    ASSERT_TRUE(png);
    ASSERT_TRUE(png->EnsurePixels());
    EXPECT_EQ(png->width, Screen::width());
    EXPECT_EQ(png->height, Screen::height());
    Color p = png->PixelAt(5, 5);
    EXPECT_TRUE(Near(ToRgb(p), {0x33, 0x66, 0x99}));
    EXPECT_FLOAT_EQ(p.a, 1.0f);
    std::filesystem::remove(file);
}

}  // namespace
