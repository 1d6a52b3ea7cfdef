#pragma once
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Asset.h"
#include "platform/Quaternion.h"
#include "platform/Vector3.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/animation/AnimationEvent.h"

namespace platform {

class JsonReadContext;
class Transform;

// A timeline of poses for the named parts of a model and of calls at points of it. Parts are
// paths below the animator's object ("Body/ArmL"; "" is the object itself); each part's local
// position, rotation or scale is keyed in seconds and interpolated linearly. Clips live inline in
// an animator controller file or in their own ".json" resource.
class AnimationClip : public Asset {
public:
    enum class Property { LocalPosition, LocalEulerAngles, LocalRotation, LocalScale };

    // Everything a clip animates on one property of one part. Position, Euler angles and scale
    // are three independent channels (a clip may key only some of them); rotations are whole
    // quaternion keys taken the short way round.
    struct Binding {
        std::string path;
        Property property = Property::LocalPosition;
        AnimationCurve channel[3];
        bool animated[3] = {false, false, false};
        std::vector<std::pair<float, Quaternion>> rotationKeys;

        // What one animator last wrote through this binding into one part: at the same time
        // into the same starting value the result is the same, so a held pose (a clip that
        // ended, a still key) is neither evaluated nor written again.
        struct Memo {
            bool valid = false;
            float time = 0;
            float before[4] = {};  // the part's value the last write started from
            float wrote[4] = {};   // what it was given (a rotation before normalising)
            float after[4] = {};   // what it kept
            int segment[3] = {};   // each channel's last pair of keys
        };

        // Writes the value at `time` (seconds) into the part. With a memo (one per part and
        // binding, kept by the caller) a write that changes nothing is left out.
        void Apply(Transform& part, float time, Memo* memo = nullptr) const;
    };

    std::string name;
    float length = 1;  // seconds
    bool loop = false;  // the default of the states that play it
    std::vector<Binding> bindings;
    std::vector<AnimationEvent> events;  // in time order

    // Reads a clip object ({"name", "length", "loop", "curves", "events"}); errors go to the
    // context, bad parts are skipped. nullptr when `j` is not an object.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j, JsonReadContext& ctx);

    // True the first time a key is seen: lets animators report a missing part or receiver once
    // per clip rather than every frame.
    bool FirstReport(const std::string& key) const { return reported_.insert(key).second; }

private:
    mutable std::set<std::string> reported_;
};

}  // namespace platform
