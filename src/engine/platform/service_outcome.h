#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pb {

// What a local advertising service does with every request, chosen by a flag or a saved setting:
// leave it to the player, or answer every advert the same way (tests, and players who want none).
enum class AdvertOutcome { Player, Complete, Skip, FailLoad, FailShow, Off };
// The same for a local store's purchase sheet.
enum class PurchaseOutcome { Player, Complete, Cancel, Fail };

// The command line's names: "complete", "skip", "fail-load", "fail-show", "off"; "complete",
// "cancel", "fail". "player" names the default for both.
std::optional<AdvertOutcome> parseAdvertOutcome(std::string_view name);
std::optional<PurchaseOutcome> parsePurchaseOutcome(std::string_view name);
std::string_view outcomeName(AdvertOutcome outcome);
std::string_view outcomeName(PurchaseOutcome outcome);

// The saved settings that hold a chosen outcome as its number in the lists above (0: the player).
inline constexpr const char* kAdvertOutcomeKey = "ads";
inline constexpr const char* kPurchaseOutcomeKey = "store";
std::optional<AdvertOutcome> advertOutcomeFromNumber(int number);
std::optional<PurchaseOutcome> purchaseOutcomeFromNumber(int number);

}  // namespace pb
