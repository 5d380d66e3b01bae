#pragma once

#include "engine/core/component.h"
#include "game/combat/receiver_rules.h"

namespace pb {

// A damage receiver that keeps one `health` number. `Self` declares the fields (`health`,
// `deathEffect`, and `score` or `time` where its row needs them); this holds the behaviour.
template <class Self, const ReceiverRules& kRules>
class SimpleReceiver : public Behaviour {
public:
    void TakeDamage(int damage) {
        Self& self = static_cast<Self&>(*this);
        self.health -= damage;
        if (self.health <= 0) Die();
    }

private:
    void Die() {
        // The object is only removed at the end of the frame: a later hit in the same frame must
        // not pay, sound or shake a second time.
        if (dead_) return;
        dead_ = true;
        runDeathOf<kRules>(static_cast<Self&>(*this));
    }

    bool dead_ = false;
};

}  // namespace pb
