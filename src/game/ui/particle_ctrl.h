#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/shared/process_values.h"

namespace pb {

template <class T>
class TypeBuilder;

// Shows its particle effect unless the process-wide switch is off. The clown's shooting area throws
// the switch; this only follows it, every frame.
class particleCtrl final : public Behaviour, public ParticleSwitch {
public:
    Ref<GameObject> particleEffect;

    void Update() override;

    static void describe(TypeBuilder<particleCtrl>& t);
};

}  // namespace pb
