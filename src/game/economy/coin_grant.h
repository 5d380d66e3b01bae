#pragma once

#include <string>

namespace pb {

class World;

// Coins the player was given for something outside play (an advert watched, a pack bought) are added
// to the balance and saved to disk at once: a game closed from a menu, where nothing else saves,
// must not lose them. Returns whether the save reached the disk (true without saved settings).
bool grantCoins(World& world, float amount);

// The same for a purchase, once per store transaction: a transaction the saved journal already holds
// pays nothing, and one that pays is written to the journal in the same save as its coins. Returns
// whether the transaction is settled on disk, granted now or before, so it may be confirmed.
bool grantPurchase(World& world, const std::string& transaction, float amount);

// The saved key that records a paid transaction.
std::string transactionKey(const std::string& transaction);

}  // namespace pb
