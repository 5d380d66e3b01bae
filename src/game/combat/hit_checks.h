#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "game/combat/receiver_rules.h"

namespace pb {

class DamageReceiver;
class GameObject;

// The object's receiver of this kind, or null.
DamageReceiver* receiverOf(const GameObject& object, ReceiverKind kind);
inline bool carriesReceiver(const GameObject& object, ReceiverKind kind) {
    return receiverOf(object, kind) != nullptr;
}
// Calls TakeDamage(amount) on the object's receiver of this kind; false when it has none.
bool damageReceiver(GameObject& object, ReceiverKind kind, int amount);

// What a blood spray does at a step of a chain saw's list.
enum class BloodRule : uint8_t { Untouched, ShownOnHit, ShownOnHitHiddenOtherwise };

// One step of a hit source's check list: damage one receiver kind if the struck object carries it,
// then the step's extras. A step with no receiver runs its extras on every contact.
struct HitStep {
    std::optional<ReceiverKind> receiver;
    std::array<std::string_view, 2> sounds{};  // in this order; an empty slot is no sound
    BloodRule blood = BloodRule::Untouched;
};

// Walks a check list over one struck object. Every step runs: an object carrying several receiver
// kinds is damaged once by each listed kind. `blood` may be null.
void runCheckList(std::span<const HitStep> steps, GameObject& struck, int damage,
                  GameObject* blood = nullptr);

}  // namespace pb
