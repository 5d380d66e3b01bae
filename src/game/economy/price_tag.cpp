/*
 * Greys a shop button while its item costs more than the balance, and cues a refusal when a press
 * leaves the coins unspent for that reason. Both answers come from outOfReach, which asks
 * whichever shop component sits on the shop object for an offer.
 */
#include "game/economy/price_tag.h"

#include <optional>

#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "game/economy/ammo_shop.h"
#include "game/economy/gunshop_manager.h"
#include "game/economy/mega_shop_manager.h"
#include "game/economy/shop_manager.h"
#include "game/ui/refusal_cue.h"

namespace pb {

namespace {

struct Offer {
    float price = 0;
    bool owned = false;
};

// No price means no offer. Without locks or a gun, as for allies, the offer counts as not owned.
std::optional<Offer> priced(std::optional<int> price, GunLockFields* locks, std::optional<ShopGun> gun) {
    if (!price) return std::nullopt;
    return Offer{float(*price), locks && gun && locks->ownership(*gun) == kOwned};
}

// The first component found decides. Gun items start at 1 in the gun shop but at kFirstGunItem in
// the in-level shop, so each branch passes its own start.
std::optional<Offer> offerOf(GameObject& shop, int item) {
    if (auto* allies = shop.GetComponent<shopManager>()) return priced(allies->priceOf(item), nullptr, {});
    if (auto* guns = shop.GetComponent<gunshopManager>())
        return priced(guns->priceOf(item), guns, gunAtItem(item, 1));
    if (auto* level = shop.GetComponent<megaShopManager>())
        return priced(level->priceOf(item), level, gunAtItem(item, megaShopManager::kFirstGunItem));
    if (auto* ammo = shop.GetComponent<ammoShop>()) {
        const std::optional<ShopGun> gun = gunAtItem(item, 1);
        if (!gun) return std::nullopt;
        return Offer{ammo->priceOf(*gun), ammo->ownership(*gun) == kOwned};
    }
    return std::nullopt;
}

}  // namespace

void PriceTag::describe(TypeBuilder<PriceTag>& t) {
    t.field("shop", &PriceTag::shop).field("item", &PriceTag::item);
}

bool PriceTag::outOfReach(float coins) const {
    GameObject* owner = shop.get();
    const std::optional<Offer> offer = owner ? offerOf(*owner, item) : std::nullopt;
    // Coins equal to the price are enough: 100 coins reach a price of 100, 99 do not.
    return offer && !offer->owned && coins < offer->price;
}

void PriceTag::Awake() {
    Button* button = gameObject().GetComponent<Button>();
    if (!button) return;
    Ref<PriceTag> self(this);
    // Must run before the button's bound purchase: read afterwards, the balance would match even
    // when coins were spent.
    button->addListener(
        [self] {
            if (PriceTag* tag = self.get()) tag->coinsBefore_ = shopManager::coins;
        },
        Button::Listen::beforeBindings);
    // The shop took nothing and the coins were short: turned down for its price, not for another reason.
    button->addListener([self] {
        PriceTag* tag = self.get();
        // With 80 coins and a price of 100 the balance stays at 80 and the cue plays. With 150 it
        // drops to 50, so there is no cue.
        if (tag && shopManager::coins == tag->coinsBefore_ && tag->outOfReach(tag->coinsBefore_))
            cueRefusal(tag->gameObject());
    });
}

void PriceTag::Update() {
    if (Button* button = gameObject().GetComponent<Button>())
        button->setGreyed(outOfReach(shopManager::coins));
}

}  // namespace pb
