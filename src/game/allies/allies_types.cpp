#include "game/allies/allies_types.h"

#include "engine/core/registry.h"

namespace pb {

void registerAllyTypes(TypeRegistry&) {}

void resetAllyStatics() {}

}  // namespace pb
