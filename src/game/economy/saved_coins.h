#pragma once

#include <optional>

namespace pb {

class SettingsStore;

inline constexpr const char* kCoinsKey = "coins";

// The coin balance saved under "coins", or none when the key is absent. The game saves it as a float;
// a whole number given as an int (`--set coins=300`) counts too rather than reading as 0.
std::optional<float> savedCoins(const SettingsStore& store);

}  // namespace pb
