#pragma once

#include "game/economy/rewarded_advert.h"

namespace pb {

// The rewarded advert of the shops and the level-won panel: watched to the end, it pays 200 coins,
// saved at once.
class coinAds : public RewardedAdvert<coinAds> {
public:
    static constexpr float kReward = 200;

    void grantReward();

    static void describe(TypeBuilder<coinAds>& t);
};

}  // namespace pb
