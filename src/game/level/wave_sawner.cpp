/*
 * Steps through the waves with two pieces of state: the current wave number and canSpawn, which is
 * true while the wave still has enemies to release. Each frame Update selects the wave, lets
 * SpawnWave release at most one enemy, then checks whether the wave is over. SpawnWave clears
 * canSpawn with the last enemy, and Update sets it again for the next wave.
 */
#include "game/level/wave_sawner.h"

#include <spdlog/spdlog.h>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/level/level_unlock.h"
#include "game/shared/hostile_tags.h"

namespace pb {

void wave::describe(RecordBuilder<wave>& r) {
    r.field("waveName", &wave::waveName)
        .field("noofEnemies", &wave::noofEnemies)
        .field("typeOfEnemies", &wave::typeOfEnemies)
        .field("spawnInterval", &wave::spawnInterval);
}

void waveSawner::describe(TypeBuilder<waveSawner>& t) {
    t.field("waves", &waveSawner::waves)
        .field("spawnPoints", &waveSawner::spawnPoints)
        .field("levelwonpanel", &waveSawner::levelwonpanel)
        .field("waedisplaytext", &waveSawner::waedisplaytext)
        .operation("Pass", &waveSawner::Pass);
}

void waveSawner::Start() {
    if (GameObject* panel = levelwonpanel.get()) panel->SetActive(false);
    currentWaveNumber = 1;
}

void waveSawner::Update() {
    if (Text* label = waedisplaytext.get()) label->setText(std::to_string(currentWaveNumber));
    // A list too short to hold a wave to play has nothing to release and nothing to win.
    if (currentWaveNumber >= static_cast<int>(waves.size())) return;
    // SpawnWave reads this pointer, so it must be set first.
    currentWave = &waves[static_cast<size_t>(currentWaveNumber)];
    SpawnWave();
    // canSpawn keeps the wave going when the player has cleared the field between two spawns.
    if (world().CountWithTag(kEnemyTag) > 0 || canSpawn) return;
    // With four elements, waves 1 to 3 are played and 3 + 1 == 4 is the win. Nothing advances
    // here, so Pass must bear being repeated.
    if (currentWaveNumber + 1 == static_cast<int>(waves.size())) {
        Pass();
        spdlog::info("gameFinished");
        if (GameObject* panel = levelwonpanel.get()) panel->SetActive(true);
        return;
    }
    ++currentWaveNumber;
    canSpawn = true;
}

void waveSawner::SpawnWave() {
    if (!canSpawn) return;
    World& w = world();
    const double now = w.time().time;
    // Carried over between waves: an enemy released at 10 s with an interval of 2 holds back the
    // next one, even a new wave's first, until after 12 s.
    if (!(nextSpawnTime < now)) return;
    if (currentWave->typeOfEnemies.empty() || spawnPoints.empty()) return;
    const int kind = w.random().Range(0, static_cast<int>(currentWave->typeOfEnemies.size()));
    const int at = w.random().Range(0, static_cast<int>(spawnPoints.size()));
    const Prefab enemy = currentWave->typeOfEnemies[static_cast<size_t>(kind)];
    GameObject* point = spawnPoints[static_cast<size_t>(at)].get();
    if (enemy && point) w.Instantiate(enemy, point->position(), 0.0f);
    // Counted even when the prefab or point was empty, so such a pick uses up a turn and the wave
    // can still end.
    --currentWave->noofEnemies;
    nextSpawnTime = now + currentWave->spawnInterval;
    if (currentWave->noofEnemies == 0) canSpawn = false;
}

void waveSawner::Pass() {
    unlockLevelAfterActive(world());
}

}  // namespace pb
