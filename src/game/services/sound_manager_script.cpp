/*
 * Plays short sound effects by name through one shared audio source. `Start` loads every clip in
 * the table and takes the source from its own object; after that `PlaySound` can be called from
 * anywhere without an instance. The clips and the source are static, so a later `Start` replaces
 * them for all callers, and `resetStatics` returns them to null.
 */
#include "game/services/sound_manager_script.h"

#include <array>

#include "engine/audio/audio.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace pb {

// The clip pointers stay null until `Start` fills them through the table below.
const AudioClip* SoundManagerScript::enemydeadSound = nullptr;
const AudioClip* SoundManagerScript::clubhitSound = nullptr;
const AudioClip* SoundManagerScript::spawnhitSound = nullptr;
const AudioClip* SoundManagerScript::gemPickup1Spound = nullptr;
const AudioClip* SoundManagerScript::popSound = nullptr;
const AudioClip* SoundManagerScript::slapSound = nullptr;
const AudioClip* SoundManagerScript::spinyLaughSound = nullptr;
const AudioClip* SoundManagerScript::siSound = nullptr;
const AudioClip* SoundManagerScript::explosionSound = nullptr;
const AudioClip* SoundManagerScript::laser2Sound = nullptr;
const AudioClip* SoundManagerScript::laser1Sound = nullptr;
const AudioClip* SoundManagerScript::explosion1Sound = nullptr;
const AudioClip* SoundManagerScript::metalSound = nullptr;
const AudioClip* SoundManagerScript::backSound = nullptr;
const AudioClip* SoundManagerScript::proceedSound = nullptr;
const AudioClip* SoundManagerScript::refuseSound = nullptr;
// A `Ref` and not a plain pointer, because the source belongs to a scene object that can go away
// while this static remains.
Ref<AudioSource> SoundManagerScript::audioSrc;

namespace {
struct Effect {
    std::string_view name;      // what callers say
    std::string_view resource;  // the clip file it loads
    // The address of the static pointer, not the clip itself: the table stays constant while
    // `Start` and `resetStatics` write through it.
    const AudioClip** clip;
};

// Load order and names are fixed; "laser1" is the one effect whose clip file differs in case.
const std::array<Effect, 16> kEffects{{
    {"impact", "impact", &SoundManagerScript::enemydeadSound},
    {"hit", "hit", &SoundManagerScript::clubhitSound},
    {"longExp", "longExp", &SoundManagerScript::spawnhitSound},
    {"gemPickup1", "gemPickup1", &SoundManagerScript::gemPickup1Spound},
    {"pop", "pop", &SoundManagerScript::popSound},
    {"slap", "slap", &SoundManagerScript::slapSound},
    {"spinyLaugh", "spinyLaugh", &SoundManagerScript::spinyLaughSound},
    {"si", "si", &SoundManagerScript::siSound},
    {"explosion", "explosion", &SoundManagerScript::explosionSound},
    {"laser2", "laser2", &SoundManagerScript::laser2Sound},
    {"laser1", "Laser1", &SoundManagerScript::laser1Sound},
    {"explosion1", "explosion1", &SoundManagerScript::explosion1Sound},
    {"metal", "metal", &SoundManagerScript::metalSound},
    {"back", "back", &SoundManagerScript::backSound},
    {"proceed", "proceed", &SoundManagerScript::proceedSound},
    {"refuse", "refuse", &SoundManagerScript::refuseSound},
}};
}  // namespace

void SoundManagerScript::describe(TypeBuilder<SoundManagerScript>&) {}

void SoundManagerScript::Start() {
    Audio* audio = world().service<Audio>();
    // Without an audio service each clip is set to null, which also clears whatever an earlier
    // `Start` had loaded.
    for (const Effect& e : kEffects) *e.clip = audio ? audio->loadClip(e.resource) : nullptr;
    audioSrc.reset(gameObject().GetComponent<AudioSource>());
}

void SoundManagerScript::PlaySound(std::string_view clip) {
    // Callers may pass an empty slot of a gun's sound row, which means no sound.
    if (clip.empty()) return;
    for (const Effect& e : kEffects) {
        // The match is exact and case-sensitive, against the caller's name and not the resource:
        // "laser1" is found, "Laser1" is not. A name that is not in the table ends the loop
        // without a sound.
        if (e.name != clip) continue;
        // Before any registry has started (or once its scene is gone) there is no source: stay silent.
        if (AudioSource* source = audioSrc.get()) source->PlayOneShot(*e.clip);
        return;
    }
}

void SoundManagerScript::resetStatics() {
    // Clears through the same table that loading uses, so an effect added there is reset too.
    for (const Effect& e : kEffects) *e.clip = nullptr;
    audioSrc.reset();
}

}  // namespace pb
