#pragma once

#include <string_view>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/physics/collider2d.h"

namespace pb {

// What sets one attack switch apart: what it reacts to, the boolean it drives, and whether an entry
// also starts the object's own sound.
struct AttackSwitchRules {
    bool (*reactsTo)(const GameObject& other);
    std::string_view parameter;
    bool sounds = false;
};

// Switches an attack animation on when something it reacts to enters its area and off when one
// leaves; the animation deals the damage. Leaving is not counted against entering: the first one out
// switches the attack off with others still inside. Its sound, once started, plays to its end.
// Enemies' and allies' switches are both this.
template <class Self, const AttackSwitchRules& kRules>
class AttackSwitch : public Behaviour {
public:
    Ref<Animator> anim3;

    void Start() override {
        if constexpr (kRules.sounds) audioSrc.reset(gameObject().template GetComponent<AudioSource>());
    }

    void OnTriggerEnter2D(Collider2D& other) override {
        if (!kRules.reactsTo(other.gameObject())) return;
        if (Animator* a = anim3.get()) a->SetBool(kRules.parameter, true);
        if constexpr (kRules.sounds)
            if (AudioSource* sound = audioSrc.get())
                if (!sound->isPlaying()) sound->Play();
    }

    void OnTriggerExit2D(Collider2D& other) override {
        if (kRules.reactsTo(other.gameObject()))
            if (Animator* a = anim3.get()) a->SetBool(kRules.parameter, false);
    }

    static void describe(TypeBuilder<Self>& t) { t.template field<Ref<Animator>>("anim3", &Self::anim3); }

private:
    Ref<AudioSource> audioSrc;
};

}  // namespace pb
