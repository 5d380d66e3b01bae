/*
 * Chooses between the owned text and the formatted price for one shop item.
 */
#include "game/economy/shop_labels.h"

#include "game/economy/coin_text.h"

namespace pb {

std::string itemLabel(int price, std::optional<ShopGun> gun, GunLockFields& locks) {
    if (gun && locks.ownership(*gun) == kOwned) return kOwnedText;
    return priceText(price);
}

}  // namespace pb
