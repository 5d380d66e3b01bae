#pragma once

#include <array>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/economy/coin_text.h"
#include "game/economy/shop_purchases.h"
#include "game/shared/process_values.h"

namespace pb {

class SettingsStore;
class allySpawner;
template <class T>
class TypeBuilder;

// The ally shop, and the keeper of the coin balance (`coins`, from CoinBalance): one process-wide
// float that paying deaths add to and the shops spend, kept across scene loads. On its first frame
// the shop takes the balance from the saved settings; every frame it shows it on `coinsTXT` and
// saves it back.
//
// Each buy operation is bound to one shop button. The operation decides which ally comes; the
// pressed button (the event system's selected object) decides the price, through its ButtonInfo.
class shopManager : public Behaviour, public CoinBalance, public AllyPurchases<shopManager> {
public:
    static constexpr int kTableSize = 11;
    static constexpr int kItemRow = 1;
    static constexpr int kPriceRow = 2;

    // Filled on the first frame: row 1 numbers the items, row 2 holds the price of items 1 to 9.
    std::array<std::array<int, kTableSize>, kTableSize> aids{};
    Ref<Text> coinsTXT;
    Ref<allySpawner> AS;

    void Start() override;
    void Update() override;
    // Erases every saved key, not only the coins; the balance in memory stays.
    void Reset();

    // The price row's cell for an item ID, or none for an ID outside the table.
    std::optional<int> priceOf(int itemId) const;

    static void resetStatics();
    static void describe(TypeBuilder<shopManager>& t);

private:
    CoinLabel coinLabel_;
    friend class AllyPurchases<shopManager>;
    SettingsStore* store() const;
    void loadCoins();
    void fillTable();
    void buyAllyKind(Prefab allySpawner::*ally, void (allySpawner::*summon)());
};

// Summons one ally through `summoner` for `price` from the coin balance. Coins are only taken for an
// ally that will come: a summoner without its point or this kind's template would spawn nothing.
bool buyAlly(allySpawner* summoner, Prefab allySpawner::*ally, void (allySpawner::*summon)(), float price);

}  // namespace pb
