#include "game/economy/economy_types.h"

#include "engine/core/registry.h"

namespace pb {

void registerEconomyTypes(TypeRegistry&) {}

void resetEconomyStatics() {}

}  // namespace pb
