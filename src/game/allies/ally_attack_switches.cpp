/*
 * Switches an ally's attack animation on when a foe enters its trigger area and off when one
 * leaves. Both handlers first ask foeKindsCarried, so an object with none of the listed receivers
 * changes nothing.
 */
#include "game/allies/ally_attack_switches.h"

#include "engine/core/registry.h"
#include "engine/physics/collider2d.h"
#include "game/allies/ally_foes.h"

namespace pb {

template <class Self, const AttackSwitchRules& kRules>
void AllyAttackSwitch<Self, kRules>::describe(TypeBuilder<Self>& t) {
    t.template field<Ref<Animator>>("anim3", &Self::anim3);
}

template <class Self, const AttackSwitchRules& kRules>
void AllyAttackSwitch<Self, kRules>::Start() {
    // Looked up once, so an AudioSource added after Start is not picked up.
    if constexpr (kRules.sounds) audioSrc.reset(gameObject().GetComponent<AudioSource>());
}

template <class Self, const AttackSwitchRules& kRules>
void AllyAttackSwitch<Self, kRules>::OnTriggerEnter2D(Collider2D& other) {
    if (foeKindsCarried(other.gameObject()) == 0) return;
    if (Animator* a = anim3.get()) a->SetBool(kRules.parameter, true);
    // A sound still playing is left to finish, so foes entering in quick succession do not restart
    // it.
    if constexpr (kRules.sounds)
        if (AudioSource* sound = audioSrc.get())
            if (!sound->isPlaying()) sound->Play();
}

template <class Self, const AttackSwitchRules& kRules>
void AllyAttackSwitch<Self, kRules>::OnTriggerExit2D(Collider2D& other) {
    if (foeKindsCarried(other.gameObject()) == 0) return;
    if (Animator* a = anim3.get()) a->SetBool(kRules.parameter, false);
}

// The members are defined in this .cpp, so each ally's switch has to be instantiated here for
// other units to link.
template class AllyAttackSwitch<myimpAttack, kImpAttackRules>;
template class AllyAttackSwitch<mySpinyAttackCheck, kSpinyAttackRules>;

}  // namespace pb
