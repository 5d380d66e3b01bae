/*
 * Answers a button's two press operations by playing the audio source assigned to each, through a
 * shared helper that resolves the reference at the moment of the press, so an unset one is simply
 * silent.
 */
#include "game/ui/buttonsounds.h"

#include "engine/core/registry.h"

namespace pb {

void playSource(const Ref<AudioSource>& source) {
    if (AudioSource* s = source.get()) s->Play();
}

void buttonsounds::describe(TypeBuilder<buttonsounds>& t) {
    t.field("proceed", &buttonsounds::proceed)
        .field("back", &buttonsounds::back)
        .operation("proceedbuttonPressed", &buttonsounds::proceedbuttonPressed)
        .operation("backbuttonPressed", &buttonsounds::backbuttonPressed);
}

void buttonsounds::proceedbuttonPressed() {
    playSource(proceed);
}

void buttonsounds::backbuttonPressed() {
    playSource(back);
}

}  // namespace pb
