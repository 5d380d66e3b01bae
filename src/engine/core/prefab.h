#pragma once

#include <string>

namespace pb {

class World;
class GameObject;

// Something the world can build copies of: a template loaded from content, or one made in code.
class ObjectTemplate {
public:
    virtual ~ObjectTemplate() = default;
    virtual const std::string& name() const = 0;
    // Builds a new copy under `parent` (or at the root). Awake runs when the world's construction
    // batch that surrounds this call ends.
    virtual GameObject& build(World& world, GameObject* parent) const = 0;
};

// A field that names a template (a death effect, a projectile). Templates outlive scenes.
struct Prefab {
    const ObjectTemplate* tmpl = nullptr;
    explicit operator bool() const { return tmpl != nullptr; }
    bool operator==(const Prefab&) const = default;
};

}  // namespace pb
