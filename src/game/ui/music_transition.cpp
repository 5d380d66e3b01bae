#include "game/ui/music_transition.h"

#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace pb {

Ref<musicTransition> musicTransition::instance;

void musicTransition::describe(TypeBuilder<musicTransition>&) {}

void musicTransition::Awake() {
    if (musicTransition* kept = instance.get(); kept && kept != this) {
        kept->takeTuneOf(gameObject());
        // Switched off first: the copy's own source would otherwise start its clip on waking.
        gameObject().SetActive(false);
        world().Destroy(&gameObject());
        return;
    }
    instance.reset(this);
    // What is kept across loads is a whole tree: placed inside a level's rig, the music would keep the
    // rig with it, so it stands on its own first.
    gameObject().SetParent(nullptr);
    world().DontDestroyOnLoad(gameObject());
}

void musicTransition::takeTuneOf(const GameObject& copy) {
    AudioSource* mine = gameObject().GetComponent<AudioSource>();
    const AudioSource* theirs = copy.GetComponent<AudioSource>();
    if (!mine || !theirs || theirs->clip.empty() || theirs->clip == mine->clip) return;
    mine->clip = theirs->clip;
    mine->loop = theirs->loop;
    mine->volume = theirs->volume;
    mine->Play();
}

}  // namespace pb
