#include "game/enemies/enemies_types.h"

#include "engine/core/registry.h"

namespace pb {

void registerEnemyTypes(TypeRegistry&) {}

void resetEnemyStatics() {}

}  // namespace pb
