#pragma once

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/physics/collider2d.h"
#include "game/enemies/hostile_hits.h"

namespace pb {

template <class T>
class TypeBuilder;

// An area on an enemy or its weapon that hurts the player or an ally each time one comes in. It keeps
// no memory: standing inside hurts only once, leaving and coming back hurts again. `Self` declares
// `damage` with the kind's default.
template <class Self, const HostileHitRules& kRules>
class HostileStrike : public Behaviour {
public:
    void OnTriggerEnter2D(Collider2D& other) override {
        strikeHostile(*this, other.gameObject(), static_cast<Self&>(*this).damage, kRules, Prefab{});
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

class club final : public HostileStrike<club, kClubRules> {
public:
    int damage = 5;

    static void describe(TypeBuilder<club>& t);
};

class hammer final : public HostileStrike<hammer, kHammerRules> {
public:
    int damage = 5;

    static void describe(TypeBuilder<hammer>& t);
};

class spinyHit final : public HostileStrike<spinyHit, kSpinyHitRules> {
public:
    int damage = 1;

    static void describe(TypeBuilder<spinyHit>& t);
};

class CclownDdefaultdamage final : public HostileStrike<CclownDdefaultdamage, kCclownDdefaultdamageRules> {
public:
    int damage = 2;

    static void describe(TypeBuilder<CclownDdefaultdamage>& t);
};

// The clown's spray; it also keeps its `bar` object shown, every frame.
class clownShooting2 final : public HostileStrike<clownShooting2, kClownShooting2Rules> {
public:
    Ref<GameObject> bar;
    int damage = 4;

    void Update() override;

    static void describe(TypeBuilder<clownShooting2>& t);
};

}  // namespace pb
