/*
 * Gives the advert its reward: grantReward calls life() on the referenced replenish, or does
 * nothing without one.
 */
#include "game/economy/ads_manager.h"

#include "game/player/replenish.h"

namespace pb {

void adsManager::describe(TypeBuilder<adsManager>& t) {
    describeRewarded(t);
    t.field("Replenish", &adsManager::Replenish);
}

void adsManager::grantReward() {
    if (replenish* revive = Replenish.get()) revive->life();
}

}  // namespace pb
