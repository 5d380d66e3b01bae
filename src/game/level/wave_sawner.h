#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace pb {

template <class T>
class TypeBuilder;
template <class T>
class RecordBuilder;

// One wave of a wave level, filled in the scene.
struct wave {
    static constexpr const char* kRecordName = "wave";

    std::string waveName;  // for the level's designer only
    // Enemies still to come; each spawn counts it down, so a wave that starts at 0 or below never
    // runs out.
    int noofEnemies = 1;
    std::vector<Prefab> typeOfEnemies;
    float spawnInterval = 1.0f;

    static void describe(RecordBuilder<wave>& r);
};

// Plays a level wave by wave: it releases the current wave's enemies one per interval at random
// spawn points, waits until the wave is out and nothing tagged "Enemy" is left, then moves on.
// Element 0 of `waves` is never played. After the last wave the level is won, on every frame from
// then on, like the level manager's win.
class waveSawner final : public Behaviour {
public:
    std::vector<wave> waves;
    std::vector<Ref<GameObject>> spawnPoints;
    Ref<GameObject> levelwonpanel;
    Ref<Text> waedisplaytext;

    void Start() override;
    void Update() override;
    // Unlocks the level after this one, as the level manager does.
    void Pass();
    // The wave being played (from 1), and how many the level plays: every element but the first.
    int waveNumber() const { return currentWaveNumber; }
    int waveCount() const { return waves.empty() ? 0 : int(waves.size()) - 1; }

    static void describe(TypeBuilder<waveSawner>& t);

private:
    void SpawnWave();

    wave* currentWave = nullptr;
    int currentWaveNumber = 1;
    double nextSpawnTime = 0;
    bool canSpawn = true;
};

}  // namespace pb
