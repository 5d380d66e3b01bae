#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/prefab.h"
#include "engine/physics/collider2d.h"
#include "game/combat/hit_checks.h"
#include "game/combat/simple_receivers.h"
#include "game/combat/slider_receivers.h"
#include "support/game_world.h"

namespace pb::test {

// A template made in code. Its copies are turned, so a copy spawned with no rotation shows that it
// was put straight.
class NamedTemplate final : public ObjectTemplate {
public:
    explicit NamedTemplate(std::string name) : name_(std::move(name)) {}
    const std::string& name() const override { return name_; }
    GameObject& build(World& world, GameObject* parent) const override {
        GameObject& copy = world.CreateObject(name_, parent);
        copy.setRotation(45);
        return copy;
    }

private:
    std::string name_;
};

// A level with its sound registry and camera, nothing played yet, and an effect template.
struct CombatWorld : GameWorld {
    CombatWorld() {
        addServices();
        audio.clearPlays();
    }

    Prefab effect() const { return Prefab{&effectTemplate}; }
    std::vector<std::string> sounds() const { return audio.clipsPlayed(); }
    float shakeTimer() const { return camera->GetComponent<cameraShake>()->shakeTimer; }

    size_t countNamed(std::string_view name) const {
        size_t n = 0;
        for (const auto& o : world.objects()) n += o->name() == name;
        return n;
    }

    // Something a hit source can touch: an object with a collider and nothing else.
    GameObject& addTarget(std::string name = "target", Vec2 position = {}) {
        GameObject& o = world.CreateObject(std::move(name));
        o.setPosition(position);
        o.AddComponent<Collider2D>();
        return o;
    }
    Collider2D& colliderOf(GameObject& o) const { return *o.GetComponent<Collider2D>(); }

    NamedTemplate effectTemplate{"effect"};
};

template <class R>
R& addReceiver(GameObject& o, int health) {
    R& r = o.AddComponent<R>();
    if constexpr (requires { r.maxHealth; })
        r.maxHealth = health;
    else
        r.health = health;
    return r;
}

// Calls `visit.template operator()<R>()` with the receiver class of the kind.
template <class Visit>
void withReceiverOf(ReceiverKind kind, Visit&& visit) {
    EnemyReceivers::forEach([&]<class Entry>() {
        if (kindOf<typename Entry::Type> == kind) visit.template operator()<typename Entry::Type>();
    });
}

// Adds a receiver of the kind; slider kinds take `health` as their maximum on their first frame.
inline void addReceiver(GameObject& o, ReceiverKind kind, int health) {
    withReceiverOf(kind, [&]<class R>() { addReceiver<R>(o, health); });
}

template <class R>
int healthOf(const GameObject& o) {
    const R& r = *o.GetComponent<R>();
    if constexpr (requires { r.currentHealth; })
        return r.currentHealth;
    else
        return r.health;
}

inline int healthOf(const GameObject& o, ReceiverKind kind) {
    int health = 0;
    withReceiverOf(kind, [&]<class R>() { health = healthOf<R>(o); });
    return health;
}

inline constexpr ReceiverKind kAllReceiverKinds[] = {
    kindOf<robotDamage>,   kindOf<alienexp>,         kindOf<enemydamage>,
    kindOf<bossImpDamage>, kindOf<SpawnPointDamage>, kindOf<clownDamage>,
    kindOf<gassyDamage>,   kindOf<speedDamage>,      kindOf<rollerDamage>,
};

}  // namespace pb::test
