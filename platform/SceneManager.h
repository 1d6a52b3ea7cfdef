#pragma once
#include <memory>
#include <string>

#include "platform/EngineModule.h"

namespace platform {

class Engine;
class Scene;

// A background scene load. It reads and builds the scene over the next frames; while
// `allowSceneActivation` is false it stops at progress 0.9, and activates once allowed.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
};

// Loads scene files ("<resources>/Scenes/<name>.json", or any file path) into the engine's active
// scene. A scene switch always happens at the end of a frame, never inside a component's step, and
// objects kept with DontDestroyOnLoad survive it.
class SceneManager : public EngineModule {
public:
    const char* ModuleName() const override { return "SceneManager"; }
    void EndFrame(Engine& engine) override;

    static SceneManager& Get();  // the current engine's (added on first use)

    // Switches at the end of this frame (at once when called outside a frame).
    static bool LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Loads a scene file from a file path, replacing the active scene now.
    static bool LoadSceneFileNow(const std::string& file);
    static Scene& GetActiveScene();
    static std::string FileFor(const std::string& name);

private:
    struct PendingLoad;
    void Advance(Engine& engine);
    bool Activate(Engine& engine, const std::string& file, const std::string& name);

    std::shared_ptr<AsyncOperation> op_;
    std::string opName_, opFile_;
    int opStage_ = 0;
    std::string syncName_;
    bool syncPending_ = false;
    std::unique_ptr<struct SceneBuild> built_;
};

}  // namespace platform
