#pragma once

#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/physics/collider2d.h"
#include "game/combat/shown_bar.h"
#include "game/enemies/hostile_hits.h"

namespace pb {

// An area on an enemy or its weapon that hurts the player or an ally each time one comes in, for
// `damage` (the kind's default where the scene sets none). It keeps no memory: standing inside hurts
// only once, leaving and coming back hurts again. Kinds with a ShownBar show it every frame.
template <class Self, const HostileHitRules& kRules, int kDamage, class Bar = NoBar>
class HostileStrike : public Behaviour, public Bar {
public:
    int damage = kDamage;

    void OnTriggerEnter2D(Collider2D& other) override {
        strikeHostile(*this, other.gameObject(), damage, kRules, Prefab{});
    }

    void Update() override { this->showBar(); }

    static void describe(TypeBuilder<Self>& t) {
        if constexpr (std::is_same_v<Bar, ShownBar>) t.template field<Ref<GameObject>>("bar", &Self::bar);
        t.template field<int>("damage", &Self::damage);
    }
};

inline constexpr HostileHitRules kClubRules{.onPlayer = {.sounds = {"hit"}}};
inline constexpr HostileFeedback kHammerBlow{
    .sounds = {"hit", "explosion"}, .shakes = true, .shakeIntensity = 2};
inline constexpr HostileHitRules kHammerRules{.onPlayer = kHammerBlow, .onAlly = kHammerBlow};
inline constexpr HostileHitRules kSpinyHitRules{.onPlayer = {.sounds = {"slap"}},
                                                .onAlly = {.sounds = {"slap"}}};
inline constexpr HostileHitRules kCclownDdefaultdamageRules{.onPlayer = {.sounds = {"si"}}};
inline constexpr HostileHitRules kClownShooting2Rules{.onPlayer = {.sounds = {"pop"}},
                                                      .onAlly = {.sounds = {"pop"}}};

class club final : public HostileStrike<club, kClubRules, 5> {};
class hammer final : public HostileStrike<hammer, kHammerRules, 5> {};
class spinyHit final : public HostileStrike<spinyHit, kSpinyHitRules, 1> {};
class CclownDdefaultdamage final : public HostileStrike<CclownDdefaultdamage, kCclownDdefaultdamageRules, 2> {
};
// The clown's spray.
class clownShooting2 final : public HostileStrike<clownShooting2, kClownShooting2Rules, 4, ShownBar> {};

}  // namespace pb
