/*
 * Registers the fields the enemy-seeking allies share and instantiates their common template for
 * each of them.
 */
#include "game/allies/ally_seekers.h"

#include "engine/core/registry.h"

namespace pb {

template <class Self, const SeekerRules& kRules>
void AllySeeker<Self, kRules>::describe(TypeBuilder<Self>& t) {
    t.template field<float>("speed", &Self::speed)
        .template field<float>("maxdistance", &Self::maxdistance)
        .template field<Ref<Animator>>("anim", &Self::anim)
        .template field<Ref<GameObject>>("closestEnemy", &Self::closestEnemy)
        .template field<bool>("enemyContact", &Self::enemyContact);
}

// describe() is defined in this .cpp, so a new seeker needs its own line here to link.
template class AllySeeker<aid, kShootingSeeker>;
template class AllySeeker<gassyAid, kShootingSeeker>;
template class AllySeeker<rollerAid, kHittingSeeker>;
template class AllySeeker<impAid, kImpSeeker>;
template class AllySeeker<yspinyAid, kSpinySeeker>;

}  // namespace pb
