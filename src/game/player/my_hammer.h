#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace pb {

// The hammer's holder of its animation controller; the hammer's blows are animation of the player.
class myHammer : public Behaviour {
public:
    Ref<Animator> anim;

    static void describe(TypeBuilder<myHammer>& t) { t.field("anim", &myHammer::anim); }
};

}  // namespace pb
