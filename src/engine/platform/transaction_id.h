#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pb {

// The store names its transactions "T" and a number, each new one above every one it issued
// before, so a game can keep what it has paid as a bounded record (all numbers below a mark, and the
// few above it) rather than one entry per purchase. The numbers, and the mark past the last, fit a
// saved-settings int.
inline constexpr std::int64_t kMaxTransactionNumber = INT32_MAX - 1;

std::string transactionId(std::int64_t number);
// The number of an id the store could have issued ("T1" to "T2147483646", no sign, no leading zero),
// or none.
std::optional<std::int64_t> transactionNumber(std::string_view id);

}  // namespace pb
