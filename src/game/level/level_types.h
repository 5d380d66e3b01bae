#pragma once

namespace pb {

class TypeRegistry;

// Registers this folder's components under their content names.
void registerLevelTypes(TypeRegistry& registry);
// The endless arena's, registered after every other type: a type's id is its place in the order of
// registration, and the state hashes of the levels mix the ids of the components they hold.
void registerArenaTypes(TypeRegistry& registry);
// Puts this folder's process-wide statics back to their start-of-program values.
void resetLevelStatics();

}  // namespace pb
