#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;

// The player's strike areas: trigger areas on weapon objects that damage whatever enters them, once
// per entry. Each walks its own check list.

class firegun final : public Behaviour {
public:
    int damage = 30;

    void OnTriggerEnter2D(Collider2D& other) override;

    static void describe(TypeBuilder<firegun>& t);
};

// The clown spray: pops on every contact, and leaves power packs alone.
class clowngun1 final : public Behaviour {
public:
    int damage = 30;

    void OnTriggerEnter2D(Collider2D& other) override;

    static void describe(TypeBuilder<clowngun1>& t);
};

// After a contact its blood spray is left showing only if the saw is cutting a clown.
class chainSaw final : public Behaviour {
public:
    int damage = 30;
    Ref<GameObject> blood;

    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    static void describe(TypeBuilder<chainSaw>& t);
};

}  // namespace pb
