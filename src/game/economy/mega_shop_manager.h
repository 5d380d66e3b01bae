#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/economy/coin_text.h"
#include "game/economy/shop_purchases.h"

namespace pb {

class allySpawner;
template <class T>
class TypeBuilder;

// The in-level shop: the nine allies and the guns for sale in one panel, at the ally and gun shops'
// prices. It spends the one coin balance, like the other shops; `coins` only mirrors it, so coins
// paid while the shop is open can be spent at once and none of them is written over.
// Ally buttons carry a ButtonInfo, gun buttons a ButtonInfo2, each naming a column of `item`.
class megaShopManager : public Behaviour,
                        public AllyPurchases<megaShopManager>,
                        public GunPurchases<megaShopManager> {
public:
    static constexpr int kItemRow = 1;
    static constexpr int kPriceRow = 2;
    static constexpr int kFirstGunItem = 10;

    megaShopManager();

    // Square, two wider than the items. Filled on the first frame: row 1 numbers the items, row 2
    // prices allies 1 to 9 and the guns from 10, cheapest first.
    std::vector<std::vector<int>> item;
    float coins = 0;
    Ref<Text> coinsTXT;
    Ref<allySpawner> AS;

    void Start() override;
    void Update() override;

    std::optional<int> priceOf(int itemId) const;
    // A button's label for an item: its price, or "Owned" for a gun already owned.
    std::optional<std::string> priceLabel(int itemId);

    static void describe(TypeBuilder<megaShopManager>& t);

private:
    CoinLabel coinLabel_;
    friend class AllyPurchases<megaShopManager>;
    friend class GunPurchases<megaShopManager>;
    void showCoins();
    void buyAllyKind(Prefab allySpawner::*ally, void (allySpawner::*summon)());
    void buyGun(ShopGun gun);
};

}  // namespace pb
