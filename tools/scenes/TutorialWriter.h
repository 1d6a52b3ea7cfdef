#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace stackfront::tools {

// Writes the tutorial's content: the overlay "Prefabs/UIPrefabs/TutorialPanel" (a full-screen
// blocker with FakeUI, onto which the copies of real buttons go) and the opening comic
// "Prefabs/UIPrefabs/ComicPanel" (its page, the five pictures of tools/art/ComicArt.cpp in
// reading order under "ComicImage", the dimmer, the hero and his bubble, the tap ring). It also
// gives the main screen the tutorial hand and the two anchors it points at.
class TutorialWriter {
public:
    static bool Generate(const std::string& resourceRoot, std::vector<std::string>* written);
    // "HandImage" with its circle, hidden; the pivot is the fingertip.
    static nlohmann::ordered_json HandImage();
    // An empty anchor the hand points at (centred on the given point of the main screen).
    static nlohmann::ordered_json Anchor(const std::string& name, float ax, float ay, float x, float y);
};

}  // namespace stackfront::tools
