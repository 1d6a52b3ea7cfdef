#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "platform/Object.h"

namespace platform {

// A weak handle to a scene object or component. It reads as empty once the target is destroyed;
// reaching through an empty handle throws MissingReference instead of touching freed memory.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) life_ = static_cast<const Object*>(p)->lifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }

    // A destroyed target compares equal to null, like any empty handle.
    template <class U>
    bool operator==(const Ref<U>& o) const { return static_cast<const void*>(get()) == static_cast<const void*>(o.get()); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(get())); }
    void Reset() { *this = Ref(); }

private:
    T* checked() const {
        T* p = get();
        if (!p) throw MissingReference(std::string("reference to a destroyed or missing ") + typeid(T).name());
        return p;
    }

    T* ptr_ = nullptr;
    std::weak_ptr<void> life_;
};

}  // namespace platform
