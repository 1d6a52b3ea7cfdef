#pragma once

namespace platform {

// Registers the resource loaders of the interface: Texture2D and Sprite from ".png", SpriteSheet
// from ".json". Safe to call often; also done when the program starts and on first sprite load.
void RegisterUiResourceLoaders();

}  // namespace platform
