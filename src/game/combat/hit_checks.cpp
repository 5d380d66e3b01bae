/*
 * Turns the compile-time receiver list into a table of plain functions, so that a hit source can
 * name a receiver kind by one byte and still reach the concrete TakeDamage. runCheckList goes
 * through that table for each step that names a receiver, and the outcome decides the step's blood
 * and sounds. The table and the registration expand the same list, whose order gives a
 * ReceiverKind its meaning.
 */
#include "game/combat/hit_checks.h"

#include <concepts>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "game/combat/simple_receivers.h"
#include "game/combat/slider_receivers.h"
#include "game/services/sound_manager_script.h"

namespace pb {

namespace {
template <class R>
concept EnemyReceiver = std::derived_from<R, Behaviour> && requires(R& receiver, int damage) {
    { receiver.TakeDamage(damage) } -> std::same_as<void>;
};

template <class... Entries>
consteval bool everyEntryIsAReceiver(ReceiverList<Entries...>) {
    return (EnemyReceiver<typename Entries::Type> && ...);
}
static_assert(everyEntryIsAReceiver(EnemyReceivers{}),
              "every enemy damage receiver is a behaviour with a public void TakeDamage(int)");
// Kinds count from 0, so 256 entries end at 255, the largest value a uint8_t holds.
static_assert(kReceiverKindCount <= 256, "a receiver kind is one byte");

struct ReceiverRow {
    TypeId (*type)();
    bool (*damage)(GameObject&, int);
};

template <class R>
bool damageIfCarried(GameObject& object, int amount) {
    R* receiver = object.GetComponent<R>();
    if (!receiver) return false;
    receiver->TakeDamage(amount);
    return true;
}

// Indexed by ReceiverKind.
template <class... Entries>
constexpr std::array<ReceiverRow, sizeof...(Entries)> rowsOf(ReceiverList<Entries...>) {
    // The pack expands in list order, so row i belongs to ReceiverKind(i); entryOf relies on this
    // when it uses the kind as an index.
    return {ReceiverRow{&typeIdOf<typename Entries::Type>, &damageIfCarried<typename Entries::Type>}...};
}
constexpr auto kReceivers = rowsOf(EnemyReceivers{});

const ReceiverRow& entryOf(ReceiverKind kind) {
    return kReceivers[size_t(kind)];
}
}  // namespace

void registerEnemyReceivers(TypeRegistry& registry) {
    EnemyReceivers::forEach(
        [&]<class Entry>() { registry.add<typename Entry::Type>(std::string(Entry::name)); });
}

bool carriesReceiver(const GameObject& object, ReceiverKind kind) {
    return object.GetComponent(entryOf(kind).type()) != nullptr;
}

bool damageReceiver(GameObject& object, ReceiverKind kind, int amount) {
    return entryOf(kind).damage(object, amount);
}

void runCheckList(std::span<const HitStep> steps, GameObject& struck, int damage, GameObject* blood) {
    for (const HitStep& step : steps) {
        // The order of the two operands matters: a step with no receiver counts as a hit, and the
        // empty optional is then not dereferenced.
        const bool hit = !step.receiver || damageReceiver(struck, *step.receiver, damage);
        if (blood && step.blood != BloodRule::Untouched) {
            if (hit)
                blood->SetActive(true);
            else if (step.blood == BloodRule::ShownOnHitHiddenOtherwise)
                blood->SetActive(false);
        }
        // This comes after the blood block because a miss may still have to hide the spray; it
        // skips only this step's sounds.
        if (!hit) continue;
        for (std::string_view sound : step.sounds)
            if (!sound.empty()) SoundManagerScript::PlaySound(sound);
    }
}

}  // namespace pb
