#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace pb {

template <class T>
class TypeBuilder;
class SettingsStore;

// The endless arena: waves without end. Wave w (from 0) brings firstWave x waveGrowth^w enemies,
// one every firstSpawnGap x spawnGapShrink^w seconds, each of a random kind among the first
// 1 + w / newKindEvery of `kinds`, at a random gate of `spawnPoints`, while fewer than mostAlive
// stand; a wave begins waveGap seconds after the one before it, whether or not that one is over.
// One enemy always stands, spawned at once when the last falls, so the arena is never won.
//
// The score is the time survived (game time until the player first falls) and the kills (enemies of
// the arena that died); the best of each is kept in the saved settings whenever the player falls
// and when the arena is left. Kills pay coins as they do in the levels.
// The scene that holds it: --balance plays it after the levels, with what the campaign left.
inline constexpr std::string_view kArenaScene = "arena";

class endlessArena final : public Behaviour {
public:
    std::vector<Ref<GameObject>> spawnPoints;
    std::vector<Prefab> kinds;
    int firstWave = 6;
    float waveGrowth = 1.25f;
    float waveGap = 12;
    float firstSpawnGap = 0.5f;
    float spawnGapShrink = 0.9f;
    int newKindEvery = 2;
    int mostAlive = 4000;
    Ref<Text> scoreText;

    static constexpr const char* kBestTimeKey = "arenaBestTime";
    static constexpr const char* kBestKillsKey = "arenaBestKills";

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    float survived() const { return survived_; }
    int kills() const { return kills_; }
    int wave() const { return wave_; }
    int alive() const;

    // "2:05 · 340 kills"
    static std::string scoreLine(float seconds, int kills);
    // The best kept so far, or an empty line before the first run.
    static std::string bestLine(const SettingsStore& store);

    static void describe(TypeBuilder<endlessArena>& t);

private:
    void spawnOne();
    void countTheFallen();
    void keepBest();

    std::vector<Ref<GameObject>> spawned_;
    float survived_ = 0;
    int kills_ = 0;
    int wave_ = 0;
    int leftInWave_ = 0;
    float untilSpawn_ = 0;
    float untilWave_ = 0;
    bool fallen_ = false;
};

}  // namespace pb
