#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_table.h"
#include "engine/core/tags.h"

namespace pb {

class World;

// What a transform write changed: where the object is and which way it turns, its scale, or both.
// A pose change that comes down from an object carrying a physics body (GameObject::carriesBody)
// also says kMovedWithBody: everything under that object moved along with the body, so whatever
// rides that body (or one below it, which moves with it) still sits on it where it did.
enum TransformChange : unsigned { kPoseChanged = 1, kScaleChanged = 2, kMovedWithBody = 4 };

// Told when code (not the physics step) really moves, turns or scales an object, so a body can
// follow; a write of the values already held tells nobody.
class TransformListener {
public:
    virtual void transformSetByCode(unsigned changes) = 0;

protected:
    ~TransformListener() = default;
};

// A scene object: name, tag, active flag, a transform in a hierarchy, and its components.
// Created and owned by a World; everything else holds it through Ref<GameObject>.
class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    static void* operator new(std::size_t size) { return BlockPool::allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { BlockPool::release(block, size); }
    ~GameObject();

    World& world() const { return *world_; }
    ObjectId id() const { return id_; }
    // The n-th object its world made; unlike the id, the same in every run of the same game.
    uint64_t serial() const { return serial_; }

    const std::string& name() const { return *name_; }
    void setName(std::string name);

    TagId tag() const { return tag_; }
    const std::string& tagName() const;
    bool CompareTag(std::string_view tag) const;
    void setTag(TagId tag);
    void setTag(std::string_view tag);

    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // True from the moment destruction is requested until the object is removed at the end of frame.
    bool destroyRequested() const { return destroyRequested_; }
    bool keptAcrossLoads() const { return keepOnLoad_; }

    // --- transform ---
    Vec2 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec2 p);
    float localRotation() const { return localRotation_; }  // degrees about the view axis
    void setLocalRotation(float degrees);
    Vec2 localScale() const { return localScale_; }
    void setLocalScale(Vec2 s);

    Vec2 position() const;
    void setPosition(Vec2 worldPosition);
    float rotation() const;  // world degrees
    void setRotation(float worldDegrees);
    Vec2 lossyScale() const;
    Vec2 up() const { return rotate({0, 1}, rotation()); }
    Vec2 right() const { return rotate({1, 0}, rotation()); }
    // Where the physics step put the body; moves the transform without telling the body back.
    void setPoseFromPhysics(Vec2 worldPosition, float worldDegrees);
    // Whether physics keeps a body at this object's place, which its children ride on.
    bool carriesBody() const { return carriesBody_; }
    void setCarriesBody(bool carries) { carriesBody_ = carries; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    void SetParent(GameObject* parent, bool keepWorldPosition = true);
    GameObject* FindChild(std::string_view name) const;  // direct children, by name
    GameObject& root();

    // --- components (looked up by exact type) ---
    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (c->typeId() == typeIdOf<T>()) return static_cast<T*>(c.get());
        return nullptr;
    }
    Component* GetComponent(TypeId type) const {
        for (const auto& c : components_)
            if (c->typeId() == type) return c.get();
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    TransformListener* transformListener() const { return transformListener_; }
    void setTransformListener(TransformListener* l) { transformListener_ = l; }

    // Whether a search of the world's BroadPhase finds this object wherever it stands: physics says
    // so for an object whose own shape is kept at its place. Searches scan the others.
    bool foundByBroadPhase() const { return foundByBroadPhase_; }
    void setFoundByBroadPhase(bool found);
    // Its place in its world's list of its tag (World::tagged), while it is active.
    uint32_t tagSlot() const { return tagSlot_; }

private:
    friend class World;
    explicit GameObject(World& world, std::string name);
    GameObject(World& world, const std::string* keptName);
    void notifyTransformSet(unsigned changes);
    void notifyChildren(unsigned changes);
    void refreshActiveInHierarchy(bool parentActive);
    Component& attach(std::unique_ptr<Component> component, TypeId type);

    // What every frame reads and writes of a crowd of moving objects comes first, within the first
    // 64 bytes, so that a behaviour's step and the pose copied back from its body share a cache line.
    World* world_;
    Vec2 localPosition_{};
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool keepOnLoad_ = false;
    bool foundByBroadPhase_ = false;
    bool carriesBody_ = false;
    // In the padding before parent_: every spawn and removal reads it, beside the flags.
    uint32_t watchStamp_ = 0;  // see World::watch
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    TransformListener* transformListener_ = nullptr;

    std::vector<std::unique_ptr<Component>> components_;
    ObjectId id_{};
    // The name is its own, or one kept for the program's life that the copies of a template share.
    std::string ownName_;
    const std::string* name_ = &ownName_;
    std::vector<GameObject*>* named_ = nullptr;  // the world's list of its name, once asked after
    TagId tag_ = kUntagged;
    int layer_ = 0;
    uint32_t tagSlot_ = 0;
    uint32_t outsideSlot_ = 0;  // in World's list of the tag's members the broad-phase misses
    uint32_t liveSlot_ = 0;
    uint64_t serial_ = 0;  // creation order within its world
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto made = std::make_unique<T>(std::forward<Args>(args)...);
    if constexpr (std::is_base_of_v<Behaviour, T>)
        static_cast<Behaviour&>(*made).hooks_ = Behaviour::hooksOf<T>();
    return static_cast<T&>(attach(std::move(made), typeIdOf<T>()));
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* c = GetComponent<T>()) return c;
    for (GameObject* child : children_)
        if (T* c = child->GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* c = o->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace pb
