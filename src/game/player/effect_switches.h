#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;

// The red gun's flame and its particles, shown while the fire button is held. Switching weapons
// leaves them as they are.
class redgunControl : public Behaviour {
public:
    Ref<GameObject> fire;
    Ref<GameObject> fireparticles;

    void Fire();
    void Fireoff();

    void Start() override;

    static void describe(TypeBuilder<redgunControl>& t);
};

// The clown gun's two coloured sprays; at most one is shown at a time.
class clowngun : public Behaviour {
public:
    Ref<GameObject> yellowparticles;
    Ref<GameObject> blueparticles;

    void yellowparts();
    void blueparts();
    void particlesOff();

    void Start() override;

    static void describe(TypeBuilder<clowngun>& t);
};

}  // namespace pb
