#include "game/player/mana_bar.h"

#include <cmath>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"

namespace pb {

namespace {
constexpr float kRefillPerSecond = 0.02f;  // of the pool's size

// The engine's move-towards rule on one number: lands on the target once it is within reach.
float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}
}  // namespace

void manaBar::describe(TypeBuilder<manaBar>& t) {
    t.field("WP", &manaBar::WP)
        .field("pupplegun", &manaBar::pupplegun)
        .field("gg", &manaBar::gg)
        .field("ww", &manaBar::ww)
        .field("manabar", &manaBar::manabar)
        .field("myMana", &manaBar::myMana)
        .operation("ReduceMana", &manaBar::ReduceMana)
        .operation("ReducepupppleMana", &manaBar::ReducepupppleMana)
        .operation("ReducegassyMana", &manaBar::ReducegassyMana)
        .operation("ReducewhiteMana", &manaBar::ReducewhiteMana);
}

void manaBar::Start() {
    CurrentMana = myMana;
}

void manaBar::Update() {
    if (CurrentMana < myMana) {
        const float step = kRefillPerSecond * world().time().deltaTime;
        // The image rises at the pool's rate but on its own, not from the pool's value.
        if (Image* image = manabar.get()) image->setFillAmount(moveTowards(image->fillAmount(), 1, step));
        CurrentMana = myMana * moveTowards(CurrentMana / myMana, 1, step);
    }
    if (CurrentMana < 0) CurrentMana = 0;
}

template <class Gun>
void manaBar::pay(float mana, const Ref<Gun>& gun) {
    if (mana > CurrentMana) return;
    CurrentMana -= mana;
    if (Image* image = manabar.get()) image->setFillAmount(image->fillAmount() - mana / myMana);
    if (Gun* g = gun.get()) g->Shoot2();
}

void manaBar::ReduceMana(float mana) {
    pay(mana, WP);
}
void manaBar::ReducepupppleMana(float mana) {
    pay(mana, pupplegun);
}
void manaBar::ReducegassyMana(float mana) {
    pay(mana, gg);
}
void manaBar::ReducewhiteMana(float mana) {
    pay(mana, ww);
}

}  // namespace pb
