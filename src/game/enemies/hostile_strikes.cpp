/*
 * Names the content fields of each strike kind, and keeps the clown spray's bar visible.
 */
#include "game/enemies/hostile_strikes.h"

#include "engine/core/registry.h"

namespace pb {

void club::describe(TypeBuilder<club>& t) {
    t.field("damage", &club::damage);
}

void hammer::describe(TypeBuilder<hammer>& t) {
    t.field("damage", &hammer::damage);
}

void spinyHit::describe(TypeBuilder<spinyHit>& t) {
    t.field("damage", &spinyHit::damage);
}

void CclownDdefaultdamage::describe(TypeBuilder<CclownDdefaultdamage>& t) {
    t.field("damage", &CclownDdefaultdamage::damage);
}

void clownShooting2::describe(TypeBuilder<clownShooting2>& t) {
    t.field("bar", &clownShooting2::bar).field("damage", &clownShooting2::damage);
}

void clownShooting2::Update() {
    // Running each frame, this brings the bar back on the next update if something else hid it; an
    // empty reference is skipped.
    if (GameObject* shown = bar.get()) shown->SetActive(true);
}

}  // namespace pb
