#include "game/allies/allies_types.h"

#include "engine/core/registry.h"
#include "game/allies/ally_health.h"

namespace pb {

void registerAllyTypes(TypeRegistry& registry) {
    registry.add<aidDamage2>("aidDamage2");
    registry.add<aidDamage>("aidDamage");
}

void resetAllyStatics() {}

}  // namespace pb
