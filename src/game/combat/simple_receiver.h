#pragma once

#include "engine/core/component.h"
#include "game/combat/die_once.h"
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
        if (death_.end()) runDeathOf<kRules>(static_cast<Self&>(*this));
    }

    DieOnce death_;
};

}  // namespace pb
