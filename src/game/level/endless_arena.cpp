/*
 * Runs an endless fight from three countdowns and counters: one starts waves, one spaces the
 * spawns, and leftInWave_ holds the enemies still owed. Update advances the clocks and spawns,
 * while LateUpdate turns references that have gone empty into kills and replaces the last enemy.
 * Everything spawned goes through spawnOne into spawned_, which is both the crowd limit's measure
 * and the source of the kill count. The best time and kills are saved when the player falls and
 * again on destruction.
 */
#include "game/level/endless_arena.h"

#include <algorithm>
#include <cmath>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/settings_store.h"
#include "game/level/level_won_screen.h"
#include "game/player/bar.h"

namespace pb {

namespace {
// Spawns come no faster than one a frame at 60 frames a second, whatever the wave.
constexpr float kFastestSpawnGap = 1.0f / 60;
}  // namespace

void endlessArena::describe(TypeBuilder<endlessArena>& t) {
    t.field("spawnPoints", &endlessArena::spawnPoints)
        .field("kinds", &endlessArena::kinds)
        .field("firstWave", &endlessArena::firstWave)
        .field("waveGrowth", &endlessArena::waveGrowth)
        .field("waveGap", &endlessArena::waveGap)
        .field("firstSpawnGap", &endlessArena::firstSpawnGap)
        .field("spawnGapShrink", &endlessArena::spawnGapShrink)
        .field("newKindEvery", &endlessArena::newKindEvery)
        .field("mostAlive", &endlessArena::mostAlive)
        .field("scoreText", &endlessArena::scoreText);
}

std::string endlessArena::scoreLine(float seconds, int kills) {
    return levelWonScreen::clockText(seconds) + "  \u00b7  " + std::to_string(kills) + " kills";
}

std::string endlessArena::bestLine(const SettingsStore& store) {
    const float seconds = store.GetFloat(kBestTimeKey);
    // A missing, damaged or zero time means no run to show, whatever the kills say.
    if (!std::isfinite(seconds) || seconds <= 0) return "";
    return "Best " + scoreLine(seconds, std::max(0, store.GetInt(kBestKillsKey)));
}

void endlessArena::Start() {
    leftInWave_ = firstWave;
    untilWave_ = waveGap;
    spawned_.reserve(size_t(std::max(0, mostAlive)));
    // This enemy is extra: it is not taken from leftInWave_, so the first wave still brings its
    // full firstWave.
    spawnOne();
}

// Leaves out enemies already asked to be destroyed, so it can be lower than the size of spawned_,
// which keeps them until their references go empty.
int endlessArena::alive() const {
    int n = 0;
    for (const auto& ref : spawned_)
        if (const GameObject* o = ref.get(); o && !o->destroyRequested()) ++n;
    return n;
}

void endlessArena::spawnOne() {
    World& w = world();
    if (spawnPoints.empty() || kinds.empty()) return;
    // With newKindEvery 2, waves 0 and 1 draw from one kind, waves 2 and 3 from two. The inner max
    // keeps a zero setting from dividing by zero.
    const int known = std::min(int(kinds.size()), 1 + wave_ / std::max(1, newKindEvery));
    GameObject* gate = spawnPoints[size_t(w.random().Range(0, int(spawnPoints.size())))].get();
    const Prefab kind = kinds[size_t(w.random().Range(0, known))];
    if (!gate || !kind) return;
    if (GameObject* enemy = w.Instantiate(kind, gate->position(), 0.0f)) spawned_.emplace_back(*enemy);
}

void endlessArena::Update() {
    const float dt = world().time().deltaTime;
    const bar* player = world().FindObjectOfType<bar>();
    // fallen_ latches, so the time stops for good at the first fall; kills go on counting and
    // OnDestroy saves those.
    if (!fallen_ && player && player->dead()) {
        fallen_ = true;
        keepBest();
    }
    if (!fallen_) survived_ += dt;

    untilWave_ -= dt;
    if (untilWave_ <= 0) {
        ++wave_;
        // Adding rather than assigning keeps the overshoot of a frame, so waves do not drift
        // later.
        untilWave_ += waveGap;
        // Added to what is still owed from earlier waves. With the defaults wave 1 adds 6 x 1.25 =
        // 7.5, rounded to 8.
        leftInWave_ += int(std::lround(float(firstWave) * std::pow(waveGrowth, float(wave_))));
    }
    // With the defaults the floor takes over from wave 33 on, where 0.5 x 0.9^33 falls below 1/60.
    const float gap = std::max(kFastestSpawnGap, firstSpawnGap * std::pow(spawnGapShrink, float(wave_)));
    untilSpawn_ -= dt;
    while (untilSpawn_ <= 0 && leftInWave_ > 0) {
        untilSpawn_ += gap;
        // The list may still hold enemies that are gone, so it is cleared out before the limit is
        // taken as reached. Breaking off leaves leftInWave_ as it is, and the owed enemies come
        // later.
        if (int(spawned_.size()) >= mostAlive) countTheFallen();
        if (int(spawned_.size()) >= mostAlive) break;
        --leftInWave_;
        spawnOne();
    }
    // Limits the credit built up while nothing could spawn. With a gap of 0.5 and frames of 0.016,
    // a long wait releases two enemies at once, not a flood.
    untilSpawn_ = std::max(untilSpawn_, -gap);
    if (Text* text = scoreText.get()) text->setText(scoreLine(survived_, kills_));
}

void endlessArena::LateUpdate() {
    countTheFallen();
    // Before the level's watch looks on the next frame: an arena with none standing would be won.
    if (alive() == 0) spawnOne();
}

void endlessArena::countTheFallen() {
    const size_t before = spawned_.size();
    // An empty reference counts as one kill and is removed in the same step, so no enemy is
    // counted twice.
    std::erase_if(spawned_, [](const Ref<GameObject>& ref) { return !ref; });
    kills_ += int(before - spawned_.size());
}

void endlessArena::OnDestroy() {
    keepBest();
}

// Each best is raised on its own, so the two may come from different runs, and calling this again
// with the same score changes nothing.
void endlessArena::keepBest() {
    SettingsStore* store = world().service<SettingsStore>();
    if (!store || survived_ <= 0) return;
    if (survived_ > store->GetFloat(kBestTimeKey)) store->SetFloat(kBestTimeKey, survived_);
    if (kills_ > store->GetInt(kBestKillsKey)) store->SetInt(kBestKillsKey, kills_);
}

}  // namespace pb
