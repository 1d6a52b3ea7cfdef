#pragma once
#include <unordered_map>

#include "platform/Object.h"
#include "platform/Ref.h"

namespace platform {

// Original object → its copy, filled while a tree is cloned. References into the cloned tree are
// remapped to the copies; references elsewhere keep pointing where they pointed.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { map_[original] = copy; }
    Object* Find(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }
    template <class T>
    Ref<T> Remap(const Ref<T>& r) const {
        T* p = r.get();
        if (!p) return {};
        if (Object* c = Find(static_cast<const Object*>(p))) return Ref<T>(dynamic_cast<T*>(c));
        return r;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace platform
