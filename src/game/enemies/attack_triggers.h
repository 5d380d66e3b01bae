#pragma once

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;
class Collider2D;

// Areas on enemies that switch an attack on while the player is inside. They know the player by its
// object's name.

// Plays the enemy's attack animation while the player is inside.
class Attack final : public Behaviour {
public:
    Ref<Animator> anim3;

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

    static void describe(TypeBuilder<Attack>& t);
};

// The spiny enemy's attack: its animation follows the player in and out; its laugh, once started,
// plays to its end.
class spinyattackCheck final : public Behaviour {
public:
    Ref<Animator> anim3;

    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

    static void describe(TypeBuilder<spinyattackCheck>& t);

private:
    Ref<AudioSource> audioSrc;
};

// Shows an effect while the player is inside.
class Objectdisable final : public Behaviour {
public:
    Ref<GameObject> particlesystem;

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

    static void describe(TypeBuilder<Objectdisable>& t);
};

// The clown shoots at the player and walks on when anything else comes in, even with the player
// still inside.
class clownAnim final : public Behaviour {
public:
    Ref<Animator> anim;

    void OnTriggerEnter2D(Collider2D& other) override;

    static void describe(TypeBuilder<clownAnim>& t);
};

// Switches every particle effect governed by the shared particle switch: back on when a collider
// carrying a switch comes in, off for anything else.
class clownShooting final : public Behaviour {
public:
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace pb
