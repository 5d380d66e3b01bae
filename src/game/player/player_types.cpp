#include "game/player/player_types.h"

#include "engine/core/registry.h"

namespace pb {

void registerPlayerTypes(TypeRegistry&) {}

void resetPlayerStatics() {}

}  // namespace pb
