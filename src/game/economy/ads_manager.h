#pragma once

#include "game/economy/rewarded_advert.h"

namespace pb {

class replenish;

// The rewarded advert of the level-lost panel: watched to the end, it revives the player.
class adsManager : public RewardedAdvert<adsManager> {
public:
    Ref<replenish> Replenish;

    void grantReward();

    static void describe(TypeBuilder<adsManager>& t);
};

}  // namespace pb
