#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace platform {

// Thrown when code reaches through a reference whose target has been destroyed. The frame loop
// catches it per callback, logs it and goes on.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

// Base of everything that lives in a scene (game objects and components). Each object carries a
// life token; weak handles (Ref) watch it and read as empty once the object is gone.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t instanceId() const { return id_; }
    std::weak_ptr<void> lifeToken() const { return life_; }

private:
    std::uint64_t id_;
    std::shared_ptr<int> life_;
};

}  // namespace platform
