#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "engine/core/block_pool.h"
#include "engine/core/type_id.h"

namespace pb {

class Behaviour;
class GameObject;
class World;
class Collider2D;
struct Routine;

// Anything attached to a GameObject. Components live exactly as long as their object.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    // Every component type takes its memory from the pool.
    static void* operator new(std::size_t size) { return BlockPool::allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { BlockPool::release(block, size); }
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *object_; }
    World& world() const;
    TypeId typeId() const { return type_; }
    // This component as a Behaviour, or null: what a dynamic_cast would say, without its search of
    // the class tree for every component of every copy spawned.
    Behaviour* asBehaviour();

protected:
    Component() = default;

    // Engine-internal moments for components that own library resources (bodies, fixtures, textures).
    // Called for every component, enabled or not.
    virtual void onAttached() {}
    virtual void onActiveChanged(bool /*activeInHierarchy*/) {}
    virtual void onRemoved() {}

private:
    friend class Behaviour;
    friend class GameObject;
    friend class World;
    GameObject* object_ = nullptr;
    TypeId type_ = 0;
    uint32_t typeSlot_ = 0;  // position in the world's per-type list
    bool behaviour_ = false;
};

// A component with the game moments. Each hook is documented where the engine calls it:
//   Awake        when the object is created (or first becomes active), after every field is set;
//   OnEnable / OnDisable  when the behaviour starts / stops taking part in frames;
//   Start        at the start of the first frame in which the behaviour is active;
//   FixedUpdate  every fixed step of 0.02 s game time, before the physics step;
//   OnTriggerEnter2D / OnTriggerExit2D  after the physics step that began / ended a contact;
//   Update       every frame;  LateUpdate  after every Update and the scheduled calls;
//   OnDestroy    at the end of the frame in which the object was destroyed, before it is freed.
class Behaviour : public Component {
public:
    Behaviour() { behaviour_ = true; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Active, enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Scheduled calls of an operation of this behaviour by its registered name, in game time.
    void Invoke(std::string_view operation, float delay);
    void InvokeRepeating(std::string_view operation, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view operation);
    bool IsInvoking(std::string_view operation) const;

    // Runs `routine` at once up to its first wait; it then resumes in the frame's routine step.
    void StartCoroutine(Routine routine);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(Collider2D& /*other*/) {}
    virtual void OnCollisionExit2D(Collider2D& /*other*/) {}

private:
    friend class World;
    friend class GameObject;

    // The per-frame hooks a class overrides: the world calls only those, so a swarm of behaviours
    // that only react costs nothing each frame. A family whose Update does nothing for some of its
    // kinds says so for those with `static constexpr bool kUpdateIsIdle = true`; its kinds are final,
    // so that no class below inherits the promise with an Update of its own.
    enum Hook : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };
    template <class T>
    static constexpr bool updateIsIdle() {
        if constexpr (requires { T::kUpdateIsIdle; })
            return T::kUpdateIsIdle;
        else
            return false;
    }
    template <class T>
    static constexpr uint8_t hooksOf() {
        using Plain = void (Behaviour::*)();
        const bool updates = !std::is_same_v<decltype(&T::Update), Plain> && !updateIsIdle<T>();
        return uint8_t((std::is_same_v<decltype(&T::FixedUpdate), Plain> ? 0 : kFixedUpdate) |
                       (updates ? kUpdate : 0) |
                       (std::is_same_v<decltype(&T::LateUpdate), Plain> ? 0 : kLateUpdate));
    }

    uint8_t hooks_ = kFixedUpdate | kUpdate | kLateUpdate;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool startQueued_ = false;
    uint32_t behaviourSlot_ = 0;
};

inline Behaviour* Component::asBehaviour() {
    return behaviour_ ? static_cast<Behaviour*>(this) : nullptr;
}

}  // namespace pb
