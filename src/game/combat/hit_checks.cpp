/*
 * Turns a contact into damage: runCheckList walks the steps, damageReceiver finds the struck
 * object's receiver through receiverOf, and TakeDamage does the rest. Registration uses the same
 * kind-to-class switch as the lookup.
 */
#include "game/combat/hit_checks.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "game/combat/enemy_receivers.h"
#include "game/services/sound_manager_script.h"

namespace pb {

void registerEnemyReceivers(TypeRegistry& registry) {
    for (const EnemyRulesRow& row : kEnemyRules)
        withReceiverClass(row.kind, [&]<class R>() { registry.add<R>(std::string(row.name)); });
}

DamageReceiver* receiverOf(const GameObject& object, ReceiverKind kind) {
    // Stays null if the switch matches no class or the object lacks that component.
    DamageReceiver* found = nullptr;
    withReceiverClass(kind, [&]<class R>() { found = object.GetComponent<R>(); });
    return found;
}

bool damageReceiver(GameObject& object, ReceiverKind kind, int amount) {
    DamageReceiver* receiver = receiverOf(object, kind);
    if (!receiver) return false;
    receiver->TakeDamage(amount);
    return true;
}

void runCheckList(std::span<const HitStep> steps, GameObject& struck, int damage, GameObject* blood) {
    for (const HitStep& step : steps) {
        const bool hit = !step.receiver || damageReceiver(struck, *step.receiver, damage);
        // Steps overwrite each other's blood state, so order matters: a chain saw on a robot shows
        // the spray at the first step and hides it at the last, the clown's.
        if (blood && step.blood != BloodRule::Untouched) {
            if (hit)
                blood->SetActive(true);
            else if (step.blood == BloodRule::ShownOnHitHiddenOtherwise)
                blood->SetActive(false);
        }
        if (!hit) continue;
        // Played after TakeDamage has returned, so on a fatal hit the death sounds are requested
        // first.
        for (std::string_view sound : step.sounds)
            if (!sound.empty()) SoundManagerScript::PlaySound(sound);
    }
}

}  // namespace pb
