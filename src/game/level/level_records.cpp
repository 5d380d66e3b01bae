/*
 * Keeps two kinds of progress in the settings store: the best time and health of each level scene,
 * and running totals for the whole campaign. Values are checked as they are read as well as before
 * they are written, so a damaged entry is treated as absent or zero and does not spread into later
 * results.
 */
#include "game/level/level_records.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/settings_store.h"

namespace pb {

std::string bestTimeKey(std::string_view scene) {
    return "bestTime." + std::string(scene);
}

std::string bestHealthKey(std::string_view scene) {
    return "bestHealth." + std::string(scene);
}

std::optional<LevelRecord> levelRecord(const SettingsStore& store, std::string_view scene) {
    const std::string time = bestTimeKey(scene), health = bestHealthKey(scene);
    // A record needs both halves; one key alone counts as not cleared.
    if (!store.HasKey(time) || !store.HasKey(health)) return std::nullopt;
    LevelRecord record{store.GetFloat(time), store.GetInt(health)};
    // A hand-edited or damaged file: a record that cannot have been played is no record.
    if (!std::isfinite(record.seconds) || record.seconds <= 0 || record.healthLeft < 0 ||
        record.healthLeft > 100)
        return std::nullopt;
    return record;
}

namespace {
constexpr const char* kCampaignTimeKey = "campaignTime";
constexpr const char* kCampaignCoinsKey = "campaignCoins";

// Also turns infinities and NaN into 0, so one bad value cannot spoil a running sum.
float sane(float value) {
    return std::isfinite(value) && value > 0 ? value : 0;
}
}  // namespace

CampaignTotals campaignTotals(const SettingsStore& store) {
    return {sane(store.GetFloat(kCampaignTimeKey)), sane(store.GetFloat(kCampaignCoinsKey))};
}

void addToCampaign(SettingsStore& store, float seconds, float coins) {
    // Read through the same check, so a damaged total starts again from 0.
    const CampaignTotals totals = campaignTotals(store);
    store.SetFloat(kCampaignTimeKey, totals.seconds + sane(seconds));
    store.SetFloat(kCampaignCoinsKey, totals.coins + sane(coins));
}

void recordClear(SettingsStore& store, std::string_view scene, float seconds, int healthLeft) {
    healthLeft = std::clamp(healthLeft, 0, 100);
    // Without a valid time nothing is written, not even the health.
    if (!std::isfinite(seconds) || seconds <= 0) return;
    // Time and health improve separately: 70 s with 50 health, then 90 s with 80, leaves 70 s and
    // 80. An invalid old record counts as none and is replaced whole.
    const std::optional<LevelRecord> old = levelRecord(store, scene);
    store.SetFloat(bestTimeKey(scene), old ? std::min(old->seconds, seconds) : seconds);
    store.SetInt(bestHealthKey(scene), old ? std::max(old->healthLeft, healthLeft) : healthLeft);
}

}  // namespace pb
