#pragma once

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace pb {

class SettingsStore;

// The seven guns that coins buy, in the order the shops read their keys and set their locks. The
// default gun and the weapons no shop sells are free and have no entry.
enum class ShopGun { gassy, purple, fire, bubbles, chainsaw, speed, white };
inline constexpr int kShopGunCount = 7;

inline constexpr int kOwned = 2;
inline constexpr int kNotOwned = 1;

struct ShopGunInfo {
    const char* key;  // the saved key that holds 2 once the gun is owned
    int price;
};
const ShopGunInfo& shopGunInfo(ShopGun gun);
// The guns by price, cheapest first: the order of the gun shop's item IDs 1 to 7.
const std::array<ShopGun, kShopGunCount>& shopGunsByPrice();

// What every shop that sells guns holds of ownership: one field per gun (2 owned, 1 not owned, 0 key
// absent; 1 until the shop's first frame reads the keys) and the transparent button over each gun,
// which stands for the lock and is shown while the gun is not owned.
struct GunLockFields {
    int gassyreferenceTXT = kNotOwned;
    int purplereferenceTXT = kNotOwned;
    int firereferenceTXT = kNotOwned;
    int bubblesreferenceTXT = kNotOwned;
    int chainsawreferenceTXT = kNotOwned;
    int speedreferenceTXT = kNotOwned;
    int whitereferenceTXT = kNotOwned;
    Ref<GameObject> transparentButton;
    Ref<GameObject> purpleguntransparentButton;
    Ref<GameObject> fireguntransparentButton;
    Ref<GameObject> bubblesguntransparentButton;
    Ref<GameObject> chainsawtransparentButton;
    Ref<GameObject> speedguntransparentButton;
    Ref<GameObject> whiteguntransparentButton;

    int& ownership(ShopGun gun);
    Ref<GameObject>& lockOf(ShopGun gun);
    // Reads the seven keys into the fields; an absent key reads as 0.
    void loadOwnership(const SettingsStore* store);
    // Owned hides a gun's transparent button and not owned shows it; a field at 0 (key absent)
    // leaves it as the scene placed it.
    void applyLocks();
};

template <class Shop, class Builder>
void describeGunLocks(Builder& t) {
    using F = GunLockFields;
    t.field("gassyreferenceTXT", static_cast<int Shop::*>(&F::gassyreferenceTXT))
        .field("purplereferenceTXT", static_cast<int Shop::*>(&F::purplereferenceTXT))
        .field("firereferenceTXT", static_cast<int Shop::*>(&F::firereferenceTXT))
        .field("bubblesreferenceTXT", static_cast<int Shop::*>(&F::bubblesreferenceTXT))
        .field("chainsawreferenceTXT", static_cast<int Shop::*>(&F::chainsawreferenceTXT))
        .field("speedreferenceTXT", static_cast<int Shop::*>(&F::speedreferenceTXT))
        .field("whitereferenceTXT", static_cast<int Shop::*>(&F::whitereferenceTXT))
        .field("transparentButton", static_cast<Ref<GameObject> Shop::*>(&F::transparentButton))
        .field("purpleguntransparentButton",
               static_cast<Ref<GameObject> Shop::*>(&F::purpleguntransparentButton))
        .field("fireguntransparentButton", static_cast<Ref<GameObject> Shop::*>(&F::fireguntransparentButton))
        .field("bubblesguntransparentButton",
               static_cast<Ref<GameObject> Shop::*>(&F::bubblesguntransparentButton))
        .field("chainsawtransparentButton",
               static_cast<Ref<GameObject> Shop::*>(&F::chainsawtransparentButton))
        .field("speedguntransparentButton",
               static_cast<Ref<GameObject> Shop::*>(&F::speedguntransparentButton))
        .field("whiteguntransparentButton",
               static_cast<Ref<GameObject> Shop::*>(&F::whiteguntransparentButton));
}

// Buys `gun` for `price` from the coin balance: refused, and nothing charged, when the gun is already
// owned or the balance is short. A purchase stores both the key and the new balance at once, so
// neither waits for an ally shop's next frame nor is lost if the game stops first.
bool buyShopGun(GunLockFields& locks, ShopGun gun, float price, SettingsStore* store);

// What the three shops' Reset does: every saved key goes, not only the game's own.
void eraseSavedProgress(SettingsStore* store);

}  // namespace pb
