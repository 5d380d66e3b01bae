#pragma once

namespace pb {

class TypeRegistry;

// Registers this folder's components under their content names.
void registerLevelTypes(TypeRegistry& registry);
// Puts this folder's process-wide statics back to their start-of-program values.
void resetLevelStatics();

}  // namespace pb
