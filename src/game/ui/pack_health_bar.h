#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;
class Slider;
class SpawnPointDamage;

// The bar over a power pack. Its receiver keeps a bare health number, so this shows it: the
// slider starts full at the pack's health and follows it down.
class PackHealthBar : public Behaviour {
public:
    Ref<SpawnPointDamage> pack;
    Ref<Slider> slider;

    void Start() override;
    void LateUpdate() override;

    static void describe(TypeBuilder<PackHealthBar>& t);
};

}  // namespace pb
