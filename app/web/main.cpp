// The browser game: the page (index.html) loads this module, which sets the game up on the
// canvas and hands the frame loop to the browser.
#include "app/web/SaveFiles.h"
#include "foundation/StartUp.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/backend/web/WebApp.h"

int main() {
    PlugSaveFiles();
    // Lives for as long as the page: the browser calls its frames after main returns.
    static platform::web::WebApp app([](platform::Engine& engine) {
        if (platform::Resources::FindFile("Scenes/Loading", {".json"})) platform::SceneManager::LoadScene("Loading");
        else Stackfront::StartUp::OpenPlayScene(engine);
    });
    return app.Start() ? 0 : 1;
}
