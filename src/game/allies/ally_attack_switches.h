#pragma once

#include <string_view>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;
class Collider2D;

// What sets one ally attack switch apart: the boolean it drives, and whether an entry also starts
// the ally's own sound.
struct AttackSwitchRules {
    std::string_view parameter;
    bool sounds = false;
};

// Switches the ally's attack animation on when a foe (ally_foes.h) enters its area and off when one
// leaves; the animation deals the damage. Leaving is not counted against entering: the first foe out
// switches the attack off with others still inside, until the seeker's next frame writes it again.
template <class Self, const AttackSwitchRules& kRules>
class AllyAttackSwitch : public Behaviour {
public:
    Ref<Animator> anim3;

    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

    static void describe(TypeBuilder<Self>& t);

private:
    Ref<AudioSource> audioSrc;
};

inline constexpr AttackSwitchRules kImpAttackRules{"shoot"};
// Its sound, once started, plays to its end.
inline constexpr AttackSwitchRules kSpinyAttackRules{"spinyAttack", true};

class myimpAttack final : public AllyAttackSwitch<myimpAttack, kImpAttackRules> {};
class mySpinyAttackCheck final : public AllyAttackSwitch<mySpinyAttackCheck, kSpinyAttackRules> {};

}  // namespace pb
