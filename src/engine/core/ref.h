#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object_table.h"

namespace pb {

// A weak reference to a GameObject or a component. It reads as empty once the target's object has
// been removed from its world, even if the memory has since been reused by another object.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    Ref(T& target) { reset(&target); }

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { reset(other.get()); }

    void reset(T* target = nullptr) {
        ptr_ = target;
        if (!target) {
            id_ = {};
        } else if constexpr (std::is_base_of_v<GameObject, T>) {
            id_ = target->id();
        } else {
            id_ = target->gameObject().id();
        }
    }

    T* get() const { return ObjectTable::get(id_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    // Set, even if the target has gone since; tells "never set" from "destroyed".
    bool wasSet() const { return id_.generation != 0; }
    ObjectId objectId() const { return id_; }

private:
    ObjectId id_{};
    T* ptr_ = nullptr;
};

}  // namespace pb
