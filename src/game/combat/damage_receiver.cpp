#include "game/combat/damage_receiver.h"

#include "engine/core/world.h"
#include "game/combat/hit_show.h"
#include "game/services/camera_shake.h"
#include "game/services/sound_manager_script.h"
#include "game/shared/hostile_tags.h"
#include "game/shared/process_values.h"

namespace pb {

namespace {
constexpr float kRewardPerScore = 0.5f;
}  // namespace

void DamageReceiver::Start() {
    if (!rules_->slider) return;
    currentHealth = maxHealth;
    if (enemyHealthbar* slider = healthBar.get()) slider->SetMaxHealth(maxHealth);
}

void DamageReceiver::Update() {
    if (rules_->showsBarEveryFrame)
        if (GameObject* shown = bar.get()) shown->SetActive(true);
    if (rules_->diesWhenNoHostileLeft && noHostileLeft(world())) Die();
}

void DamageReceiver::TakeDamage(int damage) {
    showHit(*this, damage);
    if (lowerHealth(damage) <= 0) Die();
}

int DamageReceiver::lowerHealth(int damage) {
    if (!rules_->slider) return health -= damage;
    currentHealth -= damage;
    // The fatal hit moves the slider too.
    if (enemyHealthbar* slider = healthBar.get()) slider->SetHealth(currentHealth);
    return currentHealth;
}

// The death in its fixed order: power-pack count, sounds, effect copy, removal of the receiver's
// object, camera shake, reward. A missing effect template or shake instance skips only its own step.
void DamageReceiver::Die() {
    if (!death_.end()) return;
    const ReceiverRules& rules = *rules_;
    if (rules.lowersPowerPackCount) --PackCount::powerpackNumber;
    for (std::string_view sound : rules.deathSounds)
        if (!sound.empty()) SoundManagerScript::PlaySound(sound);
    World& world = this->world();
    GameObject& self = gameObject();
    const float effectLifetime = rules.effectLifetime.value_or(float(time));
    if (GameObject* effect = world.Instantiate(deathEffect, self.position(), 0.0f))
        world.Destroy(effect, effectLifetime);
    world.Destroy(&self);
    shakeCamera(rules.shakeIntensity, rules.shakeTime);
    if (rules.paysReward) CoinBalance::coins += score * kRewardPerScore;
}

}  // namespace pb
