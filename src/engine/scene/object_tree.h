#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace pb {

class World;
class GameObject;

// A place in a field value that must point at one of the tree's own objects once they exist: the
// value itself, or one element of a list; a component when `component` is set.
struct FieldLink {
    int32_t element = -1;    // list element, or -1 for the whole value
    uint32_t object = 0;     // index in the tree
    int32_t component = -1;  // index among that object's components, for a component reference
};

struct FieldSetting {
    uint32_t component = 0;  // index among the object's components
    const FieldInfo* field = nullptr;
    FieldValue value;  // complete but for the links
    std::vector<FieldLink> links;
};

// One object of a checked scene or template.
struct ObjectDesc {
    std::string name;
    int32_t parent = -1;  // index in the tree, always before this one; -1 for a root
    std::string tag;      // empty: untagged
    int layer = 0;
    bool active = true;
    Vec2 position{};  // local, like rotation and scale
    float rotation = 0;
    Vec2 scale{1, 1};
    std::vector<const ComponentTypeInfo*> components;  // in add order
    std::vector<FieldSetting> fields;                  // in the order they are set
};

// Checked objects, parents before their children, ready to be built any number of times.
struct ObjectTree {
    std::vector<ObjectDesc> objects;

    // Creates every object (the roots under `parent`), sets their transforms, tags, layers and active
    // flags, adds their components, then sets the fields. Call it inside a construction batch, so
    // that Awake runs once everything is in place. Puts the new objects in `created`, in tree order.
    void build(World& world, GameObject* parent, std::vector<GameObject*>& created) const;

    // How many objects carry a Rigidbody2D that is dynamic (the type a body has unless it says otherwise).
    size_t dynamicBodies() const;

    // Appends a copy of `other` whose roots hang under `parent` (an index in this tree, or -1);
    // returns the index of the copy's first object.
    uint32_t append(const ObjectTree& other, int32_t parent);
};

}  // namespace pb
