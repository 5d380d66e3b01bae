#pragma once

#include "engine/core/component.h"

namespace pb {

template <class T>
class TypeBuilder;

// Marks a part of the screen that is no part of the state of play: a banner, a boss's bar, the
// numbers off a hit, a second stick whose every effect lands on the objects it turns. The world's
// state hash leaves the object and everything under it out, so a run hashes the same with it or
// without it, and a replay of an older recording still matches.
class ShownOnly final : public Component {
public:
    static void describe(TypeBuilder<ShownOnly>&) {}
};

// Whether `object` or one of its ancestors carries a ShownOnly.
bool shownOnly(const GameObject& object);

}  // namespace pb
