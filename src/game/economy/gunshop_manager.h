#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/economy/coin_text.h"
#include "game/economy/shop_purchases.h"

namespace pb {

template <class T>
class TypeBuilder;

// The gun shop: sells for good the guns that coins buy. Each gun button carries a ButtonInfo2
// naming the item (and so the price); the operation bound to it names the gun. A bought gun's key
// holds 2 and its transparent button (the lock over it) is hidden from then on.
class gunshopManager : public Behaviour, public GunPurchases<gunshopManager> {
public:
    static constexpr int kItemRow = 1;
    static constexpr int kPriceRow = 2;

    gunshopManager();

    // Square, one more wide than there are guns for sale (and at least three). Filled on the first
    // frame: row 1 numbers the items, row 2 prices items 1 to n, cheapest first.
    std::vector<std::vector<int>> guns;
    // Mirrors the coin balance, which is what purchases spend.
    static float coins1;
    Ref<Text> coinsTXT;

    void Start() override;
    void Update() override;
    void Reset();

    // The price row's cell for an item ID, or none for an ID outside the table.
    std::optional<int> priceOf(int itemId) const;
    // What a gun button's price label shows: the price, or "Owned" once that item's gun is owned.
    std::optional<std::string> priceLabel(int itemId);

    static void resetStatics();
    static void describe(TypeBuilder<gunshopManager>& t);

private:
    CoinLabel coinLabel_;
    friend class GunPurchases<gunshopManager>;
    void buyGun(ShopGun gun);
    void showCoins();
};

}  // namespace pb
