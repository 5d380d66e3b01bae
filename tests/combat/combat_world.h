#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/prefab.h"
#include "engine/physics/collider2d.h"
#include "game/combat/enemy_receivers.h"
#include "game/combat/hit_checks.h"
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
    // A kind reads only the one its rules keep.
    r.maxHealth = health;
    r.health = health;
    return r;
}

// Adds a receiver of the kind; slider kinds take `health` as their maximum on their first frame.
inline void addReceiver(GameObject& o, ReceiverKind kind, int health) {
    withReceiverClass(kind, [&]<class R>() { addReceiver<R>(o, health); });
}

template <class R>
int healthOf(const GameObject& o) {
    return o.GetComponent<R>()->healthLeft();
}

inline int healthOf(const GameObject& o, ReceiverKind kind) {
    return receiverOf(o, kind)->healthLeft();
}

inline constexpr ReceiverKind kAllReceiverKinds[] = {
    ReceiverKind::robotDamage,   ReceiverKind::alienexp,         ReceiverKind::enemydamage,
    ReceiverKind::bossImpDamage, ReceiverKind::SpawnPointDamage, ReceiverKind::clownDamage,
    ReceiverKind::gassyDamage,   ReceiverKind::speedDamage,      ReceiverKind::rollerDamage,
};

}  // namespace pb::test
