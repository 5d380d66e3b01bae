#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/shared/process_values.h"

namespace pb {

// How a spawner's gate tag decides, next to its population limit, whether it may spawn.
enum class SpawnGate : unsigned char {
    // Only while at least one object carries the gate tag.
    AnyPresent,
    // Decided afresh only with at most three gate objects (none denies); with more, the decision last
    // reached by any spawner of the class stands, even one from an earlier level.
    AtMostThree,
};

// What sets one limited spawner apart from the others.
struct SpawnerRules {
    std::string_view countedTag;  // the population kept under `maximumCharacters`
    std::string_view gateTag;
    SpawnGate gate = SpawnGate::AnyPresent;
};

// A spawner that, every `SpawnRate` seconds from its first frame on, places a random template of
// `monsters` at a random point of `spawnPoints` while its rules allow. The decision is one flag per
// class (`spawnAllowed`), shared by all its instances and kept across scene loads.
template <class Self, const SpawnerRules& kRules>
class LimitedSpawner : public Behaviour, public SpawnPermission<Self> {
public:
    using SpawnPermission<Self>::spawnAllowed;

    int maximumCharacters = 7;
    float SpawnRate = 1.0f;
    std::vector<Ref<GameObject>> spawnPoints;
    std::vector<Prefab> monsters;

    void Start() override { InvokeRepeating("SpawnAMonster", 0, SpawnRate); }

    static void resetStatics() { spawnAllowed = false; }

    static void describe(TypeBuilder<Self>& t) {
        t.field("maximumCharacters", static_cast<int Self::*>(&LimitedSpawner::maximumCharacters))
            .field("SpawnRate", static_cast<float Self::*>(&LimitedSpawner::SpawnRate))
            .field("spawnPoints",
                   static_cast<std::vector<Ref<GameObject>> Self::*>(&LimitedSpawner::spawnPoints))
            .field("monsters", static_cast<std::vector<Prefab> Self::*>(&LimitedSpawner::monsters))
            .operation("SpawnAMonster", static_cast<void (Self::*)()>(&LimitedSpawner::SpawnAMonster));
    }

private:
    void SpawnAMonster() {
        World& w = world();
        decide(w.CountWithTag(kRules.countedTag), w.CountWithTag(kRules.gateTag));
        if (!spawnAllowed || spawnPoints.empty() || monsters.empty()) return;
        randomSpawnPoint = w.random().Range(0, static_cast<int>(spawnPoints.size()));
        randomMonster = w.random().Range(0, static_cast<int>(monsters.size()));
        GameObject* point = spawnPoints[randomSpawnPoint].get();
        const Prefab monster = monsters[randomMonster];
        if (!point || !monster) return;
        w.Instantiate(monster, point->position(), 0.0f);
    }

    void decide(std::size_t counted, std::size_t gated) {
        if (kRules.gate == SpawnGate::AtMostThree && gated > 3) return;
        spawnAllowed = static_cast<long long>(counted) < maximumCharacters && gated > 0;
    }

    int randomSpawnPoint = 0;
    int randomMonster = 0;
};

}  // namespace pb
