#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;

// Places a copy of `imp` in a strip at the bottom left every 3 seconds from its first frame on, with
// no limit and no condition.
class EnemySpawner final : public Behaviour {
public:
    static constexpr float kSpawnInterval = 3;

    void Start() override;

    static void describe(TypeBuilder<EnemySpawner>& t);

private:
    void SpawnNewEnemy();

    Prefab imp;
    Ref<GameObject> newEnemy;
    int randomSpawnZone = 0;
    float randomXposition = 0;
    float randomYposition = 0;
    Vec2 spawnPosition{};
};

}  // namespace pb
