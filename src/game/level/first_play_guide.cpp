/*
 * Counts the standing packs as the scene starts and hides its object once a later count is lower,
 * or at once if the scene has a valid saved clear.
 */
#include "game/level/first_play_guide.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene_manager.h"
#include "game/level/level_records.h"
#include "game/shared/hostile_tags.h"

namespace pb {

void firstPlayGuide::describe(TypeBuilder<firstPlayGuide>&) {}

namespace {
// A pack in its death sequence is broken already.
size_t standingPacks(const World& world) {
    size_t n = 0;
    for (const GameObject* pack : world.tagged(kPowerPacksTag)) n += !pack->destroyRequested();
    return n;
}
}  // namespace

void firstPlayGuide::Start() {
    packs_ = standingPacks(world());
    const SettingsStore* store = world().service<SettingsStore>();
    const SceneManager* scenes = world().service<SceneManager>();
    if (store && scenes && levelRecord(*store, scenes->activeScene())) gameObject().SetActive(false);
}

void firstPlayGuide::Update() {
    // Compares totals, not particular packs: a pack added during play would make up for a broken
    // one and keep the guide shown.
    if (standingPacks(world()) < packs_) gameObject().SetActive(false);
}

}  // namespace pb
