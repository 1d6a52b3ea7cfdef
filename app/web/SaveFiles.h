#pragma once

// Plugs the browser's download and file picker into the save backup (app/web/SaveFiles.cpp).
// Called from main: the hooks are globals of the game library, set once it is initialised.
void PlugSaveFiles();
