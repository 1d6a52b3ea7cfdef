#pragma once
// Small builders for generated scene and panel JSON: objects, components, interface rectangles,
// kit images, outlined labels, buttons, banners; and the file writer. Every scene generator uses
// them so names and looks stay consistent.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/device/FileSystem.h"
#include "tools/units/ContentJson.h"

namespace stackfront::tools::scenejson {

using nlohmann::ordered_json;

inline ordered_json Vec(std::initializer_list<float> v) {
    // Starts as an explicit array so that an empty list gives [] and not null.
    ordered_json a = ordered_json::array();
    for (float x : v) a.push_back(ContentJson::Round(x));
    return a;
}

inline ordered_json Obj(const std::string& name) {
    ordered_json o;
    o["name"] = name;
    return o;
}

// The first call finds no "children" key; indexing creates it as null and push_back turns that
// into an array, so a node without children has no such key.
inline void AddChild(ordered_json& parent, ordered_json child) { parent["children"].push_back(std::move(child)); }
inline void AddComponent(ordered_json& o, ordered_json c) { o["components"].push_back(std::move(c)); }

inline ordered_json Mesh(const std::string& mesh, const std::string& colorOrMaterial) {
    ordered_json c;
    c["type"] = "MeshRenderer";
    c["mesh"] = mesh;
    // True only when the text begins with "Materials/"; anything else, such as "#FF0000", is
    // stored as a colour.
    if (colorOrMaterial.rfind("Materials/", 0) == 0) c["material"] = colorOrMaterial;
    else c["color"] = colorOrMaterial;
    return c;
}

inline ordered_json Prop(const std::string& name, const std::string& mesh, const std::string& color, std::initializer_list<float> pos,
                  std::initializer_list<float> scale, std::initializer_list<float> rot = {}) {
    ordered_json o = Obj(name);
    o["position"] = Vec(pos);
    // Without a rotation argument the key is left out.
    if (rot.size()) o["rotation"] = Vec(rot);
    o["scale"] = Vec(scale);
    AddComponent(o, Mesh(mesh, color));
    return o;
}

// ---- interface helpers ----------------------------------------------------------------------

inline ordered_json Rect(std::initializer_list<float> anchorMin, std::initializer_list<float> anchorMax, std::initializer_list<float> pos,
                  std::initializer_list<float> size, std::initializer_list<float> pivot = {0.5f, 0.5f}) {
    // The size is added to the distance between the anchors. With equal anchors it is the real
    // size; with anchors 0 and 1 across a 440 wide parent, -200 gives a width of 240.
    ordered_json r;
    r["anchorMin"] = Vec(anchorMin);
    r["anchorMax"] = Vec(anchorMax);
    r["pivot"] = Vec(pivot);
    r["anchoredPosition"] = Vec(pos);
    r["sizeDelta"] = Vec(size);
    return r;
}

inline ordered_json Ui(const std::string& name, ordered_json rect) {
    ordered_json o = Obj(name);
    o["rect"] = std::move(rect);
    return o;
}

// A rectangle centred on an anchor point.
inline ordered_json At(const std::string& name, float ax, float ay, float x, float y, float w, float h) {
    // Positive y goes up, so a part hung from the parent's top edge (ay = 1) needs a negative y.
    return Ui(name, Rect({ax, ay}, {ax, ay}, {x, y}, {w, h}));
}

// The inset counts on both sides: 22 in a 280 wide parent gives 280 - 44 = 236. A negative inset
// makes the node larger than its parent.
inline ordered_json Stretch(const std::string& name, float inset = 0) { return Ui(name, Rect({0, 0}, {1, 1}, {0, 0}, {-2 * inset, -2 * inset})); }

inline ordered_json Image(const std::string& sprite, bool raycast = true, const std::string& color = "", bool sliced = false) {
    ordered_json c;
    c["type"] = "Image";
    if (!sprite.empty()) c["sprite"] = sprite;
    if (!color.empty()) c["color"] = color;
    if (sliced) c["imageType"] = 1;
    // A sliced picture stretches its middle to fill the rectangle, so only a plain sprite keeps
    // its proportions; a caller who wants it stretched erases this key.
    if (!sprite.empty() && !sliced) c["preserveAspect"] = true;
    if (!raycast) c["raycastTarget"] = false;
    return c;
}

// Dark ink for text on cream panels and pale boxes.
inline constexpr const char* kInk = "#5A3B1E";
// The label's outline: dark, about a tenth of the size, so it is the glyphs' own background on
// whatever they sit (buttons, ribbons, the room); a thinner one would leave the fill to the
// colour behind.
inline constexpr const char* kOutline = "#1B1B24";
inline int OutlineWidth(int size) { return std::max(3, static_cast<int>(std::lround(static_cast<float>(size) * 0.1f))); }

// Bold white with the dark outline: for buttons, ribbons, dark pills and over the board.
inline ordered_json Label(const std::string& text, int size, const std::string& align = "MiddleCenter") {
    ordered_json c;
    c["type"] = "Text";
    c["text"] = text;
    c["fontSize"] = size;
    c["alignment"] = align;
    c["bold"] = true;
    c["outline"] = true;
    c["outlineColor"] = kOutline;
    c["outlineWidth"] = OutlineWidth(size);
    c["raycastTarget"] = false;
    return c;
}

// Bold dark text without outline, for cream panels and pale boxes.
inline ordered_json InkLabel(const std::string& text, int size, const std::string& align = "MiddleCenter", const char* color = kInk) {
    ordered_json c = Label(text, size, align);
    c["outline"] = false;
    c.erase("outlineColor");
    c.erase("outlineWidth");
    c["color"] = color;
    return c;
}

// Shrinks a label's text to fit its width (down to `minSize`) instead of running over its box.
inline ordered_json BestFit(ordered_json label, int minSize) {
    label["bestFit"] = true;
    label["minFontSize"] = minSize;
    return label;
}

inline ordered_json LabelObj(const std::string& name, const std::string& text, int size) {
    ordered_json o = Stretch(name);
    AddComponent(o, Label(text, size));
    return o;
}

inline ordered_json Button(const std::string& name, float ax, float ay, float x, float y, float w, float h, const std::string& sprite) {
    ordered_json o = At(name, ax, ay, x, y, w, h);
    // The image is the press target of the button, so its raycast stays on.
    AddComponent(o, Image("Sprite/UI/Kit/" + sprite, true, "", true));
    AddComponent(o, ordered_json{{"type", "Button"}});
    return o;
}

// An icon centred `iconX` from the parent's left edge and a label over the rest: moved right by
// `labelShift` and narrowed by `labelInset` to leave the icon its room (prices, toggles).
inline void IconAndLabel(ordered_json& parent, const std::string& iconName, const std::string& iconSprite, float iconX, float iconSize,
                         const std::string& labelName, const std::string& text, int fontSize, float labelShift, float labelInset,
                         int minFontSize = 0) {
    ordered_json icon = At(iconName, 0, 0.5f, iconX, 0, iconSize, iconSize);
    AddComponent(icon, Image(iconSprite, false));
    AddChild(parent, icon);
    ordered_json label = Ui(labelName, Rect({0, 0}, {1, 1}, {labelShift, 0}, {-labelInset, 0}));
    AddComponent(label, minFontSize > 0 ? BestFit(Label(text, fontSize), minFontSize) : Label(text, fontSize));
    AddChild(parent, label);
}

// A warning banner that rises from below the screen's centre and hides itself.
inline ordered_json Banner(const std::string& name, const std::string& text) {
    ordered_json o = At(name, 0.5f, 0.5f, 0, -110, 860, 150);
    o["active"] = false;
    AddComponent(o, Image("Sprite/UI/Kit/Ribbon", false, "", true));
    AddChild(o, LabelObj("Text", text, 52));
    return o;
}



inline bool WriteText(const std::filesystem::path& root, const std::string& relative, const std::string& text) {
    const std::filesystem::path file = root / relative;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Through a temporary and a rename, so a crash never leaves a half-written template behind.
    if (!platform::FileSystem::WriteSharedFileAtomic(file.string(), text)) {
        platform::Log::Error("scenes: cannot write " + file.string());
        return false;
    }
    return true;
}

}  // namespace stackfront::tools::scenejson
