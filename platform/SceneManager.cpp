/*
 * Swaps the engine's active scene for one read from a file, either in one step or spread over
 * frames. A LoadScene call made inside a tick is only recorded, and EndFrame carries it out. A
 * background load moves through opStage_: 0 reads the file and builds the objects, 1 waits for
 * permission and hands them to the engine, 2 is finished. The caller follows it through the shared
 * AsyncOperation, whose flags Advance sets.
 */
#include "platform/SceneManager.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/TemplateLoader.h"

namespace platform {

struct SceneBuild {
    TemplateLoader::SceneData data;
};

SceneManager& SceneManager::Get() {
    Engine& e = Engine::Current();
    if (auto* m = e.GetModule<SceneManager>()) return *m;
    return *e.AddModule(std::make_unique<SceneManager>());
}

std::string SceneManager::FileFor(const std::string& name) {
    if (auto f = Resources::FindFile("Scenes/" + name, {".json"})) return *f;
    return name;  // a file path given directly
}

Scene& SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }

// Inside a tick, true means only that the request was stored; a file that fails to load is logged
// at the end of the frame. A second call in the same tick replaces the first name.
bool SceneManager::LoadScene(const std::string& name) {
    Engine& e = Engine::Current();
    SceneManager& sm = Get();
    if (e.insideTick()) {
        sm.syncName_ = name;
        sm.syncPending_ = true;
        return true;
    }
    return sm.Activate(e, FileFor(name), name);
}

bool SceneManager::LoadSceneFileNow(const std::string& file) {
    Engine& e = Engine::Current();
    return Get().Activate(e, file, file);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    SceneManager& sm = Get();
    if (sm.op_ && !sm.op_->isDone()) {
        Log::Error("scene '" + name + "' cannot load while '" + sm.opName_ + "' is still loading");
        auto failed = std::make_shared<AsyncOperation>();
        failed->failed_ = true;
        failed->done_ = true;
        return failed;
    }
    sm.op_ = std::make_shared<AsyncOperation>();
    sm.opName_ = name;
    sm.opFile_ = FileFor(name);
    sm.opStage_ = 0;
    sm.built_.reset();
    return sm.op_;
}

// The file is read before the active scene is touched, so a failed load leaves the current scene
// in place.
bool SceneManager::Activate(Engine& engine, const std::string& file, const std::string& name) {
    auto data = TemplateLoader::LoadSceneFile(file);
    if (!data) {
        Log::Error("scene '" + name + "' could not be loaded");
        return false;
    }
    std::string sceneName = data->name.empty() ? name : data->name;
    engine.ReplaceActiveScene(sceneName);
    for (auto& root : data->roots) engine.Adopt(std::move(root));
    return true;
}

void SceneManager::Advance(Engine& engine) {
    if (!op_ || op_->isDone()) return;
    switch (opStage_) {
        case 0: {  // read and build the objects, dormant
            auto data = TemplateLoader::LoadSceneFile(opFile_);
            if (!data) {
                Log::Error("scene '" + opName_ + "' could not be loaded");
                op_->failed_ = true;
                op_->done_ = true;
                return;
            }
            built_ = std::make_unique<SceneBuild>();
            built_->data = std::move(*data);
            op_->progress_ = 0.9f;
            opStage_ = 1;
            return;
        }
        case 1: {
            if (!op_->allowSceneActivation) return;  // held at 0.9
            std::string sceneName = built_->data.name.empty() ? opName_ : built_->data.name;
            auto op = op_;  // the scene change may destroy whoever holds the operation
            engine.ReplaceActiveScene(sceneName);
            for (auto& root : built_->data.roots) engine.Adopt(std::move(root));
            built_.reset();
            // Marked done only now, so a LoadSceneAsync call made during the adoption is refused
            // instead of resetting built_ under the loop.
            op->progress_ = 1.0f;
            op->done_ = true;
            opStage_ = 2;
            return;
        }
        default: return;
    }
}

void SceneManager::EndFrame(Engine& engine) {
    // A stored LoadScene runs before the background load, so if both are due in one frame the
    // background scene ends up active.
    if (syncPending_) {
        syncPending_ = false;
        Activate(engine, FileFor(syncName_), syncName_);
    }
    Advance(engine);
}

}  // namespace platform
