#include "game/level/level_types.h"

#include "engine/core/registry.h"

namespace pb {

void registerLevelTypes(TypeRegistry&) {}

void resetLevelStatics() {}

}  // namespace pb
