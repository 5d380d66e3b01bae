#include "game/level/enemy_spawner.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace pb {

void EnemySpawner::describe(TypeBuilder<EnemySpawner>& t) {
    t.field("imp", &EnemySpawner::imp).operation("SpawnNewEnemy", &EnemySpawner::SpawnNewEnemy);
}

void EnemySpawner::Start() {
    InvokeRepeating("SpawnNewEnemy", 0, kSpawnInterval);
}

void EnemySpawner::SpawnNewEnemy() {
    Random& random = world().random();
    // Every zone spawns in the same strip. The zone is still drawn, and y from its one-point range,
    // so the random numbers the rest of the level draws stay those the levels were tuned with.
    randomSpawnZone = random.Range(0, 7);
    randomXposition = random.Range(-11.0f, -10.0f);
    randomYposition = random.Range(-8.0f, -8.0f);
    spawnPosition = {randomXposition, randomYposition};
    newEnemy.reset(world().Instantiate(imp, spawnPosition, 0.0f));
}

}  // namespace pb
