#include "game/allies/ally_strikes.h"

#include "engine/core/registry.h"
#include "engine/physics/collider2d.h"
#include "game/services/camera_shake.h"

namespace pb {

template <class Self, const StrikeRules& kRules>
void AllyStrike<Self, kRules>::describe(TypeBuilder<Self>& t) {
    t.template field<int>("damage", &Self::damage);
}

template <class Self, const StrikeRules& kRules>
void AllyStrike<Self, kRules>::OnTriggerEnter2D(Collider2D& other) {
    GameObject& struck = other.gameObject();
    for (const StrikeStep& step : kRules.steps) {
        // Removal waits for the end of the frame, so a receiver struck dead is still found here.
        const bool carried = carriesReceiver(struck, *step.hit.receiver);
        runCheckList({&step.hit, 1}, struck, damage);
        if (carried && step.shakes) shakeCamera(2, 0.1f);
    }
}

template class AllyStrike<myClub, kMyClubRules>;
template class AllyStrike<myhammer, kMyHammerRules>;
template class AllyStrike<wizardAttack, kWizardAttackRules>;

}  // namespace pb
