#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pb {

// The candidate a misspelt name was most likely meant to be: the nearest by edit distance (a swap of
// two neighbouring letters counts as one edit, case is ignored), if it is near enough to be a typo
// rather than another name altogether. Ties go to the earlier candidate.
std::optional<std::string> closestName(std::string_view name, std::span<const std::string> candidates);

// " (did you mean \"floor\"?)" for the closest candidate, or "" when none is near.
std::string didYouMean(std::string_view name, std::span<const std::string> candidates);

}  // namespace pb
