#pragma once

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/enemies/attack_switch.h"

namespace pb {

template <class T>
class TypeBuilder;
class Collider2D;

// Areas on enemies that switch an attack on while the player is inside. They know the player by its
// object's name.

bool isPlayerByName(const GameObject& other);

// Plays the enemy's attack animation while the player is inside.
inline constexpr AttackSwitchRules kAttackRules{isPlayerByName, "shoot"};
// The spiny enemy's attack, with its laugh.
inline constexpr AttackSwitchRules kSpinyattackCheckRules{isPlayerByName, "spinyAttack", true};

class Attack final : public AttackSwitch<Attack, kAttackRules> {};
class spinyattackCheck final : public AttackSwitch<spinyattackCheck, kSpinyattackCheckRules> {};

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
