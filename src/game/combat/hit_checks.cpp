#include "game/combat/hit_checks.h"

#include "engine/core/game_object.h"
#include "game/combat/simple_receivers.h"
#include "game/combat/slider_receivers.h"
#include "game/services/sound_manager_script.h"

namespace pb {

namespace {
struct ReceiverEntry {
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

template <class R>
constexpr ReceiverEntry entry() {
    return {&typeIdOf<R>, &damageIfCarried<R>};
}

// Indexed by ReceiverKind.
constexpr std::array<ReceiverEntry, 9> kReceivers{
    entry<robotDamage>(),   entry<alienexp>(),         entry<enemydamage>(),
    entry<bossImpDamage>(), entry<SpawnPointDamage>(), entry<clownDamage>(),
    entry<gassyDamage>(),   entry<speedDamage>(),      entry<rollerDamage>(),
};

const ReceiverEntry& entryOf(ReceiverKind kind) {
    return kReceivers[size_t(kind)];
}
}  // namespace

bool carriesReceiver(const GameObject& object, ReceiverKind kind) {
    return object.GetComponent(entryOf(kind).type()) != nullptr;
}

bool damageReceiver(GameObject& object, ReceiverKind kind, int amount) {
    return entryOf(kind).damage(object, amount);
}

void runCheckList(std::span<const HitStep> steps, GameObject& struck, int damage, GameObject* blood) {
    for (const HitStep& step : steps) {
        const bool hit = !step.receiver || damageReceiver(struck, *step.receiver, damage);
        if (blood && step.blood != BloodRule::Untouched) {
            if (hit)
                blood->SetActive(true);
            else if (step.blood == BloodRule::ShownOnHitHiddenOtherwise)
                blood->SetActive(false);
        }
        if (!hit) continue;
        for (std::string_view sound : step.sounds)
            if (!sound.empty()) SoundManagerScript::PlaySound(sound);
    }
}

}  // namespace pb
