#pragma once

#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/shared/gun_table.h"

namespace pb {

class SettingsStore;

inline constexpr int kOwned = 2;
inline constexpr int kNotOwned = 1;

// What every shop that sells guns holds of ownership, one entry per gun of the gun table that coins
// buy: the ownership (2 owned, 1 not owned, 0 key absent; 1 until the shop's first frame reads the
// keys) and the transparent button over the gun, which stands for the lock and is shown while the
// gun is not owned. The scenes reach each entry by the field names the table gives.
struct GunLockFields {
    GunLockFields();

    std::vector<int> owned;
    std::vector<Ref<GameObject>> locks;

    int& ownership(ShopGun gun) { return owned[gun]; }
    Ref<GameObject>& lockOf(ShopGun gun) { return locks[gun]; }
    // Reads the guns' keys into the fields; an absent key reads as 0.
    void loadOwnership(const SettingsStore* store);
    // Owned hides a gun's transparent button and not owned shows it; a field at 0 (key absent)
    // leaves it as the scene placed it.
    void applyLocks();
};

// The ownership fields under the guns' saved keys, then the lock fields.
template <class Shop, class Builder>
void describeGunLocks(Builder& t) {
    const GunTable& guns = gunTable();
    for (ShopGun gun = 0; gun < guns.soldCount(); ++gun)
        t.field(guns.sold(gun).saved, static_cast<std::vector<int> Shop::*>(&GunLockFields::owned), gun);
    for (ShopGun gun = 0; gun < guns.soldCount(); ++gun)
        t.field(guns.sold(gun).lock, static_cast<std::vector<Ref<GameObject>> Shop::*>(&GunLockFields::locks),
                gun);
}

// The gun that a shop's item sells when its guns are numbered from `first` on, cheapest first.
std::optional<ShopGun> gunAtItem(int item, int first);
// A shop's table of items: `size` wide, and deep enough for the item and price rows.
std::vector<std::vector<int>> itemTable(size_t size);

// Buys `gun` for `price` from the coin balance: refused, and nothing charged, when the gun is already
// owned or the balance is short. A purchase stores both the key and the new balance at once, so
// neither waits for an ally shop's next frame nor is lost if the game stops first.
bool buyShopGun(GunLockFields& locks, ShopGun gun, float price, SettingsStore* store);

// What the three shops' Reset does: every saved key goes, not only the game's own.
void eraseSavedProgress(SettingsStore* store);

}  // namespace pb
