#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pb {

class SettingsStore;

// The best a player has done in a level they cleared, kept in the saved settings under keys of the
// game's own, one pair per level scene ("bestTime.level4", "bestHealth.level4").
struct LevelRecord {
    float seconds = 0;   // the fastest clear
    int healthLeft = 0;  // the most health left at a clear, in percent of the full bar
};

std::string bestTimeKey(std::string_view scene);
std::string bestHealthKey(std::string_view scene);

// Keeps the faster time and the higher health of the old record and this clear, each on its own.
void recordClear(SettingsStore& store, std::string_view scene, float seconds, int healthLeft);
// None until the level has been cleared once; a value out of range reads as none.
std::optional<LevelRecord> levelRecord(const SettingsStore& store, std::string_view scene);

// What every clear of every level adds up to: the time played in them and the coins they brought in
// ("campaignTime", "campaignCoins"). A damaged value counts as nothing.
struct CampaignTotals {
    float seconds = 0;
    float coins = 0;
};
void addToCampaign(SettingsStore& store, float seconds, float coins);
CampaignTotals campaignTotals(const SettingsStore& store);

}  // namespace pb
