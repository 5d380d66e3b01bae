#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pb {

// The candidate nearest to a misspelt `name`, when one is near enough to be what was meant: at most
// a third of the name's letters changed, inserted or removed, and two in any case.
std::optional<std::string> closestName(std::string_view name, std::span<const std::string> candidates);

}  // namespace pb
