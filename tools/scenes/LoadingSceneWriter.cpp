/*
 * Builds the loading scene as JSON, a camera and one canvas, and writes it under the resource
 * root. Generate makes the camera and calls LoadingCanvas, which lays the backdrop, a glow band,
 * the logo, the bar and the caption over one another in that order. The full width of the fill is
 * shared between the drawn bar and the LoadingScene component, so the two agree.
 */
#include "tools/scenes/LoadingSceneWriter.h"

#include "tools/scenes/PanelWriterKit.h"
#include "tools/scenes/UiJson.h"

namespace stackfront::tools {

namespace sj = scenejson;
using Json = nlohmann::ordered_json;
using Kit = PanelWriterKit;
namespace {


constexpr float kDesignW = 1080, kDesignH = 1920;
// The fill's full width; LoadingScene grows it to this.
constexpr float kFillWidth = 583;

// The rays are the parent of the whole logo, so moving or hiding LogoImage takes the glow, ribbon
// and texts along.
Json Logo() {
    Json logo = sj::At("LogoImage", 0.5f, 0.5f, 0, 260, 820, 820);
    sj::AddComponent(logo, sj::Image(Kit::Kit("LightRays"), false, "#FFD46A"));
    Json light = sj::At("LightImage", 0.5f, 0.5f, 0, 0, 700, 700);
    sj::AddComponent(light, sj::Image(Kit::Kit("Glow"), false, "#FFF4D0"));
    sj::AddChild(logo, light);
    Json title = sj::At("MainLogoImage", 0.5f, 0.5f, 0, 0, 900, 250);
    sj::AddComponent(title, sj::Image(Kit::Kit("Ribbon"), false, "", true));
    Json name = sj::Ui("TitleText", sj::Rect({0, 0}, {1, 1}, {0, 18}, {-160, -60}));
    sj::AddComponent(name, sj::BestFit(sj::Label("STACKFRONT", 104), 72));
    sj::AddChild(title, name);
    Json tag = sj::Ui("TaglineText", sj::Rect({0.5f, 0}, {0.5f, 0}, {0, -70}, {800, 80}));
    sj::AddComponent(tag, sj::Label("MERGE  &  BATTLE", 54));
    sj::AddChild(title, tag);
    sj::AddChild(logo, title);
    return logo;
}

Json Bar() {
    // The extra 40 leaves 20 free on either side of the full fill, which starts 20 in from the
    // left.
    Json bar = sj::At("LoadingBar", 0.5f, 0, 0, 420, kFillWidth + 40, 84);
    sj::AddComponent(bar, sj::Image(Kit::Kit("BarBack"), false, "", true));
    // Grows from the left edge: pivot and anchors on the left, width set by the code.
    Json fill = sj::Ui("LoadingFill", sj::Rect({0, 0.5f}, {0, 0.5f}, {20, 0}, {kFillWidth, 56}, {0, 0.5f}));
    sj::AddComponent(fill, sj::Image(Kit::Kit("BarFillGreen"), false, "", true));
    sj::AddChild(bar, fill);
    return bar;
}

Json Caption() {
    Json caption = sj::At("LoadingTextImage", 0.5f, 0, -40, 300, 420, 100);
    sj::AddComponent(caption, sj::Image(Kit::Kit("PanelDark"), false, "", true));
    Json text = sj::Ui("LoadingText", sj::Rect({0, 0}, {1, 1}, {-20, 0}, {-60, 0}));
    sj::AddComponent(text, sj::Label("LOADING", 56));
    sj::AddChild(caption, text);
    // The dots sit just right of the caption.
    for (int i = 0; i < 3; ++i) {
        // Anchored to the caption's right edge with centres at 40, 96 and 152 beyond it; at 46
        // wide the dots stand 10 apart. Their names count from 1: "Dot1Image" to "Dot3Image".
        Json dot = sj::At("Dot" + std::to_string(i + 1) + "Image", 1, 0.5f, 40.0f + 56.0f * static_cast<float>(i), 0, 46, 46);
        sj::AddComponent(dot, sj::Image(Kit::Kit("IconStar"), false));
        sj::AddChild(caption, dot);
    }
    return caption;
}

Json LoadingCanvas() {
    Json canvas = sj::Ui("LoadingCanvas", sj::Rect({0, 0}, {0, 0}, {0, 0}, {kDesignW, kDesignH}));
    sj::AddComponent(canvas, Json{{"type", "Canvas"}});
    // Matching 1 ties the scale to the screen's height, so the visible width varies; the backdrop
    // and band are therefore stretched sideways and not given a fixed width.
    sj::AddComponent(canvas, Json{{"type", "CanvasScaler"}, {"referenceResolution", sj::Vec({kDesignW, kDesignH})}, {"matchWidthOrHeight", 1}});
    Json loading;
    loading["type"] = "LoadingScene";
    loading["maxWidthLoadingFill"] = kFillWidth;
    sj::AddComponent(canvas, loading);

    // A deep night-blue backdrop with a lighter band behind the logo; it is not part of the fade.
    Json back = sj::Stretch("Background");
    sj::AddComponent(back, sj::Image("", true, "#1E2A3A"));
    sj::AddChild(canvas, back);
    Json band = sj::Ui("Band", sj::Rect({0, 0.5f}, {1, 0.5f}, {0, 260}, {0, 900}));
    Json glow = sj::Image(Kit::Kit("Glow"), false, "#2F6FE0A0");
    // Without this the glow would keep its picture's proportions and not fill the wide band.
    glow.erase("preserveAspect");
    sj::AddComponent(band, glow);
    sj::AddChild(canvas, band);

    sj::AddChild(canvas, Logo());
    sj::AddChild(canvas, Bar());
    sj::AddChild(canvas, Caption());
    return canvas;
}

}  // namespace

bool LoadingSceneWriter::Generate(const std::string& resourceRoot, std::vector<std::string>* written) {
    Json scene;
    scene["name"] = "Loading";
    Json cam = sj::Obj("Main Camera");
    cam["tag"] = "MainCamera";
    sj::AddComponent(cam, Json{{"type", "Camera"}, {"fieldOfView", 50}, {"backgroundColor", "#1E2A3A"}});
    // "objects" does not exist yet: the first push_back turns the null value into an array.
    scene["objects"].push_back(cam);
    scene["objects"].push_back(LoadingCanvas());
    return Kit::Write(resourceRoot, "Scenes/Loading.json", scene, written);
}

}  // namespace stackfront::tools
