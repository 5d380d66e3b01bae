/*
 * Turns a transaction number into its id and back, the way back taking only ids spelt as the way
 * out spells a positive number.
 */
#include "engine/platform/transaction_id.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace pb {

std::string transactionId(std::int64_t number) {
    return "T" + std::to_string(number);
}

std::optional<std::int64_t> transactionNumber(std::string_view id) {
    if (id.size() < 2 || id.front() != 'T' || id[1] == '0') return std::nullopt;
    const std::string_view digits = id.substr(1);
    if (!std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Digits too long for 64 bits fail in from_chars, while "T2147483647" parses and falls to the
    // maximum.
    if (error != std::errc{} || end != digits.data() + digits.size() || number > kMaxTransactionNumber)
        return std::nullopt;
    return number;
}

}  // namespace pb
