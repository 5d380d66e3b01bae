/*
 * Pays the advert's fixed reward through grantCoins, which also saves the new balance.
 */
#include "game/economy/coin_ads.h"

#include "game/economy/coin_grant.h"

namespace pb {

void coinAds::describe(TypeBuilder<coinAds>& t) {
    describeRewarded(t);
}

void coinAds::grantReward() {
    grantCoins(world(), kReward);
}

}  // namespace pb
