#pragma once

#include "engine/core/component.h"

namespace pb {

template <class T>
class TypeBuilder;

// The quit button's target: asks the platform to end the program.
class Quit final : public Behaviour {
public:
    void Quitnow();

    static void describe(TypeBuilder<Quit>& t);
};

}  // namespace pb
