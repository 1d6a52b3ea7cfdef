#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/PrefsStore.h"
#include "platform/audio/AudioBackend.h"
#include "platform/services/AdServiceSettings.h"

namespace platform {

class Engine;

// What a front-end (the desktop window, the browser page, an offscreen screenshot) decides before
// the engine starts; everything else about the set-up is the same on every one of them.
struct AppSetUp {
    std::string resources;  // resource root; "" keeps the build's own
    std::string dataDir;    // where the services keep their files; "" asks the device
    std::string scene;      // a scene file to open instead of the game's first scene
    // The game's own start, run when no scene file is given; without one "Scenes/Loading" opens.
    std::function<void(Engine&)> start;
    // The preference store; without one the file store in the data folder (memory if that fails).
    std::unique_ptr<PrefsStore> prefs;
    // Sound; without one the game runs silent (sounds are still recorded).
    std::unique_ptr<AudioBackend> sound;
    // A person is in front of the game: links open, adverts run as `ads` says. Without one,
    // the headless defaults (nothing opens, adverts close by themselves).
    bool personPresent = false;
    AdServiceSettings ads = AdServiceSettings::Headless();
    // With a person present: the advert card (AdPlaceholder) over the game, right after the
    // advertising stand-in; the front-end offers it its events first.
    bool adCard = false;
};

// Opens the preference store, makes the engine with its modules in frame order (input and the
// interface first, sound, adverts, the standard set, rendering) and opens the first scene.
// Nothing (with an error line) when the scene file given cannot be opened.
std::unique_ptr<Engine> SetUpApp(AppSetUp setUp);

}  // namespace platform
