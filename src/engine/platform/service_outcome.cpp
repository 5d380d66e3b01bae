/*
 * Converts advert and purchase outcomes between enum values, text names and saved numbers. One
 * table per enum drives all three directions through shared templates, so the public functions
 * only pick the table.
 */
#include "engine/platform/service_outcome.h"

#include <array>
#include <utility>

namespace pb {

namespace {

// Row order matters: byNumber uses the position as the number, so it must follow the enum's order,
// and moving a row changes what saved settings mean.
constexpr std::array<std::pair<AdvertOutcome, std::string_view>, 6> kAdvertNames{{
    {AdvertOutcome::Player, "player"},
    {AdvertOutcome::Complete, "complete"},
    {AdvertOutcome::Skip, "skip"},
    {AdvertOutcome::FailLoad, "fail-load"},
    {AdvertOutcome::FailShow, "fail-show"},
    {AdvertOutcome::Off, "off"},
}};

constexpr std::array<std::pair<PurchaseOutcome, std::string_view>, 4> kPurchaseNames{{
    {PurchaseOutcome::Player, "player"},
    {PurchaseOutcome::Complete, "complete"},
    {PurchaseOutcome::Cancel, "cancel"},
    {PurchaseOutcome::Fail, "fail"},
}};

template <class E, size_t N>
std::optional<E> byName(const std::array<std::pair<E, std::string_view>, N>& names, std::string_view name) {
    // The match is exact and case-sensitive: "Skip" finds nothing.
    for (const auto& [value, text] : names)
        if (text == name) return value;
    return std::nullopt;
}

template <class E, size_t N>
std::string_view nameOf(const std::array<std::pair<E, std::string_view>, N>& names, E value) {
    for (const auto& [v, text] : names)
        if (v == value) return text;
    // A value without a row reads as the first one, "player".
    return names[0].second;
}

template <class E, size_t N>
std::optional<E> byNumber(const std::array<std::pair<E, std::string_view>, N>& names, int number) {
    // Tested while still signed, since a negative number would become a huge index. With six
    // adverts, 2 gives Skip and 6 gives nothing.
    if (number < 0 || number >= int(N)) return std::nullopt;
    return names[size_t(number)].first;
}

}  // namespace

std::optional<AdvertOutcome> parseAdvertOutcome(std::string_view name) {
    return byName(kAdvertNames, name);
}
std::optional<PurchaseOutcome> parsePurchaseOutcome(std::string_view name) {
    return byName(kPurchaseNames, name);
}
// The view points at a string literal, so it stays valid for the whole run.
std::string_view outcomeName(AdvertOutcome outcome) {
    return nameOf(kAdvertNames, outcome);
}
std::string_view outcomeName(PurchaseOutcome outcome) {
    return nameOf(kPurchaseNames, outcome);
}
std::optional<AdvertOutcome> advertOutcomeFromNumber(int number) {
    return byNumber(kAdvertNames, number);
}
std::optional<PurchaseOutcome> purchaseOutcomeFromNumber(int number) {
    return byNumber(kPurchaseNames, number);
}

}  // namespace pb
