#pragma once
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Engine;
class GameObject;

// A loaded scene: owns its root objects in order.
class Scene {
public:
    Scene(std::string name, Engine* engine);
    ~Scene();

    const std::string& name() const { return name_; }
    Engine* engine() const { return engine_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* FindRoot(const std::string& name, bool activeFirst = true) const;

    // Engine internals: ownership moves in and out as objects are re-parented.
    GameObject* InsertRoot(std::unique_ptr<GameObject> obj, int index = -1);
    std::unique_ptr<GameObject> DetachRoot(GameObject* obj);
    int RootIndex(const GameObject* obj) const;
    void MoveRoot(GameObject* obj, int index);

private:
    std::string name_;
    Engine* engine_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace platform
