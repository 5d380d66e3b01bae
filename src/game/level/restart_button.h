#pragma once

#include "engine/core/component.h"

namespace pb {

template <class T>
class TypeBuilder;

// Starts the running level afresh, at normal speed even when pressed in the pause menu.
class restartButton final : public Behaviour {
public:
    void restart();

    static void describe(TypeBuilder<restartButton>& t);
};

}  // namespace pb
