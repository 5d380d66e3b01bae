#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace pb {

// The enemy damage receivers, in the fixed order in which the player's shots look them up on what
// they strike. Each has a class of the same name and a row in kEnemyRules.
enum class ReceiverKind : uint8_t {
    robotDamage,
    alienexp,
    enemydamage,
    bossImpDamage,
    SpawnPointDamage,
    clownDamage,
    gassyDamage,
    speedDamage,
    rollerDamage,
};
inline constexpr size_t kReceiverKindCount = 9;

// What sets one damage-receiver kind apart from the others: its death, its few extras and the
// fields they need.
struct ReceiverRules {
    std::array<std::string_view, 2> deathSounds{};  // played in this order; an empty slot is no sound
    // Seconds the death-effect copy stays; none means the kind's own `time` field decides.
    std::optional<float> effectLifetime;
    float shakeIntensity = 3;
    float shakeTime = 0.1f;
    bool paysReward = true;  // `score` x 0.5 into the coin balance
    bool lowersPowerPackCount = false;
    bool showsBarEveryFrame = false;     // a `bar` object, shown every frame
    bool diesWhenNoHostileLeft = false;  // dies once no enemy, boss or power pack is left
    // `maxHealth` filled into `currentHealth` on the first frame, with an enemyHealthbar following
    // it, in place of one `health` number full from the start.
    bool slider = false;
    int health = 100;  // full health where a scene sets none

    // Most kinds neither show a bar nor watch for the last hostile: a swarm of them skips Update.
    constexpr bool updateIsIdle() const { return !showsBarEveryFrame && !diesWhenNoHostileLeft; }
};

struct EnemyRulesRow {
    ReceiverKind kind;
    std::string_view name;  // in content, and of its class
    ReceiverRules rules;
};

// One row per enemy kind, in ReceiverKind's order.
inline constexpr EnemyRulesRow kEnemyRules[] = {
    {ReceiverKind::robotDamage,
     "robotDamage",
     {.deathSounds = {"explosion1", "explosion"},
      .effectLifetime = 1,
      .shakeIntensity = 5,
      .shakeTime = 0.2f,
      .slider = true}},
    // The alien pays nothing when it dies.
    {ReceiverKind::alienexp,
     "alienexp",
     {.deathSounds = {"explosion1"}, .effectLifetime = 1, .paysReward = false}},
    // The common enemy's effect lasts as long as its `time` field says.
    {ReceiverKind::enemydamage, "enemydamage", {.deathSounds = {"impact"}, .effectLifetime = std::nullopt}},
    // A boss kill pays like any other kill: a boss that pays nothing reads as a bug to players.
    {ReceiverKind::bossImpDamage, "bossImpDamage", {.deathSounds = {"impact"}, .effectLifetime = 3}},
    // A power pack, the enemies' base; its death lowers the HUD's power-pack count.
    {ReceiverKind::SpawnPointDamage,
     "SpawnPointDamage",
     {.deathSounds = {"impact", "longExp"},
      .effectLifetime = 5,
      .shakeIntensity = 4,
      .lowersPowerPackCount = true,
      .health = 600}},
    {ReceiverKind::clownDamage,
     "clownDamage",
     {.deathSounds = {"impact"}, .effectLifetime = 3, .showsBarEveryFrame = true, .slider = true}},
    {ReceiverKind::gassyDamage,
     "gassyDamage",
     {.deathSounds = {"impact"}, .effectLifetime = 3, .slider = true}},
    {ReceiverKind::speedDamage, "speedDamage", {.deathSounds = {"impact"}, .effectLifetime = 3}},
    // Once the last enemy, boss and power pack has gone, the roller ends itself, with the full death.
    {ReceiverKind::rollerDamage,
     "rollerDamage",
     {.deathSounds = {"impact"},
      .effectLifetime = 3,
      .shakeIntensity = 3.5f,
      .shakeTime = 0.2f,
      .diesWhenNoHostileLeft = true,
      .slider = true}},
};

constexpr bool rowsFollowKinds() {
    for (size_t i = 0; i < std::size(kEnemyRules); ++i)
        if (kEnemyRules[i].kind != ReceiverKind(i)) return false;
    return std::size(kEnemyRules) == kReceiverKindCount;
}
static_assert(rowsFollowKinds(), "one row per receiver kind, in ReceiverKind's order");

constexpr const ReceiverRules& rulesOf(ReceiverKind kind) {
    return kEnemyRules[size_t(kind)].rules;
}

template <ReceiverKind kKind>
struct KindRules {
    static constexpr const ReceiverRules& rules() { return rulesOf(kKind); }
};

}  // namespace pb
