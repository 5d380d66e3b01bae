#pragma once

#include <string>

namespace pb {

class World;

// Coins the player was given for something outside play (an advert watched, a pack bought) are added
// to the balance and saved to disk at once: a game closed from a menu, where nothing else saves,
// must not lose them. Returns whether the save reached the disk (true without saved settings).
bool grantCoins(World& world, float amount);

enum class PurchaseGrant {
    Settled,  // paid and on the disk, now or before: the store may forget the purchase
    Unsaved,  // paid in memory, not yet on the disk: the next save or start settles it
    Refused,  // nothing paid: the journal could not record it, so it must stay pending
};

// The same for a purchase, once per store transaction: a transaction the saved journal
// (PurchaseJournal) already holds pays nothing, and one that pays is written to the journal in the
// same save as its coins. Coins are never given without their journal entry: when the settings refuse
// it, nothing is paid and the player is told.
PurchaseGrant grantPurchase(World& world, const std::string& transaction, float amount);

// The sentence the player reads when a purchase cannot be paid yet.
inline constexpr const char* kPurchaseDelayedNotice =
    "Your coins could not be added yet. Open the coin store later to get them.";

}  // namespace pb
