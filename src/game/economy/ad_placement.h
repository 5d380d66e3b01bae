#pragma once

#include <string>

namespace pb {

class World;

// The platform rule for the advertising identifiers: the iOS value on iOS, the Android value on every
// other platform (and where the world tells no platform).
const std::string& byPlatform(const World& world, const std::string& android, const std::string& iOS);

}  // namespace pb
