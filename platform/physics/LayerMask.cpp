/*
 * Translates between layer names and bit masks through one process-wide table of 32 names. Lookups
 * and edits go through Names(), so a renamed layer affects later lookups, while masks already
 * built keep their bits.
 */
#include "platform/physics/LayerMask.h"

#include <array>
#include <set>

#include "platform/Log.h"

namespace platform {
namespace {

std::array<std::string, LayerMask::kLayerCount> DefaultNames() {
    std::array<std::string, LayerMask::kLayerCount> n{};
    n[0] = "Default";
    n[2] = "Ignore Raycast";
    n[5] = "UI";
    n[8] = "Node";
    n[9] = "Floor";
    n[10] = "Unit";
    n[11] = "Preview";  // 3D models shown on interface panels (ModelView); kept off the main camera
    return n;
}

// The table is built on first use, so it is ready even for callers that run during static
// initialisation.
std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = DefaultNames();
    return names;
}

// Masks are often built every frame; a misspelt name is reported once, not per call.
void ReportUnknown(const std::string& name) {
    static std::set<std::string> reported;
    if (reported.insert(name).second) Log::Error("LayerMask: unknown layer name '" + name + "'");
}

}  // namespace

// Node (8) and Floor (9) give 256 | 512 = 768. If no name is known the result is 0, which matches
// no layer.
int LayerMask::GetMask(std::initializer_list<std::string> layerNames) {
    int mask = 0;
    for (auto& n : layerNames) {
        int layer = NameToLayer(n);
        if (layer < 0) ReportUnknown(n);
        else mask |= 1 << layer;
    }
    return mask;
}

int LayerMask::NameToLayer(const std::string& layerName) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
    if (layerName.empty()) return -1;
    auto& names = Names();
    // When two layers share a name, the lowest index wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (names[i] == layerName) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return "";
    return Names()[layer];
}

void LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("LayerMask: layer " + std::to_string(layer) + " is out of range 0..31");
        return;
    }
    Names()[layer] = name;
}

void LayerMask::ResetLayerNames() { Names() = DefaultNames(); }

}  // namespace platform
