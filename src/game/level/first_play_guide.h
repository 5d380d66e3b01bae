#pragma once

#include <cstddef>

#include "engine/core/component.h"

namespace pb {

template <class T>
class TypeBuilder;

// Keeps its object (a guide to the level's packs) shown for a player's first go at the level only: it
// is hidden at once when the level has been cleared before, and otherwise as soon as the first pack
// breaks, when the player has found out what the packs are for. Hidden, not destroyed, as taking an
// object out of the world reorders the lists the rest of the level is run from.
class firstPlayGuide final : public Behaviour {
public:
    void Start() override;
    void Update() override;

    static void describe(TypeBuilder<firstPlayGuide>& t);

private:
    size_t packs_ = 0;
};

}  // namespace pb
